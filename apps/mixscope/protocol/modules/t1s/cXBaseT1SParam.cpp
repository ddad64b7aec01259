/*
 * Keeps the module's settings in one byte block and derives the hardware and firmware
 * configurations from it. SetDefaults or LoadParam fills the block; BuildFwConfig then combines
 * the bytes packed by BuildParamBytes with one condition entry.
 */
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;

static_assert(P::kPreambleMax > B::kHeaderLength && P::kCondition + P::kConditionSize + 7 == P::kSize);
static_assert(P::kFwBuffer == P::kFwSize + 2);

cXBaseT1SParam::cXBaseT1SParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t cXBaseT1SParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
uint32_t cXBaseT1SParam::Events() const { return B::Get<uint32_t>(m_block, P::kEvents); }

// The protocol id is saved and put back around ResetHeader, so resetting the settings does not
// change it.
void cXBaseT1SParam::SetDefaults()
{
    const uint32_t id = B::Get<uint32_t>(m_block, B::kProtocolId);
    ResetHeader(m_block, P::kSize, true);
    B::Put<uint32_t>(m_block, B::kProtocolId, id);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, P::kDefaultThreshold);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kDefaultRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint16_t>(m_block, P::kPortWord, 0);
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Sets bit 0, clears bits 1 to 3 and keeps bits 4 to 7.
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    m_block[P::kChannelMapFlag] = 0;
    // Clears everything from kPreambleMax to the end. The assertion above places that offset past
    // the header, so header fields survive.
    std::memset(m_block + P::kPreambleMax, 0, size_t(P::kSize - P::kPreambleMax));
    // Both references are in picoseconds, 20 ns and 60 ns, as BuildParamBytes divides them by the
    // sample period.
    B::Put<int32_t>(m_block, P::kRef1, 20000);
    B::Put<int32_t>(m_block, P::kRef2, 60000);
}

bool cXBaseT1SParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cXBaseT1SParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

int cXBaseT1SParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Copies ten characters and the terminator, even when the buffer is then refused, so the tag
    // needs room for 11 bytes.
    if (tag)
        std::memcpy(tag, "10Base_T1S", 11);
    if (!buffer || size < P::kHwSize)
        return 0;
    std::memset(buffer, 0, P::kHwSize);
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 1, 0x00040000u);
    B::Put<uint32_t>(buffer, 5, 0x09651CDAu);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    // Any nonzero port is sent as 15; port 0 sends the selected channel.
    B::Put<uint16_t>(buffer, 132, uint16_t(m_block[P::kPort] ? 15 : Field(P::kChannel)));
    B::Put<uint16_t>(buffer, 388, 1);
    return 1;
}

void cXBaseT1SParam::BuildParamBytes(uint8_t *out) const
{
    const uint32_t e = Events();
    // Moves one event bit to its place in the output: event bit 9 (0x200) becomes 0x02 in out[0].
    const auto bit = [e](int from, int to) { return uint8_t(((e >> from) & 1u) << to); };
    std::memset(out, 0, P::kParamBytes);
    out[0] = uint8_t(bit(0, 4) | bit(1, 3) | bit(2, 0) | bit(3, 2) | bit(9, 1));
    out[1] = uint8_t(bit(4, 2) | bit(5, 4) | bit(6, 3) | bit(7, 1));
    out[2] = uint8_t(bit(8, 3) | bit(10, 1) | bit(11, 0) | bit(12, 2));
    const auto nibble = [](int32_t v) { return uint8_t(v == 16 ? 0 : v & 0x0F); };
    // The minimum takes the low half and the maximum the high half, with 16 written as 0: 3 and 16
    // give 0x03.
    out[3] = uint8_t(nibble(Field(P::kPreambleMin)) | nibble(Field(P::kPreambleMax)) << 4);
    // The sample period in ps; a stored rate of 0 or above 1 THz gives no period, and the
    // position bytes stay 0.
    const uint64_t rate = SampleRate();
    const uint64_t period = rate ? uint64_t(1000000000000ull / rate) : 0;
    if (period) {
        // At 1 GHz the period is 1000 ps, so the default references give 20 and 60, out[6] is 100
        // and out[7] is 61. Negative times give 0.
        const auto per = [period](int64_t ps) { return uint8_t(ps > 0 ? uint64_t(ps) / period : 0); };
        out[4] = per(Field(P::kRef1));
        out[5] = per(Field(P::kRef2));
        out[6] = per(100000);
        out[7] = uint8_t(out[5] + 1);
    }
}

int cXBaseT1SParam::BuildFwConfig(uint32_t modeWord, int *countOut)
{
    std::memset(m_fw, 0, sizeof m_fw);
    uint8_t params[P::kParamBytes];
    BuildParamBytes(params);
    const uint32_t e = Events();
    uint8_t entry[P::kConditionSize] = {};
    // Only the packet event uses the stored condition; otherwise the entry is blank except for
    // byte 17.
    if (e & P::kEventPacket)
        std::memcpy(entry, m_block + P::kCondition, P::kConditionSize);
    else
        entry[17] = 1;
    const bool trigger = (e & 0x1FFFu) != 0;
    int count = trigger ? 1 : 0;
    // In this mode only a packet event keeps its entry.
    if (trigger && modeWord == P::kMonitorWithoutTrigger)
        count = (e & P::kEventPacket) ? 1 : 0;
    if (countOut)
        *countOut = count;
    const uint8_t channel = uint8_t(Field(P::kChannel));
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, P::kFwSize, &channel, 1, params, entry, count,
                                                   (m_block[P::kChannelMapFlag] & 1) != 0)
                              : 0;
    // The sign carries the trigger state: a negative length means that none of the 13 event bits
    // is set. Without a holder the result is 0.
    return trigger ? length : -length;
}
