// The File menu's commands for single layers: open, reload, new and save each layer on its
// own, and save the street layout. A save never writes a layer over the file it was only
// partly read from, and says so when the file could not be written (which then is as it was).
#include "mainwindow/cityfiles.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layertexts.h"
#include "platform/paths.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

const char* const kInstFilter = "INST File (*.inst)|*.inst";
const char* const kPropsFilter = "PROPS File (*.pathset)|*.pathset";
const char* const kDecalsFilter = "DECALS File (*.pathset)|*.pathset";
const char* const kAimapFilter = "AIMAP File (*.aimap)|*.aimap";
const char* const kBaiTxtFilter = "BAI TXT File (*_bai.txt)|*_bai.txt";
const char* const kMissingFile = "File you selected doesn't exist";

// The same file on disk, whatever the letter case and separators of the two names.
bool SameFile(const AnsiString& a, const AnsiString& b) {
  return ResolvePath(NormalizePath(a)) == ResolvePath(NormalizePath(b));
}

void ShowNotSaved(const AnsiString& what, const AnsiString& fileName) {
  ShowMessage(what + " file was not saved: " + ToDisplayPath(fileName) +
              " could not be written and is as it was.");
}

}  // namespace

SFileDialog TFrm3D::LayerDialog(const AnsiString& filter, const AnsiString& startDir,
                                const AnsiString& defaultExt) const {
  SFileDialog request;
  request.Filter = filter;
  // A start folder only once a city is open; before, the platform's own.
  if (!CityDir.empty()) request.InitialDir = startDir;
  request.DefaultExt = defaultExt;
  return request;
}

void TFrm3D::LoadLayer(void (TFrm3D::*loader)(const AnsiString&), const AnsiString& fileName,
                       int textureMask, void (TFrm3D::*refill)()) {
  {
    const TBusyScope busy(*this, true);
    try {
      (this->*loader)(fileName);
      LoadTextures(textureMask);
    } catch (...) {
      (this->*refill)();
      throw;
    }
    (this->*refill)();
  }
  ui->pnlOpenGL->Invalidate();
}

namespace {

// Asks for an existing file; false when cancelled or when the file is missing (after a box).
bool ChooseExisting(SFileDialog request, AnsiString& file) {
  request.MustExist = true;
  if (!OpenFileDialog(request, file)) return false;
  if (FileExists(file)) return true;
  MessageDlg(kMissingFile, TMsgDlgType::Error, TMsgDlgButtons::OkCancel);
  return false;
}

}  // namespace

void TFrm3D::miOpenInstFileClick() {
  AnsiString file;
  if (!ChooseExisting(LayerDialog(kInstFilter, CityDir, ""), file)) return;
  LoadLayer(&TFrm3D::LoadInstFile, file, kTexturesPSDLAndInst, &TFrm3D::RefreshObjectLists);
}

void TFrm3D::miOpenPropsClick() {
  AnsiString file;
  if (!ChooseExisting(LayerDialog(kPropsFilter, CityDir + CityName, ""), file)) return;
  LoadLayer(&TFrm3D::LoadPropsFile, file, kTexturesPropsAndDecals, &TFrm3D::RefreshPropsTree);
}

void TFrm3D::miOpenDecalsFileClick() {
  AnsiString file;
  if (!ChooseExisting(LayerDialog(kDecalsFilter, CityDir + CityName, ""), file)) return;
  LoadLayer(&TFrm3D::LoadDecalsFile, file, kTexturesPropsAndDecals, &TFrm3D::RefreshObjectLists);
}

void TFrm3D::miOpenAimapClick() {
  AnsiString file;
  if (!ChooseExisting(LayerDialog(kAimapFilter, CityDir + "..\\race\\" + CityName, ""), file))
    return;
  LoadLayer(&TFrm3D::LoadAimapFile, file, kTexturesPolice, &TFrm3D::RefreshObjectLists);
}

void TFrm3D::miReloadINSTClick() {
  LoadLayer(&TFrm3D::LoadInstFile, InstFileName, kTexturesPSDLAndInst, &TFrm3D::RefreshObjectLists);
}

void TFrm3D::miReloadPropsClick() {
  LoadLayer(&TFrm3D::LoadPropsFile, PropsFileName, kTexturesPropsAndDecals,
            &TFrm3D::RefreshPropsTree);
}

// New layers. The layer keeps its file name, so a following save writes the empty layer over
// the file last loaded or saved.

