/*
 * Keeps the decoder's settings as raw bytes at fixed offsets and derives two further blocks from
 * them for the instrument. The accessors read the block on each call, so BuildFwConfig and
 * GetHwConfig reflect whatever was last loaded or stored by the settings page. Both take the
 * preamble length through its clamping accessor, not from the raw field.
 */
#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = MDIOParamBlock;

// The position is the index in the settings page's rate box, so the order must match the items
// added there.
const int64_t kMDIOSampleRates[2] = {50000000, 200000000};

cMDIOParam::cMDIOParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

void cMDIOParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    m_block[P::kExtPort] = 0;
    SetSampleRate(uint64_t(P::kDefaultRate));
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    B::Put<uint16_t>(m_block, B::kThreshold2, 1600);
    B::Put<int32_t>(m_block, P::kMarker, 6);
    B::Put<int32_t>(m_block, P::kMdc, 0);
    B::Put<int32_t>(m_block, P::kMdio, 1);
    m_block[P::kBypassTa] = 1;
    B::Put<int32_t>(m_block, P::kPreambleBits, 32);
}

bool cMDIOParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cMDIOParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

int32_t cMDIOParam::Mdc() const { return B::Get<int32_t>(m_block, P::kMdc); }
int32_t cMDIOParam::Mdio() const { return B::Get<int32_t>(m_block, P::kMdio); }
// A stored 0 becomes 3 and a stored 40 becomes 32.
int32_t cMDIOParam::PreambleBits() const { return std::clamp(B::Get<int32_t>(m_block, P::kPreambleBits), 3, 32); }

int cMDIOParam::BuildFwConfig()
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[8] = uint8_t(Mdc());
    m_fw[9] = uint8_t(Mdio());
    // The engine's protocol part (1 << marker 6) and its turnaround-error bypass.
    m_fw[137] = uint8_t(0x40 | (m_block[P::kBypassTa] ? 0x10 : 0));
    // Held as the length less one: 32 goes out as 31.
    m_fw[138] = uint8_t(PreambleBits() - 1);
    return P::kFwSize;
}

int cMDIOParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The five bytes include the terminating zero, so tag needs room for them.
    if (tag)
        std::memcpy(tag, "MDIO", 5);
    if (!buffer || size < P::kHwConfigSize)
        return 0;
    std::memset(buffer, 0, P::kHwConfigSize);
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 1, 0);
    B::Put<uint32_t>(buffer, 5, 0x65543210u);
    // The length sits above the six low bits: 32 << 6 is 0x800, giving 0x81A.
    B::Put<uint32_t>(buffer, 9, uint32_t(PreambleBits()) << 6 | 0x1A);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 0x4001);
    B::Put<uint16_t>(buffer, 132, uint16_t(Mdc()));
    B::Put<uint16_t>(buffer, 134, uint16_t(Mdio()));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}
