/*
 * Keeps the SPMI settings in one parameter block and derives from it what the instrument gets: a
 * mode word for the hardware record, and an option and a condition record for the trigger engine.
 * The base class works on the two buffers owned here and reaches this code through virtual
 * overrides. The trigger records are built afresh from the block at each call, so a changed
 * setting needs no separate update.
 */
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;

// The stored layout: the protocol part starts after the common header, the fields do not
// overlap and the packet condition ends inside the block.
static_assert(P::kSclkChannel == B::kHeaderLength);
static_assert(P::kSdataChannel == P::kSclkChannel + 4 && P::kTrigPacket == P::kSdataChannel + 4);
static_assert(P::kOptionD == P::kTrigPacket + 4 && P::kTimeout >= P::kOptionD + 1);
static_assert(P::kTrigCmdFrame == P::kTimeout + 4 && P::kArbitrationOff == P::kTrigArbitration + 1);
static_assert(P::kVersion == P::kArbitrationOff + 1 && P::kPacketSet == P::kVersion + 4);
static_assert(P::kPacket == P::kPacketSet + 1 && P::kPacket + P::kPacketSize <= P::kSize);
static_assert(P::kSize == 488 && P::kFwSize == 870 && P::kHwRecordSize == 390);
static_assert(P::kOptionsSize <= MipiTwoWireBlock::kMaxOptionsSize
              && P::kPacketSize <= MipiTwoWireBlock::kMaxConditionSize);

// The base gets the buffer addresses before these members are initialised. Their zeroing runs
// after the base constructor and would wipe anything it wrote, so the defaults are set in this
// body.
cSPMIParam::cSPMIParam() : cMipiTwoWireParam(m_block, P::kSize, m_fw, P::kFwSize, P::kTrigType, P::kTrigPacket)
{
    SetDefaults();
}

void cSPMIParam::SetDefaults()
{
    SetBusDefaults(P::kDefaultRate, P::kDefaultThreshold);
    std::memset(m_block + P::kTrigCmdFrame, 0, 8);   // the seven error triggers, arbitration off
    std::memset(m_block + P::kTrigPacket, 0, 5);     // the packet trigger, the four option flags
    B::Put<int32_t>(m_block, P::kTimeout, P::kDefaultTimeout);
    B::Put<int32_t>(m_block, P::kVersion, 1);
}

void cSPMIParam::PutHwConfigWords(uint8_t *buffer) const
{
    // Version 1 alone sets 0x100: with arbitration off it gives 0x1100, while version 2 gives
    // 0x1000.
    const uint32_t mode = uint32_t(m_block[P::kArbitrationOff]) << 12 | (Field(P::kVersion) == 1 ? 0x100u : 0u);
    B::Put<uint32_t>(buffer, 1, mode);
    B::Put<uint32_t>(buffer, 5, 0x365491A0u);
    B::Put<uint32_t>(buffer, 9, 0x78B2u);
}

void cSPMIParam::BuildOptions(uint8_t (&o)[P::kOptionsSize]) const
{
    const auto bit = [this](int offset, int to) { return uint8_t((m_block[offset] & 1) << to); };
    std::memset(o, 0, sizeof o);
    o[0] = uint8_t(bit(P::kArbitrationOff, 0) | uint8_t((Field(P::kVersion) & 1) << 1) | bit(P::kOptionC, 2)
                   | bit(P::kOptionB, 3) | bit(P::kOptionA, 5) | bit(P::kOptionD, 7));
    o[1] = uint8_t(bit(P::kTrigNack, 1) | bit(P::kTrigBusPark, 2) | bit(P::kTrigDataParity, 3)
                   | bit(P::kTrigAddrParity, 4) | bit(P::kTrigCmdParity, 5) | bit(P::kTrigCmdFrame, 6)
                   | bit(P::kTrigArbitration, 7));
    // Bit 15 is masked off. The default 19200 is 0x4B00 and is stored low byte first, as 00 4B.
    const uint16_t timeout = uint16_t(Field(P::kTimeout) & 0x7FFF);
    o[2] = uint8_t(timeout & 0xFF);
    o[3] = uint8_t(timeout >> 8);
}

void cSPMIParam::BuildCondition(uint8_t (&c)[P::kPacketSize]) const
{
    std::memset(c, 0, sizeof c);
    if (m_block[P::kTrigPacket])
        std::memcpy(c + 1, m_block + P::kPacket + 1, P::kPacketSize - 1);
}

bool cSPMIParam::NoCondition() const
{
    uint8_t o[P::kOptionsSize];
    BuildOptions(o);
    // BuildOptions leaves bit 0 of this byte clear. The packet trigger has no option bit, so the
    // block is asked for it separately.
    return (o[1] & 0xFE) == 0 && !m_block[P::kTrigPacket];
}

void cSPMIParam::BuildTriggerRecords(uint8_t *options, uint8_t *condition) const
{
    uint8_t o[P::kOptionsSize];
    BuildOptions(o);
    std::memcpy(options, o, sizeof o);
    uint8_t c[P::kPacketSize];
    BuildCondition(c);
    std::memcpy(condition, c, sizeof c);
}
