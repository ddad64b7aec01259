/*
 * Handles menu entries by the integer kept in their data: AddAction stores it, and ActionData and
 * CheckByData read it back, so no lookup depends on an entry's text.
 */
#include "apps/scopeapp/shell/session/PanelMenus.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace panelmenus {

bool ActionData(QAction *action, int64_t *value)
{
    if (!action)
        return false;
    bool ok = false;
    *value = action->data().toLongLong(&ok);
    return ok;
}

QAction *CheckByData(QMenu *menu, int64_t value)
{
    QAction *found = nullptr;
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        bool ok = false;
        // Data that is no number converts to 0; testing ok keeps such an entry from matching value
        // 0.
        const bool hit = a->data().toLongLong(&ok) == value && ok;
        a->setChecked(hit);
        if (hit && !found)
            found = a;
    }
    return found;
}

QAction *AddAction(QMenu *menu, const QString &text, qlonglong data, bool checkable)
{
    QAction *a = menu->addAction(text);
    a->setData(data);
    a->setCheckable(checkable);
    return a;
}

} // namespace panelmenus
