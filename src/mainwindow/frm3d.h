// TFrm3D: the main window, the city viewer and editor. It owns the open city for the whole run
// - its street layout, the file models of its companion layers, one 3D scene per layer and the
// per-mesh flags - and shows it in its 3D view, its lists and its tree.
//
// Layer correspondence: for every object layer, entry i of the file model, mesh i of the scene,
// row i of the layer's list (child i of the props tree's root) and entry i of the layer's two
// flag buffers belong together. Every command keeps it so.
//
// Busy: while a long command runs, `Busy` is set. The 3D view then paints nothing, the lists'
// handlers and the commands return at once, and a request to close the window waits until the
// command has ended. TBusyScope sets it and puts it back on every way out of a command.
//
// The handlers are spread over files by topic: frm3d.cpp (state, caption, menus, busy, close),
// frm3d_view.cpp (3D view and camera), frm3d_open.cpp (opening a city and the layer loaders),
// frm3d_layerfiles.cpp (the layer file commands) and frm3d_lists.cpp (lists and tree).
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "formats/aimapfile.h"
#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "formats/psdlfile.h"
#include "mainwindow/layerflags.h"
#include "model/model3d.h"
#include "model/opengl.h"
#include "platform/ansistring.h"
#include "platform/dialogs.h"
#include "platform/progress.h"

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTimer;

namespace Ui {
class TFrm3D;
}

namespace quenby {

class TListView;

// The texture masks of TFrm3D::LoadTextures.
enum TTextureMask : int {
  kTexturesPSDLAndInst = 2,
  kTexturesPropsAndDecals = 4,
  kTexturesPolice = 16,
  kTexturesAll = 31,
};

class TFrm3D : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrm3D(QWidget* parent = nullptr);
  ~TFrm3D() override;

  std::unique_ptr<Ui::TFrm3D> ui;
  // The repeat timer of the nudge buttons (100 ms) and the pop-up menus of the lists.
  QTimer* timMove = nullptr;
  QMenu* pmInsts = nullptr;
  QMenu* pmProps = nullptr;
  QMenu* pmPolices = nullptr;

  // Owned state.
  int HighlightedVertex = -1;  // a street-layout vertex shown with axes, -1 for none
  std::vector<int> HighlightedVertices;
  CPSDL PSDL;
  TFlagBuffer PSDLSelected = MakeFlags(0);
  TFlagBuffer PSDLVisible = MakeFlags(1);
  TFlagBuffer InstSelected = MakeFlags(0);
  TFlagBuffer InstVisible = MakeFlags(1);
  TFlagBuffer PropsSelected = MakeFlags(0);
  TFlagBuffer PropsVisible = MakeFlags(1);
  TFlagBuffer DecalsSelected = MakeFlags(0);
  TFlagBuffer DecalsVisible = MakeFlags(1);
  TFlagBuffer PoliceSelected = MakeFlags(0);
  TFlagBuffer PoliceVisible = MakeFlags(1);
  C3DModel PSDLScene;
  C3DModel InstScene;
  CInst Inst{true};
  C3DModel PropsScene;
  CPathset Props;
  C3DModel DecalsScene;
  C3DModel MergeScene;
  COpenGL View;
  C3DModel PoliceScene;
  C3DModel BaiScene;
  CAIMAP Aimap;
  int MouseX = 0;
  int MouseY = 0;
  bool MouseDown = false;
  bool Busy = false;
  AnsiString CityDir;  // ends in a separator; empty before the first Open PSDL
  AnsiString CityName;
  AnsiString MergeFileName;
  // The file each layer was last loaded from or saved to; empty: the layer has no file yet.
  AnsiString AimapFileName;
  AnsiString PropsFileName;
  AnsiString InstFileName;
  const AnsiString Version = "0.32";
  const AnsiString Date = "2006.04.26";

  // Sets Busy for the scope of a command and, when asked, shows the information panel; both go
  // back to what they were when the scope ends, however it ends. A close asked for meanwhile
  // is carried out once the outermost scope has ended.
  class TBusyScope {
   public:
    explicit TBusyScope(TFrm3D& form, bool showInfo = false);
    ~TBusyScope();
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

