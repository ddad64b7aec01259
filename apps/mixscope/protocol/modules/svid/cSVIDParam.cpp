/*
 * Keeps the SVID settings in one byte block and turns them into what the instrument takes: a
 * hardware configuration record and a firmware trigger block. Settings are read by offset from
 * m_block, so whatever writes the block changes the next build. BuildFwConfig gathers the channel
 * bytes, BuildOptions, BuildCondition and TriggerFlag and hands them to the clause builder, while
 * GetHwConfig works on its own record. The free functions convert the per-address regulator
 * generations between their stored forms, which the settings page uses too.
 */
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "apps/mixscope/protocol/settings/cVoltChk.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;

// The stored layout: the protocol part lies after the common header, the fields follow each
// other as the format has them and the packed table ends inside the block.
static_assert(P::kSclkChannel == B::kHeaderLength + 4 && P::kAlertChannel == P::kSdataChannel + 4);
static_assert(P::kTrigParity == P::kSlowSlew + 4 && P::kTrigPacket == P::kVcc2Check + 3);
static_assert(P::kVcc1Low == P::kTrigPacket + 2 && P::kPacketSet == P::kVcc2High + 4);
static_assert(P::kPacket == P::kNibbles8 + 4 && P::kAddressSpecs >= P::kPacket + P::kPacketSize);
static_assert(P::kRateIndex == P::kAddressSpecs + 4 * P::kAddresses && P::kPacked + 12 <= P::kSize);
static_assert(P::kSize == 712 && P::kFwSize == 374 && P::kHwRecordSize == 390);

namespace {
constexpr int kChannelMapAt = 8;   // the SClk, SData and Alert bytes of the firmware buffer
constexpr int kVoltExtra = 10000;

// Where address n sits in the packed words: word n / 6, bits 25 - 5 * (n % 6) up.
constexpr int packedWord(int n) { return n / 6; }
// Six 5-bit values fill bits 29 to 0 of a word, the lowest address highest. Address 0 has shift 25
// and address 5 shift 0, both in word 0; address 15 lies in word 2 at shift 10.
constexpr int packedShift(int n) { return 25 - 5 * (n % 6); }
} // namespace

// Values are cut to five bits, so 32 would be stored as 0. The words must be cleared first because
// the loop only ORs into them.
void SVIDPackSpecs(const int32_t (&specs)[P::kAddresses], uint32_t (&words)[3])
{
    words[0] = words[1] = words[2] = 0;
    for (int n = 0; n < P::kAddresses; ++n)
        words[packedWord(n)] |= (uint32_t(specs[n]) & 0x1Fu) << packedShift(n);
}

void SVIDUnpackSpecs(const uint32_t (&words)[3], int32_t (&specs)[P::kAddresses])
{
    for (int n = 0; n < P::kAddresses; ++n)
        specs[n] = int32_t(words[packedWord(n)] >> packedShift(n) & 0x1Fu);
}

void SVIDUnpackNibbles(int32_t low, int32_t high, int32_t (&specs)[P::kAddresses])
{
    const int32_t words[2] = {low >> 8, high >> 8};
    for (int n = 0; n < P::kAddresses; ++n)
        specs[n] = int32_t(uint32_t(words[n / 8]) >> (4 * (n % 8)) & 0xFu);
}

// The packed table counts only while the marker equals kPackedValid exactly. Any other marker
// value selects the older nibble form, so code that writes the packed words must write the marker
// as well.
void SVIDStoredSpecs(const uint8_t *block, int32_t (&specs)[P::kAddresses])
{
    if (B::Get<uint32_t>(block, P::kPackedMarker) == P::kPackedValid) {
        uint32_t words[3];
        for (int i = 0; i < 3; ++i)
            words[i] = B::Get<uint32_t>(block, P::kPacked + 4 * i);
        SVIDUnpackSpecs(words, specs);
    } else {
        SVIDUnpackNibbles(B::Get<int32_t>(block, P::kNibbles0), B::Get<int32_t>(block, P::kNibbles8), specs);
    }
}

