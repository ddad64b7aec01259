#pragma once
// The four configurable shortcuts of the main window, by position: 0 "Open File" (Ctrl+O),
// 1 "Save As" (Ctrl+S), 2 "Toggle Menubar and Control Panel" (F11), 3 "Run / Stop" (Space).
// The defaults hold until the options dialog sets a key in this run. GUI thread only.

#include <QKeySequence>
#include <QString>

constexpr int kShortcutCount = 4;

// The key sequence of the shortcut's current text; an empty sequence outside 0-3.
QKeySequence CurrentShortcut(int index);
// The action name (also its key in "ShortcutSettings.kzr") and the default key text; empty
// outside 0-3.
QString ShortcutName(int index);
QString DefaultShortcut(int index);
// Makes text (portable form, "Ctrl+O") the shortcut's current key; false outside 0-3.
bool SetCurrentShortcut(int index, const QString &text);
