#pragma once
// The small pictures the view paints: the cursor flags (11 x 18 per palette colour, rows
// 18 * i onwards, with their mask at rows 288 to 305) and the 12 x 16 trigger condition icons.

#include <QImage>

namespace jx::waveform {

constexpr int kCursorFlagWidth = 11;
constexpr int kCursorFlagHeight = 18;
constexpr int kCursorMaskRow = 288;

// The flag strip: flag i in palette colour i, then the mask (white where a flag is drawn).
const QImage &CursorTagImage();

// Icon of trigger condition code 0 to 5 (low, high, don't care, rising, falling, either edge);
// code 5 also marks a toggling channel in the Activity column.
const QImage &TriggerIcon(int code);

} // namespace jx::waveform
