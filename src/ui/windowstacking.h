// Where boxes and modal windows open. The program keeps some tool windows on top of the others
// (block details, the street layout's informations, the selection settings, the scale); under
// X11 such a window sits in the window manager's "above" layer, and a box or a modal window of
// the normal layer opens under it, even one that belongs to it: the hidden box then blocks the
// program, which seems frozen. Making the box stay on top as well would hide every other
// program under it while the user cannot see why. So, while a modal window or box is shown, the
// tool windows give up their stay-on-top state and the modal window opens above them in the
// normal layer, where another program's window that the user activates comes above it; once
// the last modal window has closed, they take the state back. Every modal window and box of the
// program is shown and hidden through Qt's show and hide events, so one watcher on the
// application stacks them all, whichever window asked.
#pragma once

class QApplication;
class QWidget;

namespace quenby {

// Watches `application` from now on: while a modal window is shown, no other window of the
// program stays on top; and the order in which the program's windows were shown and activated
// is kept for RecentWindow. Installed once by the application object.
void InstallWindowStacking(QApplication& application);

// The shown window of the program that was shown or activated most recently; null when none is
// shown. The window manager activates a window some time after the one above it closed, so at
// the moment a box opens there may be no active window to go by.
QWidget* RecentWindow();

}  // namespace quenby
