#pragma once
// The pieces of a decoder report line as the report model reads them: its fields, its colours
// and its colour codes; for the model's savers and the customised report.

#include <QColor>

#include <vector>

namespace decode_report_detail {

// Field k of a line's text spans [start, end): a quoted field without its quotes.
struct Field {
    const char *start;
    const char *end;
};

std::vector<Field> splitFields(const char *p);

// Six hex digits of 0xBBGGRR at p (opaque); false when they are not all there.
bool ReadReportColour(const char *p, QColor *colour);
// A colour code digit: "0"-"9", "A"-"V" and "a"-"v" for 0 to 31; -1 for any other byte.
int ReportCodeDigit(char c);

} // namespace decode_report_detail
