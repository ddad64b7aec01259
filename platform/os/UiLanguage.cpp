#include "platform/os/UiLanguage.h"

#include <QLocale>
#include <QStringList>

QString UiLanguageName()
{
    const QLocale system = QLocale::system();
    // uiLanguages follows the message settings; name() alone follows the number settings.
    const QStringList languages = system.uiLanguages();
    if (!languages.isEmpty()) {
        const QLocale ui(languages.first());
        if (ui.language() != QLocale::C)
            return ui.name();
    }
    return system.name();
}
