// The Qt form of the message, question, input, file and folder boxes. The program installs it
// at start; every layer reaches it through platform/dialogs.h, and tests put a scripted one in
// its place.
#pragma once

#include <QStringList>

#include "platform/dialogs.h"

class QWidget;

namespace quenby {

class TQtDialogs : public IUserDialogs {
 public:
  void ShowMessage(const AnsiString& text) override;
  TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type,
                          TMsgDlgButtons buttons) override;
  bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override;
  bool OpenFile(const SFileDialog& request, std::vector<AnsiString>& files) override;
  bool SaveFile(const SFileDialog& request, AnsiString& file) override;
  bool SelectFolder(const AnsiString& title, const AnsiString& start, AnsiString& folder) override;
};

// Qt name filters of a "Description|*.a;*.b|..." filter: "Description (*.a *.b)", which the
// file dialog shows as "Description" alone. Its patterns match names in any letter case, as game
// files come with names in every case: the widget file dialog matches by case only when asked
// to (QDir::CaseSensitive).
QStringList QtNameFilters(const AnsiString& filter);

// The window that boxes belong to: the topmost modal window, else the active window, else the
// shown window that was shown or activated most recently.
QWidget* DialogParent();

}  // namespace quenby
