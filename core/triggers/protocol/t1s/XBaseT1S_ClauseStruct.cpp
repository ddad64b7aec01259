/*
 * Converts reference positions between nanoseconds and sample counts, and moves the 10BASE-T1S
 * options between the record's bytes and the structure's fields. The conversions share a period in
 * picoseconds from SamplePeriodPs, which keeps the arithmetic in integers. WriteResetRecord uses
 * them to fill a fresh record, while EncodeProtocol copies sample counts as they stand, so whoever
 * sets the position fields must convert first.
 */
#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"

#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::t1s;

namespace {

constexpr int64_t kPicosPerSecond = 1000000000000;
constexpr int64_t kFallbackPeriodPs = 5000;  // 200 MHz

} // namespace

// The result is at least 1, so the helpers below can divide by it. A rate of 200000000 gives 5000
// ps; fractions of a picosecond are dropped.
int64_t jx::triggers::t1s::SamplePeriodPs(uint64_t storedRate, bool capped)
{
    if (capped && storedRate >= kCappedSampleRate)
        return kCappedPeriodPs;
    const int64_t rate = StoredSampleRate(storedRate);
    if (rate <= 0)
        return kFallbackPeriodPs;
    // Above 10^12 samples per second the period would be 0: take one picosecond.
    const int64_t period = kPicosPerSecond / rate;
    return period > 0 ? period : 1;
}

uint8_t jx::triggers::t1s::PositionSamples(int ns, int64_t periodPs)
{
    // Multiplies before dividing, in 64 bits, so that precision is lost only in the final
    // division: 100 ns at 5000 ps is 100000 / 5000 = 20 samples.
    return uint8_t(int64_t(ns) * 1000 / periodPs);
}

int jx::triggers::t1s::PositionNs(uint8_t samples, int64_t periodPs)
{
    // Not an exact inverse: 7 ns at 5000 ps is stored as 1 sample and reads back as 5 ns.
    const int64_t ns = int64_t(samples) * periodPs / 1000;
    // At very low rates the product outgrows an int: 255 samples at one sample per second are 255
    // * 10^9 ns.
    return ns > INT32_MAX ? INT32_MAX : int(ns);
}

uint8_t jx::triggers::t1s::SamplesIn100ns(int64_t periodPs)
{
    return uint8_t(100000 / periodPs);
}

void jx::triggers::t1s::WriteResetRecord(ClauseTrigRecord &record, int firstNs, int secondNs)
{
    // Must come before the memset, which clears the sample rate it reads.
    const int64_t period = SamplePeriodPs(record.sampleRate, false);
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(record);
    bytes[kPreambleOffset] = kDefaultPreamble;
    bytes[kFirstPosOffset] = PositionSamples(firstNs, period);
    bytes[kSecondPosOffset] = PositionSamples(secondNs, period);
    bytes[kSamples100nsOffset] = SamplesIn100ns(period);
    bytes[kSecondPlusOneOffset] = uint8_t(bytes[kSecondPosOffset] + 1);
    // One state, waiting from the start.
    bytes[243] = 0x01;
    bytes[244] = 0x01;
    WriteAt<uint16_t>(record, 245, 0x0200);
    bytes[250] = 0x01;
    // Fills all sixteen value slots with ones; the next write then replaces slot 0, so the order
    // matters.
    std::memset(bytes + 48, 0xFF, 64);
    WriteAt<uint32_t>(record, 48, 0x80000001u);
}

XBaseT1S_ClauseStruct::XBaseT1S_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : ConditionClause(record, withEditors)
{
}

void XBaseT1S_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    SetLineChannel(signal, channel, kChannelOffset);
}

int XBaseT1S_ClauseStruct::GetSignalChannel(int signal)
{
    return LineChannel(signal, kChannelOffset);
}

bool XBaseT1S_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    if (encode) {
        // A condition takes part while it sits in a state of the program.
        for (int n = 0; n < kEventObjectCount; ++n)
            if (XBaseT1S_TrigObj *condition = Condition(n))
                condition->m_fValueSet = condition->m_iState >= 0;
    }
    ExchangeClauses(encode);
    // Each row holds a reference to its field, so one table serves both directions: encoding reads
    // the flag, and decoding assigns through it even though the rows are const.
    const struct
    {
        int offset;
        uint8_t bit;
        bool &flag;
    } flags[] = {
        {kEventsOffset, kBeacon, m_fBeacon},         {kEventsOffset, kSsd, m_fSsd},
        {kEventsOffset, kCommitSync, m_fCommitSync}, {kEventsOffset, kEndOfFrame, m_fEndOfFrame},
        {kEventsOffset, kStartOfFrame, m_fStartOfFrame}, {kEsdOffset, kEsdErr, m_fEsdErr},
        {kEsdOffset, kEsdJab, m_fEsdJab},            {kEsdOffset, kEsdBrs, m_fEsdBrs},
        {kEsdOffset, kEsdHb, m_fEsdHb},              {kEsdOffset, kEsdOk, m_fEsdOk},
        {kErrorsOffset, kFcsError, m_fFcsError},     {kErrorsOffset, kFrameError, m_fFrameError},
        {kErrorsOffset, kSymbolError, m_fSymbolError}, {kErrorsOffset, kPreambleError, m_fPreambleError},
    };
    if (encode) {
        for (const auto &f : flags)
            bytes[f.offset] = WithBit(bytes[f.offset], f.bit, f.flag);
        bytes[kPreambleOffset] = m_u8Preamble;
        bytes[kFirstPosOffset] = m_u8FirstPos;
        bytes[kSecondPosOffset] = m_u8SecondPos;
        bytes[kSamples100nsOffset] = m_u8Samples100ns;
        bytes[kSecondPlusOneOffset] = m_u8SecondPlusOne;
        bytes[kPortOffset] = m_u8Port;
        // The rate is stored as given and nothing is reconverted; it must be the one the position
        // fields were computed with.
        m_Record.encodeSampleRate = m_u64EncodeRate;
        MarkStored();
        return true;
    }
    for (const auto &f : flags)
        f.flag = (bytes[f.offset] & f.bit) != 0;
    m_u8Preamble = bytes[kPreambleOffset];
    m_u8FirstPos = bytes[kFirstPosOffset];
    m_u8SecondPos = bytes[kSecondPosOffset];
    m_u8Samples100ns = bytes[kSamples100nsOffset];
    m_u8SecondPlusOne = bytes[kSecondPlusOneOffset];
    m_u8Port = bytes[kPortOffset];
    m_u64EncodeRate = m_Record.encodeSampleRate;
    ReadStoredMark();
    return true;
}
