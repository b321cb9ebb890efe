// Where boxes and modal windows open. The program keeps some tool windows on top of the others
// (block details, the street layout's informations, the selection settings, the scale); under
// X11 such a window sits in the window manager's "above" layer, and a box or a modal window of
// the normal layer opens under it, even one that belongs to it: the hidden box then blocks the
// program, which seems frozen. Every modal window and box of the program is shown through Qt's
// show event, so one watcher on the application stacks them all, whichever window asked.
#pragma once

class QApplication;
class QWidget;

namespace quenby {

// Watches `application` from now on: each modal window, as it is shown, stays on top while a
// window of the program that stays on top is shown; and the order in which the program's
// windows were shown and activated is kept for RecentWindow. Installed once by the application
// object.
void InstallWindowStacking(QApplication& application);

// The shown window of the program that was shown or activated most recently; null when none is
// shown. The window manager activates a window some time after the one above it closed, so at
// the moment a box opens there may be no active window to go by.
QWidget* RecentWindow();

// True when a shown top-level window other than `except` stays on top.
bool StayOnTopWindowShown(const QWidget* except);

// Gives `window`, a modal window about to be shown, the stay-on-top hint while another shown
// window stays on top, and takes it away again once none does (unless the window has the hint
// of its own). The hint goes to the native window before it is mapped, as the window manager
// reads it then; the widget's own flags stay as its form set them.
void StackModalWindow(QWidget& window);

}  // namespace quenby
