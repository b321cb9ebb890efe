// TFrmPKGSelect ("Choose PKG file"): lists the model packages of a folder and lets the user
// choose one or several, with a 3D preview of the package last selected.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "formats/unilist.h"
#include "model/model3d.h"
#include "model/opengl.h"
#include "platform/ansistring.h"

namespace Ui {
class TFrmPKGSelect;
}

class QItemSelection;

namespace quenby {

class TFrmPKGSelect : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPKGSelect(QWidget* parent = nullptr);
  ~TFrmPKGSelect() override;

  // Lists the ".pkg" files of `directory` (ending in a backslash) in name order and shows the
  // dialog modally. On OK answers true with `FileName` (single choice) or `FileNames` (multiple
  // choice, in row order) set to directory + name; else answers false. The preview keeps the
  // package shown at the previous use.
  bool Execute(const AnsiString& directory, bool multiple);

  // The preview model and its renderer.
  C3DModel Model;
  COpenGL View;
  // The folder being listed, as Execute received it.
  AnsiString Directory;
  AnsiString FileName;
  CList<AnsiString> FileNames;

  // Texture set 0 of the preview from the textures of `Model`, searched in the "..\texture\"
  // and "..\jpg\" folders beside `Directory`, then in `Directory`. Needs the preview's context.
  void LoadTextures();
  // Resets the camera and zooms so that the package's largest coordinate maps to 3 units.
  void FitView();

  std::unique_ptr<Ui::TFrmPKGSelect> ui;
  // Shows a folder in the user's file manager (ExploreFolder); the result is not checked.
  std::function<bool(const AnsiString&)> Explore;

 private:
  // "&OK" follows the selection; a row that becomes selected is shown in the preview (the
  // current row when it is one of them, else the last).
  void lvFilesSelectItem(const QItemSelection& selected);
  // The package `caption` of `Directory`, every body of it, fitted and turned to the iso view.
  void ShowPackage(const AnsiString& caption);
  void btnShowDirectoryClick();
  void pnlOpenGLInit();
  void pnlOpenGLResize();
  void pnlOpenGLPaint();
};

extern TFrmPKGSelect* FrmPKGSelect;

}  // namespace quenby
