#pragma once
// The automation library's parameter records (the occurrences of one measured parameter in one
// packet) in the forms the waveform window takes them: the renderer's 48-byte marker records
// and the zoom range of one occurrence.

#include "libs/scopeapi/ev/VirtualEV.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// The marker records in the analysis' big-endian stream form. With `shown` >= 0 only that
// occurrence keeps its highlighted flag; the others are drawn as not highlighted.
QList<QByteArray> EvHighlightRecords(const QList<EV_PARAM_RECORD> &records, int shown = -1);
// The time range of `record` widened around its middle by `zoom` (no change for 1 or less).
QPair<double, double> EvZoomedRange(const EV_PARAM_RECORD &record, int zoom);
