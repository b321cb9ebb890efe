// Merging a second city into the open one: its blocks are previewed in green where they will
// lie, moved by the offsets the user applies, and saved together with the open city's street
// layout on disk into a new file. The open city itself does not change.
#include <QMenu>

#include "mainwindow/cityfiles.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layouttools.h"
#include "mainwindow/typedvalues.h"
#include "model/psdlimport.h"
#include "platform/paths.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

const char* const kPSDLFilter = "PSDL File (*.psdl)|*.psdl";
const char* const kMissingFile = "File you selected doesn't exist";
const char* const kOrigin = "0";

}  // namespace

SFileDialog TFrm3D::PSDLDialog() const {
  SFileDialog request;
  request.Filter = kPSDLFilter;
  request.InitialDir = CityDir;
  request.DefaultExt = "psdl";
  request.MustExist = true;
  return request;
}

void TFrm3D::miMergePSDLClick() {
  MergeFileName.clear();
  AnsiString file;
  if (!OpenFileDialog(PSDLDialog(), file)) return;
  if (!FileExists(file)) {
    MessageDlg(kMissingFile, TMsgDlgType::Error, TMsgDlgButtons::OkCancel);
    return;
  }
  // A city that cannot be read whole could only be merged in part.
  CPSDL second;
  AnsiString problem;
  if (!LoadWholeLayout(second, file, problem)) {
    ShowMessage(problem + " It cannot be merged.");
    return;
  }

  // Every merge starts where the second city lies in its own file.
  EndMerge();
  for (QLineEdit* offset : {ui->edtXOffset, ui->edtYOffset, ui->edtZOffset})
    offset->setText(kOrigin);
  try {
    LoadModelFromPSDL(file, MergeScene);
  } catch (...) {
    EndMerge();
    throw;
  }
  MergeFileName = file;
  ui->bgCityMerge->show();
  ui->miFile->setEnabled(false);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::btnApplyClick() {
  float x = 0, y = 0, z = 0;
  if (!TryReadFloat(FromQt(ui->edtXOffset->text()), x) ||
      !TryReadFloat(FromQt(ui->edtYOffset->text()), y) ||
      !TryReadFloat(FromQt(ui->edtZOffset->text()), z)) {
    ShowMessage(kWrongNumberFormat);
    return;
  }
  MergeScene.MoveTo(x, y, z);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::btnSaveClick() {
  SFileDialog request;
  request.Filter = kPSDLFilter;
  request.InitialDir = CityDir;
  request.DefaultExt = "psdl";
  AnsiString target;
  if (!SaveFileDialog(request, target)) return;

  SMergeRequest merge;
  merge.First = CityPSDLFile(CityDir, CityName);
  merge.Second = MergeFileName;
  merge.Target = target;
  // Where the preview shows the second city: the last applied offsets.
  merge.Offset = {MergeScene.X, MergeScene.Y, MergeScene.Z};
  merge.Perimeters = ui->cbPerimeters->isChecked();
  AnsiString problem;
  bool saved = false;
  {
    const TBusyScope busy(*this, true);
    saved = SaveMergedCity(merge, InfoProgress(), problem);
  }
  // A merge that was not saved stays open, so that it can be saved elsewhere or discarded.
  if (!saved) {
    ShowMessage(problem);
    return;
  }
  EndMerge();
}

void TFrm3D::btnCancelClick() { EndMerge(); }

void TFrm3D::EndMerge() {
  MergeScene.Materials.Clear();
  MergeScene.Meshes.Clear();
  MergeScene.X = MergeScene.Y = MergeScene.Z = 0;
  ui->bgCityMerge->hide();
  ui->pnlOpenGL->Invalidate();
  ui->miFile->setEnabled(true);
}

}  // namespace quenby
