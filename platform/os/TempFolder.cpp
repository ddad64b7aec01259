/*
 * Reads TMPDIR afresh on each call and strips trailing slashes, but leaves a lone "/" whole.
 */
#include "platform/os/TempFolder.h"

#include <cstdlib>

namespace jxos {

std::string TempFolder()
{
    const char *dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace jxos
