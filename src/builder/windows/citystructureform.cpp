/*
 * Collects a workspace, a folder name and the city's names, and hands them to CreateCityStructure.
 * The two path fields feed a third, edtCityPath, through their textChanged signals, and the create
 * command reads that composed field instead of its parts. Browsing changes WorkPath and the field
 * that displays it together.
 */
#include "builder/windows/citystructureform.h"

#include "builder/citystructure.h"
#include "builder/windows/memoconsole.h"
#include "builder/windows/roamimage.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui_citystructureform.h"

namespace quenby {

TFrmCityStructure* FrmCityStructure = nullptr;

namespace {

constexpr char kDefaultCityDirName[] = "My first city";

}  // namespace

TFrmCityStructure::TFrmCityStructure(const AnsiString& programFolder, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TFrmCityStructure>()),
      WorkPath(IncludeTrailingPathDelimiter(programFolder)) {
  ui->setupUi(this);
  connect(ui->edtWorkPath, &QLineEdit::textChanged, this, [this] { edtWorkPathChange(); });
  connect(ui->edtCityDirName, &QLineEdit::textChanged, this, [this] { edtWorkPathChange(); });
  connect(ui->btnBrowse, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnBrowseClick(); }); });
  connect(ui->btnCreate, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnCreateClick(); }); });
  // The signals must be connected before these two calls: each setText runs edtWorkPathChange,
  // which gives edtCityPath its first value.
  ui->edtWorkPath->setText(DisplayPathToQt(WorkPath));
  ui->edtCityDirName->setText(QString::fromLatin1(kDefaultCityDirName));
}

TFrmCityStructure::~TFrmCityStructure() = default;

// Joins the two texts as they stand, without adding a separator; the one at the end of WorkPath
// separates them.
void TFrmCityStructure::edtWorkPathChange() {
  ui->edtCityPath->setText(ui->edtWorkPath->text() + ui->edtCityDirName->text());
}

void TFrmCityStructure::btnBrowseClick() {
  AnsiString folder;
  // A cancelled dialog leaves both WorkPath and the field as they were.
  if (!SelectFolderDialog("Select directory for workspace", WorkPath, folder)) return;
  WorkPath = IncludeTrailingPathDelimiter(folder);
  ui->edtWorkPath->setText(DisplayPathToQt(WorkPath));
}

void TFrmCityStructure::btnCreateClick() {
  const SNewCity city{PathFromQt(ui->edtCityPath->text()), PathFromQt(ui->edtBaseName->text()),
                      FromQt(ui->edtCityName->text())};
  ui->mmConsole->clear();
  TMemoConsole console(ui->mmConsole);
  // The success message is reached only when this call returns; an exception skips it and goes to
  // the Guarded wrapper of the button.
  CreateCityStructure(city, &console, WriteRoamImage);
  ShowMessage("City structure was created sucessful");
}

}  // namespace quenby
