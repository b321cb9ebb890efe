/*
 * Runs a modal question whose only state is its controls. Execute resets them and blocks until the
 * dialog closes, btnOKClick lets it close as accepted only when the offsets convert, and Answer
 * then reads the same controls again.
 */
#include "mainwindow/vertexeditform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "mainwindow/formplacement.h"
#include "mainwindow/typedvalues.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui_vertexeditform.h"

namespace quenby {

TFrmVertexEdit* FrmVertexEdit = nullptr;

TFrmVertexEdit::TFrmVertexEdit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmVertexEdit>()) {
  ui->setupUi(this);
  connect(ui->btnOK, &QPushButton::clicked, this, [this] { Guarded([this] { btnOKClick(); }); });
  CenterOnScreen(*this);
}

TFrmVertexEdit::~TFrmVertexEdit() = default;

bool TFrmVertexEdit::Execute() {
  // The zero is written by the platform's own conversion, not as a literal text.
  for (QLineEdit* edit : {ui->edtX, ui->edtY, ui->edtZ}) edit->setText(ToQt(FloatToStr(0)));
  for (QCheckBox* box : {ui->cbX, ui->cbY, ui->cbZ, ui->cbXA, ui->cbYA, ui->cbZA})
    box->setChecked(false);
  ui->edtX->setFocus();
  return exec() == QDialog::Accepted;
}

SVertexEdit TFrmVertexEdit::Answer() const {
  SVertexEdit edit;
  // The three arrays share one order, x, y, z, so that one axis index picks matching controls.
  const std::array<const QCheckBox*, 3> centre = {ui->cbX, ui->cbY, ui->cbZ};
  const std::array<const QLineEdit*, 3> offsets = {ui->edtX, ui->edtY, ui->edtZ};
  const std::array<const QCheckBox*, 3> absolute = {ui->cbXA, ui->cbYA, ui->cbZA};
  for (int axis = 0; axis < 3; ++axis) {
    edit.Center[axis] = centre[axis]->isChecked();
    edit.Absolute[axis] = absolute[axis]->isChecked();
    // The result can be ignored here because btnOKClick has already converted the same texts.
    TryReadFloat(FromQt(offsets[axis]->text()), edit.Offset[axis]);
  }
  return edit;
}

void TFrmVertexEdit::btnOKClick() {
  // Stops at the first offset that fails, so one message appears however many are wrong.
  for (const QLineEdit* edit : {ui->edtX, ui->edtY, ui->edtZ}) {
    float value = 0;
    if (!TryReadFloat(FromQt(edit->text()), value)) {
      ShowMessage(kWrongNumberFormat);
      return;
    }
  }
  accept();
}

}  // namespace quenby
