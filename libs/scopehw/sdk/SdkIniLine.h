// One line of the SDK's INI file: tabs and blanks removed, cut at the first ";", skipped when it
// holds no "="; the key (lower case) before the first "=", and up to ten comma-separated signed
// 64-bit decimal numbers after it, each read from the start of its piece (missing ones are 0).
#pragma once

#include <QByteArray>

#include <cstdint>

namespace scopesdk {

struct IniLine
{
    QByteArray key;
    int64_t x[10] = {};
};

// False for a line to skip.
bool ParseIniLine(QByteArray line, IniLine *out);

} // namespace scopesdk
