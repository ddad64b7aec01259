/*
 * Supplies the HID over I2C condition objects to the shared I2C clause structure and moves the
 * whole trigger to or from its record, in the same order both ways: clauses, simple events, family
 * tail.
 */
#include "core/triggers/protocol/hidi2c/HIDoverI2C_ClauseStruct.h"

#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

HIDoverI2C_ClauseStruct::HIDoverI2C_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : I2CFamilyClauseStruct(record, [withEditors](int32_t n) { return new HIDoverI2C_TrigObj(n, n, withEditors); })
{
}

HIDoverI2C_TrigObj *HIDoverI2C_ClauseStruct::Condition(int n) const
{
    // The cast holds because the constructor's factory creates only HIDoverI2C_TrigObj objects.
    return n >= 0 && n < kEventObjectCount ? static_cast<HIDoverI2C_TrigObj *>(GetObject(n)) : nullptr;
}

bool HIDoverI2C_ClauseStruct::EncodeProtocol(bool encode)
{
    if (encode) {
        ExchangeClauses(true);
        EncodeSimpleEvents(true);
        // No error triggers: the timing-violation bit and the two above it stay clear.
        uint8_t *bytes = RecordBytes(m_Record);
        // Keeps the lower five bits, so FFh becomes 1Fh.
        bytes[kViolationOffset] = uint8_t(bytes[kViolationOffset] & ~0xE0);
        StoreFamilyTail();
        return true;
    }
    ExchangeClauses(false);
    EncodeSimpleEvents(false);
    LoadFamilyTail();
    return true;
}
