#pragma once
// Names and colours under which the oscilloscope shows trigger types and channels, and the
// decoding of the renderer's cursor-handle hit codes.

#include <QColor>
#include <QString>

namespace dso {

// 0-11 the standard triggers, 4097-4130 the protocol triggers (4129 is a second edge); empty for
// any other number.
QString TriggerTypeName(int type);
// "EXT." (translated) for the external input (bit 0x400), else "CH n" or "n", counted from 1.
QString ChannelLabel(int channel, bool prefixed);
// The fixed colour of a channel (0 and up), repeating every ChannelColorCount() channels.
QColor ChannelColor(int channel);
constexpr int ChannelColorCount() { return 16; }
// Palette position 0-55, unmapped.
QColor PaletteColor(int position);

// Cursor handles, hit codes 26 to 41: the pair 0-3, an amplitude (level) cursor or a time
// cursor, and the cursor within the pair (1 for even codes).
inline int CursorHitGroup(int code) { return (code - 26) / 4; }
inline bool CursorHitIsLevel(int code) { return (code & 2) != 0; }
inline int CursorHitIndex(int code) { return code % 2 == 0 ? 1 : 0; }

} // namespace dso
