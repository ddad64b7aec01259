// The firmware store's patch list parser on any text: every listed path starts trimmed and is at
// most 259 characters long.
#include "libs/fwstore/FwPatchList.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::FILE *list = ::fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!list)
        return 0; // an empty buffer
    std::map<int32_t, std::string> table;
    fwReadPatchList(list, table);
    std::fclose(list);
    for (const auto &[uid, path] : table) {
        (void)uid;
        if (path.size() > 259 || (!path.empty() && std::isspace(static_cast<unsigned char>(path.front()))))
            std::abort();
    }
    return 0;
}
