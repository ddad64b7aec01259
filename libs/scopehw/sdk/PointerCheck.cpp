#include "libs/scopehw/sdk/PointerCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace scopesdk {
namespace {

// True when [p, p + bytes) is covered without a gap by mappings whose permissions hold `want`
// ('r' or 'w') in the matching column.
bool Covered(const void *p, size_t bytes, int column, char want)
{
    if (!p)
        return false;
    uintptr_t at = reinterpret_cast<uintptr_t>(p);
    if (bytes == 0)
        bytes = 1;
    if (at + bytes < at)
        return false;
    const uintptr_t end = at + bytes;
    FILE *maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return false;
    char line[512];
    bool ok = false;
    // The kernel lists the mappings in address order, so one pass follows the range upwards.
    while (std::fgets(line, sizeof line, maps)) {
        // A long path: the rest of its line is no new mapping.
        if (!std::strchr(line, '\n'))
            for (int c = std::fgetc(maps); c != EOF && c != '\n'; c = std::fgetc(maps)) {
            }
        unsigned long long lo = 0, hi = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%llx-%llx %4s", &lo, &hi, perms) != 3)
            continue;
        if (hi <= at)
            continue;
        if (lo > at || perms[column] != want)
            break;
        at = uintptr_t(hi);
        if (at >= end) {
            ok = true;
            break;
        }
    }
    std::fclose(maps);
    return ok;
}

} // namespace

bool IsReadableRange(const void *p, size_t bytes)
{
    return Covered(p, bytes, 0, 'r');
}

bool IsWritableRange(void *p, size_t bytes)
{
    return Covered(p, bytes, 1, 'w');
}

} // namespace scopesdk
