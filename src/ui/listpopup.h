// The pop-up menu of a list or a tree, the way every window's lists own theirs:
// - a right click in the list shows it at the mouse;
// - its items' shortcuts work only while the list, or a control inside it, has the focus, so
//   that a key pressed in another list or on another page never reaches this list's layer;
//   the shortcuts of a window's main menu stay the whole window's;
// - the rule that sets its items' enabled states runs when it opens and on every change of the
//   list's selection or current row, so that a shortcut works exactly when its item would be
//   enabled in the opened menu.
#pragma once

#include <QList>
#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;

namespace quenby {

// Makes the menu `name` of `items` (null: a separator) for `list`, which owns it; `enable` is
// its rule of enabled states and runs under the exception guard. The list keeps its selection
// model for its life.
QMenu* MakeListPopup(QAbstractItemView& list, const char* name, const QList<QAction*>& items,
                     std::function<void()> enable);

}  // namespace quenby
