// Acting on an editor window as a user does: finding its controls by name, typing, selecting
// lines, pressing buttons and menu items. Boxes are answered by the scripted dialogs, which
// here also keep the text each input box was opened with.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "support/scripted_dialogs.h"
#include "ui/qtext.h"

namespace quenby::test {

class RecordingDialogs : public ScriptedDialogs {
 public:
  bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override {
    presets.push_back(value);
    return ScriptedDialogs::InputQuery(caption, prompt, value);
  }
  // The text each input box offered, in order.
  std::vector<AnsiString> presets;
};

class EditorWindow {
 public:
  explicit EditorWindow(QWidget& form) : form_(form) {}

  template <class W>
  W* Find(const char* name) const {
    W* widget = form_.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
  AnsiString Text(const char* name) const { return FromQt(Edit(name)->text()); }
  AnsiString Caption(const char* name) const { return FromQt(Find<QLabel>(name)->text()); }
  void Type(const char* name, const AnsiString& text) const { Edit(name)->setText(ToQt(text)); }
  void Click(const char* name) const { Find<QPushButton>(name)->click(); }
  void Trigger(const char* name) const { Find<QAction>(name)->trigger(); }
  bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
  bool ActionEnabled(const char* name) const { return Find<QAction>(name)->isEnabled(); }
  bool Hidden(const char* name) const { return Find<QWidget>(name)->isHidden(); }
  AnsiString GroupTitle(const char* name) const { return FromQt(Find<QGroupBox>(name)->title()); }
  // Checks or clears a check box as a click on it does.
  void Check(const char* name, bool checked) const {
    if (Find<QCheckBox>(name)->isChecked() != checked) Find<QCheckBox>(name)->click();
  }
  AnsiString Title() const { return FromQt(form_.windowTitle()); }

  // The lines of a list box, and its selected line (-1 for none).
  std::vector<AnsiString> Lines(const char* list) const {
    std::vector<AnsiString> lines;
    for (int i = 0; i < Find<QListWidget>(list)->count(); ++i)
      lines.push_back(FromQt(Find<QListWidget>(list)->item(i)->text()));
    return lines;
  }
  int Selected(const char* list) const {
    const auto items = Find<QListWidget>(list)->selectedItems();
    return items.isEmpty() ? -1 : Find<QListWidget>(list)->row(items.first());
  }
  // Selects a line as a click on it does.
  void Select(const char* list, int row) const { Find<QListWidget>(list)->setCurrentRow(row); }

 private:
  QWidget& form_;
};

}  // namespace quenby::test
