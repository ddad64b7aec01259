#pragma once
// Whether a report cell's text is one the writer copies as it is: no byte it escapes (a double
// quote, a backslash) or shows as a dot (control bytes, bytes past 7Fh). Such a text may go in
// through ReportWriter::SetColumnPlain, which does not look at its bytes.

#include <string>

inline bool PlainCellText(const std::string &text)
{
    for (unsigned char ch : text)
        if (ch < 0x20 || ch > 0x7F || ch == '"' || ch == '\\')
            return false;
    return true;
}
