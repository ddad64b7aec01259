/*
 * Fills the 172-byte parameter block with fixed-offset fields and turns group thresholds into byte
 * codes through the calibration record. The constructor hands the base class a layout, so the
 * shared setters and the ones here write into the same block. Load calibration before setting
 * thresholds, since stored codes are not recomputed.
 */
#include "libs/acqlink/param/cKX7QParam.h"

#include "libs/acqlink/param/BlockBits.h"

#include <algorithm>
#include <cmath>

namespace acqlink {

namespace {

constexpr LaBlockLayout kKX7QLayout{52, 88, 20, 40, 108, 112, 136, 140};

} // namespace

cKX7QParam::cKX7QParam() : cLaBlockParam(kKX7QLayout)
{
    // Default calibration keeps the gains non-zero, so thresholds can be converted before any
    // record is loaded.
    for (int32_t g = 0; g < 4; ++g)
        setOffsetGain(g, -7.176614f, 0.053657144f);
    calRecord_[32] = kCalMarker;
}

float cKX7QParam::offset(int32_t g) const
{
    float f;
    std::memcpy(&f, calRecord_ + 4 * g, 4);
    return f;
}

float cKX7QParam::gain(int32_t g) const
{
    float f;
    std::memcpy(&f, calRecord_ + 16 + 4 * g, 4);
    return f;
}

void cKX7QParam::setOffsetGain(int32_t g, float o, float k)
{
    std::memcpy(calRecord_ + 4 * g, &o, 4);
    std::memcpy(calRecord_ + 16 + 4 * g, &k, 4);
}

void cKX7QParam::SetLaThresholdCode(int32_t index, uint32_t code)
{
    // One 32-bit write covers bytes 116 to 119, replacing the codes of all four groups.
    if (index == 0)
        putU32(block_, 116, code);
}

void cKX7QParam::SetNoPaMode(bool on) { putBit8(block_, 47, 6, on); }
void cKX7QParam::SetChannelMaskLo(uint32_t low, uint32_t) { putU32(block_, 48, low); }

void cKX7QParam::SetStateOptions(const uint8_t *record, int32_t length)
{
    // The zeroed copy makes a short or null record read as zeros instead of running past its end.
    uint8_t copy[36] = {};
    if (record && length > 0)
        std::memcpy(copy, record, static_cast<size_t>(std::min(length, 36)));
    std::memcpy(block_ + 124, copy, 3);
    putU16(block_, 128, getU16(copy, 4));
    putU16(block_, 130, getU16(copy, 12));
    putU16(block_, 132, getU16(copy, 20));
    putU16(block_, 134, getU16(copy, 28));
}

void cKX7QParam::SetDdrCapture(bool on)
{
    cLaBlockParam::SetDdrCapture(on);
    // Values meant for these three words must be written after capture is turned on.
    if (on) {
        putU32(block_, 140, 0);
        putU32(block_, 144, 0);
        putU32(block_, 148, 0);
    }
}

int32_t cKX7QParam::GetGroupThreshold(int32_t group)
{
    return group >= 0 && group <= 3 ? block_[116 + group] : 0;
}

void cKX7QParam::SetGroupThreshold(int32_t group, int32_t mv)
{
    if (group < 0 || group > 3)
        return;
    int64_t code;
    if (mv > kRawThresholdBase) {
        code = mv - kRawThresholdBase;
    } else {
        // With the default calibration, 1000 mV gives (1.0 + 7.176614) / 0.053657144 = 152.4,
        // stored as 152.
        const double v = (mv / 1000.0 - static_cast<double>(offset(group))) / static_cast<double>(gain(group));
        code = static_cast<int64_t>(std::trunc(v));
    }
    block_[116 + group] = static_cast<uint8_t>(std::clamp<int64_t>(code, 0, 255));
    // Pairs are groups 0/2 and 1/3. Ordering waits for group 3, so set the Schmitt bit first and
    // group 3 last.
    if (GetSchmitt() && group == 3) {
        // The higher threshold of each pair goes first.
        if (block_[116] < block_[118])
            std::swap(block_[116], block_[118]);
        if (block_[117] < block_[119])
            std::swap(block_[117], block_[119]);
    }
}

void cKX7QParam::ClearTuning() { std::memset(block_ + 60, 0, 28); }
void cKX7QParam::SetDeskewExtra(uint32_t value) { putBits32(block_, 56, 0, 12, value); }
void cKX7QParam::SetTuneParam2(uint32_t value) { putBits32(block_, 56, 12, 6, value & 0x3F); }

void cKX7QParam::SetDeskew(const int32_t *p, int32_t n)
{
    if (!p || n < 0)
        return;
    // 32 channels of 6 bits fill exactly 24 bytes; channels beyond n are not written and stay 0.
    std::memset(block_ + 64, 0, 24);
    for (int32_t c = 0; c < std::min(n, 32); ++c)
        putSixBits(block_ + 64, c, deskewField(p, n, c));
    // This replaces what SetDeskewExtra stored, while the SetTuneParam2 bits above it survive.
    const uint32_t extras = deskewField(p, n, 128) | deskewField(p, n, 129) << 6;
    putBits32(block_, 56, 0, 12, extras);
}

void cKX7QParam::SetCalRecord(int32_t, const uint8_t *record)
{
    // A record without an accepted marker leaves the previous calibration in force.
    if (record && acceptsMarker(record[32]))
        std::memcpy(calRecord_, record, 64);
}

} // namespace acqlink
