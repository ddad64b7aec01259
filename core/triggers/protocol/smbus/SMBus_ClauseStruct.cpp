/*
 * Moves the SMBus trigger settings between this object's fields and its record, with one method
 * serving both directions. Clauses, simple events and the tail go through inherited helpers, while
 * PEC, clock stretching and the protocol choices are handled here. Both directions exchange the
 * clauses first and finish with the family tail.
 */
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::i2crec;
using namespace jx::triggers::smbus;

SMBus_ClauseStruct::SMBus_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : I2CFamilyClauseStruct(record, [withEditors](int32_t n) { return new SMBus_TrigObj(n, n, withEditors); })
{
}

SMBus_TrigObj *SMBus_ClauseStruct::Condition(int n) const
{
    // The cast is unchecked and relies on the constructor's factory making SMBus_TrigObj
    // conditions; an index out of range gives null.
    return n >= 0 && n < kEventObjectCount ? static_cast<SMBus_TrigObj *>(GetObject(n)) : nullptr;
}

bool SMBus_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    // A record without a rate is timed at 200 MHz, as the default records are.
    const int64_t period = SamplePeriodNs(StoredSampleRate(m_Record.sampleRate));
    if (encode) {
        EncodeSimpleEvents(true);
        view.SetBit(kPecOffset, 7, m_fCheckPec);
        view.SetBits(kPecOffset, 5, 2, 0);
        view.SetU8(kClkStretchEnableOffset, m_fClkStretching ? 1 : 0);
        view.SetU32(kTimeoutOffset, m_ClockStretch.timeoutNs);
        // The present word is read back as an input, so the field is updated from what the record
        // holds.
        view.SetU32(kClkStretchWordOffset, ClockStretchWord(view.U32(kClkStretchWordOffset), m_ClockStretch, period));
        view.SetU8(kMainProtocolOffset, m_u8MainProtocol);
        view.SetU8(kSubProtocolOffset, m_u8SubProtocol);
        StoreFamilyTail();
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fCheckPec = view.Bit(kPecOffset, 7);
    EncodeSimpleEvents(false);
    const uint32_t word = view.U32(kClkStretchWordOffset);
    m_ClockStretch.clockStretchCheck = (word & kWordStretch) != 0;
    m_ClockStretch.timeoutCheck = (word & kWordTimeout) != 0;
    m_ClockStretch.violationCheck = (word & kWordViolation) != 0;
    // The timeout is read from its own nanosecond field, not from the word, which was built with
    // the sample period.
    m_ClockStretch.timeoutNs = view.U32(kTimeoutOffset);
    m_u8MainProtocol = view.U8(kMainProtocolOffset);
    m_u8SubProtocol = view.U8(kSubProtocolOffset);
    m_fClkStretching = view.U8(kClkStretchEnableOffset) != 0;
    LoadFamilyTail();
    return true;
}
