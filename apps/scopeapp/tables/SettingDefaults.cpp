/*
 * Owns the program-wide setting objects as function-local statics, each built on its first call.
 * Default fonts and role names are read-only; the font cache, shortcuts and environment values are
 * handed out for callers to change in place.
 */
#include "apps/scopeapp/tables/SettingDefaults.h"

const QFont *DefaultFonts()
{
    static const QFont fonts[kFontRoleCount] = {
        QFont(QStringLiteral("Arial"), 10),
        QFont(QStringLiteral("Arial"), 10),
        QFont(QStringLiteral("Courier"), 10),
    };
    return fonts;
}

const char *const *FontRoleNames()
{
    static const char *const names[kFontRoleCount] = {"Waveform Subwindow", "Menubar and Control Panel",
                                                      "Report Window"};
    return names;
}

QList<QFont> &UserFontCache()
{
    static QList<QFont> cache;
    return cache;
}

SHORTCUT_ENTRY *ShortcutTable()
{
    // Both keys start equal; a write to a row's strKey is seen by every later caller.
    static SHORTCUT_ENTRY rows[kShortcutRowCount] = {
        {"Open File", "Ctrl+O", "Ctrl+O"},
        {"Save As", "Ctrl+S", "Ctrl+S"},
        {"Toggle Menubar and Control Panel", "F11", "F11"},
        {"Run / Stop", "Space", "Space"},
    };
    return rows;
}

QList<QVariant> &EnvValues()
{
    static QList<QVariant> values;
    return values;
}
