#pragma once
// The FILE-returning form of Utf8FOpen that the SPI, USB PD, JTAG and other plug-ins' writers
// call: the stream, or null when the file cannot be opened. UTF-8 and other names both reach the
// system unchanged (Linux names are bytes).

#include "plugins/framework/report/Utf8File.h"

#include <cstdio>

inline FILE *Utf8FOpen(const char *name, const char *mode)
{
    FILE *stream = nullptr;
    return Utf8FOpen(&stream, name, mode) == 0 ? stream : nullptr;
}
