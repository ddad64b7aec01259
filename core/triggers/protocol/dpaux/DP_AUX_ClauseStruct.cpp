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
    if (!(count >= 0))
        return 0;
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
        t.halfBit = Word(std::trunc(rate / halfBitRate + 0.5));
        t.quarterBit = Word(std::trunc(rate / halfBitRate * 0.5 + 0.5));
    }
    const double timeout = std::trunc(rate * 400 / 1000000 / 256);
    t.timeout = timeout >= 0xFFFF ? 0xFFFF : Word(timeout);
    return t;
}

DP_AUX_ClauseStruct::DP_AUX_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new DP_AUX_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

DP_AUX_TrigObj *DP_AUX_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<DP_AUX_TrigObj *>(GetObject(n)) : nullptr;
}

void DP_AUX_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal == kSignalAux)
        std::memcpy(RecordBytes(m_Record) + kChannelOffset, &channel, 4);
}

int DP_AUX_ClauseStruct::GetSignalChannel(int signal)
{
    if (signal != kSignalAux)
        return -1;
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(m_Record) + kChannelOffset, 4);
    return channel;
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
        bytes[kFlagsOffset] = uint8_t((bytes[kFlagsOffset] & ~kFlagsOwned) | (m_u8Flags & kFlagsOwned));
        bytes[kPortOffset] = m_fPortMapping ? 1 : 0;
        std::memcpy(bytes + kHalfBitRateOffset, &m_u32HalfBitRate, 4);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_u8Flags = uint8_t((m_u8Flags & ~kFlagsOwned) | (bytes[kFlagsOffset] & kFlagsOwned));
    m_fPortMapping = bytes[kPortOffset] != 0;
    std::memcpy(&m_u32HalfBitRate, bytes + kHalfBitRateOffset, 4);
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
