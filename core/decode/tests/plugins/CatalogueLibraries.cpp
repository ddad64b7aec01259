// Libraries for the catalogue's tests: a decoder without GetDisplayName that calls itself
// "Nand Flash", one whose names fill their buffers unterminated, and one that is no decoder.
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
#elif defined(UNTERMINATED)
// Names that fill their buffers without a terminating NUL.
TEST_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    std::memset(info, 0, sizeof *info);
    std::memset(info->szName, 'N', sizeof info->szName);
    std::memset(info->reserved36, 'X', sizeof info->reserved36);
    return 1;
}
TEST_EXPORT int32_t GetDisplayName(char *text)
{
    std::memset(text, 'D', 80);
    return 1;
}
#else
TEST_EXPORT int32_t SomethingElse() { return 7; }
#endif
