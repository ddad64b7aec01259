#include "apps/scopeapp/dialogs/CurrentShortcut.h"

namespace {

struct ShortcutRow
{
    const char *name;
    const char *defaultKey;
};

const ShortcutRow kRows[kShortcutCount] = {
    {"Open File", "Ctrl+O"},
    {"Save As", "Ctrl+S"},
    {"Toggle Menubar and Control Panel", "F11"},
    {"Run / Stop", "Space"},
};

QString g_current[kShortcutCount];
bool g_set[kShortcutCount] = {};

bool inRange(int index)
{
    return index >= 0 && index < kShortcutCount;
}

} // namespace

QKeySequence CurrentShortcut(int index)
{
    if (!inRange(index))
        return QKeySequence();
    const QString text = g_set[index] ? g_current[index] : QString::fromLatin1(kRows[index].defaultKey);
    return QKeySequence(text, QKeySequence::PortableText);
}

QString ShortcutName(int index)
{
    return inRange(index) ? QString::fromLatin1(kRows[index].name) : QString();
}

QString DefaultShortcut(int index)
{
    return inRange(index) ? QString::fromLatin1(kRows[index].defaultKey) : QString();
}

bool SetCurrentShortcut(int index, const QString &text)
{
    if (!inRange(index))
        return false;
    g_current[index] = text;
    g_set[index] = true;
    return true;
}
