// A stored 10BASE-T1S trigger record (2288 bytes from a settings file or the trigger table) on
// any bytes, opened by one offscreen 10BASE-T1S dialog (its condition editors included), stored
// again and built into its firmware block, and reset at its own sample rate: every entry comes
// back with bytes 3-4 zero and the count of its non-zero data masks, the reference positions
// those of the dialog's nanoseconds at the record's rate (a rate of 0 counting as 200 MHz), and
// the block's option and entry bytes the stored record's own.
#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::t1s;

namespace {

// One dialog for the whole run; each input replaces its working record, from which a decode
// reads everything the dialog and its editors show.
XBaseT1S_Trigger *g_dialog = nullptr;
ClauseTrigRecord g_stored;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_t1s_trig_record");
    std::memset(&g_stored, 0, sizeof g_stored);
    g_dialog = new XBaseT1S_Trigger(&g_stored, 0, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ClauseTrigRecord input;
    std::memset(&input, 0, sizeof input);
    std::memcpy(&input, data, std::min(size, sizeof input));
    g_stored.sampleRate = input.sampleRate;
    std::memcpy(&g_dialog->ClauseStruct()->m_Record, &input, sizeof input);
    g_dialog->ExchangeSettings(false);
    g_dialog->ExchangeSettings(true);
    const uint8_t *bytes = RecordBytes(g_stored);
    for (int n = 0; n < kEventObjectCount; ++n) {
        const uint8_t *e = bytes + kEntryOffset + kEntrySize * n;
        int masks = 0;
        for (int k = 0; k < kDataBytes; ++k)
            masks += e[entry::kDataMask + k] != 0;
        if (e[entry::kReserved] || e[entry::kReserved + 1] || (e[entry::kCount] & 0x0F) != masks)
            std::abort();
    }
    const int64_t period = SamplePeriodPs(input.sampleRate, true);
    if (bytes[kFirstPosOffset] != PositionSamples(g_dialog->sp1stPos->value(), period)
        || bytes[kSecondPosOffset] != PositionSamples(g_dialog->sp2ndPos->value(), period)
        || bytes[kSecondPlusOneOffset] != uint8_t(bytes[kSecondPosOffset] + 1)
        || bytes[kSamples100nsOffset] != SamplesIn100ns(period))
        std::abort();
    const std::unique_ptr<uint8_t[]> block = g_dialog->BuildFwBlock();
    if (std::memcmp(block.get() + 137, bytes + kOptionOffset, kOptionBytes) != 0
        || std::memcmp(block.get() + 148, bytes + kEntryOffset, size_t(kEntrySize) * kEventObjectCount) != 0)
        std::abort();
    ClauseTrigRecord reset = input;
    g_dialog->ResetRecord(&reset, true);
    if (reset.sampleRate != 0 || RecordBytes(reset)[kPortOffset] != 1)
        std::abort();
    return 0;
}
