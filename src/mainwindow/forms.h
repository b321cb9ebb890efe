// The program's windows, each created once at start and kept for the run. The main window is
// created first, so it is the main form; the others follow in their fixed order (each window
// reached through its global instance) and live hidden until a command shows them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ansistring.h"

class QWidget;

namespace quenby {

class TQuenbyForms {
 public:
  // Creates every window and sets its global instance.
  TQuenbyForms();
  // Destroys them in the reverse order and clears the global instances.
  ~TQuenbyForms();
  TQuenbyForms(const TQuenbyForms&) = delete;
  TQuenbyForms& operator=(const TQuenbyForms&) = delete;

 private:
  template <class TForm, class... TArgs>
  void Create(TForm*& global, TArgs&&... args);

  std::vector<std::unique_ptr<QWidget>> forms_;
  std::vector<std::function<void()>> forget_;
};

// The folder of the program's own file, ending in a separator: where the folder dialogs of
// the new-city and archive commands first open.
AnsiString ProgramFolder();

// The program's entry behind main: the application title, the windows, the message loop until
// the main window closes. An error that escapes creating the windows is shown in an error box
// (one outside the tool kit's family with an empty text), and the program ends. Answers 0.
int RunQuenby(int& argc, char** argv);

}  // namespace quenby
