#pragma once
// The fixed colours of the waveform view: the 16 label colours (and black after them, for the
// cursor letters), the colour cycle that gives a channel its colour, the colours of the 26
// cursors and of their letters, and the pen of the time-scale grid.

#include <QColor>
#include <QPen>

namespace jx::waveform {

constexpr int kLabelColourCount = 16;
constexpr int kPaletteBlack = 16;

// Palette entry i (0 to 16) as RGB; entries outside the table give black.
QRgb PaletteRgb(int i);
QColor PaletteColour(int i);

// Palette index of a new label on channel c: entry (c + 8) mod 12 of the channel colour cycle.
int ChannelColourIndex(int c);

// Palette index of the colour of cursor c (0 = A ... 25 = Z) and of its letter.
int CursorColourIndex(int c);
int CursorLetterColourIndex(int c);

// Palette index of analog label n in the mixed-signal models (entry n mod 16).
int AnalogColourIndex(int n);

// Dashed (2 on, 3 off) RGB (0, 110, 110) pen of the grid lines.
QPen MakeGridPen();

} // namespace jx::waveform
