// TFrmBodies ("Bodies"): the small dialog that says which entries the package tool strips from
// every package of a folder - the lower-detail bodies M, L and VL and the references.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmBodies;
}

namespace quenby {

class TFrmBodies : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmBodies(QWidget* parent = nullptr);
  ~TFrmBodies() override;

  // Shows the dialog modally. With "&OK" the four arguments receive the states of the boxes
  // and the answer is true; otherwise false, the arguments are not touched and the boxes go
  // back to what they were, so that the next run offers the last confirmed choice.
  bool Execute(bool& m, bool& l, bool& vl, bool& removeReferences);

  std::unique_ptr<Ui::TFrmBodies> ui;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFrmBodies* FrmBodies;

}  // namespace quenby