void TFrm3D::miNewInstFileClick() {
  Inst.Clear();
  EmptyLayer(InstLayer());
  RefreshObjectLists();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miNewPropsFileClick() {
  Props.Clear();
  EmptyLayer(PropsLayer());
  RefreshPropsTree();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miNewDecalsFileClick() {
  EmptyLayer(DecalsLayer());
  RefreshObjectLists();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miNewAimapClick() {
  Aimap.Clear();
  EmptyLayer(PoliceLayer());
  RefreshObjectLists();
  ui->pnlOpenGL->Invalidate();
}

// Saving.

bool TFrm3D::RefusesPartialSave(bool readWhole, const AnsiString& partlyRead,
                                const AnsiString& fileName, const AnsiString& what) {
  if (readWhole || partlyRead.empty() || !SameFile(partlyRead, fileName)) return false;
  ShowMessage(what + " file was not saved: " + ToDisplayPath(fileName) +
              " could not be read whole, and saving over it would lose what was not read. Save "
              "the layer under another name instead.");
  return true;
}

TFrm3D::SLayerSave TFrm3D::InstSave() {
  return {"INST",
          InstFileName,
          Inst.ReadWhole(),
          instPartlyRead_,
          [this](const AnsiString& file) { return Inst.SaveToFile(file); },
          ui->miReloadINST,
          LayerDialog(kInstFilter, CityDir, "inst")};
}

TFrm3D::SLayerSave TFrm3D::PropsSave() {
  return {"PROPS",
          PropsFileName,
          Props.ReadWhole(),
          propsPartlyRead_,
          [this](const AnsiString& file) { return Props.SaveToFile(file); },
          ui->miReloadProps,
          LayerDialog(kPropsFilter, CityDir + CityName, "pathset")};
}

TFrm3D::SLayerSave TFrm3D::AimapSave() {
  // A map that stopped at damage keeps no file name; the damaged file is remembered so that
  // Save As does not write the cars that were read over the ones that were not. A file that
  // cannot be written raises the file error, which is shown instead.
  return {"AIMAP",
          AimapFileName,
          aimapPartlyRead_.empty(),
          aimapPartlyRead_,
          [this](const AnsiString& file) {
            Aimap.SaveToFile(file);
            return true;
          },
          nullptr,
          LayerDialog(kAimapFilter, CityDir + "..\\race\\" + CityName, "aimap")};
}

void TFrm3D::SaveLayer(const SLayerSave& layer) {
  if (layer.FileName.empty()) {
    SaveLayerAs(layer);
    return;
  }
  if (RefusesPartialSave(layer.ReadWhole, layer.PartlyRead, layer.FileName, layer.What)) return;
  if (!layer.Save(layer.FileName)) {
    ShowNotSaved(layer.What, layer.FileName);
    return;
  }
  if (layer.Reload) layer.Reload->setEnabled(true);
  ShowMessage(AnsiString(layer.What) + " file was saved");
}

void TFrm3D::SaveLayerAs(const SLayerSave& layer) {
  AnsiString file;
  if (!SaveFileDialog(layer.Dialog, file)) return;
  layer.FileName = file;
  SaveLayer(layer);
}

void TFrm3D::miSaveINSTFileClick() { SaveLayer(InstSave()); }
void TFrm3D::miSaveAsINSTFileClick() { SaveLayerAs(InstSave()); }
void TFrm3D::miSavePropsClick() { SaveLayer(PropsSave()); }
void TFrm3D::miSavePropsAsClick() { SaveLayerAs(PropsSave()); }
void TFrm3D::miSaveAimapClick() { SaveLayer(AimapSave()); }
void TFrm3D::miSaveAimapAsClick() { SaveLayerAs(AimapSave()); }

void TFrm3D::miSavePSDLClick() {
  const AnsiString target = CityPSDLFile(CityDir, CityName);
  if (!PSDL.ReadWhole()) {
    ShowMessage("The street layout was not saved: " + ToDisplayPath(target) +
                " could not be read whole, and saving over it would lose what was not read.");
    return;
  }
  // What the file cannot hold is refused before the backup is touched.
  PSDL.CheckStorable();
  // The backup keeps the file as it was before the first save; an older backup stays.
  const AnsiString backup = CityBackupFile(CityDir, CityName);
  if (!FileExists(backup)) CopyFile(target, backup, true);
  if (!PSDL.SaveToFile(target))
    ShowMessage("The street layout was not saved: " + ToDisplayPath(target) +
                " could not be written and is as it was.");
}

void TFrm3D::miOpenBAITxtClick() {
  AnsiString file;
  if (!ChooseExisting(LayerDialog(kBaiTxtFilter, "", ""), file)) return;
  LoadBaiTxtFile(file);
  ui->pnlOpenGL->Invalidate();
}

}  // namespace quenby
