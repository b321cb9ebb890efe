// The exit event of an edit, as the city tools' handlers expect it: it comes every time the user
// leaves the edit, whether its text changed or not, and with Enter in it. Qt's editingFinished
// is not that event: after a focus loss it comes only when the text changed, so leaving an
// unchanged value would not hand it to a second selected object.
#pragma once

#include <functional>

class QLineEdit;

namespace quenby {

// Runs `handler` each time the focus moves from `edit` to another control (a click, Tab, a
// shortcut, a control taking the focus) and each time Enter is pressed in it, once each; Enter
// and then leaving run it twice. A menu or another window taking the focus over does not leave
// the edit: the focus comes back to it. While a handler runs, the focus that it moves (into a
// message box, back into an edit whose text it refused) runs no handler, so no box is asked
// twice and no edit bounces the focus back and forth. The connection lives as long as the edit;
// destroying an edit that has the focus runs nothing.
void ConnectEditExit(QLineEdit& edit, std::function<void()> handler);

}  // namespace quenby
