/*
 * Names the record kinds, works out the sample range to decode and fills a settings block with
 * defaults. The range comes from the stored From and To choices and is handed back in ascending
 * order.
 */
#include "plugins/dec_bss/BssSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace Bss {

// Runs parallel to kKindNames: KindName returns the name at the index found here, so both must
// change together.
const uint32_t kKindOrder[kKindCount] = {kIdle,     kDirection,  kAddress,       kRead, kWrite,   kInvalidWrite,
                                         kRegister, kParityPass, kParityFail,    kData, kAck,     kAckFail,
                                         kUnknown,  kUncompleteByte};
const char *const kKindNames[kKindCount] = {"Idle",     "Direction",   "Address",     "Read", "Write", "Invalid Write",
                                            "Register", "Parity Pass", "Parity Fail", "Data", "Ack",   "Ack Fail",
                                            "Unknown",  "Uncomplete Byte"};

const char *KindName(uint32_t kind)
{
    for (int k = 0; k < kKindCount; ++k)
        if (kKindOrder[k] == kind)
            return kKindNames[k];
    return nullptr;
}

Range DecodeRange(const _PLUGINCFG *cfg)
{
    uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    // Only 0..6 name a position; a stored choice past them is the buffer's end.
    if (from > 6)
        from = 0;
    if (to > 6)
        to = 0;
    Range r;
    r.start = from == 0 ? 0 : CaptureMark(cfg, from);
    // The buffer's end is its last sample, held at 0 when the capture is empty.
    r.end = to == 0 ? std::max<int64_t>(CaptureEnd(cfg) - 1, 0) : CaptureMark(cfg, to);
    if (r.start >= r.end)
        std::swap(r.start, r.end);
    return r;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    // Clearing goes first; after WriteFieldDefaults it would wipe the defaults just stored.
    cfg->wDecoderFlags = 0;
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->iDlgResult = 1;
}

} // namespace Bss
