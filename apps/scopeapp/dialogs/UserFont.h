#pragma once
// The program's fonts by role: 0 waveform windows, 1 menu bar and control panel, 2 report
// windows. They are stored in "EnvSettings.kzr" under the role names (QFont's text form) and
// held in UserFontCache while the program runs. GUI thread only.

#include <QFont>
#include <QList>

// The cached font of a role 0-2, the cache filled by LoadUserFonts on the first call; any other
// index gives the program's default font, "Arial" 10, and leaves the cache as it is.
QFont UserFont(int index);

// Empties UserFontCache and refills it with the three stored fonts in role order, "Arial" 10 for
// a role with nothing stored; returns them. The font settings call it after building and after
// storing, so the cache holds what is stored.
QList<QFont> LoadUserFonts();

// Writes the three fonts (role order, QFont's text form) under the role names; false when the
// file cannot be made ready or written.
bool SaveUserFonts(const QList<QFont> &fonts);
// What the font dialog's Default proposes for a role 0-2 (DefaultFonts); "Arial" 10 otherwise.
QFont DefaultRoleFont(int index);
