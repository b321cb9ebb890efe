// The make command of the city import window: it gathers the build options from the controls,
// asks for the prefix and the street-layout file, and runs the build with the memo as its
// progress sink.
#include <QPushButton>
#include <memory>

#include "builder/cityarchive.h"
#include "builder/scenesort.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/memoconsole.h"
#include "builder/windows/zipform.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "ui/qtext.h"
#include "ui_frm3ds.h"

namespace quenby {

namespace {

constexpr const char* kDefaultPrefix = "prefix";
constexpr const char* kSaveFilter = "PSDL File|*.psdl";
constexpr const char* kCityFolder = "city";
constexpr int kArchiveTag = 1;

float FieldNumber(const QLineEdit& edit) { return StrToSingle(FromQt(edit.text())); }

}  // namespace

SCityBuildOptions TFrm3DS::GatherOptions(const AnsiString& psdlPath) const {
  SCityBuildOptions options;
  options.PsdlPath = psdlPath;
  options.Prefix = FromQt(ui->edtPrefix->text());
  for (int i = 0; i < ui->clbMaterials->count(); ++i) {
    const QListWidgetItem* item = ui->clbMaterials->item(i);
    options.Materials.push_back({FromQt(item->text()), item->checkState() == Qt::Checked});
  }
  options.CreatePSDL = ui->bCreatePSDL->isChecked();
  options.CreateBai = ui->bCreateBai->isChecked();
  options.CreateLMAP = ui->bCreateLMAP->isChecked();
  options.CreateMap = ui->bCreateMap->isChecked();
  options.ClearGeometry = ui->cbClearGeometry->isChecked();
  options.Overwrite = ui->cbOverwrite->isChecked();
  options.CreateBodies = ui->bCreateBodies->isChecked();
  options.AutoBound = ui->cbBound->isChecked();
  options.CreateInst = ui->bCreateInst->isChecked();
  options.GenerateTrees = ui->bGenerateTrees->isChecked();
  if (options.CreateInst && options.GenerateTrees) {
    options.TreeThreshold = FieldNumber(*ui->edtField);
    options.TreeYOffset = FieldNumber(*ui->edtYOffset);
  }
  options.AliasLetter = ui->rbAliasBound->isChecked() ? 'B' : 'H';
  options.CreatePathset = ui->bCreatePathset->isChecked();
  options.CreateDecals = ui->bCreateDecals->isChecked();
  options.RoamFile = ui->cbRoamFile->isChecked();
  return options;
}

void TFrm3DS::btnMakeClick(QPushButton* sender) {
  if (FromQt(ui->edtPrefix->text()) == kDefaultPrefix) {
    AnsiString prefix = kDefaultPrefix;
    if (!InputQuery("Input", "Type object && texture prefix:", prefix)) return;
    ui->edtPrefix->setText(ToQt(prefix));
  }

  SFileDialog request;
  request.Filter = kSaveFilter;
  request.DefaultExt = ".psdl";
  request.InitialDir = kCityFolder;
  request.FileName = lastSave_;
  AnsiString psdlPath;
  if (!SaveFileDialog(request, psdlPath)) return;
  lastSave_ = psdlPath;

  // Everything that can be refused is refused here, while the scene and every file are as they
  // were: the user can mend the field or the name and make the city again.
  const SCityBuildOptions options = GatherOptions(psdlPath);
  CheckCityBuild(scene_, options);

  SetMakeEnabled(false);
  TMemoConsole memo(ui->moConsole);
  SCityBuildResult result = BuildCity(scene_, options, &memo);
  if (sender && sender->property("Tag").toInt() == kArchiveTag) {
    // An archive of a city with missing files would take them into the game.
    if (result.Succeeded())
      MakeArchive(psdlPath, result);
    else
      memo.SetText("No archive made: the city is not complete.");
  }
  ShowMessage(CityBuildSummary(result));
  ClearScene();
}

void TFrm3DS::MakeArchive(const AnsiString& psdlPath, SCityBuildResult& result) {
  // The archive window of the program, or one of this command's own when there is none.
  std::unique_ptr<TFrmZIP> own;
  TFrmZIP* zip = FrmZIP;
  if (!zip) {
    own = std::make_unique<TFrmZIP>(this);
    zip = own.get();
  }
  const AnsiString base = ArchiveBaseFolder(CityPathsOf(psdlPath).Dir);
  switch (zip->MakeArchiveFromDir(base)) {
    case TArchiveOutcome::Stopped:
      result.Failures.push_back("The archive of " + ToDisplayPath(base) +
                                " was stopped: it holds only part of the city");
      break;
    case TArchiveOutcome::Failed:
      result.Failures.push_back("The archive of " + ToDisplayPath(base) + " could not be made");
      break;
    case TArchiveOutcome::Cancelled:
    case TArchiveOutcome::Created:
      return;
  }
  TMemoConsole(ui->moConsole).SetText(result.Failures.back());
}

}  // namespace quenby
