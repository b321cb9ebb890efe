// Message boxes for tests: records every message and answers questions from a script.
#pragma once

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace quenby::test {

class ScriptedDialogs : public IUserDialogs {
 public:
  // Installs itself for its lifetime.
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  void ShowMessage(const AnsiString& text) override { messages.push_back(text); }
  TModalResult MessageDlg(const AnsiString& text, TMsgDlgType, TMsgDlgButtons) override;
  bool InputQuery(const AnsiString&, const AnsiString& prompt, AnsiString& value) override;
  bool OpenFile(const SFileDialog& request, std::vector<AnsiString>& chosen) override;
  bool SaveFile(const SFileDialog& request, AnsiString& chosen) override;
  bool SelectFolder(const AnsiString& title, const AnsiString& start, AnsiString& folder) override;

  // Every message, question and input prompt, in order.
  std::vector<AnsiString> messages;
  // Answers for MessageDlg, taken in order; No when the script is used up.
  std::deque<TModalResult> answers;
  // Answers for InputQuery; an empty script cancels.
  std::deque<AnsiString> inputs;
  // Answers for the file and folder dialogs, in order; an empty script cancels. An open dialog
  // for several files takes its answer split at '|'.
  std::deque<AnsiString> files;
  // The file dialogs' requests, in order.
  std::vector<SFileDialog> fileRequests;
  // The folder each folder dialog started at, in order.
  std::vector<AnsiString> folderStarts;

 private:
  IUserDialogs* previous_;
};

}  // namespace quenby::test
