#pragma once
// The language the user chose for program texts.

#include <QString>

// Locale name of the user-interface language in the "language_TERRITORY" form ("en_US",
// "zh_TW"); from the message language settings (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QString UiLanguageName();

// In place of the Windows call of the same name: records the thread's user-interface language
// id. Only 1028 (Chinese, Taiwan), 2052 (Chinese, PRC) and 1033 (English, US) are taken; the
// result is the id taken, 0 for any other (nothing changes). Texts and number formats follow
// QLocale and the installed translator; this only keeps the id for whoever asks.
unsigned short SetThreadUILanguage(unsigned short langId);
// The id last taken; 1033 before any.
unsigned short ThreadUILanguage();
