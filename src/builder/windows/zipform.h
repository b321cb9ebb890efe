// TFrmZIP ("Making AR Achive"): packs the data folders of a game folder into an ".ar" archive
// (cityarchive.h), showing each file and the progress, with a Stop button. The packing starts
// 100 ms after the window is shown, so that the window is painted first; the window closes
// itself when the archive is complete, and stays open after a stop or an error.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "builder/cityarchive.h"
#include "builder/zipforge.h"
#include "platform/ansistring.h"

namespace Ui {
class TFrmZIP;
}

namespace quenby {

// How an archive command ended.
enum class TArchiveOutcome {
  Cancelled,  // a dialog was cancelled, or the window closed before packing began
  Created,    // the archive holds every file
  Stopped,    // the user stopped; the archive holds what was stored before
  Failed,     // an error was shown; an older archive of that name stays as it was
};

class TFrmZIP : public QDialog, private IArchiveProgress {
  Q_OBJECT

 public:
  explicit TFrmZIP(QWidget* parent = nullptr);
  ~TFrmZIP() override;

  // The main window's command: asks for the game folder (first at `programFolder`, then where
  // the last choice was made in this run) and the archive's name, and packs with a closing
  // success message.
  TArchiveOutcome MakeArchive(const AnsiString& programFolder);
  // The city builder's step: asks for the archive's name and packs the data folders below
  // `baseDir`, without a success message.
  TArchiveOutcome MakeArchiveFromDir(const AnsiString& baseDir);

  std::unique_ptr<Ui::TFrmZIP> ui;
  QTimer timWork;
  TZipForge zfZip;
  bool Stopping = false;
  bool Quiet = false;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing is refused while the archive is open.
  void reject() override;

 private:
  void timWorkTimer();
  void btnStopClick();
  void OverallProgress(double percent) override;
  void FileProgress(const AnsiString& fileName) override;
  // The save dialog, which asks before an existing file is replaced.
  bool ChooseArchiveFile(const AnsiString& startFolder, AnsiString& file);
  TArchiveOutcome Pack(const AnsiString& baseDir, const AnsiString& file, bool quiet);

  AnsiString folder_;  // where the folder dialog starts; empty until the first call
  TArchiveOutcome outcome_ = TArchiveOutcome::Cancelled;
};

extern TFrmZIP* FrmZIP;

}  // namespace quenby
