/*
 * Keeps the BiSS-C settings in one byte block and derives two kinds of output from it.
 * BuildFwConfig lays out the firmware block, and GetHwConfig calls BuildDecodeSetting once for
 * each of the three decoders. Both read the fields at the time of the call, so a changed setting
 * shows only in output built afterwards.
 */
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"

#include "core/decode/DecodeHostRecords.h"

#include <cstddef>
#include <cstring>

namespace B = PAParamBlock;
namespace P = BissCParamBlock;

static_assert(P::kExponent == B::kHeaderLength && P::kBitLength + 4 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8 && P::kSetupSize == int(sizeof(DecodeDataSetting)));
static_assert(P::kHwSize == 1170);

namespace {

constexpr const char *kLabels[P::kSetupCount] = {"Decode-SCD", "Decode-CDM", "Decode-CDS"};

} // namespace

cBissCParam::cBissCParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

int32_t cBissCParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cBissCParam::SetDefaults()
{
    // The header reset comes first, because the lines below put this module's values over fields
    // of the header.
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, P::kDefaultThreshold);
    SetSampleRate(P::kDefaultRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Sets bit 0, clears bits 1 to 3 and keeps the rest: 0x0F becomes 0x01 and 0xF0 becomes 0xF1.
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    B::Put<int32_t>(m_block, P::kExponent, 6);
    B::Put<int32_t>(m_block, P::kMaChannel, 0);
    B::Put<int32_t>(m_block, P::kSloChannel, 1);
    B::Put<int32_t>(m_block, P::kBitLength, 12);
}

bool cBissCParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cBissCParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort]);
}

int cBissCParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    PutByte(uint8_t(Field(P::kMaChannel)), m_work);
    PutByte(uint8_t(Field(P::kSloChannel)));
    // These offsets count from the start of the work area; in the finished block they lie 8
    // higher, so the bit length at 133 ends up at 141.
    B::Put<uint16_t>(m_work, 129, 2000);
    B::Put<uint16_t>(m_work, 131, 100);
    m_work[133] = uint8_t(Field(P::kBitLength));
    // A stored exponent outside a byte's bits gives no clock divider rather than a bad shift.
    const int32_t n = Field(P::kExponent);
    // The default exponent 6 gives 64, and the largest one accepted, 7, gives 128.
    m_work[134] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    m_work[135] = 0x80;
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

void cBissCParam::BuildDecodeSetting(int k, uint8_t *out) const
{
    DecodeDataSetting s{};
    s.hasSettings = 1;
    // Each decoder takes the serial data length; the low bits name the line it decodes.
    const uint32_t line[P::kSetupCount] = {0x200u, 0u, 0x100u};
    // For 12 bits, 12 << 12 is 0xC000, so the records get 0xC200 for the single-cycle data, 0xC000
    // for CDM and 0xC100 for CDS. A k outside 0 to 2 is treated as 0.
    s.settings[0] = int32_t(uint32_t(Field(P::kBitLength)) << 12 | line[k >= 0 && k < P::kSetupCount ? k : 0]);
    s.settings[1] = int32_t(0x76543210);
    s.settings[2] = 8;
    s.bitsMode = 1;
    s.decoderBits = 1;
    s.channels[0] = int16_t(Field(P::kMaChannel));
    s.channels[1] = int16_t(Field(P::kSloChannel));
    s.inputCount = 2;
    // Copied as bytes, since out need not be aligned: the second record starts at offset 390,
    // which is no multiple of 4.
    std::memcpy(out, &s, sizeof s);
}

int cBissCParam::GetHwConfig(uint8_t *buffer, int size, char *const tags[3], char *const labels[3])
{
    for (int k = 0; k < P::kSetupCount; ++k) {
        // Seven bytes are the six characters and the closing zero.
        if (tags && tags[k])
            std::memcpy(tags[k], "BiSS-C", 7);
        if (labels && labels[k])
            std::memcpy(labels[k], kLabels[k], std::strlen(kLabels[k]) + 1);
    }
    if (!buffer || size < P::kHwSize)
        return 0;
    for (int k = 0; k < P::kSetupCount; ++k)
        BuildDecodeSetting(k, buffer + k * P::kSetupSize);
    // The result counts records, whereas BuildFwConfig returns a length in bytes.
    return P::kSetupCount;
}

int cBissCParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The window hands one name area: each decoder's tag goes to its own slot.
    char *tags[P::kSetupCount] = {};
    if (tag)
        for (int k = 0; k < P::kSetupCount; ++k)
            tags[k] = tag + k * P::kNameSize;
    return GetHwConfig(buffer, size, tags, nullptr);
}
