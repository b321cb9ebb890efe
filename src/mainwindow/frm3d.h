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
// frm3d_layerfiles.cpp (the layer file commands), frm3d_lists.cpp (lists and tree), the
// editing pages frm3d_edit_objects.cpp (the shared editing panels and the objects),
// frm3d_edit_insts.cpp (adding and removing objects), frm3d_edit_props.cpp,
// frm3d_edit_police.cpp (decals and police cars) and frm3d_edit_blocks.cpp (street blocks),
// and the tools frm3d_merge.cpp, frm3d_tools.cpp and frm3d_packages.cpp.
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

class QAbstractItemView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTimer;

namespace Ui {
class TFrm3D;
}

namespace quenby {

class TListView;
enum class TModelSource;  // packagemodel.h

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
  // The end of a pick in `list`: runs `select` (none: nothing was picked), shows `page` (-1:
  // the page stays) and gives the list the keyboard focus, unless the user types in an edit
  // of the editing strip that still shows.
  void PickInList(QAbstractItemView& list, int page, const std::function<void()>& select);
  void miReset3DClick();
  void miCenterCameraClick();
  // The camera turns about the point, at its distance and angles; the view repaints.
  void CenterCameraOn(const CVertex& position);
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

  // Editing the objects ("Inst" page) and the editing panels that the pages share: the nudge
  // buttons with their repeat timer, the typed Move, Rotate and Scale commands.
  void pcObjectsChange();
  void UpdateInstPanels();
  void ShowInstInfo(int index);
  void StoreInstTransform(int index, CMesh* mesh);
  void MoveSelectedInsts(float dx, float dy, float dz);
  void MoveInstTo(float x, float y, float z);
  void RotateSelectedInsts(float degrees);
  void RotateInstTo(float degrees);
  void ScaleSelectedInsts(float factor);
  void ScaleInstTo(float scale);
  // The nudge buttons, by their Tag.
  void btnInstMXPMouseDown(int tag);
  void btnInstMYPMouseUp();
  void btnInstMXPClick(int tag);
  void timMoveTimer();
  // The typed commands; Tag 1 relative, Tag 0 absolute.
  void btnMoveClick(int tag);
  void btnRotateClick(int tag);
  void btnScaleClick(int tag);
  void btnApplyMatrixClick();
  void cbBlocksChange();
  void edtModifiersExit();
  void miAutoBlocksClick();
  void lvInstsChange(int row);
  void lvInstsClick();
  // Which modifier keys a nudge step sees as held; the keyboard's state unless replaced.
  std::function<Qt::KeyboardModifiers()> HeldKeys;

  // Adding and removing objects.
  void pmInstsPopup();
  bool ChoosePKGFile(bool multiSelect);
  void SelectNewItems(int first, TListView* view);
  void miAddNewClick(int tag);
  void miDeleteClick();
  // Asks before objects or police cars are deleted; true for Yes.
  static bool ConfirmDelete();
  void miReplaceClick();
  void miDuplicateClick();
  void miRandomRotateClick();
  void btnSelectClick();
  void miSelectAllClick();
  void miInstAdjustScaleClick();

  // Editing the props ("Props" page).
  void UpdatePropsPanels();
  void ShowPropsInfo();
  void MovePropsObject(float x, float y, float z, bool relative);
  void RotatePropsObject(float degrees, bool relative);
  void tvPropsChange();
  void tvPropsClick();
  void pmPropsPopup();
  void miPropsAddObjectClick(int tag);
  void miPropsDeleteObjectClick();
  void miPropsReplaceObjectClick();
  void miPropsAddPositionClick();
  void miPropsDuplicatePositionClick();
  void miPropsDeletePositionClick();
  void miPropsAdjustScaleClick();
  void miPropsCenterCameraClick();
  void btnPropsSelectClick();

  // The decals and police pages.
  void HideObjectPanels();
  void UpdatePolicePanels();
  void ShowPoliceInfo(int index);
  void StorePoliceTransform(int index, CMesh* mesh);
  void MoveSelectedPolices(float dx, float dy, float dz);
  void MovePoliceTo(float x, float y, float z);
  void RotateSelectedPolices(float degrees);
  void RotatePoliceTo(float degrees);
  void lvDecalsChange(int row);
  void btnSelectDecalsClick();
  void lvPolicesChange(int row);
  void lvPolicesClick();
  void pmPolicesPopup();
  void miPoliceAddClick(int tag);
  void miPoliceDeleteClick();
  void miPoliceDuplicateClick();
  void miPoliceReplaceClick();
  void miPoliceCenterCameraClick();
  // The exit of one of the four police value edits (Enter runs it too).
  void edtPoliceValueExit(QLineEdit* edit);

