// The main window's menu keys in the program's other windows. The tool windows (block details,
// the layout's informations, the selection settings, the scale) sit beside the main window and
// often hold the keyboard; a user who pressed Ctrl+B to show the block details expects Ctrl+B
// to hide them again, and Ctrl+S to save the objects, whichever of the program's windows is in
// front. So a key that the active window's own shortcuts and focused control leave goes on to
// the main window's menu, as it does in the main window itself:
// - the window's own shortcuts come first, and so does a key that its focused control claims
//   before any shortcut (an edit's Ctrl+A and Ctrl+C, through Qt's shortcut override);
// - the main menu takes the key before the control's own key handling, as a shortcut of the
//   main window does: a list's or a combo box's search by typing does not swallow Ctrl+O;
// - only the main menu's items: the pop-up menus of the main window's lists keep their keys
//   to their lists;
// - never while a modal window or box is shown, nor from a modal window or a pop-up menu, nor
//   for a key that the program sends itself.
#pragma once

class QEvent;
class QMainWindow;
class QObject;

namespace quenby {

// Makes the menu of `window` the one that takes the keys the program's other windows leave;
// null: none does. The window may be destroyed before it is unset.
void SetMainMenuWindow(QMainWindow* window);

// The application's delivery of every event calls these two around it.
// Before `event` goes to `receiver`: a key press that the receiving control and its window
// left goes to the main menu's enabled item whose shortcut it is. Answers true when an item
// took it; the event is then accepted and is not to be delivered.
bool GiveKeyToMainMenu(QObject* receiver, QEvent& event);
// After `event` went to `receiver`: notes whether a control of a tool window claimed the key
// of a shortcut override, which Qt sends before the key press of the same key.
void NoteKeyClaim(QObject* receiver, const QEvent& event);

}  // namespace quenby
