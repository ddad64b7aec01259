/*
 * Holds the MCTP settings in one parameter block and translates them into the two binary forms
 * used for a capture. Defaults or a stored block fill m_block first; GetHwConfig and BuildFwConfig
 * then read it by offset and do not change it. BuildFwConfig also needs the block holder that the
 * constructor and LoadParam install, and leaves its result in member buffers that the next call
 * overwrites.
 */
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;

const int64_t kMctpSampleRates[3] = {4000000, 10000000, 200000000};

int32_t MctpBindingFromId(uint32_t id)
{
    switch (id) {
    case 0x01100578: case 0x02100578: case 0x03100578: case 0x04100578:
        return 2;
    case 0x011005DC: case 0x021005DC: case 0x031005DC: case 0x041005DC:
        return 3;
    default:
        return 1;
    }
}

cMCTPParam::cMCTPParam() : cProtocolParam(m_block, P::kSize)
{
    SetDefaults();
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kFwTrigType));
}

cMCTPParam::~cMCTPParam() = default;

int32_t cMCTPParam::Binding() const { return B::Get<int32_t>(m_block, P::kBinding); }

void cMCTPParam::SetDefaults()
{
    // Comes first because the binding below is derived from the protocol ID in the header.
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint16_t>(m_block, B::kThreshold134, 900);
    B::Put<uint16_t>(m_block, B::kThreshold2, 900);
    B::Put<uint16_t>(m_block, P::kExtPortChMask, 0x0FFF);
    B::Put<int32_t>(m_block, P::kBinding, MctpBindingFromId(B::Get<uint32_t>(m_block, B::kProtocolId)));
    B::Put<int32_t>(m_block, P::kMarker, 5);
    B::Put<int32_t>(m_block, P::kScl, 0);
    B::Put<int32_t>(m_block, P::kSda, 1);
    // Index 1 of kMctpSampleRates is 10000000, the rate set in the next two statements; the three
    // must be changed together.
    B::Put<int32_t>(m_block, P::kRateIndex, 1);
    B::Put<int64_t>(m_block, B::kSampleRate, 10000000);
    SetSampleRate(10000000);
    B::Put<int32_t>(m_block, P::kSpdmS, 256);
    B::Put<int32_t>(m_block, P::kSpdmH, 2);
    B::Put<int32_t>(m_block, P::kSpdmA, 1);
    B::Put<int32_t>(m_block, P::kSpdmE, 1);
}

bool cMCTPParam::LoadParam(const uint8_t *stored)
{
    if (!stored)
        SetDefaults();
    else if (!cProtocolParam::LoadParam(stored))
        return false;
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kFwTrigType));
    return true;
}

bool cMCTPParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort] != 0 ? 1 : 0);
}

int cMCTPParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Copies the terminating zero too, so tag needs room for 4 bytes. It is written even when the
    // call then returns 0.
    if (tag)
        std::memcpy(tag, "I3C", 4);
    // Without a buffer the call only reports the number of decoder blocks.
    if (!buffer)
        return 2;
    if (size < P::kHwConfigSize)
        return 0;
    uint8_t hw[P::kHwBlockSize] = {};
    hw[0] = 1;
    B::Put<uint32_t>(hw, 5, 0x76543210u);
    B::Put<uint32_t>(hw, 9, 8);
    // The first six addresses of either bitmap that are neither reserved nor broadcast ranges.
    uint32_t n = 0;
    // An address set in both bitmaps is taken once, and the scan runs upward, so the lowest six
    // win.
    for (int a = 0x08; a < 0x78 && n < uint32_t(P::kMaxHwAddresses); ++a) {
        if (!MctpMapBit(m_block + P::kStaticMap, a) && !MctpMapBit(m_block + P::kMctpMap, a))
            continue;
        // Each address takes 8 bytes: entry 0 starts at 17 and entry 5 ends at 64. The address
        // goes into the upper half of the second word, so 0x1D is stored as 0x001D0000.
        B::Put<uint32_t>(hw, 17 + int(8 * n), 0x00030000u);
        B::Put<uint32_t>(hw, 21 + int(8 * n), uint32_t(a) << 16);
        ++n;
    }
    // The count sits in the top byte, so three addresses give 0x03080000; without any the word
    // stays 0.
    if (n > 0)
        B::Put<uint32_t>(hw, 13, n << 24 | 0x00080000u);
    hw[129] = 1;
    // The options add bits to a base of 1 or 5: all three set give 0xA5.
    uint16_t flags = m_block[P::kOptionA] ? 5 : 1;
    if (m_block[P::kOptionB])
        flags |= 0x20;
    if (m_block[P::kOptionC])
        flags |= 0x80;
    B::Put<uint16_t>(hw, 130, flags);
    const bool ext = ExtPort();
    // The external port replaces the chosen channels with 9 and 10 here, but with 14 and 15 in
    // BuildFwConfig.
    B::Put<uint16_t>(hw, 132, uint16_t(ext ? 9 : B::Get<int32_t>(m_block, P::kScl)));
    B::Put<uint16_t>(hw, 134, uint16_t(ext ? 10 : B::Get<int32_t>(m_block, P::kSda)));
    B::Put<uint16_t>(hw, 388, 2);
    // The same block is written twice, once for each decoder.
    std::memcpy(buffer, hw, sizeof hw);
    std::memcpy(buffer + P::kHwBlockSize, hw, sizeof hw);
    return 2;
}

int cMCTPParam::BuildFwConfig(uint32_t modeWord)
{
    // The flags below are ORed in, so bits of an earlier build would remain without this clearing.
    std::memset(m_params, 0, sizeof m_params);
    std::memset(m_condition, 0, sizeof m_condition);
    std::memset(m_fw, 0, sizeof m_fw);
    const bool ext = ExtPort();
    const uint8_t channels[2] = {uint8_t(ext ? 14 : B::Get<int32_t>(m_block, P::kScl)),
                                 uint8_t(ext ? 15 : B::Get<int32_t>(m_block, P::kSda))};
    if (m_block[P::kOptionB] & 1)
        m_params[7] |= 0x80;
    m_params[8] = 0x10;
    if (m_block[P::kCrcErr] & 1)
        m_params[8] |= 0x08;
    if (m_block[P::kParityErr] & 1)
        m_params[8] |= 0x04;
    if (m_block[P::kPreambleErr] & 1)
        m_params[8] |= 0x02;
    if (m_block[P::kReadNack] & 1)
        m_params[8] |= 0x01;
    for (int i = 0; i < 6; ++i)
        if (m_block[P::kTe0 + i] & 1)
            m_params[9] |= uint8_t(0x80 >> i);
    const bool packet = m_block[P::kPacketOn] != 0;
    if (packet) {
        std::memcpy(m_condition, m_block + P::kPacket, P::kPacketSize);
        // Clears bits 4..2 of byte 0 and bits 7 and 3 of byte 7 in the copy; the stored condition
        // keeps them.
        m_condition[0] &= 0xE3;
        m_condition[7] &= 0x77;
    }
    m_bIncludeTrigger = packet && modeWord != P::kNoTriggerMode;
    ClauseFwBlockHolder *holder = FwBlockHolder();
    if (!holder)
        return 0;
    const int length = BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 2, m_params, m_condition,
                                          m_bIncludeTrigger ? 1 : 0, (m_block[P::kRemapFlags] & 1) != 0);
    // The sign follows the packet condition alone: with a condition set, the length stays positive
    // even in the mode that leaves the trigger out. 0 means there was no holder.
    return packet ? length : -length;
}
