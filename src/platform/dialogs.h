// Message, question and input boxes behind one small interface. The windows install their Qt
// implementation at start; tests install a scripted one; without either, messages go to the
// error stream and questions take their safe answer (No, Cancel).
#pragma once

#include <vector>

#include "platform/ansistring.h"

namespace quenby {

enum class TMsgDlgType { Warning, Error, Information, Confirmation };
enum class TMsgDlgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class TModalResult { None, Ok, Cancel, Yes, No };

// A file dialog's request. `Filter` has the form "Description (*.ext)|*.ext|Other|*.*"; its
// patterns match names in any letter case.
struct SFileDialog {
  AnsiString Title;
  AnsiString Filter;
  int FilterIndex = 1;    // 1-based, as the filter lists them
  AnsiString InitialDir;  // empty: wherever the platform opens
  AnsiString FileName;    // preset name
  AnsiString DefaultExt;  // added to a chosen name that has no extension (with or without '.')
  bool MustExist = false;
  bool Multiple = false;
};

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;
  virtual void ShowMessage(const AnsiString& text) = 0;
  virtual TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type,
                                  TMsgDlgButtons buttons) = 0;
  // False when the user cancelled; `value` holds the default on entry and the answer on exit.
  virtual bool InputQuery(const AnsiString& caption, const AnsiString& prompt,
                          AnsiString& value) = 0;
  // False when cancelled. The chosen files, as the dialog returned them.
  virtual bool OpenFile(const SFileDialog& request, std::vector<AnsiString>& files) = 0;
  // False when cancelled. A chosen file that exists (its name with the default extension, found
  // in any letter case) is given only once the user has said Yes to replacing it; a No returns
  // to the dialog. The commands that write to a file chosen earlier ask nothing.
  virtual bool SaveFile(const SFileDialog& request, AnsiString& file) = 0;
  virtual bool SelectFolder(const AnsiString& title, const AnsiString& start,
                            AnsiString& folder) = 0;
};

// The dialogs in force; never null.
IUserDialogs& UserDialogs();
// Installs `dialogs` (null restores the default) and answers the one it replaced.
IUserDialogs* SetUserDialogs(IUserDialogs* dialogs);

void ShowMessage(const AnsiString& text);
TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons);
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
// One file to open; false when cancelled.
bool OpenFileDialog(const SFileDialog& request, AnsiString& file);
// Several files to open (`Multiple` is set for the request).
bool OpenFilesDialog(SFileDialog request, std::vector<AnsiString>& files);
// A file to save, with the default extension added when the chosen name has none; the dialog
// has asked before it gives a file that exists.
bool SaveFileDialog(const SFileDialog& request, AnsiString& file);
bool SelectFolderDialog(const AnsiString& title, const AnsiString& start, AnsiString& folder);
// `name` with `defaultExt` added when it has no extension of its own.
AnsiString WithDefaultExt(const AnsiString& name, const AnsiString& defaultExt);
// The extension of a request's `DefaultExt` ("*.ase", ".psdl" or "txt") without '*' and '.'.
AnsiString BareExt(const AnsiString& defaultExt);

}  // namespace quenby
