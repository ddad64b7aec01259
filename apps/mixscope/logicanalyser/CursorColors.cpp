/*
 * Turns a cursor number into a background colour, a letter colour and a style sheet fragment by
 * chained lookups into one palette. All the tables are constant, so the calls need no set-up or
 * order.
 */
#include "apps/mixscope/logicanalyser/CursorColors.h"

const QRgb CursorColorTable[kCursorPaletteSize] = {
    qRgb(255, 255, 255), qRgb(155, 155, 155), qRgb(237, 28, 36),   qRgb(255, 127, 39),  qRgb(255, 242, 0),
    qRgb(24, 234, 2),    qRgb(0, 162, 232),   qRgb(255, 60, 151),  qRgb(163, 73, 164),  qRgb(255, 174, 201),
    qRgb(255, 201, 14),  qRgb(239, 228, 176), qRgb(181, 230, 29),  qRgb(153, 217, 234), qRgb(112, 146, 190),
    qRgb(200, 191, 231), qRgb(0, 0, 0),
};

// Each value must stay within 0 to 15, because it also indexes the 16-entry text table.
const int CursorColorIndex[26] = {5, 4, 13, 7, 6, 12, 14, 0, 1, 3, 8, 9, 10,
                                  11, 15, 5, 4, 13, 7, 2, 12, 14, 0, 1, 3, 8};

const int CursorTextColorIndex[16] = {16, 0, 16, 16, 16, 16, 4, 0, 0, 16, 16, 16, 16, 16, 0, 16};

QColor CursorColor(int cursor)
{
    // Out-of-range numbers are clamped: 30 gives the colour of cursor 25.
    return QColor(CursorColorTable[CursorColorIndex[qBound(0, cursor, 25)]]);
}

QColor CursorTextColor(int cursor)
{
    // Cursor 4 has entry 6, whose text entry is 4: yellow on blue.
    return QColor(CursorColorTable[CursorTextColorIndex[CursorColorIndex[qBound(0, cursor, 25)]]]);
}

QString CursorButtonStyle(int cursor)
{
    const QColor b = CursorColor(cursor), t = CursorTextColor(cursor);
    return QStringLiteral("background-color: rgb(%1, %2, %3);  color: rgb(%4, %5, %6);")
        .arg(b.red()).arg(b.green()).arg(b.blue()).arg(t.red()).arg(t.green()).arg(t.blue());
}
