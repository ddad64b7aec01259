#pragma once
// The fonts of the three kinds of text drawn on the waveform displays, kept in a process-wide
// cache of what "EnvSettings.kzr" stores under each position's key.

#include <QFont>
#include <QString>

constexpr int kTextPositionCount = 3;

// The position's label and settings key (untranslated; context "FontSettingModel").
const char *TextPositionKey(int index);

// "Arial" 9.
QFont DefaultTextPositionFont();

// The font of position index: the default outside 0..2 or without a settings file; the cache is
// filled on first demand.
QFont TextPositionFont(int index);

// Refills the cache from the settings file (empty without one).
void ReloadTextPositionFonts();

// The stored text form read back: the default font for an empty or unparsable text.
QFont ParseTextPositionFont(const QString &text);
