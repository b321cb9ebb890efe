// TFrm3DSelection ("Selection"): the tool window that steers picking in the main window's 3D
// view - what is picked, how the nearest mesh is measured and whether the camera follows.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class TFrm3DSelection;
}

namespace quenby {

// Items of the mode box, in order.
enum TSelectionMode : int {
  kSelectInst = 0,
  kSelectProp = 1,
  kSelectPolice = 2,
  kSelectBlock = 3,
};

class TFrm3DSelection : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm3DSelection(QWidget* parent = nullptr);
  ~TFrm3DSelection() override;

  // The controls the main window reads at every pick.
  QComboBox* cb3DSelection() const;
  QComboBox* cbMethod() const;
  QCheckBox* cbAutocamera() const;

  std::unique_ptr<Ui::TFrm3DSelection> ui;

 protected:
  // Moves the window to the bottom right of the screen.
  void showEvent(QShowEvent* event) override;

 private:
  // Block picking uses neither the method nor the camera: both are greyed for it.
  void cb3DSelectionChange();
  // Bottom right of the screen, with room for the task bar below.
  void MoveToCorner();
};

extern TFrm3DSelection* Frm3DSelection;

}  // namespace quenby
