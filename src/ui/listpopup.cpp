/*
 * Puts each action on both the menu and the list: the menu shows it, the list answers its
 * shortcut. One guarded rule then refreshes the enabled states, on opening and on selection
 * changes alike.
 */
#include "ui/listpopup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

#include "ui/application.h"

namespace quenby {

QMenu* MakeListPopup(QAbstractItemView& list, const char* name, const QList<QAction*>& items,
                     std::function<void()> enable) {
  auto* menu = new QMenu(&list);
  menu->setObjectName(name);
  for (QAction* item : items) {
    if (!item) {
      menu->addSeparator();
      continue;
    }
    menu->addAction(item);
    // The shortcut works without the menu being open, in its list only.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action held by the menu alone would not answer its key while the focus is in the list.
    list.addAction(item);
  }

  QAbstractItemView* view = &list;
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(
      view, &QWidget::customContextMenuRequested, menu,
      [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
  const auto follow = [enable = std::move(enable)] { Guarded(enable); };
  QObject::connect(menu, &QMenu::aboutToShow, menu, follow);
  // The connections hold for the model found here, so the list needs its model before the menu is
  // made.
  QItemSelectionModel* selection = list.selectionModel();
  QObject::connect(selection, &QItemSelectionModel::selectionChanged, menu, follow);
  QObject::connect(selection, &QItemSelectionModel::currentChanged, menu, follow);
  return menu;
}

}  // namespace quenby
