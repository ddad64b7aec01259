/*
 * Writes text into a fixed host buffer, optionally after its present contents.
 */
#include "plugins/framework/export/PutText.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstring>

void PutText(char *text, int32_t size, const std::string &value, bool append)
{
    if (!text || size <= 0)
        return;
    size_t used = append ? strnlen(text, size_t(size)) : 0;
    // An unterminated full buffer gives up its last byte for the terminator.
    if (used >= size_t(size))
        used = size_t(size) - 1;
    CopyText(text + used, size_t(size) - used, value.c_str());
}
