// One SoundWire per-port sample file on any bytes, read from memory and from a file named as the
// decoder names them, then merged as a decode merges its files: every header value and sample
// of a file read is within its bounds, the file's own text reads back alike, and a refused file
// merges nothing.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_soundwire/SwPortFile.h"

#include <cstdlib>

using namespace SoundWire;

namespace {

void checkBounds(const PortFile &f)
{
    const PortFileHeader &h = f.header;
    if (h.sampleRate < 1 || h.sampleRate > kMaxPortFileRate || h.bitCount < 1 || h.bitCount > 32 || h.bank > 1 ||
        h.device > 11 || h.port > 14 || h.sampleInterval < 1 || h.sampleInterval > kMaxPortFileInterval ||
        h.offset1 > 255 || h.offset2 > 255 || h.hStart > 15 || h.hStop > 15 || h.blockPacking > 1 ||
        h.flowMode > 3 || h.audioFormat > 1 || h.channels.empty() || h.channels.size() > 8 ||
        h.channels.size() != h.channelCount || f.values.size() != f.positions.size())
        std::abort();
    for (int c : h.channels)
        if (c < 0 || c > 7)
            std::abort();
    for (int64_t p : f.positions)
        if (p < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PortFile fromMemory;
    const bool parsed = ParsePortFile(reinterpret_cast<const char *>(data), size, &fromMemory);
    if (parsed) {
        checkBounds(fromMemory);
        // The decoder's own text of what was read reads back the same.
        DataPortState e;
        const PortFileHeader &h = fromMemory.header;
        e.sampleRate = h.sampleRate;
        e.wordLength = h.bitCount;
        e.bank = h.bank;
        e.device = h.device;
        e.port = h.port;
        e.channels = h.channels;
        e.sampleInterval = h.sampleInterval;
        e.offset1 = h.offset1;
        e.offset2 = h.offset2;
        e.hStart = h.hStart;
        e.hStop = h.hStop;
        e.blockPacking = h.blockPacking;
        e.flowMode = h.flowMode;
        e.audioFormat = h.audioFormat;
        e.values = fromMemory.values;
        e.positions = fromMemory.positions;
        const std::string text = FormatPortFile(e);
        PortFile again;
        if (!ParsePortFile(text.data(), text.size(), &again) || !again.header.SameLayout(h) ||
            again.values != fromMemory.values || again.positions != fromMemory.positions)
            std::abort();
    }

    const std::string path = fuzz::ScratchPath("Soundwire_Bank1_Device3_DP4_0.txt");
    fuzz::WriteFile(path, data, size);
    PortFile fromFile;
    if (ReadPortFile(path, &fromFile) != parsed)
        std::abort();
    if (parsed && fromFile.values != fromMemory.values)
        std::abort();
    size_t samples = 0;
    const size_t runs = MergePortFileRuns({path, path}, [&](const PortFileHeader &, const std::vector<int64_t> &p,
                                                             const std::vector<uint32_t> &v) {
        if (p.size() != v.size())
            std::abort();
        samples += v.size();
    });
    if (parsed ? (runs != 1 || samples != 2 * fromMemory.values.size()) : runs != 0)
        std::abort();
    return 0;
}
