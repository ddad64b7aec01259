#pragma once
// The colours of the 26 cursors A to Z on the cursor panels' buttons: the waveform view's
// palette entry of each cursor and of the letter drawn on it.

#include <QColor>
#include <QString>

QColor CursorColor(int cursor);
QColor CursorTextColor(int cursor);
// "background-color: rgb(...);  color: rgb(...);" for the button of a cursor.
QString CursorButtonStyle(int cursor);
