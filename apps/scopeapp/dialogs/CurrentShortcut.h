#pragma once
// The four configurable shortcuts of the main window, by row of ShortcutTable: 0 "Open File"
// (Ctrl+O), 1 "Save As" (Ctrl+S), 2 "Toggle Menubar and Control Panel" (F11), 3 "Run / Stop"
// (Space). The built-in keys hold until the options dialog sets a key in this run. GUI thread
// only.

#include <QKeySequence>
#include <QString>

constexpr int kShortcutCount = 4;

// The key sequence of the row's key in force; an empty sequence outside 0-3.
QKeySequence CurrentShortcut(int index);
// The action name (also its key in "ShortcutSettings.kzr") and the built-in key text; empty
// outside 0-3.
QString ShortcutName(int index);
QString DefaultShortcut(int index);
// Makes text (portable form, "Ctrl+O") the row's key in force; false outside 0-3.
bool SetCurrentShortcut(int index, const QString &text);
