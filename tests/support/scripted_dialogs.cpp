/*
 * Stands in for the user's dialogs: a call records what it was asked, then takes the next scripted
 * answer from the front of a queue. Open, save and folder dialogs share one queue, so its entries
 * must follow the order in which the program opens them.
 */
#include "support/scripted_dialogs.h"

#include "platform/paths.h"

namespace quenby::test {

AnsiString ReplaceQuestion(const AnsiString& file) {
  return ToDisplayPath(file) + " already exists.\nDo you want to replace it?";
}

ScriptedDialogs::ScriptedDialogs() : previous_(SetUserDialogs(this)) {}
// Puts back the dialogs found at construction, so nested instances must end in reverse order.
ScriptedDialogs::~ScriptedDialogs() { SetUserDialogs(previous_); }

TModalResult ScriptedDialogs::MessageDlg(const AnsiString& text, TMsgDlgType, TMsgDlgButtons) {
  messages.push_back(text);
  if (answers.empty()) return TModalResult::No;
  const TModalResult answer = answers.front();
  answers.pop_front();
  return answer;
}

bool ScriptedDialogs::InputQuery(const AnsiString&, const AnsiString& prompt, AnsiString& value) {
  messages.push_back(prompt);
  if (inputs.empty()) return false;
  value = inputs.front();
  inputs.pop_front();
  return true;
}

namespace {

// Leaves `answer` untouched when the script is empty.
bool Take(std::deque<AnsiString>& script, AnsiString& answer) {
  if (script.empty()) return false;
  answer = script.front();
  script.pop_front();
  return true;
}

}  // namespace

bool ScriptedDialogs::OpenFile(const SFileDialog& request, std::vector<AnsiString>& chosen) {
  fileRequests.push_back(request);
  AnsiString answer;
  if (!Take(files, answer)) return false;
  chosen.clear();
  std::size_t start = 0;
  // With Multiple, "a|b" gives "a" here and "b" after the loop; otherwise a '|' stays in the name.
  for (auto bar = answer.find('|'); request.Multiple && bar != AnsiString::npos;
       bar = answer.find('|', start)) {
    chosen.push_back(answer.substr(start, bar - start));
    start = bar + 1;
  }
  chosen.push_back(answer.substr(start));
  return true;
}

bool ScriptedDialogs::SaveFile(const SFileDialog& request, AnsiString& chosen) {
  fileRequests.push_back(request);
  // If the files run out after a No, the result is false but `chosen` keeps the refused name.
  while (Take(files, chosen)) {
    // The name that will be written, found as the program finds it, in any letter case.
    const AnsiString written = ResolvePath(WithDefaultExt(chosen, request.DefaultExt));
    // Only the check uses `written`; the caller gets `chosen` as scripted.
    if (!FileExists(written)) return true;
    if (MessageDlg(ReplaceQuestion(written), TMsgDlgType::Warning, TMsgDlgButtons::YesNo) ==
        TModalResult::Yes)
      return true;
  }
  return false;
}

bool ScriptedDialogs::SelectFolder(const AnsiString& title, const AnsiString& start,
                                   AnsiString& folder) {
  messages.push_back(title);
  folderStarts.push_back(start);
  return Take(files, folder);
}

}  // namespace quenby::test
