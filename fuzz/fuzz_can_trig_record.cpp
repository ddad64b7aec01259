// A stored CAN trigger record (2288 bytes from a settings file or the trigger table) on any
// bytes, opened by one offscreen CAN dialog (its condition editors included), stored again,
// re-timed for its sample rate and built into its firmware block: every entry comes back with
// bits 0-1 of its first byte clear and the compare code of its condition's mode, the sample
// point within 70-80 %, and the block's option and entry bytes the stored record's own.
#include "core/triggers/protocol/can/CAN_ClauseStruct.h"
#include "core/triggers/protocol/can/CAN_TrigObj.h"
#include "core/triggers/protocol/can/CAN_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::can;

namespace {

// One dialog for the whole run; each input replaces its working record, from which a decode
// reads everything the dialog and its editors show.
CAN_Trigger *g_dialog = nullptr;
ClauseTrigRecord g_stored;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_can_trig_record");
    std::memset(&g_stored, 0, sizeof g_stored);
    g_dialog = new CAN_Trigger(&g_stored, 0, 64);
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
    uint32_t point = 0;
    std::memcpy(&point, bytes + kSamplePointOffset, 4);
    if (point < 70 || point > 80)
        std::abort();
    for (int n = 0; n < kEventObjectCount; ++n) {
        const uint8_t *entry = bytes + kEntryOffset + kEntrySize * n;
        uint16_t word;
        std::memcpy(&word, entry + 1, 2);
        if ((entry[0] & 0x03) || (word >> 13) != CompareCode(bytes[kModeOffset + n]))
            std::abort();
    }
    g_dialog->UpdateTiming();
    const std::unique_ptr<uint8_t[]> block = g_dialog->BuildFwBlock();
    if (std::memcmp(block.get() + 137, bytes + kFlagsLowOffset, kOptionBytes) != 0
        || std::memcmp(block.get() + 148, bytes + kEntryOffset, 216) != 0)
        std::abort();
    return 0;
}
