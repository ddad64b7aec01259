#pragma once
// The pictures of the timing-check report, drawn from a scene (the view's capture, labels and
// analog records) through the row painters over windows of their own. Nothing here writes the
// view, so the report's save thread may draw while the view shows its snapshot.

#include "apps/mixscope/waveform/paint/WaveformScene.h"
#include "apps/mixscope/records/view/ReportPictureRequest.h"

#include <QList>
#include <QImage>

namespace jx::waveform {

// One analog label with markers at both points (and with fPairWindow the span bar and caption).
QImage TimingPicture(const WaveformScene &scene, ReportPictureRequest request);
// One analog label over the whole window with marker A.
QImage LevelPicture(const WaveformScene &scene, ReportPictureRequest request);
// Two analog labels one above the other, a marker each, the span bar between them.
QImage TwoAnalogPicture(const WaveformScene &scene, ReportPictureRequest request);
// Two digital channel labels one above the other with the span bar between the points.
QImage TwoChannelPicture(const WaveformScene &scene, ReportPictureRequest request);
// Two analog labels 0.2 s either side of a sampling instant, marked on both and by a dashed line.
QImage SampleCheckPicture(const WaveformScene &scene, bool *pfFailed, int upper, int lower, uint64_t instant,
                           const QRect *rect, bool wholeCapture, int upperTextPos, int lowerTextPos);

// Every digital and analog label in a row of its own under one time axis:
// (w + 210) x (h * n + 30).
QImage CompletePicture(const WaveformScene &scene, const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                        uint64_t start, uint64_t end, uint64_t mark);
QImage CompleteAnalogRow(const WaveformScene &scene, int label, uint64_t t1, uint64_t t2, int totalWidth, int h, int y,
                          QImage image);
QImage CompleteChannelRow(const WaveformScene &scene, int label, uint64_t t1, uint64_t t2, int totalWidth, int h,
                           int y, QImage image);
// Every analog label drawn over the others in one plot: (w + 30) x (h + 30).
QImage OverlapPicture(const WaveformScene &scene, const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                       uint64_t start, uint64_t end, uint64_t mark);
QImage OverlapTrace(const WaveformScene &scene, int label, uint64_t t1, uint64_t t2, int w, int h, int y, QImage image);

} // namespace jx::waveform
