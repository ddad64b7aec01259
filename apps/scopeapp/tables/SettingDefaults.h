#pragma once
// The program-wide setting objects: the built-in font of each font role and the fonts in force,
// the four user-definable shortcuts with their built-in and current keys, and the environment
// values in force. Plain objects without locks: the dialogs, UserFont, the environment getter
// on the GUI thread and the main window's key handler read and change them.

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

// Font roles: 0 "Waveform Subwindow", 1 "Menubar and Control Panel", 2 "Report Window" (the
// names the font settings are stored under).
constexpr int kFontRoleCount = 3;
// "Arial" 10, "Arial" 10, "Courier" 10: what the font dialog's Default proposes.
const QFont *DefaultFonts();
// The role names, in role order.
const char *const *FontRoleNames();
// Empty, or the three fonts in force in role order ("Arial" 10 for a role with nothing stored).
QList<QFont> &UserFontCache();

struct SHORTCUT_ENTRY
{
    QString strAction;     // the action's name, also its key in the shortcut settings file
    QString strDefaultKey; // built-in key, portable text form; never changes
    QString strKey;        // key in force, same form
};
// 0 "Open File" Ctrl+O, 1 "Save As" Ctrl+S, 2 "Toggle Menubar and Control Panel" F11,
// 3 "Run / Stop" Space; the row is the shortcut's identity.
constexpr int kShortcutRowCount = 4;
SHORTCUT_ENTRY *ShortcutTable();

// Empty until the first read of a property, then one value per row of the environment property
// table ("Working Directory" .. "Disable Exit Hint MessageBox", indexes 0 to 6).
constexpr int kEnvValueCount = 7;
QList<QVariant> &EnvValues();
