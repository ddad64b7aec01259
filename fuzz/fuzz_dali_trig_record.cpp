// A stored DALI trigger record (2288 bytes from a settings file or the trigger table) on any
// bytes, opened by one offscreen DALI dialog (its condition editors with their list cascades
// included), stored again and built into its firmware block: the constants come back at 333,
// bit 4 of the option byte keeps the stored record's value, the condition flags are those the
// editors showed, and the block's option and entry bytes are the stored record's own.
#include "core/triggers/protocol/dali/DALI_ClauseStruct.h"
#include "core/triggers/protocol/dali/DALI_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace {

// One dialog for the whole run; each input replaces its working record, from which a decode
// reads everything the dialog and its editors show.
DALI_Trigger *g_dialog = nullptr;
ClauseTrigRecord g_stored;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_dali_trig_record");
    std::memset(&g_stored, 0, sizeof g_stored);
    g_dialog = new DALI_Trigger(&g_stored, 0, 64);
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
    if (std::memcmp(bytes + kConstantsOffset, "\x95\x6C\x01\x4B\xB6\x00", 6) != 0)
        std::abort();
    if ((bytes[kOptionsOffset] & 0x10) != (RecordBytes(input)[kOptionsOffset] & 0x10))
        std::abort();
    for (int n = 0; n < kEventObjectCount; ++n)
        if ((bytes[kEntryOffset + kEntrySize * n] & 0x34) != (RecordBytes(input)[kEntryOffset + kEntrySize * n] & 0x34))
            std::abort();
    const std::unique_ptr<uint8_t[]> block = g_dialog->BuildFwBlock();
    if (std::memcmp(block.get() + 137, bytes + kConstantsOffset, kOptionBytes) != 0
        || std::memcmp(block.get() + 144, bytes + kEntryOffset, 56) != 0)
        std::abort();
    return 0;
}
