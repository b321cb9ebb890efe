// Message boxes for tests: records every message and answers questions from a script.
#pragma once

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace quenby::test {

// The question a save dialog asks before it gives `file`, which exists.
AnsiString ReplaceQuestion(const AnsiString& file);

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
  // Answers for MessageDlg and for the save dialogs' question before replacing a file, taken in
  // order; No when the script is used up.
  std::deque<TModalResult> answers;
  // Answers for InputQuery; an empty script cancels.
  std::deque<AnsiString> inputs;
  // Answers for the file and folder dialogs, in order; an empty script cancels. An open dialog
  // for several files takes its answer split at '|'. A save dialog given a file that exists asks
  // ReplaceQuestion, as a message, and takes its answer from `answers`: a No returns to the same
  // dialog, which takes the next file of the script.
  std::deque<AnsiString> files;
  // The file dialogs' requests, in order (a save dialog's once, however often it asked).
  std::vector<SFileDialog> fileRequests;
  // The folder each folder dialog started at, in order.
  std::vector<AnsiString> folderStarts;

 private:
  IUserDialogs* previous_;
};

}  // namespace quenby::test
