/*
 * Holds the road-text options in the dialog's own controls, with no copy beside them, so
 * Settings() reports whatever the controls show at the moment it is called.
 */
#include "builder/windows/baisettingsform.h"

#include <QScreen>

#include "ui_baisettingsform.h"

namespace quenby {

TFrmBaiSettings* FrmBaiSettings = nullptr;

TFrmBaiSettings::TFrmBaiSettings(QWidget* parent)
    // A fixed dialog without title-bar buttons: OK is the one way out.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFrmBaiSettings>()) {
  ui->setupUi(this);
  connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmBaiSettings::~TFrmBaiSettings() = default;

int TFrmBaiSettings::IntersectionIndex() const {
  return ui->rbBlockType->isChecked() ? kIntersectionByBlockType : kIntersectionByCrosswalk;
}

SRoadTextSettings TFrmBaiSettings::Settings() const {
  // ByBlockType goes through IntersectionIndex(), so the radio button is interpreted in one place.
  SRoadTextSettings settings;
  settings.DeadEnds = ui->cbDeadEnd->isChecked();
  settings.WithoutSidewalks = ui->cbRoadN->isChecked();
  settings.ByBlockType = IntersectionIndex() == kIntersectionByBlockType;
  return settings;
}

// Centres the window anew at each showing. The whole frame, title bar included, is centred in the
// part of the screen that taskbars leave free, and move() takes the frame's corner.
void TFrmBaiSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace quenby
