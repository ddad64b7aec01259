/*
 * Keeps the RFFE settings and the firmware bytes in two raw arrays that the common base works on
 * through pointers given at construction. SetDefaults sets this module's options on top of the
 * base's bus defaults, and HasCondition reports whether a trigger option is on.
 * BuildTriggerRecords turns the same options into a packed condition byte and, for the packet
 * option, a masked copy of the packet record.
 */
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"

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
static_assert(P::kPacketSize <= MipiTwoWireBlock::kMaxConditionSize);

namespace {
constexpr uint64_t kRates[P::kRateCount] = {200000000ull, 250000000ull, 500000000ull, 1000000000ull};
} // namespace

uint64_t RFFESampleRateOf(int index) { return index >= 0 && index < P::kRateCount ? kRates[index] : kRates[0]; }

cRFFEParam::cRFFEParam() : cMipiTwoWireParam(m_block, P::kSize, m_fw, P::kFwSize, P::kTrigType, P::kTrigPacket)
{
    // The base constructor runs before the zero initialisers of m_block and m_fw, so defaults
    // written there would be wiped; they have to be written here in the body.
    SetDefaults();
}

void cRFFEParam::SetDefaults()
{
    SetBusDefaults(P::kDefaultRate, P::kDefaultThreshold);
    std::memset(m_block + P::kConditionA, 0, 6);
    B::Put<int32_t>(m_block, P::kRateIndex, 0);
}

void cRFFEParam::PutHwConfigWords(uint8_t *buffer) const { B::Put<uint32_t>(buffer, 5, 0x76543210u); }

bool cRFFEParam::HasCondition() const
{
    // Tests the same low bit that BuildTriggerRecords packs, so a flag byte of 2 counts as off in
    // both. The packet byte differs: there a non-zero value of any kind counts.
    for (int o = P::kConditionA; o <= P::kTrigFrame; ++o)
        if (m_block[o] & 1)
            return true;
    return m_block[P::kTrigPacket] != 0;
}

void cRFFEParam::BuildTriggerRecords(uint8_t *conditionSet, uint8_t *packet) const
{
    const auto bit = [this](int offset, int to) { return uint8_t((m_block[offset] & 1) << to); };
    conditionSet[0] = uint8_t(bit(P::kConditionA, 6) | bit(P::kConditionB, 5) | bit(P::kTrigBusPark, 4)
                              | bit(P::kTrigParity, 3) | bit(P::kTrigFrame, 2));
    if (m_block[P::kTrigPacket]) {
        const uint8_t *record = m_block + P::kPacket;
        std::memcpy(packet, record, P::kPacketSize);
        packet[0] = 0;
        packet[1] = uint8_t(record[1] & 0x0F);
        packet[9] = uint8_t(record[9] & 0x07);
    }
}
