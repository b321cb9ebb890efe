// Window pieces that the two list editors share: their list of lines, the question before
// leaving a line with unapplied changes, the caption and guarded handlers.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ansistring.h"
#include "ui/application.h"

class QListWidget;
class QMenuBar;

namespace quenby {

class CListEditorDocument;

// Connects `signal` of `sender` to `handler`, run under Guarded.
template <class Sender, class Signal>
void OnSignal(Sender* sender, Signal signal, QObject* context, std::function<void()> handler) {
  QObject::connect(sender, signal, context, [handler = std::move(handler)] { Guarded(handler); });
}

// Runs each handler of `form` when its action is triggered.
template <class Form>
void OnTriggered(Form* form, std::initializer_list<std::pair<QAction*, void (Form::*)()>> actions) {
  for (const auto& [action, handler] : actions)
    OnSignal(action, &QAction::triggered, form, [form, handler] { (form->*handler)(); });
}

// Runs each handler of `form` when its button is clicked.
template <class Form>
void OnClicked(Form* form,
               std::initializer_list<std::pair<QAbstractButton*, void (Form::*)()>> buttons) {
  for (const auto& [button, handler] : buttons)
    OnSignal(button, &QAbstractButton::clicked, form, [form, handler] { (form->*handler)(); });
}

// The field edits of one Apply button: a change of text runs `changed`, Enter runs `apply`
// while the button is enabled.
template <class Form>
void OnFieldEdits(Form* form, const std::vector<QLineEdit*>& edits, QAbstractButton* applyButton,
                  void (Form::*changed)(), void (Form::*apply)()) {
  for (QLineEdit* edit : edits) {
    OnSignal(edit, &QLineEdit::textChanged, form, [form, changed] { (form->*changed)(); });
    OnSignal(edit, &QLineEdit::returnPressed, form, [form, applyButton, apply] {
      if (applyButton->isEnabled()) (form->*apply)();
    });
  }
}

// Brings the lines of `list` in line with `lines`: missing lines are appended, lines whose text
// differs are replaced and surplus lines removed from the end, so the selection stays where
// it still exists.
void SyncLines(QListWidget* list, const std::vector<AnsiString>& lines);
std::vector<AnsiString> LinesOf(const QListWidget* list);
// The selected line, -1 when none.
int SelectedRow(const QListWidget* list);
// Selects `row` (none for -1) without running the list's selection handler.
void SelectRow(QListWidget* list, int row);

// When the user selected another line than `current` while changes wait to be applied, asks
// whether to discard them. Answers false, with the current line selected again, unless the
// answer is Yes.
bool LeaveLine(QListWidget* list, int current, bool unapplied);

// The smallest size at which every control of `form` shows whole, without its menu bar.
QSize EditorMinimumSize(QWidget* form);
// Puts `menu` at the top of `form` and fixes the window at `size` below the menu bar.
void SetEditorMenuBar(QWidget* form, QMenuBar* menu, QSize size);

// "<title> (<file name>) by Orrin", with "new" for a list without a file.
QString EditorCaption(const char* title, const AnsiString& fileName);

}  // namespace quenby
