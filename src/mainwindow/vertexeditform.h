// TFrmVertexEdit ("Vertexs editing"): asks how to change several street-layout vertices at
// once. Each "Center" box puts that coordinate of every chosen vertex at their average; each
// offset is then added to the coordinate, or replaces it when its "Absolute" box is ticked.
#pragma once

#include <QDialog>
#include <memory>

#include "mainwindow/blockdetails.h"

namespace Ui {
class TFrmVertexEdit;
}

namespace quenby {

class TFrmVertexEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmVertexEdit(QWidget* parent = nullptr);
  ~TFrmVertexEdit() override;

  // Offsets back to 0 and every box unticked, then the dialog modally; true when closed with
  // OK (the offsets then convert).
  bool Execute();
  // The answer as the caller applies it; valid after Execute answered true.
  SVertexEdit Answer() const;

  std::unique_ptr<Ui::TFrmVertexEdit> ui;

  // OK: the three offsets must convert, else "Wrong number format." and the dialog stays.
  void btnOKClick();
};

extern TFrmVertexEdit* FrmVertexEdit;

}  // namespace quenby
