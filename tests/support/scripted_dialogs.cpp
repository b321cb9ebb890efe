#include "support/scripted_dialogs.h"

namespace quenby::test {

ScriptedDialogs::ScriptedDialogs() : previous_(SetUserDialogs(this)) {}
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

}  // namespace quenby::test
