// Opening a city: its street layout, the choice of companion layers, the layer loaders and the
// textures of each layer.
#include <array>

#include "formats/baitxt.h"
#include "mainwindow/cityfiles.h"
#include "mainwindow/cityloaderform.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layermask.h"
#include "mainwindow/layermodels.h"
#include "mainwindow/layerscenes.h"
#include "mainwindow/layertexts.h"
#include "model/psdlimport.h"
#include "platform/paths.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

const char* const kPSDLFilter = "PSDL File (*.psdl)|*.psdl";
const char* const kMissingFile = "File you selected doesn't exist";

// Fills the scene with empty meshes up to `count`, so that a scene whose building stopped
// half-way still has one mesh per record.
void PadScene(C3DModel& scene, int count) {
  while (scene.Meshes.Count() < count) scene.Meshes.Emplace();
}

// Builds a layer's scene; when building fails half-way the scene is padded to one mesh per
// record before the error goes on.
template <class TBuild>
void BuildKeepingRecords(C3DModel& scene, int records, TBuild build) {
  try {
    build();
  } catch (...) {
    // With 10 records and a failure after the 4th mesh, six empty meshes are added. Lists and tree
    // pair mesh i with record i, so a short scene would hide the remaining records.
    PadScene(scene, records);
    throw;
  }
}

}  // namespace

// Nothing of the open city is touched until an existing file has been chosen, so cancelling leaves
// everything as it was.
void TFrm3D::miOpenPSDLClick() {
  SFileDialog request;
  request.Filter = kPSDLFilter;
  request.InitialDir = CityDir;
  request.MustExist = true;
  AnsiString file;
  if (!OpenFileDialog(request, file)) return;
  if (!FileExists(file)) {
    MessageDlg(kMissingFile, TMsgDlgType::Error, TMsgDlgButtons::OkCancel);
    return;
  }

  ReleaseBlockWindows();
  // With an empty name a save asks where to write; an old name would send the new city's layer
  // into the previous city's file. The loaders set the names again.
  InstFileName.clear();
  PropsFileName.clear();
  // Set before OpenCity, which builds the names of the companion files from these two.
  CityDir = CityDirOf(file);
  CityName = CityNameOf(file);
  PSDLScene.Meshes.Clear();
  PSDLScene.Materials.Clear();

  {
    const TBusyScope busy(*this, true);
    // The lists are brought in line with the scenes however the loading ends.
    RefillAfter([&] { OpenCity(file); });
  }
  lvPSDLObjectsClick();
  ui->pnlOpenGL->Invalidate();
}

// Reads the street layout first, then asks which companion layers to load, loads them and finally
// their textures. An error at any step leaves the steps after it undone.
void TFrm3D::OpenCity(const AnsiString& file) {
  ShowProgress("Reading PSDL file...");
  PSDL.Clear();
  PSDL.LoadFromFile(file);
  // The file is read a second time here: the line above filled the records, this call builds the
  // meshes from the file itself.
  BuildKeepingRecords(PSDLScene, PSDL.Blocks.Count(), [&] { LoadModelFromPSDL(file, PSDLScene); });
  ResetLayerFlags(PSDLSelected, PSDLVisible, PSDLScene.Meshes.Count());
  MarkLoaded(kRowsPSDL);
  UpdateCaption(CityName);
  // Comes before the companion layers, so that an error in one of them still leaves the city's
  // commands usable.
  EnableCityCommands();

  const auto exists = [this](TCityLayer layer) {
    return FileExists(CityLayerFile(layer, CityDir, CityName));
  };
  const bool bai = exists(TCityLayer::BaiTxt);
  const bool roam = exists(TCityLayer::Aimap);
  const bool decals = exists(TCityLayer::Decals);
  const bool props = exists(TCityLayer::Props);
  const bool inst = exists(TCityLayer::Inst);
  bool textures = true;
  int sizeIndex = 0;
  // The answer is a set of kLayer bits. Without the dialog it is 0, so no companion is loaded,
  // while textures stay on and the size index stays 0.
  const int mask = FrmThingsToLoad ? FrmThingsToLoad->Execute(inst, props, decals, roam, textures,
                                                              sizeIndex, bai)
                                   : 0;

  // LoadTextures asks these menu items whether to load each layer, so they must be set before it
  // runs.
  for (QAction* item : {ui->miTexturePSDL, ui->miTextureInst, ui->miTextureProps,
                        ui->miTextureDecals, ui->miTexturePolice})
    item->setChecked(textures);
  SetTextureSize(sizeIndex);

  struct SLoader {
    int Bit;
    TCityLayer Layer;
    void (TFrm3D::*Load)(const AnsiString&);
  };
  // Loaded in this order. A mask with only kLayerInst and kLayerBai runs the first and the last
  // entry.
  const std::array<SLoader, 5> loaders = {{
      {kLayerInst, TCityLayer::Inst, &TFrm3D::LoadInstFile},
      {kLayerProps, TCityLayer::Props, &TFrm3D::LoadPropsFile},
      {kLayerDecals, TCityLayer::Decals, &TFrm3D::LoadDecalsFile},
      {kLayerRoam, TCityLayer::Aimap, &TFrm3D::LoadAimapFile},
      {kLayerBai, TCityLayer::BaiTxt, &TFrm3D::LoadBaiTxtFile},
  }};
  for (const SLoader& loader : loaders)
    if (mask & loader.Bit) (this->*loader.Load)(CityLayerFile(loader.Layer, CityDir, CityName));

  // Once for all layers and after all loaders, since the texture names are taken from the finished
  // scenes.
  LoadTextures(kTexturesAll);
  ResetCamera();
  View.SetIsoView();
}

