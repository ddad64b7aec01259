#pragma once
// The label facts the view's helpers share with the decode glue: a new label row's height, a
// label's name field and the analog labels' volts-per-division steps.

#include "common/labels/CHINFO.h"

#include <QByteArray>

#include <cstdint>

// Environment setting 0, the height of a new label row (45 when unset).
int DefaultLabelHeight();
// Writes name into a label's name field, cut to the field (31 bytes and a NUL).
void StoreLabelName(CHINFO &label, const QByteArray &name);

// The volts-per-division steps of analog labels in microvolts, smallest first.
constexpr int kVoltDivStepCount = 21;
extern const int64_t kVoltDivSteps[kVoltDivStepCount];
