/*
 * Holds the eSPI settings in one parameter block and derives two outputs from it: a hardware block
 * for each enabled channel, and the trigger engine's firmware block. GetHwConfig packs the results
 * of BuildHwBlock one after another, while BuildFwConfig joins the channel map, the timing bytes
 * and the packet record and leaves the result in m_fw for FwArea. Both read the block when called,
 * so a changed setting takes effect only after a rebuild.
 */
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = eSPIParamBlock;

// The stored layout: the protocol part starts after the common header and the packet-trigger
// record ends exactly at the block's end.
static_assert(P::kSignals == B::kHeaderLength);
// These asserts chain each offset to the end of the field before it: 408 + 4 * 18 = 480. Resizing
// a field means moving all that follow, and stored blocks depend on the same offsets.
static_assert(P::kIoMode == P::kSignals + 4 * P::kSignalCount);
static_assert(P::kAlertMode == P::kIoMode + 1 && P::kTshsl == P::kAlertMode + 1 && P::kTclqv == P::kTshsl + 1);
static_assert(P::kReserved == P::kTclqv + 1 && P::kChannelFlags == P::kReserved + 4);
static_assert(P::kTrigFlags == P::kChannelFlags + 2 && P::kDialogSelections == P::kTrigFlags + 2);
static_assert(P::kPacketSet == P::kDialogSelections + 4 && P::kPacket == P::kPacketSet + 1);
static_assert(P::kPacket + P::kPacketSize == P::kSize && P::kSize == 552);
static_assert(P::kFwCopySize <= P::kFwSize && P::kHwBlockSize == 390);

namespace {
const char *const kBlockNames[P::kMaxBlocks] = {"eSPI", "eSPI-2nd", "eSPI-3rd", "eSPI-4th"};
// Signal table indexes of the CS#, Alert# and Reset# of channels 2 to 4.
int csIndex(int k) { return k == 0 ? P::kCs : 9 + 3 * (k - 1); }
// Each further channel takes three consecutive entries: k = 2 gives CS# 12, Alert# 13 and Reset#
// 14.
int alertIndex(int k) { return k == 0 ? P::kAlert : 10 + 3 * (k - 1); }
int resetIndex(int k) { return k == 0 ? P::kReset : 11 + 3 * (k - 1); }
} // namespace

ceSPIParam::ceSPIParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t ceSPIParam::Signal(int index) const { return B::Get<int32_t>(m_block, P::kSignals + 4 * index); }
uint16_t ceSPIParam::ChannelFlags() const { return B::Get<uint16_t>(m_block, P::kChannelFlags); }
uint16_t ceSPIParam::TrigFlags() const { return B::Get<uint16_t>(m_block, P::kTrigFlags); }

void ceSPIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    m_block[P::kColumnSelector] = 16;
    B::Put<uint16_t>(m_block, 30, 0x0FFF);
    // The spare entry gets channel 0 without using up a number, so Alert# is on 6, Reset# on 7 and
    // the last entry on 16.
    int next = 0;
    for (int i = 0; i < P::kSignalCount; ++i)
        B::Put<int32_t>(m_block, P::kSignals + 4 * i, i == P::kSpare ? 0 : next++);
    m_block[P::kTclqv] = uint8_t((m_block[P::kTclqv] & 0x80) | 25);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kDefaultRate);
    SetSampleRate(P::kDefaultRate);
    m_block[P::kTshsl] = 50;
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    B::Put<uint16_t>(m_block, B::kThreshold2, P::kDefaultThreshold);
}

bool ceSPIParam::LoadParam(const uint8_t *stored)
{
    // A null block counts as a request for the defaults and succeeds.
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool ceSPIParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8]);
}

void ceSPIParam::BuildHwBlock(int k, uint8_t *b) const
{
    std::memset(b, 0, P::kHwBlockSize);
    const bool autoSelect = (m_block[P::kTclqv] & 0x80) != 0;
    // Bits 4 to 7 of the channel flags hold the Reset# choice, one bit per channel, above the
    // enable bits.
    const bool resetMonitored = (ChannelFlags() >> (4 + k) & 1) != 0;
    const uint32_t tclqv = m_block[P::kTclqv] & 0x7F;
    b[0] = 1;
    // The factors act as shifts: I/O mode from bit 4, Alert mode at bit 6. Quad with Alert# gives
    // 1 + 32 + 64 = 97; an I/O mode above 3 would spill into the Alert bit.
    B::Put<uint32_t>(b, 1, 1u + 16u * m_block[P::kIoMode] + 64u * m_block[P::kAlertMode]);
    // Auto-select is bit 9, Reset# monitoring bit 13, tSHSL starts at bit 16 and tCLQV at bit 24.
    // With 50 and 25 and both flags off the word is 0x19320000.
    B::Put<uint32_t>(b, 5, 512u * (autoSelect ? 1u : 0u) + 8192u * (resetMonitored ? 1u : 0u)
                               + 65536u * m_block[P::kTshsl] + 16777216u * tclqv);
    B::Put<uint32_t>(b, 9, 0x36543210u);
    b[129] = 1;
    B::Put<uint16_t>(b, 130, 1);
    // All channels share the clock and I/O lines; only CS#, Alert# and Reset# depend on k.
    const int list[8] = {csIndex(k), P::kSck, P::kIo0, P::kIo1, P::kIo2, P::kIo3, alertIndex(k), resetIndex(k)};
    for (int i = 0; i < 8; ++i)
        B::Put<uint16_t>(b, 132 + 2 * i, uint16_t(Signal(list[i])));
    B::Put<uint16_t>(b, 388, resetMonitored ? 8 : 7);
}

