/*
 * Keeps the CAN settings in one parameter block and turns them into two output layouts.
 * BuildFwConfig derives samples per bit and the sample point from the stored rates and lays them
 * out for the firmware; GetHwConfig has BuildDecodeSetting fill one DecodeDataSetting. Both read
 * the block afresh at each call, so a changed setting shows in the next output. m_work is scratch
 * space that BuildFwConfig clears and refills.
 */
#include "apps/mixscope/protocol/modules/can/cCANParam.h"

#include "core/decode/DecodeHostRecords.h"

#include <cstddef>
#include <cstring>

namespace B = PAParamBlock;
namespace P = CANParamBlock;

static_assert(P::kChannel == B::kHeaderLength && P::kSamplePoint + 4 <= P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8 && P::kHwSize == int(sizeof(DecodeDataSetting)));
static_assert(offsetof(DecodeDataSetting, settings) == 1 && offsetof(DecodeDataSetting, inputCount) == 388);

namespace {

// x truncated to the 16-bit field the firmware reads (kept in range before the conversion, so
// that a stored block with odd values gives a value, not undefined behaviour).
uint16_t field16(double x)
{
    // Written as a negated test so that NaN, too, gives 0.
    if (!(x >= 0))
        return 0;
    if (x >= 4294967295.0)
        return 0xFFFF;
    return uint16_t(uint32_t(x));
}

} // namespace

cCANParam::cCANParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

int32_t cCANParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cCANParam::SetDefaults()
{
    // The header reset comes first, because later lines write header fields.
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, P::kDefaultThreshold);
    SetSampleRate(P::kDefaultRate);
    SetBitRate(P::kDefaultBitRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Sets bit 0, clears bits 1 to 3 and keeps the upper four.
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    B::Put<int32_t>(m_block, P::kChannel, 0);
    m_block[412] = 0;
    B::Put<int32_t>(m_block, P::kExponent, 5);
    m_block[P::kFdEnabled] = 0;
    B::Put<int32_t>(m_block, P::kDataRate, 1000);
    m_block[P::kIsoCrc] = 1;
    B::Put<int32_t>(m_block, P::kSamplePoint, 80);
}

bool cCANParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cCANParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

int32_t cCANParam::DataRate() const { return Field(P::kDataRate); }
void cCANParam::SetDataRate(int32_t kbps) { B::Put<int32_t>(m_block, P::kDataRate, kbps); }
bool cCANParam::FdEnabled() const { return m_block[P::kFdEnabled] != 0; }
void cCANParam::SetFdEnabled(bool on) { m_block[P::kFdEnabled] = on ? 1 : 0; }
bool cCANParam::IsoCrc() const { return m_block[P::kIsoCrc] != 0; }
void cCANParam::SetIsoCrc(bool on) { m_block[P::kIsoCrc] = on ? 1 : 0; }
int32_t cCANParam::SamplePoint() const { return Field(P::kSamplePoint); }
void cCANParam::SetSamplePoint(int32_t percent) { B::Put<int32_t>(m_block, P::kSamplePoint, percent); }

uint64_t cCANParam::EffectiveRate() const
{
    const uint64_t rate = SampleRate();
    // The divider must be at least 1: a stored rate above the clock (or 0) has no divider.
    if (rate == 0 || rate > P::kEngineClock)
        return 0;
    // Both divisions truncate, which gives the rate that a whole divider yields: with a clock of
    // 100 and a rate of 30 the divider is 3 and the result 33.
    return P::kEngineClock / (P::kEngineClock / rate);
}

uint32_t cCANParam::SamplesPerNominalBit() const
{
    const uint64_t bitRate = BitRate();
    return bitRate ? uint32_t(EffectiveRate() / bitRate) : 0;
}

uint32_t cCANParam::SamplesPerDataBit() const
{
    const int64_t kbps = DataRate();
    // The data rate is held in kbit/s but the nominal rate in bit/s, hence the factor of 1000.
    return kbps > 0 ? uint32_t(EffectiveRate() / (uint64_t(kbps) * 1000u)) : 0;
}

int cCANParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    if (m_block[P::kPort])
        B::Put<uint16_t>(m_work, 0, 0x8000);
    else
        m_work[0] = uint8_t(Field(P::kChannel));
    const int32_t n = Field(P::kExponent);
    // The default exponent 5 gives 32; an exponent outside 0 to 7 has no bit in this byte and
    // gives 0.
    m_work[129] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    m_work[130] = 127;
    const uint32_t s = SamplesPerNominalBit();
    const uint32_t d = SamplesPerDataBit();
    // With 100 samples per bit and a sample point of 80 percent this is 80.
    const uint16_t atPoint = field16(double(s) * SamplePoint() / 100.0);
    B::Put<uint16_t>(m_work, 131, uint16_t(s));
    B::Put<uint16_t>(m_work, 133, atPoint);
    // Without FD the data phase repeats the nominal values; with FD its sample point lies at half
    // the bit, so 25 samples give 12.
    B::Put<uint16_t>(m_work, 135, uint16_t(FdEnabled() ? d : s));
    B::Put<uint16_t>(m_work, 137, FdEnabled() ? uint16_t(d / 2) : atPoint);
    m_work[139] = IsoCrc() ? 0x40 : 0;
    // Eight zero bytes go in front, so m_work[129] lands at out[137]. With a null out the size is
    // still returned.
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

void cCANParam::BuildDecodeSetting(uint8_t *out) const
{
    DecodeDataSetting s{};
    s.hasSettings = 1;
    s.settings[0] = int32_t((BitRate() / 1000u) << 16);
    s.settings[1] = int32_t(0x76543210);
    s.settings[2] = int32_t(0x00ECBA98);
    s.settings[3] = SamplePoint();
    s.bitsMode = 1;
    uint32_t code = 37;
    // With FD, the number of whole 500 kbit/s steps above 500 goes in from bit 10: 2000 gives 3,
    // so the code is 3 << 10 | 165 = 3237.
    if (FdEnabled())
        code = uint32_t((int64_t(DataRate()) - 500) / 500) << 10 | 165u;
    if (!IsoCrc())
        code |= 0x100;
    s.decoderBits = uint16_t(code);
    s.channels[0] = int16_t(m_block[P::kPort] ? 11 : Field(P::kChannel));
    s.inputCount = 1;
    std::memcpy(out, &s, sizeof s);
}

int cCANParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The tag is written even when the buffer is null or too small and 0 is returned.
    if (tag)
        std::memcpy(tag, &P::kTag, 4);
    if (!buffer || size < P::kHwSize)
        return 0;
    BuildDecodeSetting(buffer);
    return 1;
}
