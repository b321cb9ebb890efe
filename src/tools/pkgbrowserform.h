// TFrmPKGBrowser ("File Browser 1.5"): walks the drives and folders of the game's data and
// shows one file at a time - scenes and model packages in a 3D preview of their own with their
// objects and textures, the binary formats as text dumps, text files as they are, and textures
// as pictures. From the preview it exports a package to ASE, converts a 3DS scene into a
// package with its text bound, and opens the shader editor on a package.
//
// The window is made once at start and keeps its folder, model, camera and check boxes
// between showings. Whoever shows it makes its panel's context current first.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "model/model3d.h"
#include "model/opengl.h"
#include "platform/dialogs.h"

namespace Ui {
class TFrmPKGBrowser;
}

class QAbstractItemView;
class QFileSystemModel;
class QModelIndex;
class QMouseEvent;

namespace quenby {

class TFilesOnlyModel;

class TFrmPKGBrowser : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPKGBrowser(QWidget* parent = nullptr);
  ~TFrmPKGBrowser() override;

  // A button went down on the preview and has not come up.
  bool MouseDragging = false;
  // Set while the object list is refilled or re-checked, so that its change events do not
  // repaint for every row.
  bool Busy = false;
  // The preview's camera and texture set 0.
  COpenGL View;
  // The model of the selected file; empty when that is no model.
  C3DModel Model;
  // The folder of the last scene or package loaded, ending with a separator: where its
  // textures are looked for.
  AnsiString ModelFolder;
  // The cursor on the preview at the previous mouse event.
  int LastMouseX = 0;
  int LastMouseY = 0;
  // The save dialogs of the two conversions; each keeps the last name chosen, for the run.
  SFileDialog sdASE;
  SFileDialog sdPKG;

  // Selects the preview's rendering context, as the window that opens the browser does before
  // showing it.
  void MakePreviewCurrent();

  // The current folder (no trailing separator).
  AnsiString Directory() const;
  // Makes `folder` the current folder, as choosing it in the folder list does: the file list
  // shows its files, the drive list its drive, and the folder list its row once it has listed
  // it. A folder that does not exist changes nothing.
  void SetDirectory(const AnsiString& folder);
  // The full path of the file list's selected file; empty when no file is selected.
  AnsiString SelectedFile() const;

  // One row of the object list per mesh of the model, named after it (a row that was there
  // keeps its check mark, a new one is checked), and one line of the materials list per
  // material: its texture name.
  void RefreshObjectList();
  // Texture set 0 from the model's textures, found in PreviewTextureFolders of the model
  // folder. Needs the preview's context.
  void LoadTextures();
  // Resets the camera and zooms so that the model's largest coordinate is drawn at 3.
  void FitView();
  // Appends one line per mesh of the model to the text page: how many of its vertices no
  // triangle uses.
  void ShowUnusedVertices();
  // Shows the picture of `path` on the "Image" page; false, changing nothing, when no
  // decoder reads it.
  bool ShowImage(const AnsiString& path);

  std::unique_ptr<Ui::TFrmPKGBrowser> ui;
  // The file-system models behind the folder list and the file list (which shows only the
  // files of FileModel's root folder).
  QFileSystemModel* DirectoryModel = nullptr;
  QFileSystemModel* FileModel = nullptr;

 private:
  // The file-system models behind the folder and file lists; the preview's panel events; the
  // handlers of the other controls.
  void MakeFolderViews();
  void ConnectPanel();
  void ConnectControls();

  // Folder and drive lists.
  void FillDriveList();
  void DirectoryListBoxChange(const QModelIndex& folder);
  void DriveComboBoxChange(int index);
  void ShowDriveOf(const AnsiString& folder);
  // Moves the folder list's current row to the current folder once the model lists it, and
  // keeps it in view while revealing_ is set.
  void ShowDirectoryInTree();
  // Runs `handler` on a click in `view` and when the current row moves by keyboard, but once
  // for a click that also moves the current row.
  void OnItemClick(QAbstractItemView& view, void (TFrmPKGBrowser::*handler)());

  // The selected file (also the handler of "Show PKG details").
  void FileListBoxClick();
  void ClearPreview();
  void ShowScene(const AnsiString& path);
  void ShowPackage(const AnsiString& path);
  // The lists, textures and fitted iso view of the model just loaded.
  void ShowModel();
  void ShowTextPage(const AnsiString& path);
  void lbMaterialsClick();
  void edtMaskChange();

  // Preview and object list.
  void pnlOpenGLInit();
  void pnlOpenGLResize();
  void pnlOpenGLPaint();
  void pnlOpenGLMouseDown(QMouseEvent* event);
  void pnlOpenGLMouseMove(QMouseEvent* event);
  void pnlOpenGLMouseUp(QMouseEvent* event);
  void lvObjectsChange();
  void btnShowAllClick();
  void btnHideAllClick();
  void CheckAllObjects(bool checked);
  void cbWireframeClick();

  // Conversions and the shader editor.
  void btnShadersEditorClick();
  void btnExportClick();
  void btnConvertClick();

  // The current folder, as the file-system models name it. The folder list shows it, but its
  // rows come and go as the model lists folders, so the folder is kept here.
  QString directory_;
  // Set by SetDirectory, cleared when the user presses or scrolls in the folder list.
  bool revealing_ = false;
  // Set while the folder list is moved to the current folder, so that the move is not taken
  // for a choice.
  bool following_ = false;
  // Above 0 while the folder list's or the file list's model takes rows away.
  int modelChanging_ = 0;
  // The files of the current folder, as the file list shows them (owned by the window).
  TFilesOnlyModel* files_ = nullptr;
};

extern TFrmPKGBrowser* FrmPKGBrowser;

}  // namespace quenby
