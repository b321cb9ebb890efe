#include "mainwindow/selectionform.h"

#include <QScreen>
#include <QTimer>

#include "mainwindow/formplacement.h"
#include "ui_selectionform.h"

namespace quenby {

TFrm3DSelection* Frm3DSelection = nullptr;

namespace {

// Room left under the window for the desktop's task bar.
constexpr int kTaskBarRoom = 30;

}  // namespace

TFrm3DSelection::TFrm3DSelection(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrm3DSelection>()) {
  ui->setupUi(this);
  // Picking reads the controls while the user works in the main window.
  setModal(false);
  connect(ui->cb3DSelection, &QComboBox::currentIndexChanged, this,
          [this] { cb3DSelectionChange(); });
}

TFrm3DSelection::~TFrm3DSelection() = default;

QComboBox* TFrm3DSelection::cb3DSelection() const { return ui->cb3DSelection; }
QComboBox* TFrm3DSelection::cbMethod() const { return ui->cbMethod; }
QCheckBox* TFrm3DSelection::cbAutocamera() const { return ui->cbAutocamera; }

void TFrm3DSelection::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  MoveToCorner();
  // The window frame is known only once the window is on screen: place it again then.
  QTimer::singleShot(0, this, [this] { MoveToCorner(); });
}

void TFrm3DSelection::MoveToCorner() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  PlaceFrameAt(*this, {area.right(), area.bottom() - kTaskBarRoom});
}

void TFrm3DSelection::cb3DSelectionChange() {
  const bool usesMethod = ui->cb3DSelection->currentIndex() != kSelectBlock;
  ui->cbMethod->setEnabled(usesMethod);
  ui->cbAutocamera->setEnabled(usesMethod);
}

}  // namespace quenby
