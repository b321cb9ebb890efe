#include "ui/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/paths.h"
#include "ui/qtext.h"
#include "ui/windowstacking.h"

namespace quenby {

namespace {

// Room in a title bar for the window's icon and buttons, beside the caption.
constexpr int kTitleBarButtonsRoom = 140;
// Three numbers with four decimals each.
constexpr int kInputEditWidth = 300;

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::Warning:
      return QMessageBox::Warning;
    case TMsgDlgType::Error:
      return QMessageBox::Critical;
    case TMsgDlgType::Information:
      return QMessageBox::Information;
    case TMsgDlgType::Confirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgDlgButtons buttons) {
  switch (buttons) {
    case TMsgDlgButtons::Ok:
      return QMessageBox::Ok;
    case TMsgDlgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case TMsgDlgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgDlgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

TModalResult ResultOf(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return TModalResult::Ok;
    case QMessageBox::Yes:
      return TModalResult::Yes;
    case QMessageBox::No:
      return TModalResult::No;
    case QMessageBox::Cancel:
      return TModalResult::Cancel;
    default:
      return TModalResult::Cancel;
  }
}

void Prepare(QFileDialog& dialog, const SFileDialog& request) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The filter box shows each description as the window wrote it, without Qt's pattern part.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!request.Title.empty()) dialog.setWindowTitle(ToQt(request.Title));
  const QStringList filters = QtNameFilters(request.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters.at(index));
  }
  if (!request.InitialDir.empty()) dialog.setDirectory(PathToQt(ResolvePath(request.InitialDir)));
  if (!request.FileName.empty()) dialog.selectFile(PathToQt(request.FileName));
}

// Qt's save dialog asks before it gives a file that exists under the name as typed. The program
// finds names in any letter case, as game files come with names in every case, so a name that
// differs from an existing file's only in case would replace that file too: the dialog asks
// about it with the same question, and a No returns to it.
class TSaveDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void accept() override {
    const QString other = ExistingInOtherCase();
    if (!other.isEmpty() &&
        QMessageBox::warning(
            this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(other),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    QFileDialog::accept();
  }

 private:
  // The name of the file that the chosen name finds only when letter case is ignored; empty
  // when the name exists as typed (Qt asks) or finds no file.
  QString ExistingInOtherCase() const {
    const QStringList chosen = selectedFiles();
    if (chosen.size() != 1 || QFileInfo::exists(chosen.first())) return {};
    const AnsiString found = ResolvePath(PathFromQt(chosen.first()));
    return FileExists(found) ? PathToQt(ExtractFileName(found)) : QString();
  }
};

// The title bar shows the caption beside the window's buttons: a box sized for a short text
// alone would cut its caption short.
int CaptionWidth(const QWidget& box) {
  return box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
}

int RunMessageBox(QMessageBox::Icon icon, const AnsiString& text,
                  QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QApplication::applicationName(), ToQt(text), buttons, DialogParent());
  // A message box sizes itself from its layout alone, so the caption's room goes in as a spacer.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(CaptionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return box.exec();
}

}  // namespace

QWidget* DialogParent() {
  // The window manager activates a window some time after it is shown or after a box above it
  // closes; until then the active window may be another one, or none. A box that belongs to the
  // main window while a modal window waits for it would raise the main window over that window,
  // which then seems to be gone while it still blocks the program.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible()) return active;
  return RecentWindow();
}

QStringList QtNameFilters(const AnsiString& filter) {
  QStringList out;
  const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns << pattern.trimmed();
    // Qt takes the patterns from the last parentheses and shows what stands before them.
    out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
  }
  return out;
}

void TQtDialogs::ShowMessage(const AnsiString& text) {
  RunMessageBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

TModalResult TQtDialogs::MessageDlg(const AnsiString& text, TMsgDlgType type,
                                    TMsgDlgButtons buttons) {
  return ResultOf(RunMessageBox(IconOf(type), text, ButtonsOf(buttons)));
}

bool TQtDialogs::InputQuery(const AnsiString& caption, const AnsiString& prompt,
                            AnsiString& value) {
  QInputDialog dialog(DialogParent());
  dialog.setWindowTitle(ToQt(caption));
  dialog.setLabelText(ToQt(prompt));
  dialog.setTextValue(ToQt(value));
  dialog.setMinimumWidth(CaptionWidth(dialog));
  // The dialog takes its width from its controls: the edit is wide enough to show a vertex.
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMinimumWidth(kInputEditWidth);
  if (dialog.exec() != QDialog::Accepted) return false;
  value = FromQt(dialog.textValue());
  return true;
}

bool TQtDialogs::OpenFile(const SFileDialog& request, std::vector<AnsiString>& files) {
  QFileDialog dialog(DialogParent());
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.Multiple    ? QFileDialog::ExistingFiles
                     : request.MustExist ? QFileDialog::ExistingFile
                                         : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted) return false;
  files.clear();
  for (const QString& file : dialog.selectedFiles()) files.push_back(PathFromQt(file));
  return !files.empty();
}

bool TQtDialogs::SaveFile(const SFileDialog& request, AnsiString& file) {
  TSaveDialog dialog(DialogParent());
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The question before replacing a file is about the name that will be written: the one with
  // the default extension.
  dialog.setDefaultSuffix(ToQt(BareExt(request.DefaultExt)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  file = PathFromQt(dialog.selectedFiles().first());
  return true;
}

bool TQtDialogs::SelectFolder(const AnsiString& title, const AnsiString& start,
                              AnsiString& folder) {
  const QString chosen = QFileDialog::getExistingDirectory(
      DialogParent(), ToQt(title), PathToQt(start), QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return false;
  folder = PathFromQt(chosen);
  return true;
}

}  // namespace quenby
