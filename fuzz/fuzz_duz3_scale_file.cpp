// The DUZ3 per-VR scale file "DUZ3_MultiSalveScale.bin" on any bytes, read as a decode reads it
// (from the data folder, in the binary form of settings versions 1 and 2 and the legacy text
// form of the others) and from memory: a failed read leaves the defaults, a good one only values
// the decoder accepts, slot 0 is never written, and the binary result saves and reads back alike.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_duz3/VrScaleTable.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdlib>
#include <cstring>

namespace {

bool sameAsDefaults(const VrScaleTable &t)
{
    VrScaleTable d;
    ResetScaleTable(&d);
    return std::memcmp(&t, &d, sizeof t) == 0;
}

void check(bool ok, int32_t code, const VrScaleTable &t, bool binary, int version)
{
    VrScaleTable d;
    ResetScaleTable(&d);
    if (std::memcmp(&t.slot[0], &d.slot[0], sizeof d.slot[0]) != 0)
        std::abort();
    if (!ok) {
        if (code < 0 || code > 23 || !sameAsDefaults(t))
            std::abort();
        return;
    }
    for (int s = 1; s <= 6; ++s) {
        const VrScaleEntry &e = t.slot[s];
        if (binary && (e.vrType < 0 || e.vrType > 1 || e.ioutScale < 0 || e.ioutScale > 7 || e.iinScale < 0 ||
                       e.iinScale > 7 || e.vinScale < 0 || e.vinScale > 7 || (version == 2 && (e.pwrScale < 0 || e.pwrScale > 7))))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath(kVrScaleFileName);
    const std::string folder = path.substr(0, path.size() - std::strlen(kVrScaleFileName));
    StoreMsgInfo(0, folder.c_str());
    fuzz::WriteFile(path, data, size);
    for (int version : {0, 1, 2}) {
        VrScaleTable t;
        int32_t code = -1;
        const bool ok = LoadScaleTable(version, &t, &code);
        check(ok, code, t, version != 0, version);
        if (ok && version == 2) {
            // What was read saves as the written form and reads back the same.
            const std::string bytes = ScaleFileBytes(t);
            if (bytes.size() != kVrScaleFileBytes)
                std::abort();
            VrScaleTable back;
            ResetScaleTable(&back);
            int32_t again = -1;
            if (!ParseScaleFile(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), 2, &back, &again) ||
                std::memcmp(&back.slot[1], &t.slot[1], 6 * sizeof(VrScaleEntry)) != 0)
                std::abort();
        }
    }
    VrScaleTable m;
    ResetScaleTable(&m);
    int32_t code = -1;
    const bool ok = ParseLegacyScaleFile(data, size, &m, &code);
    if (!ok && (code < 15 || code > 21))
        std::abort();
    return 0;
}
