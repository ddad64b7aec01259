/*
 * Turns a channel, cursor or analog label number into an index of kPalette, and that index into a
 * colour. Each lookup brings its number into range before it reads a table.
 */
#include "apps/mixscope/widgets/WaveformPalette.h"

namespace jx::waveform {

namespace {

const QRgb kPalette[kLabelColourCount + 1] = {
    qRgb(255, 255, 255), qRgb(155, 155, 155), qRgb(237, 28, 36),  qRgb(255, 127, 39), qRgb(255, 242, 0),
    qRgb(24, 234, 2),    qRgb(0, 162, 232),   qRgb(255, 60, 151), qRgb(163, 73, 164), qRgb(255, 174, 201),
    qRgb(255, 201, 14),  qRgb(239, 228, 176), qRgb(181, 230, 29), qRgb(153, 217, 234), qRgb(112, 146, 190),
    qRgb(200, 191, 231), qRgb(0, 0, 0),
};

const int kChannelCycle[12] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

const int kCursorColour[26] = {5, 4, 13, 7, 6, 12, 14, 0, 1, 3, 8, 9, 10, 11, 15, 5, 4, 13, 7, 2, 12, 14, 0, 1, 3, 8};

// Letter colour on each flag colour: black, except white and yellow on the darker flags.
const int kLetterColour[kLabelColourCount] = {16, 0, 16, 16, 16, 16, 4, 0, 0, 16, 16, 16, 16, 16, 0, 16};

const int kAnalogOrder[16] = {4, 13, 5, 7, 12, 3, 9, 0, 6, 10, 1, 8, 2, 15, 14, 11};

} // namespace

QRgb PaletteRgb(int i)
{
    return i >= 0 && i <= kLabelColourCount ? kPalette[i] : kPalette[kPaletteBlack];
}

QColor PaletteColour(int i)
{
    return QColor(PaletteRgb(i));
}

int ChannelColourIndex(int c)
{
    // The remainder takes the sign of c + 8, so a negative one gets 12 added: channel 0 gives
    // entry 8, colour 10; channel -9 gives -1, then entry 11, colour 13.
    const int k = (c + 8) % 12;
    return kChannelCycle[k < 0 ? k + 12 : k];
}

int CursorColourIndex(int c)
{
    return kCursorColour[c < 0 ? 0 : (c > 25 ? 25 : c)];
}

int CursorLetterColourIndex(int c)
{
    // Goes by the flag's colour, not the cursor's number: cursor 3 has colour 7, whose letter is
    // entry 0, white.
    return kLetterColour[CursorColourIndex(c)];
}

int AnalogColourIndex(int n)
{
    return kAnalogOrder[((n % 16) + 16) % 16];
}

QPen MakeGridPen()
{
    QPen pen(QColor(0, 110, 110), 1, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setDashPattern({2, 3});
    return pen;
}

} // namespace jx::waveform