int ceSPIParam::GetHwConfig(uint8_t *buffer, int size, char *const tags[4], char *const names[4])
{
    // n counts the blocks written and k the channels, so output has no gaps: with only channels 0
    // and 2 enabled, "eSPI-3rd" goes to entry 1 and its block to offset 390.
    int n = 0;
    for (int k = 0; k < P::kMaxBlocks; ++k) {
        if (!ChannelEnabled(k))
            continue;
        if (tags && tags[n])
            std::memcpy(tags[n], "eSPI", 5);
        if (names && names[n])
            std::memcpy(names[n], kBlockNames[k], std::strlen(kBlockNames[k]) + 1);
        // The integer division counts whole blocks: 780 bytes hold two, and a third enabled
        // channel makes the call return 0 although the first two are already written.
        if (!buffer || size / P::kHwBlockSize < n + 1)
            return 0;
        BuildHwBlock(k, buffer + P::kHwBlockSize * n);
        ++n;
    }
    return n;
}

int ceSPIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    char *tags[P::kMaxBlocks] = {};
    // A null tag leaves the four pointers null, and the other overload skips them.
    if (tag)
        for (int k = 0; k < P::kMaxBlocks; ++k)
            tags[k] = tag + k * P::kNameSize;
    return GetHwConfig(buffer, size, tags, nullptr);
}

void ceSPIParam::BuildChannelMap(uint8_t (&m)[P::kSignalCount]) const
{
    for (int k = 0; k < P::kSignalCount; ++k)
        m[k] = uint8_t(Signal(k));
    // Only the first two entries trade places; BuildHwBlock keeps CS# first.
    const uint8_t cs = m[0];
    m[0] = m[1];
    m[1] = cs;
}

void ceSPIParam::BuildTiming(uint8_t (&t)[7]) const
{
    std::memset(t, 0, sizeof t);
    const uint16_t trig = TrigFlags();
    // The error flags are mirrored and bit 1 stays clear: flag 0 moves to bit 5 and flag 4 to bit
    // 0, so 0x11 becomes 0x21.
    t[2] = uint8_t((trig & 1) << 5 | (trig >> 1 & 1) << 4 | (trig >> 2 & 1) << 3 | (trig >> 3 & 1) << 2 | (trig >> 4 & 1));
    const int64_t rate = jx::triggers::RoundSampleRate(int64_t(B::Get<uint64_t>(m_block, B::kSampleRate)));
    using jx::triggers::espi::DelayCode;
    if (m_block[P::kTclqv] & 0x80) {
        t[0] = DelayCode(rate, 8000);
        // Counts the whole sample periods in 20 ns: at 500 MHz a period is 2 ns, giving 10.
        t[4] = uint8_t(int64_t(20.0 / (1e9 / double(rate))));
        t[5] = DelayCode(rate, 20000);
    } else {
        // tCLQV is a signed 7-bit field.
        int v = m_block[P::kTclqv] & 0x7F;
        // Sign extension: 0x7F becomes 127 - 128 = -1, while 0x19 stays 25.
        if (v & 0x40)
            v -= 0x80;
        t[0] = t[5] = DelayCode(rate, int64_t(v) * 1000);
        t[4] = 0xFF;
    }
    t[1] = uint8_t((m_block[P::kIoMode] & 3) << 6 | (m_block[P::kAlertMode] & 1) << 5 | 1 << 4 | (trig >> 5 & 1));
    const uint16_t ch = ChannelFlags();
    // The first channel is forced on, as in ChannelEnabled: flags 0x12 give 0x31.
    t[3] = uint8_t(((ch & 0xF) | 1) << 4 | (ch >> 4 & 0xF));
}

int ceSPIParam::TriggerEnable(uint32_t modeWord) const
{
    // Only the packet trigger, bit 5, counts here; error triggers alone return 0.
    return (TrigFlags() >> 5 & 1) && modeWord != P::kMonitorWithoutTrigger ? 1 : 0;
}

int ceSPIParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    uint8_t map[P::kSignalCount];
    BuildChannelMap(map);
    // The seven timing bytes come first and the packet record follows; the rest of the area stays
    // zero.
    uint8_t params[7 + P::kAreaSize] = {};
    uint8_t timing[7];
    BuildTiming(timing);
    std::memcpy(params, timing, 7);
    std::memcpy(params + 7, m_block + P::kPacket, P::kPacketSize);
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, map, P::kSignalCount, params, params + 7,
                                                   TriggerEnable(modeWord), (m_block[B::kCaptureOptions] & 1) != 0)
                              : 0;
    // The sign carries the trigger state and the magnitude the length. With none of the five error
    // flags or the packet flag set, a length of 586 would come back as -586; without a holder the
    // result is 0.
    return (TrigFlags() & 0x3F) == 0 ? -length : length;
}
