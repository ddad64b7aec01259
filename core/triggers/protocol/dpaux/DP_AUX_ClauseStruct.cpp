/*
 * Turns the trigger's half-bit rate, flags and port choice into record bytes and back, with the
 * conditions moved by the framework's exchange. The timing words go one way: encoding derives them
 * from the sample rate, and decoding reads back only the rate they came from.
 */
#include "core/triggers/protocol/dpaux/DP_AUX_ClauseStruct.h"

#include "core/triggers/protocol/dpaux/DP_AUX_TrigObj.h"

#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

namespace {


// A count truncated toward zero and kept in 16 bits; no count (or a negative one) is 0.
uint16_t Word(double count)
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(count >= 0))
        return 0;
    // From 2^32 on the cast to uint32_t would be undefined; below that, counts over 65535 keep
    // their low 16 bits.
    if (count >= 4294967296.0)
        return 0xFFFF;
    return uint16_t(uint32_t(count));
}

} // namespace

DpAuxTiming jx::triggers::dpaux::TimingFor(uint64_t storedSampleRate, uint32_t halfBitRate)
{
    const double rate = double(StoredSampleRate(storedSampleRate));
    DpAuxTiming t{0, 0, 0};
    if (halfBitRate != 0) {
        // Adding 0.5 rounds to nearest: at 100 MHz and 2000000 Hz a half bit is 50 samples, a
        // quarter 25, and the time-out 40000 / 256, cut to 156.
        t.halfBit = Word(std::trunc(rate / halfBitRate + 0.5));
        t.quarterBit = Word(std::trunc(rate / halfBitRate * 0.5 + 0.5));
    }
    const double timeout = std::trunc(rate * 400 / 1000000 / 256);
    t.timeout = timeout >= 0xFFFF ? 0xFFFF : Word(timeout);
    return t;
}

DP_AUX_ClauseStruct::DP_AUX_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : ConditionClause(record, withEditors)
{
}

void DP_AUX_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    SetLineChannel(signal, channel, kChannelOffset);
}

int DP_AUX_ClauseStruct::GetSignalChannel(int signal)
{
    return LineChannel(signal, kChannelOffset);
}

bool DP_AUX_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        const DpAuxTiming t = TimingFor(m_Record.sampleRate, m_u32HalfBitRate);
        std::memcpy(bytes + kHalfBitOffset, &t.halfBit, 2);
        std::memcpy(bytes + kQuarterBitOffset, &t.quarterBit, 2);
        std::memcpy(bytes + kTimeoutOffset, &t.timeout, 2);
        // Bits 0x02 and 0x04 are outside kFlagsOwned, so the record's own values survive.
        bytes[kFlagsOffset] = uint8_t((bytes[kFlagsOffset] & ~kFlagsOwned) | (m_u8Flags & kFlagsOwned));
        bytes[kPortOffset] = m_fPortMapping ? 1 : 0;
        std::memcpy(bytes + kHalfBitRateOffset, &m_u32HalfBitRate, 4);
        MarkStored();
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_u8Flags = uint8_t((m_u8Flags & ~kFlagsOwned) | (bytes[kFlagsOffset] & kFlagsOwned));
    m_fPortMapping = bytes[kPortOffset] != 0;
    std::memcpy(&m_u32HalfBitRate, bytes + kHalfBitRateOffset, 4);
    ReadStoredMark();
    return true;
}