// The reload commands are left out on purpose of this list: they need a file, and are enabled when
// their layer has been read or saved.
void TFrm3D::EnableCityCommands() {
  for (QAction* item :
       {ui->miOpenInstFile, ui->miOpenDecalsFile, ui->miOpenProps, ui->miOpenAimap,
        ui->miNewInstFile, ui->miNewDecalsFile, ui->miNewPropsFile, ui->miNewAimap,
        ui->miSaveAsINSTFile, ui->miSaveINSTFile, ui->miSavePropsAs, ui->miSaveProps,
        ui->miSaveAimapAs, ui->miSaveAimap, ui->miMergePSDL, ui->miSavePSDL, ui->miExportASE})
    item->setEnabled(true);
  for (QWidget* list :
       std::initializer_list<QWidget*>{ui->lvInsts, ui->tvProps, ui->lvDecals, ui->lvPolices})
    list->setEnabled(true);
}

void TFrm3D::ShowIncorrectPackages(const TStringList& report) {
  const AnsiString text = IncorrectPackagesText(report);
  if (!text.empty()) ShowMessage(text);
}

// The view holds references, so EmptyLayer and ShowLayerLoaded change the window's own scene and
// flags through it.
TFrm3D::SLayerView TFrm3D::InstLayer() {
  return {InstScene, InstSelected, InstVisible, ui->lblInstInfo, kRowsInst};
}
TFrm3D::SLayerView TFrm3D::PropsLayer() {
  // No row bit, because RefreshPropsTree rebuilds the whole tree each time.
  return {PropsScene, PropsSelected, PropsVisible, ui->lblPropsInfo, 0};
}
TFrm3D::SLayerView TFrm3D::DecalsLayer() {
  return {DecalsScene, DecalsSelected, DecalsVisible, ui->lblDecalsInfo, kRowsDecals};
}
TFrm3D::SLayerView TFrm3D::PoliceLayer() {
  return {PoliceScene, PoliceSelected, PoliceVisible, ui->lblPoliceInfo, kRowsPolice};
}

// Empties what is shown, not the records: Inst, Props and Aimap are cleared by the callers.
// Loaders call it first, so a file that fails to read does not leave the old layer on screen.
void TFrm3D::EmptyLayer(const SLayerView& layer) {
  ReleaseLayerWindows();
  layer.Scene.Meshes.Clear();
  layer.Scene.Materials.Clear();
  ShowLayerLoaded(layer, 0);
}

void TFrm3D::ShowLayerLoaded(const SLayerView& layer, int records) {
  // The flags follow the meshes, as the list rows do, while the label shows the record count
  // passed in.
  ResetLayerFlags(layer.Selected, layer.Visible, layer.Scene.Meshes.Count());
  MarkLoaded(layer.Rows);
  layer.Info->setText(ToQt(CountText(records)));
}

// If building the scene fails, the records and the file name are already in place. The flags are
// then still empty from EmptyLayer and grow as the refill appends the rows.
void TFrm3D::LoadInstFile(const AnsiString& fileName) {
  ShowProgress("Reading INST file...");
  EmptyLayer(InstLayer());
  Inst.Clear();
  Inst.LoadFromFile(fileName);
  InstFileName = fileName;
  // The reader can return without an error and still have read only part. The name kept here lets
  // RefusesPartialSave block a save over that file, while another name is allowed.
  instPartlyRead_ = Inst.ReadWhole() ? AnsiString() : fileName;
  ShowProgress("Reading PKG files...");
  TStringList report;
  BuildKeepingRecords(InstScene, Inst.Count(),
                      [&] { BuildInstScene(Inst, InstScene, CityDir, report); });
  ShowLayerLoaded(InstLayer(), Inst.Count());
  ShowIncorrectPackages(report);
  ui->miReloadINST->setEnabled(true);
}

