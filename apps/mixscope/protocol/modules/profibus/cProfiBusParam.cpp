/*
 * Holds the PROFIBUS settings as one byte block and derives two instrument records from it.
 * SetDefaults fills the block, Field and SetField reach its 32-bit values by offset, and
 * BuildFwConfig and GetHwConfig read it without changing it.
 */
#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"

#include "core/decode/DecodeHostRecords.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = ProfiBusParamBlock;

// SetDefaults clears from kExponent to the end of the block, which holds only if the module's
// fields start right behind the header.
static_assert(P::kExponent == B::kHeaderLength && P::kPolarity + 4 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8 && P::kHwSize == int(sizeof(DecodeDataSetting)));

cProfiBusParam::cProfiBusParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

int32_t cProfiBusParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cProfiBusParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cProfiBusParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, 1600);
    SetSampleRate(P::kDefaultRate);
    SetBitRate(P::kDefaultBitRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    // This wipes the module's fields, so their defaults have to be set after it.
    std::memset(m_block + P::kExponent, 0, size_t(P::kSize - P::kExponent));
    SetField(P::kExponent, 6);
    SetField(P::kChannel, 0);
    SetField(P::kPolarity, 0);
}

bool cProfiBusParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cProfiBusParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    // The helper is not given the size, so the buffer length must be tested before this call.
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

uint32_t cProfiBusParam::EngineSamplesPerBit() const
{
    const uint64_t rate = SampleRate();
    const uint64_t bitRate = BitRate();
    // The engine divides its clock: a rate of 0 or above the clock has no divider.
    if (rate == 0 || rate > P::kEngineClock || bitRate == 0)
        return 0;
    // Whole-number division gives the rate the engine can really run at: 30 MHz gets divider 6, so
    // 33333333 Hz, and at 9600 bit/s 3472 samples. The defaults give 10000000 / 9600 = 1041. The
    // result is capped to fit its 16-bit field.
    const uint64_t s = P::kEngineClock / (P::kEngineClock / rate) / bitRate;
    return s > 0xFFFF ? 0xFFFF : uint32_t(s);
}

int cProfiBusParam::BuildFwConfig(uint8_t *out)
{
    // Clearing first keeps values of an earlier build out of the new block.
    std::memset(m_work, 0, sizeof m_work);
    const bool port = m_block[P::kPort] != 0;
    PutByte(port ? uint8_t(P::kPortChannel) : uint8_t(Field(P::kChannel)), m_work);
    PutByte(port ? uint8_t(15) : uint8_t(0));
    const uint32_t s = EngineSamplesPerBit();
    // Work offsets are block offsets less the 8-byte head.
    B::Put<uint16_t>(m_work, 137 - 8, uint16_t(s));
    B::Put<uint16_t>(m_work, 139 - 8, uint16_t(s / 2));
    const int32_t n = Field(P::kExponent);
    // The default exponent 6 gives 64; a value outside 0 to 7 would not fit the byte and gives 0.
    m_work[141 - 8] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    m_work[142 - 8] = (Field(P::kPolarity) & 1) ? 0x80 : 0;
    // A given buffer must hold 748 bytes; with null only the work area is built, and the length is
    // returned all the same.
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

int cProfiBusParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Nine bytes are eight letters and the closing zero, so the tag needs that much room.
    if (tag)
        std::memcpy(tag, "ProfiBus", 9);
    if (!buffer || size < P::kHwSize)
        return 0;
    uint8_t r[P::kHwSize] = {};
    r[0] = 1;
    B::Put<uint32_t>(r, 1, 0x54321000u);
    B::Put<uint32_t>(r, 5, (Field(P::kPolarity) == 1) ? 0x4CBA9876u : 0x0CBA9876u);
    B::Put<int32_t>(r, 9, int32_t(BitRate()));
    r[129] = 1;
    B::Put<uint16_t>(r, 130, 1);
    // The RS-485 port is channel 12 in this record but 14 in the firmware block.
    B::Put<uint16_t>(r, 132, m_block[P::kPort] ? uint16_t(12) : uint16_t(Field(P::kChannel)));
    B::Put<uint16_t>(r, 388, 1);
    std::memcpy(buffer, r, sizeof r);
    return 1;
}
