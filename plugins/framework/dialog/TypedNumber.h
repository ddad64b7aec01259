#pragma once
// A number typed into a settings dialog's edit field, read as a text-to-integer conversion reads
// it: blanks, a sign, then decimal digits up to the first other character; 0 for a text that does
// not begin with a number.

#include <QString>

#include <cstdint>

int64_t TypedNumber(const QString &text);
