// A stored DisplayPort AUX trigger record (2288 bytes from a settings file or the trigger
// table) on any bytes, opened by one offscreen DP AUX dialog (its condition editors and their
// reloads included), stored again and built into its firmware block: no compare count above
// the 20 bytes a condition holds, bits 1-2 of the flag byte and bits 1-7 of every entry's first
// byte as the stored record had them, the timing words those of the record's rate, and the
// block's parameter and entry bytes the stored record's own.
#include "core/triggers/protocol/dpaux/DP_AUX_ClauseStruct.h"
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

namespace {

// One dialog for the whole run; each input replaces its working record, from which a decode
// reads everything the dialog and its editors show.
DP_AUX_Trigger *g_dialog = nullptr;
ClauseTrigRecord g_stored;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_dpaux_trig_record");
    std::memset(&g_stored, 0, sizeof g_stored);
    g_dialog = new DP_AUX_Trigger(&g_stored, 0, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ClauseTrigRecord input;
    std::memset(&input, 0, sizeof input);
    std::memcpy(&input, data, std::min(size, sizeof input));
    std::memcpy(&g_dialog->ClauseStruct()->m_Record, &input, sizeof input);
    g_dialog->ExchangeSettings(false);
    g_dialog->ExchangeSettings(true);
    const uint8_t *bytes = RecordBytes(g_stored);
    const uint8_t *in = RecordBytes(input);
    if ((bytes[kFlagsOffset] & 0x06) != (in[kFlagsOffset] & 0x06))
        std::abort();
    for (int n = 0; n < kEventObjectCount; ++n) {
        const int entry = kEntryOffset + kEntrySize * n;
        if ((bytes[entry] & 0xFE) != (in[entry] & 0xFE) || (bytes[entry + 1] & 0x1F) > kCompareBytes)
            std::abort();
    }
    uint32_t halfBitRate = 0;
    std::memcpy(&halfBitRate, bytes + kHalfBitRateOffset, 4);
    const DpAuxTiming timing = TimingFor(input.sampleRate, halfBitRate);
    if (std::memcmp(bytes + kHalfBitOffset, &timing.halfBit, 2) != 0
        || std::memcmp(bytes + kTimeoutOffset, &timing.timeout, 2) != 0)
        std::abort();
    const std::unique_ptr<uint8_t[]> block = g_dialog->BuildFwBlock();
    if (std::memcmp(block.get() + 137, bytes + kHalfBitOffset, kParameterBytes) != 0
        || std::memcmp(block.get() + 148, bytes + kEntryOffset, 336) != 0)
        std::abort();
    return 0;
}
