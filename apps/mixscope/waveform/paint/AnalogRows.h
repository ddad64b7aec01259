#pragma once
// Analog rows: a mixed-signal channel (label kind 5) or a stacked oscilloscope's channel (kind
// 4) drawn as a trace over eight divisions with the label's scale and position, and the value
// of an analog channel at a time. Like the other row painters they read the scene and the
// window they are given and keep nothing.

#include "apps/mixscope/waveform/paint/WaveformScene.h"

class QPainter;

namespace jx::waveform {

// Channel ids of analog labels: stacked-scope record k is 4096 + k, mixed-signal record k 8192 + k.
constexpr int32_t kDsoAnalogChannelBase = 4096;
constexpr int32_t kZuvAnalogChannelBase = 8192;

// Mixed-signal row in (x, y, w, h); B may be null (then the "No Waveform!!" box is left out);
// noScale leaves out the grid, scale text and offset marker (the report pictures draw their own).
void DrawZuvAnalogRow(QPainter &A, QPainter *B, const WaveformScene &scene, const WaveformWindow &window,
                      const CHINFO &label, int x, int y, int w, int h, bool noScale);
// Stacked-scope row in (x, y, w, h), the trace variant chosen by the record's sample type.
void DrawDsoAnalogRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                      const CHINFO &label, int x, int y, int w, int h);
// Grid, scale text (top right, on B) and offset marker of an analog row; current chooses the
// ampere units.
void DrawAnalogScale(QPainter &A, QPainter &B, const WaveformScene &scene, const CHINFO &label, bool current,
                     int x, int y, int w, int h);
// The scale text of a label: "500 mV/Div \nOffset 0 Scale ".
QString AnalogScaleText(const CHINFO &label, bool current);

// Value of analog channel id at time (ps) in micro-units (uV or uA). Times outside the samples,
// unknown ids and records without data set *invalid (which is never cleared) and return 0.
// sampleTime receives the time of the sample whose interval holds time, current whether the
// channel measures current; both may be null.
double GetAnalogValue(const WaveformScene &scene, int64_t time, int32_t channel, bool *invalid,
                      int64_t *sampleTime = nullptr, bool *current = nullptr);

// The mixed-signal sample range of a window of its own (zoom window, report pictures): sets
// zuvFirstIndex/zuvLastIndex of window; when the range is widened to hold enough samples, the
// window's start moves to the new first sample's time and the span keeps its length. The view's
// own window is not widened (widen false).
void SetZuvAnalogRange(const WaveformScene &scene, WaveformWindow &window, bool widen = true);
// The stacked-scope sample range of a window: the samples from the one in force at its start to
// the first one past its end, within the first record's samples.
void SetDsoAnalogRange(const WaveformScene &scene, WaveformWindow &window);

// y of a value V (in the unit of the full scale fs) in a row whose bottom and usable height are
// given, for position p (tenths of a division); halfFs is fs / 2 (the integer half for millivolts).
int AnalogY(double V, double fs, double halfFs, int p, int bottom, int usable);

} // namespace jx::waveform
