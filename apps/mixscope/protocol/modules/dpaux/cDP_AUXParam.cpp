/*
 * Holds the module's settings in one byte block and derives from it what the decoder and the
 * instrument need. SetDefaults() or LoadParam() fills the block, and the settings page writes to
 * it directly. The accessors, BuildFwConfig() and GetHwConfig() read it at the time of the call,
 * so the firmware block has to be built again after a change. DpAuxMasksOfChoice() stands apart
 * and works on a version choice alone.
 */
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace B = PAParamBlock;
namespace P = DPAUXParamBlock;
namespace V = DpVersionChoice;

// The version choice has to end where the HPD channel starts: 424 + 248 = 672.
static_assert(P::kFixed == B::kHeaderLength && P::kVersionChoice + P::kVersionChoiceSize == P::kHpdChannel);
static_assert(P::kHpdEnabled < P::kSize && P::kFwArea + 8 == P::kFwSize);

namespace {
// Offsets in the firmware block.
constexpr int kFwAux = 8, kFwHpd = 9, kFwHalfBit = 137, kFwQuarterBit = 139, kFwRealign = 141;
} // namespace

DpAuxVersionMasks DpAuxMasksOfChoice(const uint8_t *choice)
{
    DpAuxVersionMasks m;
    if (!choice || B::Get<int32_t>(choice, V::kValid) == 0)
        return m;
    const auto index = [choice](int at, int count) {
        const int32_t v = B::Get<int32_t>(choice, at);
        return v >= 0 && v < count ? v : 0;
    };
    // The DisplayPort bit is set for an eDP choice too. eDP 1.5 with DisplayPort entry 7 and
    // 128b/132b gives dp 80h, edp 20h and coding 2.
    m.dp = 1u << index(V::kDpIndex, V::kDpCount);
    m.edp = B::Get<int32_t>(choice, V::kEdp) == 1 ? 1u << index(V::kEdpIndex, V::kEdpCount) : 0u;
    m.coding = 1u << index(V::kCoding, V::kCodingCount);
    return m;
}

cDP_AUXParam::cDP_AUXParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

void cDP_AUXParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    m_block[B::kLaSideCapture] = 1;
    // The port byte is read after ResetHeader(), so this mask and the AUX channel below follow the
    // port state the header reset leaves.
    B::Put<uint16_t>(m_block, P::kPortMask, m_block[P::kPort] ? 0x8001 : 0xFFFF);
    B::Put<int32_t>(m_block, P::kFixed, 6);
    B::Put<int32_t>(m_block, P::kAuxChannel, m_block[P::kPort] ? P::kPortChannel : 0);
    m_block[P::kShowDetail] = 0;
    std::memset(m_block + P::kVersionChoice, 0, P::kVersionChoiceSize);
    B::Put<int32_t>(m_block, P::kHpdChannel, 1);
    m_block[P::kHpdEnabled] = 0;
    SetBitRate(P::kDefaultBitRate);
    // The settings page always captures at 200 MHz; the defaults do as well, so that a capture
    // started before the page was opened keeps its times.
    SetSampleRate(P::kSampleRate);
}

bool cDP_AUXParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cDP_AUXParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

// The port byte wins over the stored channel, so the firmware block and the label record name
// channel 15 whatever kAuxChannel holds.
int32_t cDP_AUXParam::AuxChannel() const
{
    return m_block[P::kPort] ? P::kPortChannel : B::Get<int32_t>(m_block, P::kAuxChannel);
}
int32_t cDP_AUXParam::HpdChannel() const { return B::Get<int32_t>(m_block, P::kHpdChannel); }
bool cDP_AUXParam::ShowDetail() const { return m_block[P::kShowDetail] != 0; }
bool cDP_AUXParam::HpdEnabled() const { return m_block[P::kHpdEnabled] != 0; }

// FwBlock() returns zeros until this has run, and afterwards the result of the last call. Both
// buffers are cleared first so that nothing of an earlier build remains.
int cDP_AUXParam::BuildFwConfig()
{
    std::memset(m_area, 0, sizeof m_area);
    std::memset(m_fw, 0, sizeof m_fw);
    // The area is the block behind its first eight bytes.
    m_area[kFwAux - 8] = uint8_t(AuxChannel());
    m_area[kFwHpd - 8] = uint8_t(HpdChannel());
    const uint64_t rate = SampleRate();
    const uint32_t bitRate = BitRate();
    // At the default 200 MHz and 1 Mbit/s a bit lasts 200 samples, so the half-bit word is 100 and
    // the quarter-bit word 50. A bit rate of zero stores 0 in both instead of dividing by it.
    const double perBit = bitRate ? double(rate) / double(bitRate) : 0.0;
    // Very slow rates saturate instead of wrapping: at 1000 bit/s half a bit is 100000 samples and
    // is stored as 65535.
    const auto word16 = [](double v) { return uint16_t(std::clamp<double>(std::lround(v), 0.0, 65535.0)); };
    B::Put<uint16_t>(m_area, kFwHalfBit - 8, word16(perBit / 2.0));
    B::Put<uint16_t>(m_area, kFwQuarterBit - 8, word16(perBit / 4.0));
    // Samples in 400 us, in units of 256.
    const uint64_t units = rate * 400u / 1000000u / 256u;
    B::Put<uint32_t>(m_area, kFwRealign - 8, uint32_t(std::clamp<uint64_t>(units, 1, 65535)));
    std::memcpy(m_fw + 8, m_area, sizeof m_area);
    return P::kFwSize;
}

int cDP_AUXParam::HwRecordCount() const { return 1 + (HpdEnabled() ? 1 : 0); }

// Each output may be null by itself. The caller provides 390 bytes per record and 32 per name slot
// for HwRecordCount() entries, as no size is checked here. Names are written even when the return
// value is 0 for a missing buffer.
int cDP_AUXParam::GetHwConfig(uint8_t *buffer, char *groupNames, char *labels) const
{
    const int n = HwRecordCount();
    for (int i = 0; i < n; ++i) {
        if (groupNames)
            std::memcpy(groupNames + i * P::kHwNameStride, "DP_AuxCh", 9);
        if (labels)
            std::memcpy(labels + i * P::kHwNameStride, i == 0 ? "Aux" : "HPD", 4);
        if (!buffer)
            continue;
        uint8_t *r = buffer + P::kHwRecordSize * i;
        std::memset(r, 0, P::kHwRecordSize);
        r[0] = 1;
        B::Put<uint32_t>(r, 1, i == 0 ? 0x13020000u : 0x13021000u);
        B::Put<uint32_t>(r, 5, 0x00543210u);
        B::Put<uint32_t>(r, 9, 0x02664000u);
        r[129] = 1;
        B::Put<uint16_t>(r, 130, 1);
        B::Put<uint16_t>(r, 132, uint16_t(i == 0 ? AuxChannel() : HpdChannel()));
        B::Put<uint16_t>(r, 388, 1);
    }
    return buffer ? n : 0;
}

int cDP_AUXParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // All records or none: a short buffer gets only the names.
    const bool fits = buffer && size >= HwRecordCount() * P::kHwRecordSize;
    return GetHwConfig(fits ? buffer : nullptr, tag, nullptr);
}