void TFrm3D::LoadPropsFile(const AnsiString& fileName) {
  ShowProgress("Reading PROPS file...");
  EmptyLayer(PropsLayer());
  Props.Clear();
  Props.LoadFromFile(fileName);
  PropsFileName = fileName;
  propsPartlyRead_ = Props.ReadWhole() ? AnsiString() : fileName;
  ShowProgress("Reading PKG files...");
  TStringList report;
  // Padding matters here because RefreshPropsTree reads one record of Props for each mesh.
  BuildKeepingRecords(PropsScene, Props.Count(),
                      [&] { BuildPropsScene(Props, PropsScene, CityDir, report); });
  ShowLayerLoaded(PropsLayer(), Props.Count());
  ShowIncorrectPackages(report);
  ui->miReloadProps->setEnabled(true);
}

void TFrm3D::LoadDecalsFile(const AnsiString& fileName) {
  ShowProgress("Reading DECALS file...");
  EmptyLayer(DecalsLayer());
  // Local on purpose of the layer's use: only the scene outlives this call, so decals have neither
  // a file name nor a save command.
  CPathset decals;
  decals.LoadFromFile(fileName);
  BuildKeepingRecords(DecalsScene, decals.Count(), [&] { BuildDecalsScene(decals, DecalsScene); });
  ShowLayerLoaded(DecalsLayer(), DecalsScene.Meshes.Count());
}

void TFrm3D::LoadAimapFile(const AnsiString& fileName) {
  ShowProgress("Reading AIMAP file...");
  EmptyLayer(PoliceLayer());
  // The map's reader stops with an error on damage, keeping the cars read before it. They are
  // shown as read, but the layer keeps no file name: a save asks where to write them, and
  // refuses the damaged file itself, which still holds the cars that were not read.
  TStringList report;
  // Shared by the normal and the damaged case. It looks at Aimap when called, so it shows however
  // many cars were read by then.
  const auto build = [&] {
    BuildKeepingRecords(PoliceScene, Aimap.Police.Count(), [&] {
      BuildPoliceScene(Aimap, PoliceScene, CityDir, ui->miShowYellowSpheres->isChecked(), report);
    });
    ShowLayerLoaded(PoliceLayer(), PoliceScene.Meshes.Count());
  };
  try {
    Aimap.LoadFromFile(fileName);
  } catch (...) {
    // Name and damaged file are recorded before build, which can itself throw; a save is then
    // already kept off the damaged file.
    AimapFileName.clear();
    aimapPartlyRead_ = fileName;
    build();
    throw;
  }
  AimapFileName = fileName;
  aimapPartlyRead_.clear();
  ShowProgress("Reading PKG files...");
  build();
  // Reached only after a whole read; for a damaged map the read error is what goes on to the
  // caller.
  ShowIncorrectPackages(report);
}

// What was read before an error is still drawn, then the error goes on. The records are not kept,
// only the scene.
void TFrm3D::LoadBaiTxtFile(const AnsiString& fileName) {
  BaiScene.Meshes.Clear();
  CBAITxt bai;
  try {
    bai.LoadFromFile(fileName);
  } catch (...) {
    BuildBaiScene(bai, BaiScene);
    throw;
  }
  BuildBaiScene(bai, BaiScene);
}

// A layer is loaded when its group is in the mask and its menu item is ticked. Reloading INST
// passes kTexturesPSDLAndInst, so sets 0 and 1 are considered and the others stay untouched.
void TFrm3D::LoadTextures(int mask) {
  struct SLayerTextures {
    int Mask;
    QAction* Use;
    const C3DModel& Scene;
    const char* Title;
    // Each layer has its own set number, so loading one layer's textures can address them apart
    // from the rest.
    int Set;
  };
  const std::array<SLayerTextures, 5> layers = {{
      {kTexturesPSDLAndInst, ui->miTexturePSDL, PSDLScene, "PSDL", 0},
      {kTexturesPSDLAndInst, ui->miTextureInst, InstScene, "INST", 1},
      {kTexturesPropsAndDecals, ui->miTextureProps, PropsScene, "PROPS", 2},
      {kTexturesPropsAndDecals, ui->miTextureDecals, DecalsScene, "DECALS", 3},
      {kTexturesPolice, ui->miTexturePolice, PoliceScene, "AIMAP", 4},
  }};
  for (const SLayerTextures& layer : layers)
    if ((mask & layer.Mask) && layer.Use->isChecked())
      LoadLayerTextures(layer.Scene, layer.Title, layer.Set);
}

void TFrm3D::LoadLayerTextures(const C3DModel& scene, const AnsiString& title, int set) {
  ShowProgress("Loading " + title + " textures...");
  // OpenGL calls go to the context that is current, so the panel's must be made current before
  // textures are loaded.
  ui->pnlOpenGL->MakeCurrent();
  View.LoadTextures(scene.GetTextureNames(), TextureFolders(CityDir), set);
}

}  // namespace quenby