// The base receives the address of m_block before the member's own initializer has run, so the
// defaults have to be written in the constructor body.
cSVIDParam::cSVIDParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t cSVIDParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cSVIDParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kCaptureOptions] = uint8_t(m_block[B::kCaptureOptions] & ~2u);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    B::Put<int32_t>(m_block, P::kSclkChannel, 0);
    B::Put<int32_t>(m_block, P::kSdataChannel, 1);
    B::Put<int32_t>(m_block, P::kAlertChannel, 2);
    B::Put<int32_t>(m_block, P::kSpecIndex, 0);
    B::Put<int32_t>(m_block, P::kFastSlew, 0);
    B::Put<int32_t>(m_block, P::kSlowSlew, 0);
    // Six bytes from kTrigParity reach offset 441, just short of kTrigPacket at 442, which is why
    // that byte is cleared separately below.
    std::memset(m_block + P::kTrigParity, 0, 6);   // error triggers, voltage checks, unused pair
    m_block[P::kTrigPacket] = 0;
    m_block[P::kMultiple] = 0;
    B::Put<int32_t>(m_block, P::kRateIndex, 0);
    // Limits count in steps of 10 mV, so 270 to 360 is 2.70 V to 3.60 V.
    B::Put<int32_t>(m_block, P::kVcc1Low, 270);
    B::Put<int32_t>(m_block, P::kVcc1High, 360);
    B::Put<int32_t>(m_block, P::kVcc2Low, 170);
    B::Put<int32_t>(m_block, P::kVcc2High, 195);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kDefaultRate);
    SetSampleRate(P::kDefaultRate);
    m_block[B::kSchmittOn] = 0;
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    B::Put<uint16_t>(m_block, B::kThreshold2, P::kDefaultThreshold);
    for (int i = 0; i < 8; ++i)
        B::Put<int32_t>(m_block, B::kChannelThresholds + 4 * i, P::kDefaultThreshold);
    std::memset(m_block + P::kAddressSpecs, 0, 4 * P::kAddresses);
}

bool cSVIDParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cSVIDParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8]);
}

// Packs the slew indices and the multiple flag: fast from bit 2, slow from bit 10, the flag at bit
// 13. The first mask drops bit 11 before the shift, which keeps a slow index from setting the
// flag's bit. With slow 1 and fast 3, 0x103 becomes 0x40C, then 0x140D with the fixed bits and
// finally 0x540D; the multiple flag makes it 0x740D.
uint16_t cSVIDParam::ConfigWord() const
{
    const uint32_t rates = (uint32_t(Field(P::kSlowSlew)) * 256u | uint32_t(Field(P::kFastSlew))) & 0xF7FFu;
    uint32_t word = (rates << 2) | 0x1001u;
    if (m_block[P::kMultiple])
        word |= 0x2000u;
    word &= 0xFE7Fu;
    word |= 0x4000u;
    return uint16_t(word);
}

int cSVIDParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "SVID", 5);
    if (!buffer || size < P::kHwRecordSize)
        return 0;
    // The record is put together in a zeroed local copy, so bytes not set below go out as 0 and a
    // buffer that is too short is left untouched.
    uint8_t record[P::kHwRecordSize] = {};
    int32_t values[P::kAddresses] = {};
    for (int n = 0; n < P::kAddresses; ++n) {
        if (m_block[P::kMultiple])
            values[n] = Field(P::kAddressSpecs + 4 * n);
        else if (n < 2)
            values[n] = Field(P::kSpecIndex);
    }
    // Highest address first, four bits a step; a value above 15 reaches the next address's
    // nibble, as the instrument has always been given it.
    const auto nibbleWord = [&values](int first) {
        uint32_t word = uint32_t(values[first + 7]);
        for (int n = first + 6; n >= first; --n)
            word = word * 16u | uint32_t(values[n]);
        return word;
    };
    record[0] = 1;
    B::Put<uint32_t>(record, 1, nibbleWord(0) << 8);
    B::Put<uint32_t>(record, 5, 0x76543210u);
    B::Put<uint32_t>(record, 9, nibbleWord(8) << 8 | 0x98u);
    record[129] = 1;
    B::Put<uint16_t>(record, 130, ConfigWord());
    B::Put<uint16_t>(record, 132, uint16_t(Field(P::kSclkChannel)));
    B::Put<uint16_t>(record, 134, uint16_t(Field(P::kSdataChannel)));
    B::Put<uint16_t>(record, 136, uint16_t(Field(P::kAlertChannel)));
    B::Put<uint16_t>(record, 388, 3);
    std::memcpy(buffer, record, sizeof record);
    return 1;
}

