#pragma once
// Lists of hexadecimal byte values as the filter widgets show them ("0A 1B FF"): read from the
// user's text, and written back.

#include <QString>

#include <cstdint>

constexpr int kPAHexListMax = 8;

// Reads up to eight blank-separated hexadecimal fields into values (room for eight). A field of
// three or more characters without a blank is dropped; a last field still open at the end of the
// text counts. The number of values stored (0 to 8) goes to count.
void PAParseHexList(const QString &text, uint32_t *values, int *count);
// Each of the first n values (at most eight) as upper-case hexadecimal followed by one blank,
// at most 63 characters; empty for none.
QString PAFormatHexList(const uint32_t *values, int n);
