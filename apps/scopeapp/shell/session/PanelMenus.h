// The menu helpers the panel parts share: a button's menu, an action's integer data, the
// checkable entries of a menu keyed by their data.
#pragma once

#include <QMenu>
#include <QtGlobal>

#include <cstdint>

class QAction;
class QMenu;
class QString;

namespace panelmenus {

// The button's own menu, made on first use.
template <typename Button> QMenu *OwnMenu(Button *button)
{
    if (!button)
        return nullptr;
    if (!button->menu()) {
        auto *menu = new QMenu(button);
        button->setMenu(menu);
    }
    return button->menu();
}

template <typename Button> QMenu *MenuOf(Button *button)
{
    return button ? button->menu() : nullptr;
}

// The action's integer data; false when it has none.
bool ActionData(QAction *action, int64_t *value);
// Checks exactly the entries whose data is `value`; the first of them, null when none.
QAction *CheckByData(QMenu *menu, int64_t value);
QAction *AddAction(QMenu *menu, const QString &text, qlonglong data, bool checkable);

} // namespace panelmenus
