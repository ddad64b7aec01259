// Two libraries for the catalogue's tests: a decoder without GetDisplayName that calls itself
// "Nand Flash", and a library that is no decoder at all.
#include "common/plugin/PluginExports.h"

#include <cstring>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef NAND_FLASH
TEST_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    std::memset(info, 0, sizeof *info);
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwInputs = 6;
    std::strcpy(info->szName, "Nand Flash");
    return 1;
}
#else
TEST_EXPORT int32_t SomethingElse() { return 7; }
#endif
