// The binary EV settings file (.MEV). A refused file leaves the caller's record as it was; an
// accepted one read again gives the same record.
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));
    EV_SETTINGS settings;
    std::memset(static_cast<void *>(&settings), 0xAA, sizeof settings);
    const EV_SETTINGS before = settings;
    if (!EvSettingsFile::fromBytes(content, settings)) {
        if (std::memcmp(&settings, &before, sizeof settings) != 0)
            std::abort();
        return 0;
    }
    EV_SETTINGS again = before;
    if (!EvSettingsFile::fromBytes(EvSettingsFile::toBytes(settings), again) ||
        EvSettingsFile::toBytes(again) != EvSettingsFile::toBytes(settings))
        std::abort();
    return 0;
}
