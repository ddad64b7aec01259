#include "apps/scopeapp/dialogs/CurrentShortcut.h"

#include "apps/scopeapp/tables/SettingDefaults.h"

static_assert(kShortcutCount == kShortcutRowCount, "the main window's shortcuts are the table's rows");

namespace {

SHORTCUT_ENTRY *row(int index)
{
    return index >= 0 && index < kShortcutRowCount ? &ShortcutTable()[index] : nullptr;
}

} // namespace

QKeySequence CurrentShortcut(int index)
{
    const SHORTCUT_ENTRY *entry = row(index);
    return entry ? QKeySequence(entry->strKey, QKeySequence::PortableText) : QKeySequence();
}

QString ShortcutName(int index)
{
    const SHORTCUT_ENTRY *entry = row(index);
    return entry ? entry->strAction : QString();
}

QString DefaultShortcut(int index)
{
    const SHORTCUT_ENTRY *entry = row(index);
    return entry ? entry->strDefaultKey : QString();
}

bool SetCurrentShortcut(int index, const QString &text)
{
    SHORTCUT_ENTRY *entry = row(index);
    if (!entry)
        return false;
    entry->strKey = text;
    return true;
}
