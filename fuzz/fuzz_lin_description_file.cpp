// The LIN list file "JxLin.txt" and a description file on any bytes. Input: u8 the list line to
// read, then the list file's text up to the first NUL byte (the description file's path is added
// as its last line), then the description file. Every table stays within its capacity, and
// every slot read out of any frame length lies within the frame's bits and the 64-bit value.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_lin/LinDescription.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    if (size < 1)
        return 0;
    const int index = data[0] % 8;
    ++data;
    --size;
    const uint8_t *nul = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t listSize = nul ? size_t(nul - data) : size;
    const std::string description = fuzz::ScratchPath("door.ldf");
    const uint8_t *body = nul ? nul + 1 : data + size;
    fuzz::WriteFile(description, body, size_t(data + size - body));
    std::string list(reinterpret_cast<const char *>(data), listSize);
    list += "\n" + description + "\n";
    const std::string listPath = fuzz::ScratchPath("JxLin.txt");
    fuzz::WriteFile(listPath, reinterpret_cast<const uint8_t *>(list.data()), list.size());

    LinDescription d;
    d.ReadFromList(listPath, index);
    if (d.Signals().size() > LinDescription::kSignals || d.DiagnosticSignals().size() > LinDescription::kSignals ||
        d.Frames().size() > LinDescription::kFrames || d.DiagnosticFrames().size() > LinDescription::kFrames ||
        d.Encodings().size() > LinDescription::kEncodings ||
        d.Representations().size() > LinDescription::kRepresentations)
        std::abort();
    for (const LinEncodingType &t : d.Encodings())
        if (t.values.size() > LinDescription::kValues)
            std::abort();
    for (const LinRepresentation &r : d.Representations())
        if (r.members.size() > LinDescription::kMembers)
            std::abort();
    for (const auto *frames : {&d.Frames(), &d.DiagnosticFrames()})
        for (const LinFrame &f : *frames) {
            if (f.frameSlots.size() > LinDescription::kSlots)
                std::abort();
            d.FindFrame(f.iId, frames == &d.DiagnosticFrames());
            for (int64_t bytes = 1; bytes <= 16; ++bytes)
                for (const LinFrameSlot &slot : f.frameSlots) {
                    uint64_t raw = 0;
                    int start = 0, end = 0;
                    const auto read = LinDescription::ReadSlot(slot, ~uint64_t(0), bytes, &raw, &start, &end);
                    if (read == LinDescription::SlotRead::kEnd)
                        break;
                    if (read != LinDescription::SlotRead::kValue)
                        continue;
                    if (start < 0 || end > 63 || start > end || start >= 8 * bytes || raw >> (end - start) > 1)
                        std::abort();
                    d.FindEncoding(slot.szSignal);
                }
        }
    return 0;
}
