/*
 * Keeps the module's settings as raw bytes at fixed offsets and turns them into instrument data.
 * SetDefaults or LoadParam fills m_block and the settings page edits it in place. BuildFwConfig
 * then packs channels, trigger bits and sampling data into small arrays, which BuildClauseFwBlock
 * writes to m_fw through the holder installed by the constructor; FwArea has no built block before
 * that. The hardware records take a separate const path into the caller's buffers.
 */
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = MIIParamBlock;

// In Signal order. Transmit CLK, D0-D3, EN, ER and COL get channels 0 to 7, receive CLK, D0-D3, DV
// and ER get 8 to 14, and D4-D7 of both directions share 15.
const uint32_t kMIIDefaultChannelMap[P::kSignals] = {0, 5, 6, 7, 1, 2, 3, 4, 15, 15, 15, 15,
                                                      8, 13, 14, 9, 10, 11, 12, 15, 15, 15, 15};

namespace {
constexpr int kMiiTrigType = 39;
constexpr int kChannelListLength = 22;   // TX_CLK to RX_D6: the engine takes no RX_D7
constexpr int kParamLength = 7;
constexpr int kConditionLength = 384;
} // namespace

// The base receives m_block before the member initialiser zeroes the array, so the defaults must
// be written here in the body; bytes put there earlier would be wiped.
cMIIParam::cMIIParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(kMiiTrigType));
    SetDefaults();
}

void cMIIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    B::Put<uint64_t>(m_block, B::kSampleRate, uint64_t(P::kDefaultRate));
    SetSampleRate(uint64_t(P::kDefaultRate));
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    B::Put<uint16_t>(m_block, B::kThreshold2, 1600);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint16_t>(m_block, 30, 0x0FFF);
    for (int i = 0; i < P::kSignals; ++i)
        B::Put<uint32_t>(m_block, P::kChannelMap + 4 * i, kMIIDefaultChannelMap[i]);
    m_block[P::kShowTx] = 1;
    m_block[P::kShowRx] = 1;
}

bool cMIIParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    const bool ok = cProtocolParam::LoadParam(stored);
    // Choice 0 gives 1/1, 1 gives 1/0 and 2 gives 0/1; a stored choice above 2 leaves both
    // direction bytes at 0.
    if (ok && B::Get<int32_t>(stored, B::kSize) < P::kSize) {
        const uint8_t select = m_block[P::kChannelSelect];
        m_block[P::kShowTx] = select == 0 || select == 1 ? 1 : 0;
        m_block[P::kShowRx] = select == 0 || select == 2 ? 1 : 0;
    }
    return ok;
}

bool cMIIParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8]);
}

uint16_t cMIIParam::TriggerSelect() const { return B::Get<uint16_t>(m_block, P::kTriggerSelect); }

// RGMII (2) with edge 0, direction 1 and RMII clock 0 gives 0x25100000. The edge byte must be 0 or
// 1, since a larger value would run into the mode bits from 28 up.
uint32_t cMIIParam::HwConfigWord(int direction) const
{
    return uint32_t(m_block[P::kInterfaceMode]) << 28 | uint32_t(m_block[P::kClockEdge]) << 27
           | uint32_t(direction & 1) << 26 | 0x1100000u | uint32_t(m_block[P::kRmiiClockMode]) << 8;
}

int cMIIParam::GetHwConfig(uint8_t *buffer, char *protocolNames, char *channelNames) const
{
    for (int i = 0; i < 2; ++i) {
        if (protocolNames)
            std::memcpy(protocolNames + i * P::kHwNameStride, "MII / RMII", 11);
        if (channelNames)
            std::memcpy(channelNames + i * P::kHwNameStride, i == 0 ? "MII_TX" : "MII_RX", 7);
        if (!buffer)
            return 0;
        uint8_t *r = buffer + P::kHwRecordSize * i;
        std::memset(r, 0, P::kHwRecordSize);
        r[0] = 1;
        B::Put<uint32_t>(r, 1, HwConfigWord(i));
        B::Put<uint32_t>(r, 5, 11431900u);
        r[129] = 1;
        B::Put<uint16_t>(r, 130, 1);
    }
    return 2;
}

int cMIIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Both records or none: a short buffer gets only the names.
    return GetHwConfig(buffer && size >= 2 * P::kHwRecordSize ? buffer : nullptr, tag, nullptr);
}

// 250 MHz has a period of 4000 ps and gives 75; 2 GHz gives 600, of which the cast keeps 88. The
// rates tested first bypass this division, which would turn 1 GHz into 300, kept as 44.
uint8_t cMIIParam::SampleClockCount(uint64_t rate)
{
    if (rate == 1000000000ull || rate == 500000000ull)
        return 75;
    if (rate == 2400000000ull)
        return 90;
    // A stored rate of 0 or above 1 THz has no whole period in picoseconds: no count.
    if (rate == 0 || rate > 1000000000000ull)
        return 0;
    const uint64_t periodPs = 1000000000000ull / rate;
    return uint8_t(300000ull / periodPs);
}

int cMIIParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    uint8_t channels[kChannelListLength];
    for (int k = 0; k < kChannelListLength; ++k)
        channels[k] = uint8_t(B::Get<uint32_t>(m_block, P::kChannelMap + 4 * k));

    const uint16_t t = TriggerSelect();
    const auto bit = [t](int n, int to) { return uint8_t(((t >> n) & 1) << to); };
    uint8_t params[kParamLength] = {};
    // Moves the trigger-on bits to the engine's positions: bit(6, 2) turns kCrcError (0x40) into
    // 0x04 of params[1]. kCustom has no bit here; it selects the condition bytes below.
    params[0] = uint8_t(bit(4, 4) | bit(7, 3) | bit(5, 2));
    params[1] = uint8_t(bit(3, 4) | bit(1, 3) | bit(6, 2) | bit(2, 1) | bit(0, 0));
    params[2] = uint8_t((m_block[P::kRmiiClockMode] & 1) << 5 | (m_block[P::kClockEdge] & 1));
    static const uint8_t kModeBits[4] = {0x10, 0x08, 0x02, 0x04};
    // The table has four entries, so a larger stored mode sets no mode bit instead of reading past
    // the end.
    if (m_block[P::kInterfaceMode] < 4)
        params[2] |= kModeBits[m_block[P::kInterfaceMode]];
    params[4] = SampleClockCount(B::Get<uint64_t>(m_block, B::kSampleRate));

    uint8_t conditions[kConditionLength] = {};
    if (t & P::Trig::kCustom)
        std::memcpy(conditions, m_block + P::kCustomTrigger, P::kCustomTriggerSize);
    else
        conditions[13] = 1;

    const bool triggerEnable = modeWord != P::kMonitorWithoutTrigger;
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, kChannelListLength, params,
                                                   conditions, triggerEnable ? 1 : 0, (m_block[56] & 1) != 0)
                              : 0;
    return (t & P::Trig::kAll) ? length : -length;
}
