/*
 * Sends messages, questions and file requests to the one installed IUserDialogs, at first a
 * console version that asks nobody. The free functions all go through the same global pointer, so
 * an exchange takes effect from the next call. The file functions also adjust the request
 * beforehand and check or complete the answer afterwards.
 */
#include "platform/dialogs.h"

#include <cstdio>

#include "platform/paths.h"

namespace quenby {

namespace {

// Without windows: messages go to the error stream, questions take the safe answer.
class TConsoleDialogs : public IUserDialogs {
 public:
  // The text is passed as an argument, not as the format, so a percent sign in it prints as it is.
  void ShowMessage(const AnsiString& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  TModalResult MessageDlg(const AnsiString& text, TMsgDlgType, TMsgDlgButtons buttons) override {
    ShowMessage(text);
    switch (buttons) {
      case TMsgDlgButtons::Ok:
        return TModalResult::Ok;
      case TMsgDlgButtons::YesNo:
        return TModalResult::No;
      // Both button sets that offer Cancel end here.
      default:
        return TModalResult::Cancel;
    }
  }
  bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
  bool OpenFile(const SFileDialog&, std::vector<AnsiString>&) override { return false; }
  bool SaveFile(const SFileDialog&, AnsiString&) override { return false; }
  bool SelectFolder(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

TConsoleDialogs g_console;
// Not owned: whoever installs dialogs keeps them alive until they are replaced.
IUserDialogs* g_dialogs = &g_console;

}  // namespace

IUserDialogs& UserDialogs() { return *g_dialogs; }

IUserDialogs* SetUserDialogs(IUserDialogs* dialogs) {
  IUserDialogs* previous = g_dialogs;
  g_dialogs = dialogs ? dialogs : &g_console;
  // The console default is reported as null, so handing the answer back to SetUserDialogs restores
  // the earlier state in either case.
  return previous == &g_console ? nullptr : previous;
}

void ShowMessage(const AnsiString& text) { g_dialogs->ShowMessage(text); }

TModalResult MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return g_dialogs->MessageDlg(text, type, buttons);
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
  return g_dialogs->InputQuery(caption, prompt, value);
}

bool OpenFileDialog(const SFileDialog& request, AnsiString& file) {
  std::vector<AnsiString> files;
  SFileDialog single = request;
  single.Multiple = false;
  // An accepted dialog without any file counts as cancelled, and `file` then keeps its old value.
  if (!g_dialogs->OpenFile(single, files) || files.empty()) return false;
  file = files.front();
  return true;
}

bool OpenFilesDialog(SFileDialog request, std::vector<AnsiString>& files) {
  request.Multiple = true;
  // Cleared before asking, so the caller's earlier entries are gone even after a cancel.
  files.clear();
  return g_dialogs->OpenFile(request, files) && !files.empty();
}

AnsiString BareExt(const AnsiString& defaultExt) {
  // Leading dots and stars go in any order: "*.ase" becomes "ase", and "*.*" becomes empty, so
  // WithDefaultExt adds nothing for it.
  AnsiString ext = defaultExt;
  while (!ext.empty() && (ext[0] == '.' || ext[0] == '*')) ext.erase(0, 1);
  return ext;
}

AnsiString WithDefaultExt(const AnsiString& name, const AnsiString& defaultExt) {
  const AnsiString ext = BareExt(defaultExt);
  if (ext.empty() || !ExtractFileExt(name).empty()) return name;
  return name + "." + ext;
}

bool SaveFileDialog(const SFileDialog& request, AnsiString& file) {
  // The answer goes to a local first, so a cancelled dialog leaves `file` as it was.
  AnsiString chosen;
  if (!g_dialogs->SaveFile(request, chosen) || chosen.empty()) return false;
  file = WithDefaultExt(chosen, request.DefaultExt);
  return true;
}

bool SelectFolderDialog(const AnsiString& title, const AnsiString& start, AnsiString& folder) {
  return g_dialogs->SelectFolder(title, start, folder);
}

}  // namespace quenby
