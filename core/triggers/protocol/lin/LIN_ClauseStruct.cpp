/*
 * Moves the LIN settings between the members of the clause structure and its record copy, and
 * derives the bit timing stored with them. EncodeProtocol serves both directions: ExchangeClauses
 * carries the conditions, two tables place the option flags, and WriteBitTiming stores the sample
 * counts. Decoding reads back the bit rate but not the counts, which each encoding computes afresh
 * from the record's sample rate. The channel bypasses this exchange and is read and written in the
 * record directly.
 */
#include "core/triggers/protocol/lin/LIN_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"
#include "core/triggers/protocol/lin/LIN_TrigObj.h"

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::lin;

void jx::triggers::lin::BitTiming(uint64_t sampleRate, uint32_t bitRate, uint64_t &full, uint64_t &half)
{
    // A bit rate of 0 (an empty or unreadable entry) times as 0 samples, without dividing.
    if (bitRate == 0) {
        full = half = 0;
        return;
    }
    const double s = double(sampleRate) / double(bitRate);
    full = kit::RoundedSamples(s);
    // Half of the unrounded quotient, not of the rounded count: 200 MHz at 19200 gives 10416.67
    // and so 10417, and a half of 5208.33 and so 5208, where halving 10417 would round to 5209.
    half = kit::RoundedSamples(s * 0.5);
}

void jx::triggers::lin::WriteBitTiming(ClauseTrigRecord &record, uint64_t sampleRate, uint32_t bitRate)
{
    uint64_t full, half;
    BitTiming(sampleRate, bitRate, full, half);
    // Counts beyond 19 bits would wrap to a short, wrong bit time: the longest one is kept.
    full = std::min(full, kMaxSamples);
    half = std::min(half, kMaxSamples);
    kit::RecordView view(record);
    view.SetU16(kSpbOffset, uint16_t(full));
    // The count is split into 16 low bits and 3 high bits: 200000 is 0x30D40, stored as 0x0D40 and
    // 3. SetBits keeps the other five bits of the high byte.
    view.SetBits(kSpbHighOffset, 0, 3, uint32_t(full >> 16));
    view.SetU16(kHalfOffset, uint16_t(half));
    view.SetBits(kHalfHighOffset, 0, 3, uint32_t(half >> 16));
}

LIN_ClauseStruct::LIN_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 8, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new LIN_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

LIN_TrigObj *LIN_ClauseStruct::Condition(int n) const
{
    // The cast relies on the constructor having put a LIN_TrigObj at each index below
    // kEventObjectCount; other indices give null.
    return n >= 0 && n < kEventObjectCount ? static_cast<LIN_TrigObj *>(GetObject(n)) : nullptr;
}

void LIN_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // The trigger has one signal, so other numbers are ignored here and read as -1 below.
    if (signal == 0)
        kit::RecordView(m_Record).SetI32(kChannelOffset, channel);
}

int LIN_ClauseStruct::GetSignalChannel(int signal)
{
    return signal == 0 ? kit::RecordView(m_Record).I32(kChannelOffset) : -1;
}

namespace {

// (record byte, bit) of each option: A bits 0-7, then B bits 0-1, then the version flag.
struct LinOptionBit
{
    int offset;
    int bit;
};
// The position in the table is the bit number in m_u8OptionsA, so the order must match the opt
// constants: entry 0 is kStartFrame, kept in bit 5 of byte 332.
constexpr LinOptionBit kLinOptionsA[8] = {
    {kFramesOffset, 5}, {kFramesOffset, 3}, {kFramesOffset, 4}, {kFramesOffset, 2},
    {kFramesOffset, 1}, {kErrorsOffset, 4}, {kErrorsOffset, 3}, {kErrorsOffset, 2},
};
constexpr LinOptionBit kLinOptionsB[2] = {{kErrorsOffset, 1}, {kErrorsOffset, 6}};
constexpr LinOptionBit kLinVersionBit = {kErrorsOffset, 5};

} // namespace

bool LIN_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        WriteBitTiming(m_Record, m_Record.sampleRate, m_u32BitRate);
        for (int b = 0; b < 8; ++b)
            view.SetBit(kLinOptionsA[b].offset, kLinOptionsA[b].bit, (m_u8OptionsA >> b) & 1u);
        for (int b = 0; b < 2; ++b)
            view.SetBit(kLinOptionsB[b].offset, kLinOptionsB[b].bit, (m_u8OptionsB >> b) & 1u);
        view.SetBit(kLinVersionBit.offset, kLinVersionBit.bit, m_fLin2x);
        view.SetU32(kBitRateOffset, m_u32BitRate);
        PropagateStates(&m_Record);
        // Bit 0 marks the record as holding settings; decoding takes m_fInitialised from it.
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    // The loops below only OR bits in, so flags from an earlier decode would otherwise remain.
    m_u8OptionsA = 0;
    m_u8OptionsB = 0;
    for (int b = 0; b < 8; ++b)
        m_u8OptionsA |= uint8_t(view.Bit(kLinOptionsA[b].offset, kLinOptionsA[b].bit) << b);
    for (int b = 0; b < 2; ++b)
        m_u8OptionsB |= uint8_t(view.Bit(kLinOptionsB[b].offset, kLinOptionsB[b].bit) << b);
    m_fLin2x = view.Bit(kLinVersionBit.offset, kLinVersionBit.bit);
    m_u32BitRate = view.U32(kBitRateOffset);
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
