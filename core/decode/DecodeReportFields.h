#pragma once
// The fields of a decode report line as the report model splits them, for the model's savers.

#include <vector>

namespace decode_report_detail {

// Field k of a line's text spans [start, end): a quoted field without its quotes.
struct Field {
    const char *start;
    const char *end;
};

std::vector<Field> splitFields(const char *p);

} // namespace decode_report_detail
