/*
 * Moves the CAN settings between the structure's members and the protocol bytes of its own record,
 * and derives the samples per bit from the rates. EncodeProtocol(true) writes members and timing,
 * EncodeProtocol(false) reads the members back, and both start with the clauses. The watched
 * channel has no member here: SetSignalChannel and GetSignalChannel work on the record bytes
 * directly.
 */
#include "core/triggers/protocol/can/CAN_ClauseStruct.h"

#include "core/triggers/protocol/can/CAN_TrigObj.h"

#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::can;

uint16_t jx::triggers::can::RoundSamples(double samples)
{
    const double v = samples + 0.5;
    // Beyond 64 bits (or no number) the count has no meaning; keep it inside the conversion.
    if (!(std::fabs(v) < 9.0e18))
        return 0;
    // The low 16 bits are kept, so 70000 samples come back as 4464.
    return uint16_t(int64_t(v));
}

void jx::triggers::can::TimingPair(double sampleRate, uint32_t bitRate, double fraction, uint16_t &spb, uint16_t &sp)
{
    if (bitRate == 0) {
        spb = 0;
        sp = 0;
        return;
    }
    const double perBit = sampleRate / double(bitRate);
    // At 200 MHz and 500000 bit/s with a fraction of 0.8 this gives 400 and 320. The sample point
    // is taken from the unrounded perBit, so the rounding of spb does not carry over.
    spb = RoundSamples(perBit);
    sp = RoundSamples(perBit * fraction);
}

CAN_ClauseStruct::CAN_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new CAN_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

CAN_TrigObj *CAN_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<CAN_TrigObj *>(GetObject(n)) : nullptr;
}

void CAN_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal == 0)
        WriteAt<int32_t>(m_Record, kChannelOffset, channel);
}

int CAN_ClauseStruct::GetSignalChannel(int signal)
{
    return signal == 0 ? ReadAt<int32_t>(m_Record, kChannelOffset) : -1;
}

bool CAN_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        // Bits 6 and 7 of this byte stay as the record had them, so these two bits of m_u32Flags
        // are not stored.
        bytes[kFlagsLowOffset] = uint8_t((bytes[kFlagsLowOffset] & 0xC0) | (m_u32Flags & 0x3F));
        bytes[kFlagsHighOffset] = uint8_t(m_u32Flags >> 8);
        const double rate = double(StoredSampleRate(m_Record.sampleRate));
        uint16_t spb, sp;
        TimingPair(rate, m_u32BitRate, double(m_u32SamplePoint) / 100.0, spb, sp);
        WriteAt<uint16_t>(m_Record, kSpbOffset, spb);
        WriteAt<uint16_t>(m_Record, kSpOffset, sp);
        // Without CAN FD, spb and sp still hold the arbitration timing, which then goes into the
        // data phase fields as well.
        if (m_fCanFd)
            TimingPair(rate, m_u32DataBitRate, double(m_u32SamplePoint) / 100.0, spb, sp);
        WriteAt<uint16_t>(m_Record, kDataSpbOffset, spb);
        WriteAt<uint16_t>(m_Record, kDataSpOffset, sp);
        bytes[kIsoCrcOffset] = m_fIsoCrc ? uint8_t(bytes[kIsoCrcOffset] | kIsoCrcBit)
                                         : uint8_t(bytes[kIsoCrcOffset] & ~kIsoCrcBit);
        bytes[kPortOffset] = m_fCanPort ? 1 : 0;
        WriteAt<uint32_t>(m_Record, kBitRateOffset, m_u32BitRate);
        WriteAt<uint32_t>(m_Record, kDataBitRateOffset, m_u32DataBitRate);
        WriteAt<uint32_t>(m_Record, kSamplePointOffset, m_u32SamplePoint);
        bytes[kFdOffset] = m_fCanFd ? 1 : 0;
        PropagateStates(&m_Record);
        // Decoding takes m_fValid from this bit, so a record without it reads back as holding no
        // stored trigger.
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_u32Flags = (bytes[kFlagsLowOffset] & 0x3Fu) | uint32_t(bytes[kFlagsHighOffset]) << 8;
    m_fCanPort = bytes[kPortOffset] != 0;
    m_u32BitRate = ReadAt<uint32_t>(m_Record, kBitRateOffset);
    m_u32DataBitRate = ReadAt<uint32_t>(m_Record, kDataBitRateOffset);
    m_u32SamplePoint = ReadAt<uint32_t>(m_Record, kSamplePointOffset);
    m_fCanFd = bytes[kFdOffset] != 0;
    m_fIsoCrc = (bytes[kIsoCrcOffset] & kIsoCrcBit) != 0;
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
