/*
 * Runs one packing job per modal showing of the window. The public calls collect a folder and a
 * file name, Pack stores them in zfZip and blocks in exec, and the show event starts a timer whose
 * tick does the packing on the GUI thread. While it runs, the progress callbacks repaint the
 * window and process events, which is how a click on the stop button can set Stopping in the
 * middle of the work. The result travels back through outcome_, which Pack returns once the window
 * has closed.
 */
#include "builder/windows/zipform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui_zipform.h"

namespace quenby {

TFrmZIP* FrmZIP = nullptr;

namespace {

constexpr int kStartDelayMs = 100;
constexpr int kDone = 100;
constexpr char kArchiveFilter[] = "AR Archive (*.ar)|*.ar";
constexpr char kArchiveExt[] = ".ar";

}  // namespace

TFrmZIP::TFrmZIP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrmZIP>()) {
  ui->setupUi(this);
  timWork.setObjectName("timWork");
  timWork.setInterval(kStartDelayMs);
  // The tick runs under Guarded, and a false result is recorded as Failed. The button is disabled
  // here too, because an error leaves timWorkTimer before it reaches its own disabling line.
  connect(&timWork, &QTimer::timeout, this, [this] {
    if (!Guarded([this] { timWorkTimer(); })) outcome_ = TArchiveOutcome::Failed;
    ui->btnStop->setEnabled(false);
  });
  connect(ui->btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
}

// Defined here, where ui_zipform.h has made Ui::TFrmZIP complete; unique_ptr cannot delete the
// type that the header only declares.
TFrmZIP::~TFrmZIP() = default;

TArchiveOutcome TFrmZIP::MakeArchive(const AnsiString& programFolder) {
  // programFolder counts only while no folder has been chosen; later calls start from folder_.
  if (folder_.empty()) folder_ = programFolder;
  AnsiString folder;
  if (!SelectFolderDialog("Select directory contains city", folder_, folder))
    return TArchiveOutcome::Cancelled;
  // Kept before the file dialog, so the folder is remembered even when that dialog is cancelled.
  folder_ = folder;
  AnsiString file;
  if (!ChooseArchiveFile(folder, file)) return TArchiveOutcome::Cancelled;
  return Pack(folder, file, false);
}

TArchiveOutcome TFrmZIP::MakeArchiveFromDir(const AnsiString& baseDir) {
  AnsiString file;
  if (!ChooseArchiveFile(baseDir, file)) return TArchiveOutcome::Cancelled;
  return Pack(baseDir, file, true);
}

bool TFrmZIP::ChooseArchiveFile(const AnsiString& startFolder, AnsiString& file) {
  SFileDialog request;
  request.Filter = kArchiveFilter;
  request.DefaultExt = kArchiveExt;
  request.InitialDir = startFolder;
  return SaveFileDialog(request, file);
}

TArchiveOutcome TFrmZIP::Pack(const AnsiString& baseDir, const AnsiString& file, bool quiet) {
  zfZip.BaseDir = baseDir;
  zfZip.FileName = file;
  Quiet = quiet;
  // Reset for each run, so closing the window before the first tick reports Cancelled and not the
  // result of an earlier run.
  outcome_ = TArchiveOutcome::Cancelled;
  exec();
  return outcome_;
}

void TFrmZIP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event that arrives while an archive is open must not start a second run on the same
  // zfZip.
  if (!zfZip.Active()) timWork.start();
}

void TFrmZIP::reject() {
  if (zfZip.Active()) return;
  // Without this a pending tick could start packing after the window has closed.
  timWork.stop();
  QDialog::reject();
}

void TFrmZIP::timWorkTimer() {
  // The timer repeats, and both processEvents and the message boxes run events, so it has to stop
  // first or the next tick would enter this method again.
  timWork.stop();
  // Stopping stays true after a stopped run and would otherwise carry over into this one.
  Stopping = false;
  ui->btnStop->setEnabled(true);
  ui->pbProcess->setValue(0);
  ui->lblFileName->clear();
  ui->mmConsole->clear();
  ui->mmConsole->appendPlainText("Create AR file...");

  const bool complete = PackCityArchive(zfZip, zfZip.BaseDir, zfZip.FileName, this, Stopping);
  ui->btnStop->setEnabled(false);
  ui->pbProcess->setValue(kDone);
  ui->mmConsole->appendPlainText("Operation completed.");
  if (!complete) {
    // Returns without accept, so the window and its console stay open until the user closes them.
    outcome_ = TArchiveOutcome::Stopped;
    ShowMessage("Operation terminated by user.");
    return;
  }
  outcome_ = TArchiveOutcome::Created;
  if (!Quiet) ShowMessage("AR archive was successful created.");
  accept();
}

void TFrmZIP::btnStopClick() { Stopping = true; }

void TFrmZIP::OverallProgress(double percent) {
  // The cast drops the fraction: 99.9 shows as 99.
  ui->pbProcess->setValue(static_cast<int>(percent));
}

void TFrmZIP::FileProgress(const AnsiString& fileName) {
  const QString name = PathToQt(ExtractFileName(fileName));
  // The fixed window keeps its width for any name: the label shows its two ends, the console
  // the whole name.
  QLabel& shown = *ui->lblFileName;
  shown.setText(shown.fontMetrics().elidedText(name, Qt::ElideMiddle, shown.width()));
  ui->mmConsole->appendPlainText(QStringLiteral("Processing: ") + name);
  // Lets "&Stop" and window moves work while the packing runs.
  QCoreApplication::processEvents();
}

}  // namespace quenby
