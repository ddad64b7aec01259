// The exports: each forwards to the one store object of the process, and none lets an
// exception out.

#include "fwstore.h"

#include "FwInfoCollect.h"

#include <cstring>
#include <new>

namespace {

// Created when the library is loaded, destroyed (closing its pack) when it is unloaded.
cFwInfoCollect g_store;

template <typename Result, typename Call>
Result guarded(Result failure, Call call) noexcept
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

} // namespace

extern "C" {

FWSTORE_API int32_t FW_Init(const char *packName)
{
    return guarded(0, [&] { return g_store.Open(packName) ? 1 : 0; });
}

FWSTORE_API int32_t FW_Close(void)
{
    g_store.Close();
    return 1;
}

FWSTORE_API int32_t FW_GetFWFileFullPath(char *destination)
{
    if (!destination)
        return 0;
    const std::string &path = g_store.PackPath();
    std::memcpy(destination, path.c_str(), path.size() + 1);
    return 1;
}

FWSTORE_API int32_t FW_GetModeNum(void)
{
    return g_store.ModeCount();
}

FWSTORE_API uint32_t FW_GetUniqueID(int32_t index)
{
    return guarded(0u, [&] { return g_store.UniqueId(index); });
}

FWSTORE_API int32_t FW_GetIndex(uint32_t uid)
{
    return guarded(-1, [&] { return g_store.IndexOf(uid); });
}

FWSTORE_API int32_t FW_GetName(int32_t index, char *destination16)
{
    return guarded(0, [&] { return g_store.Name(index, destination16); });
}

FWSTORE_API int32_t FW_GetType(int32_t index)
{
    return guarded(0, [&] { return g_store.Type(index); });
}

FWSTORE_API int32_t FW_GetCodeSize(int32_t index)
{
    return guarded(0, [&] { return g_store.CodeSize(index); });
}

FWSTORE_API int32_t FW_GetCode(int32_t index, uint8_t *destination)
{
    return guarded(0, [&] { return g_store.Code(index, destination); });
}

FWSTORE_API int32_t FW_GetDemoSize(int32_t index)
{
    return guarded(0, [&] { return g_store.DemoSize(index); });
}

FWSTORE_API int32_t FW_GetDemoData(int32_t index, uint8_t *destination)
{
    return guarded(0, [&] { return g_store.Demo(index, destination); });
}

FWSTORE_API int32_t FW_GetNomalFreq(int32_t index, uint32_t *destination)
{
    return guarded(0, [&] { return g_store.Frequencies(index, false, destination); });
}

FWSTORE_API int32_t FW_GetNomalFreqSize(int32_t index)
{
    return guarded(0, [&] { return g_store.Frequencies(index, false, nullptr); });
}

FWSTORE_API int32_t FW_GetNomalChMode(int32_t index, char *destination)
{
    return guarded(0, [&] { return g_store.ChannelModes(index, false, destination); });
}

FWSTORE_API int32_t FW_GetNomalChModeSize(int32_t index)
{
    return guarded(0, [&] { return g_store.ChannelModes(index, false, nullptr); });
}

FWSTORE_API int32_t FW_GetTrFreq(int32_t index, uint32_t *destination)
{
    return guarded(0, [&] { return g_store.Frequencies(index, true, destination); });
}

FWSTORE_API int32_t FW_GetTrFreqSize(int32_t index)
{
    return guarded(0, [&] { return g_store.Frequencies(index, true, nullptr); });
}

FWSTORE_API int32_t FW_GetTrChMode(int32_t index, char *destination)
{
    return guarded(0, [&] { return g_store.ChannelModes(index, true, destination); });
}

FWSTORE_API int32_t FW_GetTrChModeSize(int32_t index)
{
    return guarded(0, [&] { return g_store.ChannelModes(index, true, nullptr); });
}

FWSTORE_API int32_t FW_GetTrigList(int32_t index, const char **destination)
{
    return guarded(0, [&] { return g_store.TriggerList(index, destination); });
}

FWSTORE_API int32_t FW_GetTrigListSize(int32_t index)
{
    return guarded(0, [&] { return g_store.TriggerList(index, nullptr); });
}

// One empty routine serves both names.
FWSTORE_API void Init(void) {}
FWSTORE_API void Close(void) __attribute__((alias("Init")));

} // extern "C"
