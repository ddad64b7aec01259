// A stand-in firmware store with fixed modes and images, loaded by name in place of the real
// one, so that the firmware paths are tested against known bytes.
#include "libs/fwstore/fwstore.h"

#include "testing/acqlink/StandInPack.h"

#include <cstring>
#include <string>

namespace {
bool g_open = false;
// Set by a successful FW_Init and kept by FW_Close, so the path can still be asked for after
// closing.
std::string g_path;

// Every lookup by index passes here. Null means the store is closed or the index is outside the
// table, and the callers turn that into 0.
const standin::Mode *mode(int32_t index)
{
    const auto &modes = standin::modes();
    if (!g_open || index < 0 || index >= static_cast<int32_t>(modes.size()))
        return nullptr;
    return &modes[static_cast<size_t>(index)];
}
} // namespace

extern "C" {

FWSTORE_API int32_t FW_Init(const char *packName)
{
    // A second FW_Init without FW_Close in between fails and leaves the open pack as it was.
    if (g_open)
        return 0;
    const std::string name = packName ? packName : FWSTORE_DEFAULT_PACK;
    if (!standin::packExists(name))
        return 0;
    g_open = true;
    g_path = "/standin/" + name;
    return 1;
}

FWSTORE_API int32_t FW_Close(void)
{
    g_open = false;
    return 1;
}

FWSTORE_API int32_t FW_GetFWFileFullPath(char *destination)
{
    if (!destination)
        return 0;
    // No size is passed, so the caller must provide the room: the longest known name,
    // ZD5FWPack.bin, needs 23 bytes with the prefix and the terminator.
    std::strcpy(destination, g_path.c_str());
    return 1;
}

FWSTORE_API int32_t FW_GetModeNum(void) { return g_open ? static_cast<int32_t>(standin::modes().size()) : 0; }

FWSTORE_API uint32_t FW_GetUniqueID(int32_t index)
{
    const standin::Mode *m = mode(index);
    return m ? m->uid : 0;
}

FWSTORE_API int32_t FW_GetIndex(uint32_t uid)
{
    // While closed the answer is 0, which is also the index of the first mode; only an open store
    // answers -1 for an unknown uid.
    if (!g_open)
        return 0;
    const auto &modes = standin::modes();
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i].uid == uid)
            return static_cast<int32_t>(i);
    return -1;
}

FWSTORE_API int32_t FW_GetName(int32_t index, char *destination16)
{
    const standin::Mode *m = mode(index);
    if (!m || !destination16)
        return 0;
    // The caller's buffer must hold 16 bytes even for a short name, since all 16 are cleared. A
    // name of exactly 16 characters would have no terminator, hence strnlen for the length.
    std::memset(destination16, 0, 16);
    std::strncpy(destination16, m->name, 16);
    return static_cast<int32_t>(strnlen(destination16, 16));
}

FWSTORE_API int32_t FW_GetType(int32_t index)
{
    const standin::Mode *m = mode(index);
    return m ? m->type : 0;
}

FWSTORE_API int32_t FW_GetCodeSize(int32_t index)
{
    const standin::Mode *m = mode(index);
    // Measured on the generated image, not read from Mode::size, because the start-up modes have 0
    // there but images of 3044 bytes.
    return m ? static_cast<int32_t>(standin::image(*m).size()) : 0;
}

FWSTORE_API int32_t FW_GetCode(int32_t index, uint8_t *destination)
{
    const standin::Mode *m = mode(index);
    if (!m)
        return 0;
    const auto bytes = standin::image(*m);
    // A null destination only asks for the size; otherwise the buffer must hold FW_GetCodeSize
    // bytes.
    if (destination)
        std::memcpy(destination, bytes.data(), bytes.size());
    return static_cast<int32_t>(bytes.size());
}

FWSTORE_API int32_t FW_GetDemoSize(int32_t index)
{
    const standin::Mode *m = mode(index);
    return m ? static_cast<int32_t>(standin::demo(*m).size()) : 0;
}

FWSTORE_API int32_t FW_GetDemoData(int32_t index, uint8_t *destination)
{
    const standin::Mode *m = mode(index);
    if (!m)
        return 0;
    // Modes with a demoSize of 0 give an empty block and so return 0, the same as a bad index.
    const auto bytes = standin::demo(*m);
    if (destination)
        std::memcpy(destination, bytes.data(), bytes.size());
    return static_cast<int32_t>(bytes.size());
}

// From here on the calls answer 0 and leave their output buffers untouched.
FWSTORE_API int32_t FW_GetNomalFreq(int32_t, uint32_t *) { return 0; }
FWSTORE_API int32_t FW_GetNomalFreqSize(int32_t) { return 0; }
FWSTORE_API int32_t FW_GetNomalChMode(int32_t, char *) { return 0; }
FWSTORE_API int32_t FW_GetNomalChModeSize(int32_t) { return 0; }
FWSTORE_API int32_t FW_GetTrFreq(int32_t, uint32_t *) { return 0; }
FWSTORE_API int32_t FW_GetTrFreqSize(int32_t) { return 0; }
FWSTORE_API int32_t FW_GetTrChMode(int32_t, char *) { return 0; }
FWSTORE_API int32_t FW_GetTrChModeSize(int32_t) { return 0; }
FWSTORE_API int32_t FW_GetTrigList(int32_t, const char **) { return 0; }
FWSTORE_API int32_t FW_GetTrigListSize(int32_t) { return 0; }
FWSTORE_API void Init(void) {}
FWSTORE_API void Close(void) {}

} // extern "C"
