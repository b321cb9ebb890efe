// The program's windows on screen, with scripted boxes, and the steps a user takes with them.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <functional>

#include "mainwindow/cityloaderform.h"
#include "mainwindow/forms.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/modaldialogs.h"
#include "support/formchildren.h"
#include "support/scripted_dialogs.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"

namespace quenby::test {

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    Frm3D->resize(1100, 760);
    Frm3D->show();
    for (int i = 0; i < 100 && !Panel()->isValid(); ++i) QApplication::processEvents();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (Frm3D) Frm3D->hide();
  }

  template <class T>
  T* Control(const char* name) const {
    return Child<T>(*Frm3D, name);
  }
  QAction* Item(const char* name) const { return Control<QAction>(name); }
  TListView* List(const char* name) const { return Control<TListView>(name); }
  TOpenGLAPPanel* Panel() const { return Control<TOpenGLAPPanel>("pnlOpenGL"); }

  // Chooses a menu item as the user does.
  void Choose(const char* item) { Item(item)->trigger(); }

  // File, Open PSDL with `psdl`; the city loader is answered by `loader` (default: OK with
  // what it offers).
  void OpenCity(
      const AnsiString& psdl,
      std::function<void(TFrmThingsToLoad&)> loader = [](TFrmThingsToLoad& form) {
        Child<QPushButton>(form, "btnOk")->click();
      }) {
    dialogs.files.push_back(psdl);
    WhenShown(*FrmThingsToLoad, [loader] { loader(*FrmThingsToLoad); });
    Choose("miOpenPSDL");
  }

  // The texts of the boxes shown since the last call.
  std::vector<AnsiString> TakeMessages() {
    std::vector<AnsiString> messages;
    messages.swap(dialogs.messages);
    return messages;
  }

  ScriptedDialogs dialogs;
  TQuenbyForms forms;
};

}  // namespace quenby::test