   private:
    TFrm3D& form_;
    bool wasBusy_;
    bool showedInfo_;
  };

  // "Quenby 0.32 (<name>) by Orrin".
  void UpdateCaption(const AnsiString& name);
  // The text of the information panel; pending window messages run afterwards.
  void ShowProgress(const AnsiString& text);
  // The information panel as a progress sink for the layout tools.
  IProgress& InfoProgress();

  // 3D view and camera.
  void ResetCamera();
  void pnlOpenGLInit();
  void pnlOpenGLResize();
  void pnlOpenGLPaint();
  void pnlOpenGLMouseDown(QMouseEvent* event);
  void pnlOpenGLMouseMove(QMouseEvent* event);
  void pnlOpenGLMouseUp(QMouseEvent* event);
  // Alt and a mouse button at (x, y) in panel pixels: selects what lies there, as the
  // selection settings say.
  void PickAt(int x, int y);
  void miReset3DClick();
  void miCenterCameraClick();
  void miTexturePSDLClick();
  void miWireframeClick();
  void miShowYellowSpheresClick();
  void miShowBaiClick();
  // One of the six "Textures size" items, by its index (0 original, 1 128x128, ... 5 8x8).
  void miTex32Click(int tag);
  void miReloadTexturesClick();
  // Ticks the "Textures size" item of the index and unticks the others; the renderer's limit.
  void SetTextureSize(int index);
  void miToogleZoomClick();
  void btn3DSelectionClick();
  void miViewClick();

  // Opening a city and loading its layers.
  void miOpenPSDLClick();
  void LoadInstFile(const AnsiString& fileName);
  void LoadPropsFile(const AnsiString& fileName);
  void LoadDecalsFile(const AnsiString& fileName);
  void LoadAimapFile(const AnsiString& fileName);
  void LoadBaiTxtFile(const AnsiString& fileName);
  void LoadTextures(int mask);
  void LoadLayerTextures(const C3DModel& scene, const AnsiString& title, int set);

  // Layer file commands.
  void miOpenInstFileClick();
  void miOpenPropsClick();
  void miOpenDecalsFileClick();
  void miOpenAimapClick();
  void miReloadINSTClick();
  void miReloadPropsClick();
  void miNewInstFileClick();
  void miNewPropsFileClick();
  void miNewDecalsFileClick();
  void miNewAimapClick();
  void miSaveINSTFileClick();
  void miSaveAsINSTFileClick();
  void miSavePropsClick();
  void miSavePropsAsClick();
  void miSaveAimapClick();
  void miSaveAimapAsClick();
  void miSavePSDLClick();
  void miOpenBAITxtClick();

  // Lists and tree.
  void RefreshObjectLists();
  void RefreshPropsTree();
  void CheckAllItems(TListView* list, TFlagBuffer& visible, std::uint8_t value);

  // Commands that open another window.
  void mmInstEditorClick();
  void miPathsEditorClick();
  void Import3DS1Click();
  void miMakeARClick();
  void miCreateStructureClick();
  void miPKGBrowserClick();
  void miAboutClick();
  void miExitClick();

  // Street-layout tools: merging a second city, optimising vertices, removing blocks by
  // texture, exporting to ASE and the overview map (frm3d_merge.cpp, frm3d_tools.cpp).
  void miMergePSDLClick();
  void btnApplyClick();
  void btnSaveClick();
  void btnCancelClick();
  void miOptimizeVertexsClick();
  void miRemoveBlocksClick();
  void miExportASEClick();
  void miGenerateMapClick();
  // Package and texture tools (frm3d_packages.cpp).
  void miRemoveAdditionalBodiesClick();
  void miTGAValidatorClick();
  // Route maps compiled from a road-network text or a street layout (frm3d_tools.cpp).
  void miGenBaiTXTClick();
  void miGenBaiPSDLClick();

 signals:
  // The window has closed for good: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class TInfoProgress;
  // The lists whose rows are rebuilt from their flags after their layer was loaded.
  enum TLayerRows : int { kRowsPSDL = 1, kRowsInst = 2, kRowsDecals = 4, kRowsPolice = 8 };

