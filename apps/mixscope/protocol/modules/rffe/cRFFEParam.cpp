#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;

// The stored layout: the protocol part starts after the common header, the fields do not
// overlap and the last one ends inside the block.
static_assert(P::kSclkChannel == B::kHeaderLength);
static_assert(P::kSdataChannel == P::kSclkChannel + 4 && P::kConditionA == P::kSdataChannel + 4);
static_assert(P::kTrigPacket == P::kConditionA + 5 && P::kRateIndex >= P::kTrigPacket + 1);
static_assert(P::kPacketDefined == P::kRateIndex + 4 && P::kPacket == P::kPacketDefined + 1);
static_assert(P::kPacket + P::kPacketSize <= P::kPacketNameIndex && P::kPacketNameIndex + 4 <= P::kSize);
static_assert(P::kSize == 464 && P::kFwSize == 638 && P::kHwRecordSize == 390);

namespace {
constexpr uint64_t kRates[P::kRateCount] = {200000000ull, 250000000ull, 500000000ull, 1000000000ull};
constexpr int kChannelMapAt = 8;   // the SCLK and SDATA bytes of the firmware buffer
} // namespace

uint64_t RFFESampleRateOf(int index) { return index >= 0 && index < P::kRateCount ? kRates[index] : kRates[0]; }

cRFFEParam::cRFFEParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t cRFFEParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cRFFEParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    m_block[B::kCaptureOptions] = uint8_t(m_block[B::kCaptureOptions] & ~2u);
    B::Put<int32_t>(m_block, P::kSclkChannel, 0);
    B::Put<int32_t>(m_block, P::kSdataChannel, 1);
    std::memset(m_block + P::kConditionA, 0, 6);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kDefaultRate);
    SetSampleRate(P::kDefaultRate);
    B::Put<int32_t>(m_block, P::kRateIndex, 0);
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    B::Put<uint16_t>(m_block, B::kThreshold2, P::kDefaultThreshold);
    m_block[B::kSchmittOn] = 0;
}

bool cRFFEParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cRFFEParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8]);
}

int cRFFEParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "MIPI RFFE", 10);
    if (!buffer || size < P::kHwRecordSize)
        return 0;
    std::memset(buffer, 0, P::kHwRecordSize);
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 5, 0x76543210u);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    B::Put<uint16_t>(buffer, 132, uint16_t(Field(P::kSclkChannel)));
    B::Put<uint16_t>(buffer, 134, uint16_t(Field(P::kSdataChannel)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}

bool cRFFEParam::HasCondition() const
{
    for (int o = P::kConditionA; o <= P::kTrigFrame; ++o)
        if (m_block[o] & 1)
            return true;
    return m_block[P::kTrigPacket] != 0;
}

int cRFFEParam::TriggerFlag(uint32_t modeWord) const
{
    if (!HasCondition())
        return 0;
    // A monitor capture without the trigger flag still triggers on a packet condition.
    if (modeWord == P::kMonitorWithoutTrigger)
        return m_block[P::kTrigPacket] ? 1 : 0;
    return 1;
}

int cRFFEParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[kChannelMapAt] = uint8_t(Field(P::kSclkChannel));
    m_fw[kChannelMapAt + 1] = uint8_t(Field(P::kSdataChannel));

    const auto bit = [this](int offset, int to) { return uint8_t((m_block[offset] & 1) << to); };
    uint8_t conditionSet[3] = {};
    conditionSet[0] = uint8_t(bit(P::kConditionA, 6) | bit(P::kConditionB, 5) | bit(P::kTrigBusPark, 4)
                              | bit(P::kTrigParity, 3) | bit(P::kTrigFrame, 2));

    uint8_t packet[P::kPacketSize] = {};
    if (m_block[P::kTrigPacket]) {
        const uint8_t *record = m_block + P::kPacket;
        std::memcpy(packet, record, P::kPacketSize);
        packet[0] = 0;
        packet[1] = uint8_t(record[1] & 0x0F);
        packet[9] = uint8_t(record[9] & 0x07);
    }

    const bool condition = HasCondition();
    ClauseFwBlockHolder *holder = FwBlockHolder();
    uint8_t channels[2] = {m_fw[kChannelMapAt], m_fw[kChannelMapAt + 1]};
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 2, conditionSet, packet,
                                                   TriggerFlag(modeWord), (m_block[B::kCaptureOptions] & 1) != 0)
                              : 0;
    return condition ? length : -length;
}
