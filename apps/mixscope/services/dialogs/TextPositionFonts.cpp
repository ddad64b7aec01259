/*
 * Keeps the fonts read from the settings file in one list shared by all callers.
 * TextPositionFont() fills it on demand, and ReloadTextPositionFonts() must be called after the
 * file changes.
 */
#include "apps/mixscope/services/dialogs/TextPositionFonts.h"

#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QList>
#include <QtGlobal>

namespace {

const char *const kKeys[kTextPositionCount] = {
    QT_TRANSLATE_NOOP("FontSettingModel", "Period and value display in waveform area"),
    QT_TRANSLATE_NOOP("FontSettingModel", "Channel label"),
    QT_TRANSLATE_NOOP("FontSettingModel", "User Note"),
};

// GUI thread only, as the painting code that asks.
QList<QFont> g_fonts;

} // namespace

const char *TextPositionKey(int index)
{
    return index >= 0 && index < kTextPositionCount ? kKeys[index] : "";
}

QFont DefaultTextPositionFont()
{
    return QFont(QStringLiteral("Arial"), 9);
}

QFont ParseTextPositionFont(const QString &text)
{
    QFont font;
    if (text.isEmpty() || !font.fromString(text))
        return DefaultTextPositionFont();
    return font;
}

void ReloadTextPositionFonts()
{
    // Cleared before the file is tried, so a failure leaves an empty list, not old fonts.
    // Otherwise the list gets exactly one entry per position, which makes at(index) valid.
    g_fonts.clear();
    const QString path = EnvSettingsFilePath();
    EnvSettingsFile file;
    if (path.isEmpty() || file.preparePath(path, 0) != 0)
        return;
    for (int i = 0; i < kTextPositionCount; ++i) {
        QString text;
        file.readString(QString::fromLatin1(kKeys[i]), text, QString());
        g_fonts.append(ParseTextPositionFont(text));
    }
}

QFont TextPositionFont(int index)
{
    if (index < 0 || index >= kTextPositionCount)
        return DefaultTextPositionFont();
    // While no settings file can be opened the list stays empty, and each call tries again.
    if (g_fonts.isEmpty())
        ReloadTextPositionFonts();
    return g_fonts.isEmpty() ? DefaultTextPositionFont() : g_fonts.at(index);
}
