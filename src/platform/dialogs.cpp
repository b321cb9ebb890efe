#include "platform/dialogs.h"

#include <cstdio>

namespace quenby {

namespace {

// Without windows: messages go to the error stream, questions take the safe answer.
class TConsoleDialogs : public IUserDialogs {
 public:
  void ShowMessage(const AnsiString& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  TModalResult MessageDlg(const AnsiString& text, TMsgDlgType, TMsgDlgButtons buttons) override {
    ShowMessage(text);
    switch (buttons) {
      case TMsgDlgButtons::Ok:
        return TModalResult::Ok;
      case TMsgDlgButtons::YesNo:
        return TModalResult::No;
      default:
        return TModalResult::Cancel;
    }
  }
  bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

TConsoleDialogs g_console;
IUserDialogs* g_dialogs = &g_console;

}  // namespace

IUserDialogs& UserDialogs() { return *g_dialogs; }

IUserDialogs* SetUserDialogs(IUserDialogs* dialogs) {
  IUserDialogs* previous = g_dialogs;
  g_dialogs = dialogs ? dialogs : &g_console;
  return previous == &g_console ? nullptr : previous;
}

void ShowMessage(const AnsiString& text) { g_dialogs->ShowMessage(text); }

TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return g_dialogs->MessageDlg(text, type, buttons);
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
  return g_dialogs->InputQuery(caption, prompt, value);
}

}  // namespace quenby
