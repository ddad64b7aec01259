/*
 * Turns a cursor number into colours by looking up two entries of the waveform palette, one for
 * the cursor and one for its letter, and joins both into a button style sheet.
 */
#include "apps/mixscope/widgets/cursormeas/CursorColors.h"

#include "apps/mixscope/widgets/WaveformPalette.h"

QColor CursorColor(int cursor)
{
    return jx::waveform::PaletteColour(jx::waveform::CursorColourIndex(cursor));
}

QColor CursorTextColor(int cursor)
{
    return jx::waveform::PaletteColour(jx::waveform::CursorLetterColourIndex(cursor));
}

QString CursorButtonStyle(int cursor)
{
    const QColor b = CursorColor(cursor), t = CursorTextColor(cursor);
    return QStringLiteral("background-color: rgb(%1, %2, %3);  color: rgb(%4, %5, %6);")
        .arg(b.red()).arg(b.green()).arg(b.blue()).arg(t.red()).arg(t.green()).arg(t.blue());
}