  void ConnectCommands();
  void ConnectViewEvents();
  void ConnectLists();
  void BuildPopupMenus();
  void LayOutMatrixGrid();
  // Connects a command: it runs under the exception guard and not while Busy.
  void Command(QAction* action, std::function<void()> handler);
  template <class TButton>
  void ButtonCommand(TButton* button, void (TFrm3D::*handler)());
  // Reads the street layout, lets the user choose the companion layers and loads them.
  void OpenCity(const AnsiString& file);
  // Runs `body`, then refills the lists and the tree, also when `body` fails.
  template <class TBody>
  void RefillAfter(TBody body);
  bool FormCloseQuery();
  void FormClose();
  void EnableCityCommands();

  // What the loaders and the New commands change of a layer besides its file model.
  struct SLayerView {
    C3DModel& Scene;
    TFlagBuffer& Selected;
    TFlagBuffer& Visible;
    QLabel* Info;
    int Rows;  // the list whose rows follow the flags (TLayerRows), 0 for the props tree
  };
  SLayerView InstLayer();
  SLayerView PropsLayer();
  SLayerView DecalsLayer();
  SLayerView PoliceLayer();
  // The scene emptied, its flags reset and its count shown as 0.
  void EmptyLayer(const SLayerView& layer);
  // After a load: the flags of the scene's meshes reset and `records` shown as its count.
  void ShowLayerLoaded(const SLayerView& layer, int records);
  void ShowIncorrectPackages(const TStringList& report);
  // A layer command: the loader, the layer's textures and its refill, which also runs when the
  // loader fails.
  void LoadLayer(void (TFrm3D::*loader)(const AnsiString&), const AnsiString& fileName,
                 int textureMask, void (TFrm3D::*refill)());
  // The rows of the layers that were loaded since the last refill are rebuilt from their flags.
  void RefreshListView(TListView* list, const C3DModel& scene, TFlagBuffer& selected,
                       TFlagBuffer& visible, int layer);
  void MarkLoaded(int layer) { loadedLayers_ |= layer; }

  // Saving: false, after a message, when the layer came partly from `fileName`.
  bool RefusesPartialSave(bool readWhole, const AnsiString& partlyRead, const AnsiString& fileName,
                          const AnsiString& what);
  // A layer's save: with no file name yet the save dialog first; never over the file the layer
  // was only partly read from; a message saying how it went.
  struct SLayerSave {
    const char* What;
    AnsiString& FileName;
    bool ReadWhole;
    const AnsiString& PartlyRead;
    std::function<bool(const AnsiString&)> Save;
    QAction* Reload;
    SFileDialog Dialog;
  };
  void SaveLayer(const SLayerSave& layer);
  void SaveLayerAs(const SLayerSave& layer);
  SLayerSave InstSave();
  SLayerSave PropsSave();
  SLayerSave AimapSave();
  SFileDialog LayerDialog(const AnsiString& filter, const AnsiString& startDir,
                          const AnsiString& defaultExt) const;

  // The tools' commands, connected with the others.
  void ConnectTools();
  // A button of the tools, run under the exception guard and not while Busy.
  void ToolButton(QPushButton* button, void (TFrm3D::*handler)());
  // Ends a merge: the merge scene emptied and back at (0, 0, 0), the group hidden, File again.
  void EndMerge();
  // The street-layout open dialog of the tools.
  SFileDialog PSDLDialog() const;
  // The folder the TGA validator offers; the program's own folder before its first use.
  AnsiString tgaFolder_;

  std::unique_ptr<TInfoProgress> infoProgress_;
  int busyDepth_ = 0;
  bool closePending_ = false;
  bool closed_ = false;
  bool zoomed_ = false;
  int loadedLayers_ = 0;
  // The file a layer was read from when the read stopped early; empty when it was whole.
  AnsiString instPartlyRead_;
  AnsiString propsPartlyRead_;
};

template <class TBody>
void TFrm3D::RefillAfter(TBody body) {
  try {
    body();
  } catch (...) {
    RefreshObjectLists();
    RefreshPropsTree();
    throw;
  }
  RefreshObjectLists();
  RefreshPropsTree();
}

extern TFrm3D* Frm3D;

}  // namespace quenby
