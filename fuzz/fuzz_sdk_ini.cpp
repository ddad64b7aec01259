// The scope SDK's INI file reader: the input is the file's text; each line goes through the
// line parser the reader uses (blanks, comment, key and up to ten numbers).
#include "fuzz/FuzzSupport.h"
#include "libs/scopehw/sdk/SdkIniLine.h"

#include <QByteArray>
#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<int>(size));
    for (const QByteArray &line : text.split('\n')) {
        scopesdk::IniLine parsed;
        if (scopesdk::ParseIniLine(line, &parsed) && parsed.key.contains('='))
            __builtin_trap();   // the key ends at the first "="
    }
    return 0;
}
