/*
 * Asks Qt for the system's first message language and, independently of that, keeps one language
 * id in an atomic shared by the whole process.
 */
#include "platform/os/UiLanguage.h"

#include <QLocale>
#include <QStringList>

#include <atomic>

QString UiLanguageName()
{
    const QLocale system = QLocale::system();
    // uiLanguages follows the message settings; name() alone follows the number settings.
    const QStringList languages = system.uiLanguages();
    if (!languages.isEmpty()) {
        const QLocale ui(languages.first());
        // A name that Qt cannot match becomes the C locale; the system locale's own name is used
        // then.
        if (ui.language() != QLocale::C)
            return ui.name();
    }
    return system.name();
}

namespace {
std::atomic<unsigned short> g_threadUiLanguage{1033};
} // namespace

unsigned short SetThreadUILanguage(unsigned short langId)
{
    if (langId != 1028 && langId != 2052 && langId != 1033)
        return 0;
    g_threadUiLanguage = langId;
    return langId;
}

unsigned short ThreadUILanguage()
{
    return g_threadUiLanguage;
}
