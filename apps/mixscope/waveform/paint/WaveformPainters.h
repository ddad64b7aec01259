#pragma once
// The painters of the waveform view. Each draws with the background painter A (opaque image:
// traces, stripes, grid) and the overlay painter B (transparent image laid over it: texts,
// marks, flags) from a scene and the window being drawn; none of them keeps state or writes the
// view. Clipping a row to its rectangle is the caller's business.

#include "apps/mixscope/waveform/paint/WaveformScene.h"

class QPainter;

namespace jx::waveform {

// The whole frame: background, stripes, rows, information columns, go-to band, ruler, cursor
// bar, time/div cell, column titles, comment placement and border. The window must already be
// up to date with the capture (the view runs its data update first).
void DrawView(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window);

// Digital rows. The rectangle is (x, y) with width w and height h; bitPeriod (ps, 0 for none)
// adds bit-time ticks to a channel row.
void DrawChannelRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                    const CHINFO &label, int x, int y, int w, int h, double bitPeriod);
void DrawChannelRowChecked(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                           const CHINFO &label, int x, int y, int w, int h);
void DrawBusRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                const CHINFO &label, int x, int y, int w, int h);
void DrawBusCells(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                  const CHINFO &label, int x, int y, int w, int h);
void DrawBusWaveform(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                     const CHINFO &label, int x, int y, int w, int h);
void DrawExpandedBusRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                        const CHINFO &label, int x, int y, int w, int h);
// An expanded decode row: the decode part through the scene's decode painter, then each input
// channel as a channel row with the decoder's bit-time marks, or its status row.
void DrawExpandedDecodeRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                           const CHINFO &label, int x, int y, int w, int h, int k);
// The hatched row of a label that has nothing to draw, with the reason per channel.
void DrawStatusRow(QPainter &A, QPainter &B, const WaveformScene &scene, const CHINFO &label, int x, int y, int w,
                   int h);

// The value of a bus label in a capture sample of sampleBytes bytes, in the given radix code.
QString BusValueText(const CHINFO &label, const uint8_t *sample, int sampleBytes, int radix);

// Information columns (B clipped to the column by the caller).
void DrawChannelColumn(QPainter &A, QPainter &B, const WaveformScene &scene);
void DrawValueColumn(QPainter &A, QPainter &B, const WaveformScene &scene);
void DrawTriggerColumn(QPainter &A, QPainter &B, const WaveformScene &scene);
void DrawActivityColumn(QPainter &A, QPainter &B, const WaveformScene &scene);

// The two rows above the labels.
void DrawTimeRuler(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window);
void DrawCursorBar(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window, int Ww);

// Texts of the Channel column's rows (list order from the last entry to the first, or a
// "%1:%2" range for a bus or decode label whose channels run in steps of one).
QString ChannelRowText(const WaveformScene &scene, const CHINFO &label, const int32_t *list, int32_t count);
// Trigger column text of one label ("1X0b", "X", or the value of the levels), or empty when
// the label's channels show edge icons or a channel ends the look-up.
QString TriggerRowText(const int codes[128], const CHINFO &label, const int32_t *list, int32_t count,
                       bool *edgeIcons);
// The 128 condition codes (0 low, 1 high, 2 don't care, 3 rising, 4 falling, 5 either) of level 0
// of a trigger record, moved by four channels under pod B mapping.
void TriggerConditionCodes(const jx::triggers::LaTrigRecord &record, bool podBMapping, int codes[128]);

} // namespace jx::waveform
