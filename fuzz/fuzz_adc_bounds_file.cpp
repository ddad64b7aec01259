// The A/D converter's curve bounds file "ADC.txt" on any bytes, read from memory and from the
// data folder as a signed step curve reads it: only the first 64 bytes count, nothing past the
// input is read (the input is copied into a buffer of its own size), and the answer is a pair of
// bounds or none, the same from the file as from memory.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_adc/AdcCurves.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool same(const Adc::FileBounds &a, const Adc::FileBounds &b)
{
    return a.found == b.found && (!a.found || (a.top == b.top && a.bottom == b.bottom));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    if (size)
        std::memcpy(exact.get(), data, size);
    const Adc::FileBounds b = Adc::ParseBoundsFile(exact.get(), size);
    if (!b.found && (b.top != 0 || b.bottom != 0))
        std::abort();
    // Bytes after the first 64 change nothing.
    if (size > Adc::kBoundsFileBytes) {
        if (!same(b, Adc::ParseBoundsFile(exact.get(), Adc::kBoundsFileBytes)))
            std::abort();
        exact[Adc::kBoundsFileBytes] = exact[Adc::kBoundsFileBytes] == '\n' ? '7' : '\n';
        if (!same(b, Adc::ParseBoundsFile(exact.get(), size)))
            std::abort();
    }
    const std::string path = fuzz::ScratchPath("ADC.txt");
    StoreMsgInfo(0, path.substr(0, path.size() - std::strlen("ADC.txt")).c_str());
    fuzz::WriteFile(path, data, size);
    if (!same(b, Adc::ReadBoundsFile()))
        std::abort();
    return 0;
}
