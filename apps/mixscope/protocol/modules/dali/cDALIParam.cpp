/*
 * Holds the DALI settings in one parameter block and turns them into two outputs: the byte image
 * for the firmware and the record for the decoder. Both take their input channel from the same
 * place, so the external switch affects them alike. Loading a null block restores the defaults.
 */
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"

#include "core/decode/DecodeHostRecords.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = DALIParamBlock;

// The final 12 bytes are the bit-rate copy and the 8 bytes SetDefaults clears after it.
static_assert(P::kLineBit == B::kHeaderLength && P::kBitRateCopy + 12 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8 && P::kHwSize == int(sizeof(DecodeDataSetting)));

cDALIParam::cDALIParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

int32_t cDALIParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cDALIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kExternal] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, P::kDefaultThreshold);
    SetSampleRate(P::kDefaultRate);
    SetBitRate(P::kDefaultBitRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Clears bits 1-3, sets bit 0 and keeps the upper four: FEh becomes F1h.
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    B::Put<int32_t>(m_block, P::kLineBit, 6);
    B::Put<int32_t>(m_block, P::kPolarity, 0);
    B::Put<int32_t>(m_block, P::kChannel, 0);
    B::Put<int32_t>(m_block, P::kBitRateCopy, int32_t(P::kDefaultBitRate));
    std::memset(m_block + P::kBitRateCopy + 4, 0, 8);
}

bool cDALIParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cDALIParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExternal]);
}

// With the external flag set, the stored channel is ignored but kept.
int32_t cDALIParam::InputChannel() const { return m_block[P::kExternal] ? P::kExternalChannel : Field(P::kChannel); }

// Rebuilds the work image from the current settings on each call. A null output is allowed and
// still returns the size; otherwise the buffer must hold kFwSize bytes.
int cDALIParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    m_work[0] = uint8_t(InputChannel());
    // Shifts of a stored field beyond a byte give no bit rather than undefined behaviour.
    const int32_t line = Field(P::kLineBit), polarity = Field(P::kPolarity);
    const uint8_t lineBit = line >= 0 && line < 8 ? uint8_t(1u << line) : 0;
    const uint8_t polarityBit = polarity >= 0 && polarity < 8 ? uint8_t(uint32_t(polarity) << 3) : 0;
    m_work[135] = uint8_t(lineBit | polarityBit);
    // Half and quarter bit times are limited to 18 bits. 1002 samples per bit give 501 and,
    // rounded, 251.
    const uint32_t half = uint32_t(SamplesPerBit() >> 1) & 0x3FFFF;
    B::Put<uint32_t>(m_work, 129, (B::Get<uint32_t>(m_work, 129) & ~0x3FFFFu) | half);
    const uint32_t quarter = uint32_t(double(half) * 0.5 + 0.5) & 0x3FFFF;
    // This word also covers byte 135, set above, so only its low 18 bits may be replaced.
    B::Put<uint32_t>(m_work, 132, (B::Get<uint32_t>(m_work, 132) & ~0x3FFFFu) | quarter);
    if (out) {
        // The image is preceded by eight zero bytes, which the kFwSize assertion accounts for.
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

void cDALIParam::BuildDecodeSetting(uint8_t *out) const
{
    DecodeDataSetting s{};
    s.hasSettings = 1;
    // Narrowed to 16 bits first, so the value here equals the one in channels below.
    const int32_t channel = int32_t(int16_t(InputChannel()));
    s.settings[0] = channel;
    s.settings[1] = int32_t(0x08AD6538);
    s.settings[2] = 0;
    s.bitsMode = 1;
    s.decoderBits = 17;
    s.channels[0] = int16_t(channel);
    s.inputCount = 1;
    std::memcpy(out, &s, sizeof s);
}

int cDALIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Copies the terminator too, so the tag needs room for 6 bytes; it is written even when the
    // buffer is then refused.
    if (tag)
        std::memcpy(tag, "DALI2", 6);
    if (!buffer || size < P::kHwSize)
        return 0;
    BuildDecodeSetting(buffer);
    return 1;
}
