// A stored I2C or HID over I2C trigger record (2288 bytes from a settings file or the trigger
// table) on any bytes, decoded by both clause structures and stored again: every condition
// entry comes back with bits 5-6 of its flags clear and its end byte the offset plus at most
// four data bytes (modulo 256: a hostile offset is kept as it was), and the packed firmware form is the record's own bytes.
#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/hidi2c/HIDoverI2C_ClauseStruct.h"
#include "core/triggers/hidi2c/HIDoverI2C_TrigObj.h"
#include "core/triggers/i2c/I2CConditionEntry.h"
#include "core/triggers/i2c/I2C_ClauseStruct.h"
#include "core/triggers/i2c/I2C_TrigObj.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

using namespace jx::triggers;

namespace {

template <typename Family>
void RoundTrip(const ClauseTrigRecord &input, int offsetBase)
{
    Family family(&input, false);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    ClauseTrigRecord record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data, std::min(size, sizeof record));
    RoundTrip<I2C_ClauseStruct>(record, jx::triggers::i2crec::kOffsetOffset);
    RoundTrip<HIDoverI2C_ClauseStruct>(record, jx::triggers::hidrec::kOffsetOffset);
    return 0;
}
