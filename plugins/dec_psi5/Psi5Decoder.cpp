/*
 * Turns the edges of one channel into frame records. ReadOptions must come first, as it caches the
 * settings that Run and EmitFrame work from. Run walks the level changes in batches, picks out the
 * mid-bit edges by their timing and gathers the bits; when a frame has all its bits, EmitFrame
 * checks it and appends its records. The parity, period and window helpers keep no state.
 */
#include "plugins/dec_psi5/Psi5Decoder.h"

#include "common/crc/CrcSensor.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

namespace psi5 {

uint32_t Psi5Crc3(uint32_t data, int32_t bits)
{
    return CrcSensor::Psi5Crc3(data, bits);
}

// Even parity is the XOR of the data bits and odd parity its inverse: data 0x7 has three ones and
// gives 1 for even, 0 for odd.
uint32_t Psi5Parity(uint32_t data, int32_t bits, bool odd)
{
    uint32_t p = 0;
    for (int32_t i = 0; i < bits; ++i)
        p ^= (data >> i) & 1;
    return odd ? p ^ 1 : p;
}

// The 8000 ns default is 125 kbps and also serves a custom rate whose period is zero or less. At
// 24 MHz it gives 192 samples.
double BitPeriod(const Options &o, uint64_t sampleRate)
{
    double ns = 8000.0;
    if (o.rate == k189)
        ns = 1e9 / 189000.0;
    else if (o.rate == kCustom && o.customNs > 0)
        ns = double(o.customNs);
    return std::max(ns * double(sampleRate) / 1e9, 2.0);
}

// Index 0 to 9 means 5% to 50%, and higher values count as 9. For d = 192, index 4 gives 0.75 d =
// 144. The clamp keeps the window above half a period, so edges between bits are passed over, and
// below a full one, so the next mid-bit edge is accepted.
double EdgeWindow(double d, uint32_t tolerance)
{
    const double t = 0.05 * double(std::min<uint32_t>(tolerance, 9) + 1);
    return std::clamp(d * (1.0 - t), 0.55 * d, 0.9 * d);
}

VoPSI5 &Decoder()
{
    static VoPSI5 d;
    return d;
}

bool VoPSI5::ReadOptions(const PluginSettingsV2 &s)
{
    m_options = psi5::ReadOptions(s.dwSettings);
    // The clamped count must be set before GetRegions, which splits exactly that many bits.
    m_dataBits = ClampedDataBits(m_options.dataBits);
    m_checkBits = m_options.check == kCrc3 ? 3 : m_options.check == kNoCheck ? 0 : 1;
    m_regions = GetRegions(m_options, m_dataBits);
    RebuildWidths(m_options);
    m_channel = s.iChannelMap[0];
    m_rate = s.u64SampleRate;
    return ChannelUsable(m_channel);
}

void VoPSI5::Run()
{
    FwCursorClearChannels();
    FwCursorAddChannel(m_channel);
    uint8_t word[16] = {};
    if (!FwCursorSeek(nullptr, word))
        return;
    const int64_t first = FwCursorFirst();
    FwSetProgressRange(0, 500, std::max<int64_t>(FwCursorLast() - first + 1, 1));
    const double d = BitPeriod(m_options, m_rate);
    const double w = EdgeWindow(d, m_options.tolerance);
    // Edges inside a Manchester frame are at most one period apart, so two periods without an edge
    // mean the line was idle.
    const int64_t gap = int64_t(2.0 * d);
    const int32_t total = m_dataBits + m_checkBits + 2;
    const int32_t byteAt = m_channel >> 3, bitAt = m_channel & 7;
    const uint32_t invert = m_options.polarity;
    const bool inverted = m_options.manchester != 0;
    Append(0, kIdle);

    // The XOR makes an idle-high line look idle-low, so the rest of the loop handles one polarity.
    uint32_t level = ((word[byteAt] >> bitAt) & 1) ^ invert;
    // Starting at the first sample means a capture that opens in mid-frame yields nothing until a
    // real gap has passed.
    int64_t previousEdge = first, lastBitEdge = first, frameStart = 0;
    bool inFrame = false;
    int32_t count = 0;
    uint32_t start = 0, data = 0, check = 0;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    const ChangeBit bit(m_channel);
    for (int n; (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break;
        FwUpdateProgress(batch[n - 1].position - first);
        for (int i = 0; i < n; ++i) {
            const int64_t v = batch[i].position;
            const uint32_t now = uint32_t(bit.In(batch[i])) ^ invert;
            if (now == level)
                continue;
            const uint32_t value = inverted ? now : level; // falling edge: 1 (Normal)
            bool bitEdge = false;
            // The gap is measured from the last edge of either kind, the window from the last
            // accepted bit. With d = 192 and a window of 144, an edge 96 samples after a bit is a
            // boundary and is skipped; the one at 192 is the next bit. A gap inside a frame drops
            // the unfinished bits without a record.
            if (v - previousEdge > gap) {
                inFrame = true;
                count = 0;
                start = data = check = 0;
                bitEdge = true;
            } else if (inFrame && double(v - lastBitEdge) >= w) {
                bitEdge = true;
            }
            if (bitEdge && inFrame) {
                lastBitEdge = v;
                // The first edge lies in the middle of the first start bit, so the frame began
                // half a period earlier.
                if (count == 0)
                    frameStart = v - int64_t(d / 2.0);
                if (count < 2)
                    start = (start << 1) | value;
                else if (count < m_dataBits + 2)
                    data |= value << (count - 2);
                else
                    check = (check << 1) | value;
                if (++count == total) {
                    EmitFrame(start, data, check, frameStart, d);
                    inFrame = false;
                }
            }
            level = now;
            previousEdge = v;
        }
    }
}

// Record positions are counted in bit periods from the frame's start, not taken from the measured
// edges. With 10 data bits and a CRC, the data starts at 2 periods, the check at 12 and the
// closing idle at 15.
void VoPSI5::EmitFrame(uint32_t start, uint32_t data, uint32_t check, int64_t o, double d)
{
    const int32_t l = m_dataBits;
    const uint32_t value = l >= 32 ? data : data & ((1u << l) - 1);
    const auto at = [&](double bits) { return o + int64_t(bits * d + 0.5); };
    Append(o, kStart + (start & 3));
    if (m_regions.inUse) {
        int32_t s = 0;
        for (int32_t i = 0; i < kRegions; ++i) {
            const int32_t m = m_regions.width[i];
            if (m > 0) {
                // Regions are cut from the least significant bit upwards. The value is held to 25
                // bits because the region index starts at bit 25.
                const uint32_t mask = m >= 32 ? 0xFFFFFFFFu : (1u << m) - 1;
                Append(at(2 + s), kRegion + (uint32_t(i) << 25) + ((value >> s) & mask & 0x1FFFFFF));
            }
            s += m;
        }
    } else {
        Append(at(2), kData + (value & 0x0FFFFFFF));
    }
    const int64_t checkAt = at(2 + l);
    if (m_options.check == kCrc3) {
        const uint32_t c = check & 7;
        // The check covers the data bits without the start bits; a mismatch sets bit 31 and keeps
        // the received value.
        Append(checkAt, kCrc + c + (c != Psi5Crc3(value, l) ? kFailed : 0));
    } else if (m_options.check != kNoCheck) {
        const uint32_t p = check & 1;
        Append(checkAt, kParity + p + (p != Psi5Parity(value, l, m_options.check == kOddParity) ? kFailed : 0));
    }
    Append(at(l + m_checkBits + 2), kIdle);
}

} // namespace psi5
