/*
 * Translates PMBus trigger settings between members and record bytes, with one flag choosing the
 * direction. The family base class owns the working record, the clauses and the simple events, and
 * this code adds the PEC, group-command and clock-stretching fields around them. Both directions
 * use the same offsets, so a change to one has to be mirrored in the other.
 */
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::pmbus;

PMBus_ClauseStruct::PMBus_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : I2CFamilyClauseStruct(record, [withEditors](int32_t n) { return new PMBus_TrigObj(n, n, withEditors); })
{
}

PMBus_TrigObj *PMBus_ClauseStruct::Condition(int n) const
{
    // The cast holds because the factory passed to the base constructor creates PMBus_TrigObj
    // objects. A negative or too large n gives nullptr.
    return n >= 0 && n < kEventObjectCount ? static_cast<PMBus_TrigObj *>(GetObject(n)) : nullptr;
}

bool PMBus_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    // A record without a rate is timed at 200 MHz, as the SMBus family's are.
    const int64_t period = SamplePeriodNs(StoredSampleRate(m_Record.sampleRate));
    if (encode) {
        EncodeSimpleEvents(true);
        view.SetBit(kOptionOffset, 5, false);
        view.SetBit(kOptionOffset, 7, m_fCheckPec);
        view.SetBit(kOptionOffset, 6, m_fGroupCommand);
        view.SetU8(kStretchBoxOffset, m_fStretchingTrigger ? 1 : 0);
        view.SetU32(kTimeoutOffset, m_ClockStretch.timeoutNs);
        // The old word is passed in so that bits outside these settings survive. A 1000 ns timeout
        // at a 5 ns period becomes count 200, held from bit 8 up.
        view.SetU32(kWordOffset, i2crec::ClockStretchWord(view.U32(kWordOffset), m_ClockStretch, period));
        StoreFamilyTail();
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fCheckPec = view.Bit(kOptionOffset, 7);
    // Group command is chosen for each capture again: a stored record never brings it back.
    view.SetBit(kOptionOffset, 6, false);
    m_fGroupCommand = false;
    EncodeSimpleEvents(false);
    const uint32_t word = view.U32(kWordOffset);
    m_ClockStretch.clockStretchCheck = (word & i2crec::kWordStretch) != 0;
    m_ClockStretch.timeoutCheck = (word & i2crec::kWordTimeout) != 0;
    m_ClockStretch.violationCheck = (word & i2crec::kWordViolation) != 0;
    m_u32TimeoutCopy = m_ClockStretch.timeoutNs = view.U32(kTimeoutOffset);
    m_fStretchingTrigger = view.U8(kStretchBoxOffset) != 0;
    LoadFamilyTail();
    return true;
}
