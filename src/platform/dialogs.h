// Message, question and input boxes behind one small interface. The windows install their Qt
// implementation at start; tests install a scripted one; without either, messages go to the
// error stream and questions take their safe answer (No, Cancel).
#pragma once

#include "platform/ansistring.h"

namespace quenby {

enum class TMsgDlgType { Warning, Error, Information, Confirmation };
enum class TMsgDlgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class TModalResult { None, Ok, Cancel, Yes, No };

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;
  virtual void ShowMessage(const AnsiString& text) = 0;
  virtual TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type,
                                  TMsgDlgButtons buttons) = 0;
  // False when the user cancelled; `value` holds the default on entry and the answer on exit.
  virtual bool InputQuery(const AnsiString& caption, const AnsiString& prompt,
                          AnsiString& value) = 0;
};

// The dialogs in force; never null.
IUserDialogs& UserDialogs();
// Installs `dialogs` (null restores the default) and answers the one it replaced.
IUserDialogs* SetUserDialogs(IUserDialogs* dialogs);

void ShowMessage(const AnsiString& text);
TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons);
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);

}  // namespace quenby
