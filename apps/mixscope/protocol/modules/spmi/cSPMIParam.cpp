#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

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

namespace {
constexpr int kChannelMapAt = 8;   // the SCLK and SDATA bytes of the firmware buffer
} // namespace

cSPMIParam::cSPMIParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t cSPMIParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cSPMIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    m_block[B::kCaptureOptions] = uint8_t(m_block[B::kCaptureOptions] & ~2u);
    B::Put<int32_t>(m_block, P::kSclkChannel, 0);
    B::Put<int32_t>(m_block, P::kSdataChannel, 1);
    std::memset(m_block + P::kTrigCmdFrame, 0, 8);   // the seven error triggers, arbitration off
    std::memset(m_block + P::kTrigPacket, 0, 5);     // the packet trigger, the four option flags
    B::Put<int32_t>(m_block, P::kTimeout, P::kDefaultTimeout);
    B::Put<int32_t>(m_block, P::kVersion, 1);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kDefaultRate);
    SetSampleRate(P::kDefaultRate);
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    B::Put<uint16_t>(m_block, B::kThreshold2, P::kDefaultThreshold);
    m_block[B::kSchmittOn] = 0;
}

bool cSPMIParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cSPMIParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8]);
}

int cSPMIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "MIPI SPMI", 10);
    if (!buffer || size < P::kHwRecordSize)
        return 0;
    std::memset(buffer, 0, P::kHwRecordSize);
    buffer[0] = 1;
    const uint32_t mode = uint32_t(m_block[P::kArbitrationOff]) << 12 | (Field(P::kVersion) == 1 ? 0x100u : 0u);
    B::Put<uint32_t>(buffer, 1, mode);
    B::Put<uint32_t>(buffer, 5, 0x365491A0u);
    B::Put<uint32_t>(buffer, 9, 0x78B2u);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    B::Put<uint16_t>(buffer, 132, uint16_t(Field(P::kSclkChannel)));
    B::Put<uint16_t>(buffer, 134, uint16_t(Field(P::kSdataChannel)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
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
    return (o[1] & 0xFE) == 0 && !m_block[P::kTrigPacket];
}

int cSPMIParam::TriggerFlag(uint32_t modeWord) const
{
    if (NoCondition())
        return 0;
    return m_block[P::kTrigPacket] || modeWord != P::kMonitorWithoutTrigger ? 1 : 0;
}

int cSPMIParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[kChannelMapAt] = uint8_t(Field(P::kSclkChannel));
    m_fw[kChannelMapAt + 1] = uint8_t(Field(P::kSdataChannel));
    uint8_t options[P::kOptionsSize];
    BuildOptions(options);
    uint8_t condition[P::kPacketSize];
    BuildCondition(condition);
    const bool none = NoCondition();
    ClauseFwBlockHolder *holder = FwBlockHolder();
    uint8_t channels[2] = {m_fw[kChannelMapAt], m_fw[kChannelMapAt + 1]};
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 2, options, condition,
                                                   TriggerFlag(modeWord), (m_block[B::kCaptureOptions] & 1) != 0)
                              : 0;
    return none ? -length : length;
}