  // Street blocks and their details windows.
  void lvPSDLObjectsChange(int row);
  void lvPSDLObjectsClick();
  void btnPSDLSelectClick();
  // Asks for a text and selects, keeping earlier selections, every row whose mesh has a face
  // with a texture whose name holds it; "Texture not found" when none has. Blocks and decals.
  void SelectByTexture(const C3DModel& scene, TListView& list);
  void miPSDLBlockDetailsClick();
  void miPSDLGlobalDetailsClick();
  // The block details window emptied, the global details window's lists too, and no vertex
  // highlighted: before the street layout is replaced or its blocks or vertices are removed.
  void ReleaseBlockWindows();

  // Window commands.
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
  // The editing commands and panels of the pages, each page's in a file of its own.
  void ConnectInstEditing();
  void ConnectInstCommands();
  void ConnectPropsEditing();
  void LoadPropsTextures();
  void ConnectPoliceEditing();
  void ConnectBlockCommands();
  // After a move step or a typed move on `page`: automatic block and camera, as the options say.
  void AfterMove(int page);
  // The placement of mesh `index` into entry `index`, without showing it.
  void WriteInstTransform(int index, const CMesh& mesh);
  // Every row's placement into its entry; the panels then show the last one.
  void StoreInstTransforms(const std::vector<int>& rows);
  // The selected police cars (the current one alone when it is the only one).
  std::vector<int> SelectedPolices() const;
  // A row's check mark and selection into entry `row` of the layer's flags.
  static void StoreRowFlags(const TListView& list, int row, TFlagBuffer& selected,
                            TFlagBuffer& visible);
  // Removes the flags of `rows` and the rows themselves, so that the rows after them keep
  // their marks; the caller has removed the layer's records and the meshes of `scene` already.
  void DeleteRows(TListView* list, const C3DModel& scene, TFlagBuffer& selected,
                  TFlagBuffer& visible, const std::vector<int>& rows);
  // The objects whose placements a command edits: the current one when exactly one is
  // selected, else every selected one in list order (the same rows).
  std::vector<int> SelectedInsts() const;
  // The model picker's single choice as a new last mesh of `scene`: the package name must fit
  // `maxName` characters (else a message and None); the model is a copy of mesh
  // `copyOf(name)` when that holds one (AppendPackageModel), else read from the chosen file or,
  // with `fromGeometry`, from the package of that name in the city's geometry folder; the
  // answer tells which. None when the picker was cancelled, and after "Incorrect PKG file:
  // <name>" when the package gives no mesh.
  struct SModelChoice {
    int MaxName;
    std::function<int(const AnsiString&)> CopyOf;
    bool FromGeometry;
  };
  TModelSource AppendChosenModel(C3DModel& scene, const SModelChoice& choice, AnsiString& name);
  // The picker's multiple choice, each package in turn appended to `scene` as a new last mesh
  // (as above, from the chosen files) and given its record by `addRecord(name)`. Every name
  // must fit before anything is added; a package that gives no mesh stops the command with
  // "Incorrect PKG file: <file>", keeping the ones before it. Then the textures of
  // `textureMask` are loaded and the lists refilled.
  void AddChosenModels(C3DModel& scene, const SModelChoice& choice, int textureMask,
                       const std::function<void(const AnsiString&)>& addRecord);
  // The windows that show a mesh or a block of a layer let go of it before the layer changes.
  void ReleaseLayerWindows();
  void ConnectViewEvents();
  void ConnectLists();
  void BuildPopupMenus();
  void LayOutMatrixGrid();
  void LayOutEditingStrip();
  // Connects a command: it runs under the exception guard and not while Busy.
  void Command(QAction* action, std::function<void()> handler);
  template <class TButton>
  void ButtonCommand(TButton* button, void (TFrm3D::*handler)());
  // Reads the street layout, lets the user choose the companion layers and loads them.
  void OpenCity(const AnsiString& file);
  // Runs `body`, then refills the lists and the tree, also when `body` fails.
  template <class TBody>
  void RefillAfter(TBody body);
  // Runs `body`, then refills the lists (not the tree), also when `body` fails: what an editing
  // command added before it stopped is listed.
  template <class TBody>
  void RefreshListsAfter(TBody body);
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
  AnsiString aimapPartlyRead_;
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

template <class TBody>
void TFrm3D::RefreshListsAfter(TBody body) {
  try {
    body();
  } catch (...) {
    RefreshObjectLists();
    throw;
  }
  RefreshObjectLists();
}

extern TFrm3D* Frm3D;

}  // namespace quenby
