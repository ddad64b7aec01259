// The MDDI plug-in at 100 MS/s: a link that wakes, sends its sub-frame header, video lines of 256
// pixel bytes and fillers, and shuts down, again and again (dense: 8 samples a bit, no pause), and
// the same exchange once every 2 ms (sparse). No sigrok-cli decoder reads MDDI, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_mddi/tests/MddiLink.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 100000000;

// The data-strobe pair written straight into a capture (STB channel 0, D0 channel 1).
class Writer
{
public:
    explicit Writer(int spb) : m_spb(spb) {}
    void bit(int b)
    {
        if (b != m_d0)
            m_d0 = b;
        else
            m_stb ^= 1;
        const uint8_t word[16] = {uint8_t(m_stb | m_d0 << 1)};
        m_capture.Append(m_now, word);
        m_now += m_spb;
    }
    void bytes(const std::vector<uint8_t> &v)
    {
        for (uint8_t byte : v)
            for (int j = 0; j < 8; ++j)
                bit((byte >> j) & 1);
    }
    void quiet(int64_t samples) { m_now += samples; }
    int64_t now() const { return m_now; }
    Capture finish(int64_t end)
    {
        m_capture.Finish(end);
        return std::move(m_capture);
    }

private:
    int m_spb;
    int m_stb = 0, m_d0 = 0;
    int64_t m_now = 16;
    Capture m_capture;
};

Capture link(int spb, int64_t pause)
{
    using namespace MddiLink;
    Writer w(spb);
    std::vector<uint8_t> pixels(256);
    uint8_t seed = 1;
    const std::vector<uint8_t> header = SubFrameHeader().Whole(), filler = Filler().Whole(),
                               shutdown = LinkShutdown().Whole();
    const int64_t end = kBenchSamples - 1;
    while (w.now() + pause + 200000 < end) {
        for (int i = 0; i < 150; ++i)
            w.bit(1);
        for (int i = 0; i < 64; ++i)
            w.bit(0);
        w.bytes(header);
        for (int line = 0; line < 8; ++line) {
            for (uint8_t &b : pixels)
                b = seed = uint8_t(seed * 37 + 11);
            w.bytes(VideoStream(pixels, 0, uint16_t(line)).Whole());
            w.bytes(filler);
        }
        w.bytes(shutdown);
        w.quiet(pause);
    }
    return w.finish(end);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_mddi", "dense", kRate, 0x03, [] { return link(8, 64); }, configure, {}}) &&
    RegisterDecodeCase({"dec_mddi", "sparse", kRate, 0x03, [] { return link(8, 200000); }, configure, {}});

} // namespace
