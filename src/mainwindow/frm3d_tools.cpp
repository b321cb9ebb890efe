// The street-layout tools that work on files (optimising vertices, removing blocks by texture,
// the overview map), the ASE export of the open street layout and the route-map commands.
// None of them changes the open city. A layout file is written back only when it was read
// whole; otherwise it is named and left as it is.
#include <QPushButton>
#include <array>

#include "builder/genmap.h"
#include "builder/routemapcommands.h"
#include "builder/windows/baisettingsform.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layouttools.h"
#include "model/asefile.h"
#include "model/modelexport.h"
#include "platform/paths.h"
#include "ui/application.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

// Starts with a blank because it is appended straight to the problem text that LoadWholeLayout
// fills in.
const char* const kLeftAsItIs = " It was left as it is.";

AnsiString NotWritten(const AnsiString& file) {
  return ToDisplayPath(file) + " could not be written and is as it was.";
}

// Keeps the last text a tool reports, for the tools that say why they did not finish.
class TLastNotice : public IProgress {
 public:
  // Each report overwrites the one before, so only the last survives. Text stays empty when
  // nothing was reported, which miGenerateMapClick tests before it falls back to a message of its
  // own.
  void SetText(const AnsiString& text) override { Text = text; }
  AnsiString Text;
};

SFileDialog RouteMapDialog() {
  SFileDialog request;
  request.Filter = "BAI File (*.bai)|*.bai";
  request.DefaultExt = "bai";
  return request;
}

}  // namespace

// A click that arrives while Busy is set is dropped, not queued, so a button cannot start a
// handler in the middle of a running tool. The handler pointer is captured by value because the
// connection outlives this call.
void TFrm3D::ToolButton(QPushButton* button, void (TFrm3D::*handler)()) {
  connect(button, &QPushButton::clicked, this, [this, handler] {
    if (!Busy) Guarded([&] { (this->*handler)(); });
  });
}

void TFrm3D::ConnectTools() {
  struct STool {
    QAction* Item;
    void (TFrm3D::*Handler)();
  };
  // The size must match the rows: with fewer rows than 9 the array would end in null items and
  // null handlers, which the loop below would still pass to Command.
  const std::array<STool, 9> tools = {{
      {ui->miMergePSDL, &TFrm3D::miMergePSDLClick},
      {ui->miOptimizeVertexs, &TFrm3D::miOptimizeVertexsClick},
      {ui->miRemoveBlocks, &TFrm3D::miRemoveBlocksClick},
      {ui->miExportASE, &TFrm3D::miExportASEClick},
      {ui->miGenerateMap, &TFrm3D::miGenerateMapClick},
      {ui->miRemoveAdditionalBodies, &TFrm3D::miRemoveAdditionalBodiesClick},
      {ui->miTGAValidator, &TFrm3D::miTGAValidatorClick},
      {ui->miGenBaiTXT, &TFrm3D::miGenBaiTXTClick},
      {ui->miGenBaiPSDL, &TFrm3D::miGenBaiPSDLClick},
  }};
  // Copies the handler out of the row, since the table is a local that is gone by the time a menu
  // item is triggered.
  for (const STool& tool : tools)
    Command(tool.Item, [this, handler = tool.Handler] { (this->*handler)(); });
  ToolButton(ui->btnApply, &TFrm3D::btnApplyClick);
  ToolButton(ui->btnSave, &TFrm3D::btnSaveClick);
  ToolButton(ui->btnCancel, &TFrm3D::btnCancelClick);
}

// Optimises a copy of the file in memory and reports the count before anything is written. Only
// Yes saves; No and Cancel both drop the result and leave the file alone.
void TFrm3D::miOptimizeVertexsClick() {
  AnsiString file;
  if (!OpenFileDialog(PSDLDialog(), file)) return;
  CPSDL layout;
  AnsiString problem;
  bool whole = false;
  int removed = 0;
  {
    // The scope ends before any message box opens, so the window is no longer busy while the user
    // reads and answers. That is why the results are declared outside it.
    const TBusyScope busy(*this, true);
    ShowProgress("Loading PSDL file...");
    whole = LoadWholeLayout(layout, file, problem);
    if (whole) removed = layout.OptimizeVertices(&InfoProgress());
  }
  if (!whole) {
    ShowMessage(problem + kLeftAsItIs);
    return;
  }
  if (MessageDlg("Count of reduced vertexs:" + IntToStr(removed) + "\nDo you want to save changes?",
                 TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel) != TModalResult::Yes)
    return;
  if (!layout.SaveToFile(file)) ShowMessage("The vertices were not saved: " + NotWritten(file));
}

