// A stored I2C or HID over I2C trigger record (2288 bytes from a settings file or the trigger
// table) on any bytes, decoded by both clause structures (their condition editors included)
// and stored again: every condition entry comes back with bits 5-6 of its flags clear and its
// end byte the offset plus at most four data bytes, and the packed firmware form is the
// record's own bytes.
#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_ClauseStruct.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObj.h"
#include "core/triggers/protocol/i2c/I2CConditionEntry.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/I2C_TrigObj.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>
#include <cstring>

using namespace jx::triggers;

namespace {

// One structure of each family for the whole run (with their editors: a stored record reaches
// them as a dialog opens it); each input replaces its record copy, from which a decode reads
// everything the structure and its editors hold.
I2C_ClauseStruct *g_i2c = nullptr;
HIDoverI2C_ClauseStruct *g_hid = nullptr;

template <typename Family>
void RoundTrip(Family &family, const ClauseTrigRecord &input, int offsetBase)
{
    std::memcpy(&family.m_Record, &input, sizeof input);
    family.EncodeProtocol(false);
    family.SetVersion(kClauseLayoutVersionEncoded);
    family.EncodeProtocol(true);
    const ClauseTrigRecord &stored = family.m_Record;
    for (int n = 0; n < kI2CFamilyConditionCount; ++n) {
        const I2CConditionEntry &e = *ConditionEntryOf(stored, n);
        const int offset = RecordBytes(stored)[offsetBase + n];
        if ((e.flags & i2centry::kClearedBits) || uint8_t(e.offsetEnd - offset) > 4)
            std::abort();
    }
    uint8_t packed[kI2CFamilyPackedSize];
    if (PackI2CFamilyRecord(&stored, packed, sizeof packed) != kI2CFamilyPackedSize
        || std::memcmp(packed + 89, RecordBytes(stored) + kI2CFamilyParamOffset, 170) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_i2c_trig_record");
    g_i2c = new I2C_ClauseStruct(nullptr, true);
    g_hid = new HIDoverI2C_ClauseStruct(nullptr, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ClauseTrigRecord record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data, std::min(size, sizeof record));
    RoundTrip(*g_i2c, record, jx::triggers::i2crec::kOffsetOffset);
    RoundTrip(*g_hid, record, jx::triggers::hidrec::kOffsetOffset);
    return 0;
}
