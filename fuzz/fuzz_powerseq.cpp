// The power-sequence settings reader on any document: a load gives entries or a failure that
// leaves the caller's list as it was.
#include "apps/mixscope/services/powerseq/LoadPSSettingsJson.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PS_SETTINGS earlier;
    earlier.entryId = 99;
    earlier.valuesPerItem = 1;
    earlier.values << QStringLiteral("kept");
    QList<PS_SETTINGS> target{earlier};
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    const bool ok = LoadPSSettingsJson(json, target);
    if (target.isEmpty() || target[0].entryId != 99 || (!ok && target.size() != 1))
        std::abort();
    return 0;
}
