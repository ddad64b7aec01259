// A stored BiSS-C trigger record (2288 bytes from a settings file or the trigger table) on any
// bytes, opened by one offscreen BiSS-C dialog (its condition editors included), stored again
// and built into its firmware block: every entry comes back with bits 6-7 of its first byte
// clear, the error byte with bit 7 set and bits 3-4 clear, the 2-microsecond count that of the
// record's rate (a rate of 0 counting as 200 MHz), and the block's option and entry bytes the
// stored record's own.
#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"
#include "core/triggers/protocol/bissc/BissC_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

namespace {

// One dialog for the whole run; each input replaces its working record, from which a decode
// reads everything the dialog and its editors show.
BissC_Trigger *g_dialog = nullptr;
ClauseTrigRecord g_stored;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_bissc_trig_record");
    std::memset(&g_stored, 0, sizeof g_stored);
    g_dialog = new BissC_Trigger(&g_stored, 0, 64);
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
    if ((bytes[kErrorOffset] & 0x98) != 0x80)
        std::abort();
    uint16_t twoMicros = 0;
    std::memcpy(&twoMicros, bytes + kTwoMicrosOffset, 2);
    if (twoMicros != TwoMicrosecondSamples(input.sampleRate))
        std::abort();
    for (int n = 0; n < kEventObjectCount; ++n)
        if (bytes[kEntryOffset + kEntrySize * n] & 0xC0)
            std::abort();
    const std::unique_ptr<uint8_t[]> block = g_dialog->BuildFwBlock();
    if (std::memcmp(block.get() + 137, bytes + kConstantOffset, kOptionBytes) != 0
        || std::memcmp(block.get() + 144, bytes + kEntryOffset, 200) != 0)
        std::abort();
    return 0;
}
