/*
 * Scales one mesh in place: ShowFor binds a mesh and a panel, then the buttons and the edit change
 * the mesh's own Transformation.Scale, with no copy held here. Changed follows every such change
 * and refreshes the edit before it repaints the panel. Both pointers are borrowed, and with no
 * mesh bound the handlers change nothing.
 */
#include "mainwindow/scaleform.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "mainwindow/formplacement.h"
#include "mainwindow/typedvalues.h"
#include "model/mesh.h"
#include "platform/dialogs.h"
#include "ui/application.h"
#include "ui/editvalue.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_scaleform.h"

namespace quenby {

TFrmScale* FrmScale = nullptr;

namespace {

const char* const kScaleNotPositive = "Scale must be > 0";

}  // namespace

TFrmScale::TFrmScale(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TFrmScale>()) {
  ui->setupUi(this);
  setModal(false);
  struct SButton {
    QPushButton* Ui::TFrmScale::*Button;
    void (TFrmScale::*Handler)(int);
    int Tag;
  };
  // The button names do not give the factor: btnM1 divides by 5 and btnM01 by 2. Tag must not be
  // 0, as one handler divides by it.
  const std::array<SButton, 6> buttons = {{
      {&Ui::TFrmScale::btnM10, &TFrmScale::btnM1Click, 10},
      {&Ui::TFrmScale::btnM1, &TFrmScale::btnM1Click, 5},
      {&Ui::TFrmScale::btnM01, &TFrmScale::btnM1Click, 2},
      {&Ui::TFrmScale::btnP01, &TFrmScale::btnP01Click, 2},
      {&Ui::TFrmScale::btnP1, &TFrmScale::btnP01Click, 5},
      {&Ui::TFrmScale::btnP10, &TFrmScale::btnP01Click, 10},
  }};
  // The lambda copies the handler and the tag, because the table is gone once the constructor
  // returns.
  for (const SButton& button : buttons) {
    const auto handler = button.Handler;
    const int tag = button.Tag;
    connect((*ui).*button.Button, &QPushButton::clicked, this,
            [this, handler, tag] { Guarded([&] { (this->*handler)(tag); }); });
  }
  connect(ui->edtScale, &QLineEdit::returnPressed, this,
          [this] { Guarded([this] { edtScaleKeyPress(); }); });
  CenterOnScreen(*this);
}

TFrmScale::~TFrmScale() = default;

void TFrmScale::ShowFor(CMesh* mesh, TOpenGLAPPanel* panel) {
  mesh_ = mesh;
  panel_ = panel;
  ShowScale();
  if (!isVisible()) show();
}

void TFrmScale::ShowScale() {
  if (!mesh_) return;
  // The exact scale goes along with the text, which holds only four decimals: 0.03125 could not be
  // recovered from it.
  ShowEditValue(*ui->edtScale, FixedText(mesh_->Transformation.Scale), mesh_->Transformation.Scale);
}

void TFrmScale::Release() {
  mesh_ = nullptr;
  panel_ = nullptr;
  hide();
}

void TFrmScale::Changed() {
  ShowScale();
  if (panel_) panel_->Invalidate();
}

// Starts from the mesh's current scale, so clicks add up: from 1, tags 10 and 2 leave 0.05.
void TFrmScale::btnM1Click(int tag) {
  if (!mesh_) return;
  mesh_->Transformation.Scale /= static_cast<float>(tag);
  Changed();
}

void TFrmScale::btnP01Click(int tag) {
  if (!mesh_) return;
  mesh_->Transformation.Scale *= static_cast<float>(tag);
  Changed();
}

void TFrmScale::edtScaleKeyPress() {
  float value = 0;
  // Enter on the shown scale keeps it: the text is rounded.
  if (!ReadEditValue(*ui->edtScale, TryReadFloat, value)) {
    ShowMessage(kWrongNumberFormat);
    return;
  }
  // A scale of 0 could not be left with the buttons, since multiplying or dividing it gives 0
  // again.
  if (value <= 0) {
    ShowMessage(kScaleNotPositive);
    return;
  }
  if (!mesh_) return;
  mesh_->Transformation.Scale = value;
  Changed();
}

}  // namespace quenby
