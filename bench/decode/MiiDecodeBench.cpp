// The MII plug-in on half the shared sample count (5 x 10^7 by default) of back-to-back
// 1500-byte frames with 12 idle periods between them: MII transmit at 400 MS/s (25 MHz clock,
// 16 samples a nibble), and RGMII at 1 Gb/s at 1 GS/s (125 MHz clock, both edges, 8 samples a
// byte). Input k on channel k; sigrok's parallel decoder samples the same lines at the rising
// edge (one edge only: on RGMII half the nibbles).
#include "bench/decode/DecodeBench.h"

#include "common/crc/Crc32.h"

#include <cstring>
#include <vector>

namespace {

// One frame on the wire: preamble, SFD, header, payload, FCS.
std::vector<uint8_t> wireFrame(uint8_t seed)
{
    std::vector<uint8_t> f{0x02, 0x11, 0x22, 0x33, 0x44, seed, 0x06, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0x08, 0x00};
    for (int k = 0; k < 1500 - 14; ++k)
        f.push_back(uint8_t(seed + 7 * k));
    const uint32_t crc = Crc32::Ieee(f.data(), f.size());
    for (int k = 0; k < 4; ++k)
        f.push_back(uint8_t(crc >> (8 * k)));
    std::vector<uint8_t> wire(7, 0x55);
    wire.push_back(0xD5);
    wire.insert(wire.end(), f.begin(), f.end());
    return wire;
}

// Writes the bus as changes straight into the capture (no level list for 10^7 periods).
class Writer
{
public:
    explicit Writer(int64_t half) : m_half(half) {}
    // Data bits from channel 1, enable on `enable`; the clock on channel 0 rises at `at + half`.
    void Edge(bool level, uint32_t data, int enable, bool on)
    {
        uint8_t w[16] = {};
        const uint32_t bits = data << 1 | (on ? 1u << enable : 0u);
        std::memcpy(w, &bits, 2);
        w[0] = uint8_t((w[0] & ~1u) | (m_level ? 1u : 0u));
        m_capture.Append(m_now + m_half / 2, w);
        w[0] = uint8_t((w[0] & ~1u) | (level ? 1u : 0u));
        m_level = level;
        m_now += m_half;
        m_capture.Append(m_now, w);
    }
    int64_t Now() const { return m_now; }
    Capture Finish(int64_t end)
    {
        m_capture.Finish(end);
        return std::move(m_capture);
    }

private:
    int64_t m_half;
    int64_t m_now = 0;
    bool m_level = false;
    Capture m_capture;
};

Capture miiTransmit()
{
    const int64_t samples = kBenchSamples / 2;
    Writer w(8);
    uint8_t seed = 0;
    while (w.Now() < samples - 100000) {
        for (uint8_t b : wireFrame(seed++)) {
            for (uint32_t nibble : {uint32_t(b & 0xF), uint32_t(b >> 4)}) {
                w.Edge(false, nibble, 5, true);
                w.Edge(true, nibble, 5, true);
            }
        }
        for (int i = 0; i < 12; ++i) {
            w.Edge(false, 0, 5, false);
            w.Edge(true, 0, 5, false);
        }
    }
    return w.Finish(samples - 1);
}

Capture rgmii()
{
    const int64_t samples = kBenchSamples / 2;
    Writer w(4);
    uint8_t seed = 0;
    while (w.Now() < samples - 100000) {
        for (uint8_t b : wireFrame(seed++)) {
            w.Edge(true, b & 0xF, 5, true);
            w.Edge(false, b >> 4, 5, true);
        }
        for (int i = 0; i < 12; ++i) {
            w.Edge(true, 0, 5, false);
            w.Edge(false, 0, 5, false);
        }
    }
    return w.Finish(samples - 1);
}

void configureWord(DecodeHost &host, uint32_t word0)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = word0;
}

const QStringList kSigrok{"-P", "parallel:clk=0:d0=1:d1=2:d2=3:d3=4:d4=5", "-A", "parallel=items"};

const bool registered =
    RegisterDecodeCase({"dec_mii", "mii_tx", 400000000, 0x7F, miiTransmit,
                        [](DecodeHost &h) { configureWord(h, 0x01100000); }, kSigrok}) &&
    RegisterDecodeCase({"dec_mii", "rgmii_1g", 1000000000, 0x3F, rgmii,
                        [](DecodeHost &h) { configureWord(h, 0x31100000); }, kSigrok});

} // namespace
