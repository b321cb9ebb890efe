/*
 * Centres the window anew at each show event, after the base class has handled it, so a position
 * the user dragged it to is not kept.
 */
#include "mainwindow/txtviewerform.h"

#include "mainwindow/formplacement.h"
#include "ui_txtviewerform.h"

namespace quenby {

TFrmTxtViewer* FrmTxtViewer = nullptr;

TFrmTxtViewer::TFrmTxtViewer(QWidget* parent)
    : QDialog(parent, Qt::Tool), ui(std::make_unique<Ui::TFrmTxtViewer>()) {
  ui->setupUi(this);
}

TFrmTxtViewer::~TFrmTxtViewer() = default;

void TFrmTxtViewer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
}

}  // namespace quenby
