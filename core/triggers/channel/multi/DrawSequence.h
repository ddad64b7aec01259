#pragma once
// The timing diagram above the multi-level trigger's rows: a box per step on the pattern row,
// the clock that advances the steps, the IF / OR IF captions over the branches and a trigger
// arrow under the end of each branch.

#include "core/triggers/channel/multi/SeqRow.h"

#include <QPixmap>
#include <QString>

#include <vector>

// Geometry of the drawing, in pixels of the pixmap.
namespace seqdraw {
constexpr int kHeight = 138;
constexpr int kFirstColumn = 95;
constexpr int kBoxWidth = 30;       // a step's box and pulse advance
constexpr int kThenGap = 10;
constexpr int kBranchGap = 15;
constexpr int kClockHigh = 74;
constexpr int kClockLow = 96;
constexpr int kTriggerTop = 106;
} // namespace seqdraw

// rows: the dialog's row list (entries that are not steps are skipped). seqBy: the "Sequence
// by" index; clockText: the clock-channel button's text, shown when a channel clocks the steps.
QPixmap DrawSequence(const std::vector<SeqRow> &rows, int width, bool stateMode, int seqBy,
                     const QString &clockText);
