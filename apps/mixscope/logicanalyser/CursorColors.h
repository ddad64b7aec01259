#pragma once
// The fixed colours of the 26 cursors A to Z, shared by the cursor panels: a 17-entry palette,
// the palette entry of each cursor, and the entry of the letter drawn on each palette colour.

#include <QColor>
#include <QString>

constexpr int kCursorPaletteSize = 17;

extern const QRgb CursorColorTable[kCursorPaletteSize];
extern const int CursorColorIndex[26];
extern const int CursorTextColorIndex[16];

QColor CursorColor(int cursor);
QColor CursorTextColor(int cursor);
// "background-color: rgb(...);  color: rgb(...);" for the button of a cursor.
QString CursorButtonStyle(int cursor);
