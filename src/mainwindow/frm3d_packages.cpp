// The folder-wide package and texture tools: stripping lower bodies and references from the
// packages of a folder, and checking the TGA textures of a folder.
#include "mainwindow/bodiesform.h"
#include "mainwindow/forms.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/packagetools.h"
#include "platform/paths.h"

namespace quenby {

void TFrm3D::miRemoveAdditionalBodiesClick() {
  AnsiString folder;
  if (!SelectFolderDialog("Choose directory which contains PKG files", "", folder)) return;
  SBodiesToRemove choice;
  if (!FrmBodies || !FrmBodies->Execute(choice.M, choice.L, choice.VL, choice.References)) return;
  SRemoveBodiesReport report;
  {
    const TBusyScope busy(*this, true);
    report = RemoveBodiesInFolder(IncludeTrailingPathDelimiter(folder), choice, InfoProgress());
  }
  ShowMessage(RemoveBodiesSummary(report));
}

void TFrm3D::miTGAValidatorClick() {
  if (tgaFolder_.empty()) tgaFolder_ = ProgramFolder();
  AnsiString folder;
  if (!SelectFolderDialog("Select directory contains TGA files", tgaFolder_, folder)) return;
  tgaFolder_ = folder;
  ShowMessage(ValidateTGAFolder(IncludeTrailingPathDelimiter(folder)));
}

}  // namespace quenby
