// TFrmScale ("Scale Adjust"): tries out a uniform display scale on one object or prop model of
// the main window's 3D view. The value lives in the mesh's placement only; no file keeps it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmScale;
}

namespace quenby {

class CMesh;
class TOpenGLAPPanel;

class TFrmScale : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmScale(QWidget* parent = nullptr);
  ~TFrmScale() override;

  // Edits the placement scale of `mesh` and repaints `panel` after each change; shows the
  // window when it is hidden.
  void ShowFor(CMesh* mesh, TOpenGLAPPanel* panel);
  // The scale of the mesh in `edtScale`, fixed notation with four decimals.
  void ShowScale();
  // Hides the window and lets go of its mesh: the main window calls it before the mesh can be
  // destroyed, so the window never edits a mesh that is gone.
  void Release();
  CMesh* Mesh() const { return mesh_; }

  std::unique_ptr<Ui::TFrmScale> ui;

  // The buttons: "/10", "/5", "/2" divide the scale by their Tag, "*2", "*5", "*10" multiply.
  void btnM1Click(int tag);
  void btnP01Click(int tag);
  // Enter in the edit: the typed scale, which must be above 0.
  void edtScaleKeyPress();

 private:
  void Changed();

  CMesh* mesh_ = nullptr;
  TOpenGLAPPanel* panel_ = nullptr;
};

extern TFrmScale* FrmScale;

}  // namespace quenby