// Byte 0 holds the end-pattern error in bit 0 and the parity error in bit 1. Each voltage window
// then takes six bytes, low, high and extra, at 1 and at 7, so bytes 13 and 14 stay 0.
void cSVIDParam::BuildOptions(uint8_t (&o)[P::kOptionsSize]) const
{
    std::memset(o, 0, sizeof o);
    o[0] = uint8_t((m_block[P::kTrigStop] ? 1 : 0) | (m_block[P::kTrigParity] ? 2 : 0));
    const auto window = [&](int at, int lowOffset, int highOffset, int checkOffset) {
        uint16_t high = 0, low = 0, extra = 0;
        const bool on = m_block[checkOffset] != 0;
        // EncodeFwWindow takes the high limit before the low one, for its results as well as its
        // inputs, whereas the options store low first.
        cVoltChk::EncodeFwWindow(&high, &low, &extra, uint16_t(Field(highOffset)), uint16_t(Field(lowOffset)), on);
        B::Put<uint16_t>(o, at, low);
        B::Put<uint16_t>(o, at + 2, high);
        B::Put<uint16_t>(o, at + 4, on ? uint16_t(kVoltExtra) : uint16_t(0));
    };
    window(1, P::kVcc1Low, P::kVcc1High, P::kVcc1Check);
    window(7, P::kVcc2Low, P::kVcc2High, P::kVcc2Check);
}

// The packet condition takes precedence over the error triggers. Its masks keep the low six bits
// of byte 0, and bit 7 with the low five bits of bytes 2 and 3. Voltage checks alone give false
// and a zeroed condition.
bool cSVIDParam::BuildCondition(uint8_t (&c)[P::kPacketSize]) const
{
    std::memset(c, 0, sizeof c);
    const uint8_t *packet = m_block + P::kPacket;
    if (m_block[P::kTrigPacket]) {
        c[0] = uint8_t(packet[0] & 0x3F);
        c[1] = packet[1];
        c[2] = uint8_t(packet[2] & 0x9F);
        c[3] = uint8_t(packet[3] & 0x9F);
        std::memcpy(c + 4, packet + 4, 4);
        return true;
    }
    if (m_block[P::kTrigParity] || m_block[P::kTrigStop]) {
        // Read the way PacketConditionText reads these bytes, this is command 11111 with all five
        // bits compared.
        c[2] = c[3] = 0x1F;
        return true;
    }
    return false;
}

bool cSVIDParam::NoCondition() const
{
    return !m_block[P::kTrigPacket] && !m_block[P::kTrigParity] && !m_block[P::kTrigStop] && !m_block[P::kVcc1Check]
           && !m_block[P::kVcc2Check];
}

// In the monitor mode without trigger a voltage check alone gives 0, because BuildCondition
// doesn't count it; in other modes the same setting gives 1.
int cSVIDParam::TriggerFlag(uint32_t modeWord) const
{
    if (NoCondition())
        return 0;
    if (modeWord != P::kMonitorWithoutTrigger)
        return 1;
    uint8_t condition[P::kPacketSize];
    return BuildCondition(condition) ? 1 : 0;
}

// The channel bytes go into the cleared buffer first, since the list passed to the builder is
// copied from them. The result's sign carries a second message: a negative length means that no
// trigger or check is chosen. Without a holder nothing is built and the result is 0.
int cSVIDParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[kChannelMapAt] = uint8_t(Field(P::kSclkChannel));
    m_fw[kChannelMapAt + 1] = uint8_t(Field(P::kSdataChannel));
    m_fw[kChannelMapAt + 2] = uint8_t(Field(P::kAlertChannel));
    uint8_t options[P::kOptionsSize];
    BuildOptions(options);
    uint8_t condition[P::kPacketSize];
    // The result can be ignored here because TriggerFlag evaluates the condition again where it
    // matters.
    BuildCondition(condition);
    const uint8_t channels[3] = {m_fw[kChannelMapAt], m_fw[kChannelMapAt + 1], m_fw[kChannelMapAt + 2]};
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 3, options, condition,
                                                   TriggerFlag(modeWord), (m_block[B::kCaptureOptions] & 1) != 0)
                              : 0;
    return NoCondition() ? -length : length;
}
