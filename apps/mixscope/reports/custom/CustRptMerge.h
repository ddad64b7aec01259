#pragma once
// The merge of a customised report run: the palette, the title line and, by clock, one line
// for every clock at which a decoder source has a row or a watched channel changes.

#include "apps/mixscope/reports/custom/CustRptColumn.h"
#include "apps/mixscope/reports/custom/CustRptLineReader.h"

#include <QColor>
#include <QList>

#include <atomic>
#include <vector>

class LabelValueCursor;
class MappedFile;

// One decoder source of the merge: its report and whether it has a row at the current clock.
struct CustRptMergeSource {
    CustRptLineReader reader;
    bool row = false;
};

// Column c's source: kCustSourceLabel (a channel or bus column, field: the cursor's label),
// kCustSourceNone (unresolved), or k (sources[k], field: its report field). cursor may be null
// when no column shows a label. Ends early, the text complete, when stop is set. The palette
// the title line carries is left in palette.
constexpr int kCustSourceLabel = -2;
constexpr int kCustSourceNone = -1;
void WriteCustRptText(const QList<CUST_RPT_COLUMN> &columns, const std::vector<int> &source,
                      const std::vector<int> &field, std::vector<CustRptMergeSource> &sources,
                      LabelValueCursor *cursor, MappedFile *out, const std::atomic<bool> &stop,
                      std::atomic<double> *progress, QList<QColor> *palette);

// The 18 colours every customised report's palette starts with (index 15 black, 7 white).
extern const QColor kCustRptBasePalette[18];