// Both questions come before the file is read, so cancelling either costs nothing. Unlike the
// vertex tool, this one saves without asking again, and it does so even when no block matched and
// the count is 0.
void TFrm3D::miRemoveBlocksClick() {
  AnsiString file;
  if (!OpenFileDialog(PSDLDialog(), file)) return;
  AnsiString text;
  if (!InputQuery(
          "Input",
          "Type name of texture to remove (block uses this texture will be removed):", text))
    return;
  CPSDL layout;
  AnsiString problem;
  if (!LoadWholeLayout(layout, file, problem)) {
    ShowMessage("No blocks were removed. " + problem + kLeftAsItIs);
    return;
  }
  const int removed = RemoveBlocksUsingTexture(layout, text);
  // The count is shown only after a successful save: until then the blocks are gone from the copy
  // in memory alone, so a failure is reported as nothing removed.
  if (!layout.SaveToFile(file)) {
    ShowMessage("No blocks were removed: " + NotWritten(file));
    return;
  }
  ShowMessage("Done.\nCount of removed blocks: " + IntToStr(removed));
}

// Exports PSDLScene, the scene the 3D view draws, so no layout file is read here. The ASE object
// lives outside the busy scope only as a temporary between conversion and saving.
void TFrm3D::miExportASEClick() {
  SFileDialog request;
  request.Filter = "ASE File (*.ase)|*.ase";
  request.DefaultExt = "*.ase";
  AnsiString file;
  if (!SaveFileDialog(request, file)) return;
  ASEUnit::CASEFile ase;
  {
    const TBusyScope busy(*this, true);
    ShowProgress("Converting PSDL to ASE...");
    ExportModelToASE(PSDLScene, ase);
    ShowProgress("Saving ASE file...");
    ase.SaveToFile(file);
  }
  ShowMessage("Operation completed.");
}

void TFrm3D::miGenerateMapClick() {
  AnsiString file;
  if (!OpenFileDialog(PSDLDialog(), file)) return;
  TLastNotice notice;
  if (CreateHudMapPKG(file, &notice)) {
    ShowMessage("Map was created successfully.");
    return;
  }
  // The tool's own last notice is preferred because it names the reason; the general text serves
  // for a failure that reported nothing.
  ShowMessage(!notice.Text.empty()
                  ? notice.Text
                  : "The overview map of " + ToDisplayPath(file) +
                        " could not be written into the geometry folder; an older map stays.");
}

void TFrm3D::miGenBaiTXTClick() {
  SFileDialog request;
  request.Filter = "Text File (*.txt)|*.txt";
  request.DefaultExt = "txt";
  request.MustExist = true;
  AnsiString text;
  if (!OpenFileDialog(request, text)) return;
  AnsiString routeMap;
  if (!SaveFileDialog(RouteMapDialog(), routeMap)) return;
  ShowMessage(RouteMapMessage(CompileRouteMapFromText(text, routeMap)));
}

// The layout and the target file are both chosen before the settings window opens. Without that
// window, the default-constructed settings are used.
void TFrm3D::miGenBaiPSDLClick() {
  AnsiString psdl;
  if (!OpenFileDialog(PSDLDialog(), psdl)) return;
  AnsiString routeMap;
  if (!SaveFileDialog(RouteMapDialog(), routeMap)) return;
  SRoadTextSettings settings;
  if (FrmBaiSettings) {
    FrmBaiSettings->exec();
    settings = FrmBaiSettings->Settings();
  }
  const TRouteMapResult result = CompileRouteMapFromLayout(psdl, routeMap, settings);
  // Handled apart from the other results because RouteMapMessage is told only whether the map was
  // compiled, and could not say that the layout was at fault.
  if (result == TRouteMapResult::LayoutUnreadable) {
    ShowMessage("The street layout " + ToDisplayPath(psdl) +
                " could not be read whole, so no route map was made.");
    return;
  }
  ShowMessage(RouteMapMessage(result == TRouteMapResult::Compiled));
}

}  // namespace quenby
