/*
 * Keeps a list of fonts, one per role, between the settings store and its readers. Loading
 * rebuilds the whole list from the store, a lookup loads it when its size does not match the role
 * count, and saving writes to the store alone, so a load must follow a save before lookups return
 * the new fonts.
 */
#include "apps/scopeapp/dialogs/UserFont.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/tables/SettingDefaults.h"
#include "core/settings/EnvSettingsFile.h"

namespace {
QFont programDefault()
{
    return QFont(QStringLiteral("Arial"), 10);
}
} // namespace

QList<QFont> LoadUserFonts()
{
    QList<QFont> &cache = UserFontCache();
    cache.clear();
    const QString path = EnvSettingsPath();
    EnvSettingsFile store;
    const bool readable = !path.isEmpty() && store.preparePath(path, 1) == 0;
    // Appends one entry per role even when the store cannot be opened, so a list position equals
    // its role number.
    for (int role = 0; role < kFontRoleCount; ++role) {
        // Nothing stored is "Arial" 10 for every role, "Report Window" too: its "Courier" in
        // DefaultFonts is only what the dialog's Default proposes.
        QFont font = programDefault();
        QString text;
        if (readable && store.readString(QString::fromLatin1(FontRoleNames()[role]), text, QString()) == 0 &&
            !text.isEmpty()) {
            // Parsed into a font of its own, so text that fromString refuses leaves the default in
            // place.
            QFont stored;
            if (stored.fromString(text))
                font = stored;
        }
        cache.append(font);
    }
    return cache;
}

QFont UserFont(int index)
{
    if (index < 0 || index >= kFontRoleCount)
        return programDefault();
    if (UserFontCache().size() != kFontRoleCount)
        LoadUserFonts();
    return UserFontCache().at(index);
}

bool SaveUserFonts(const QList<QFont> &fonts)
{
    const QString path = EnvSettingsPath();
    EnvSettingsFile store;
    if (path.isEmpty() || store.preparePath(path, 0) != 0)
        return false;
    bool ok = true;
    // The write stands before "&& ok", so one failed role does not stop the later ones.
    for (int role = 0; role < kFontRoleCount && role < fonts.size(); ++role)
        ok = store.writeString(QString::fromLatin1(FontRoleNames()[role]), fonts[role].toString()) && ok;
    return ok;
}

QFont DefaultRoleFont(int index)
{
    if (index < 0 || index >= kFontRoleCount)
        return programDefault();
    return DefaultFonts()[index];
}
