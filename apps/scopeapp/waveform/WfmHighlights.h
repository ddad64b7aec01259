#pragma once
// The highlight records of a measurement row: the marker segments the analysis left for one
// measurement (two channels, two sample positions, two levels in volts, kind, shown flag and
// style), 48 bytes each in the analysis' big-endian stream form.

#include "common/scope/PaintSetting.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

constexpr int kHighlightRecordBytes = 48;

// The records of a measurement cell. `count` is the cell's record count; when the cell carries
// none, `blob` is the analysis' own form, a 32-bit big-endian count ahead of the records. A
// count beyond the bytes present stops at the last whole record.
QList<QByteArray> WfmHighlightRecords(const QVariant &count, const QByteArray &blob);

// One record as the renderer's marker pair (levels in microvolts); false for a record that is
// not 48 bytes long.
bool WfmHighlightToPair(const QByteArray &record, RefPointPair *pair);
