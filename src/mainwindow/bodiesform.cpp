/*
 * Runs a modal dialog of four check boxes and hands their states to the caller only on acceptance.
 * The boxes live as long as the form, so their states carry over from one run to the next.
 */
#include "mainwindow/bodiesform.h"

#include <array>

#include "mainwindow/formplacement.h"
#include "ui_bodiesform.h"

namespace quenby {

TFrmBodies* FrmBodies = nullptr;

TFrmBodies::TFrmBodies(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrmBodies>()) {
  ui->setupUi(this);
  connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmBodies::~TFrmBodies() = default;

bool TFrmBodies::Execute(bool& m, bool& l, bool& vl, bool& removeReferences) {
  const std::array<QCheckBox*, 4> boxes = {ui->cbM, ui->cbL, ui->cbVL, ui->cbReferences};
  // Remembered before the dialog opens, because the user's clicks change the boxes directly and
  // rejecting the dialog does not undo them.
  std::array<bool, 4> before{};
  for (std::size_t i = 0; i < boxes.size(); ++i) before[i] = boxes[i]->isChecked();
  ui->btnOk->setFocus();
  if (exec() != QDialog::Accepted) {
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(before[i]);
    return false;
  }
  // The arguments are written only after acceptance, so a cancelled run leaves the caller's values
  // as they were.
  m = ui->cbM->isChecked();
  l = ui->cbL->isChecked();
  vl = ui->cbVL->isChecked();
  removeReferences = ui->cbReferences->isChecked();
  return true;
}

void TFrmBodies::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
}

}  // namespace quenby
