#pragma once
// The language the user chose for program texts.

#include <QString>

// Locale name of the user-interface language in the "language_TERRITORY" form ("en_US",
// "zh_TW"); from the message language settings (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QString UiLanguageName();
