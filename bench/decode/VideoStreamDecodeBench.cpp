// The parallel video stream plug-ins at 100 MS/s, a word every 8 samples: BT.656 lines of 1440
// active words between their references and blanking, BT.1120 luma lines of 1920 words with their
// line number, CRC and 280 blanking words (dense: line after line; sparse: a line every 1 ms),
// each against sigrok-cli's parallel decoder (clock rising, d0-d7) on the same bytes.
#include "bench/decode/DecodeBench.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 100000000;
constexpr int kPeriod = 8;

// Clock on channel 0, the word on channels 1..8, set while the clock is low.
class ParallelWriter
{
public:
    void word(uint32_t w)
    {
        uint8_t low[16] = {}, high[16] = {};
        low[0] = uint8_t(w << 1);
        low[1] = uint8_t(w >> 7);
        high[0] = uint8_t(low[0] | 1);
        high[1] = low[1];
        m_capture.Append(m_now, low);
        m_capture.Append(m_now + kPeriod / 2, high);
        m_now += kPeriod;
    }
    void quiet(int64_t samples) { m_now += samples; }
    int64_t now() const { return m_now; }
    Capture finish(int64_t end)
    {
        m_capture.Finish(end);
        return std::move(m_capture);
    }

private:
    int64_t m_now = 8;
    Capture m_capture;
};

Capture bt656(int64_t pause)
{
    ParallelWriter w;
    uint32_t v = 0x35;
    const int64_t end = kBenchSamples - 1;
    while (w.now() + pause + 2000 * kPeriod < end) {
        for (uint32_t x : {0xFFu, 0u, 0u, 0x80u})
            w.word(x);
        for (int i = 0; i < 1440; ++i) {
            v = (v * 73 + 19) % 254;
            w.word(v < 1 ? 1 : v);
        }
        for (uint32_t x : {0xFFu, 0u, 0u, 0x9Du})
            w.word(x);
        for (int i = 0; i < 276; ++i)
            w.word(i % 2 == 0 ? 0x80 : 0x10);
        w.quiet(pause);
    }
    return w.finish(end);
}

Capture bt1120(int64_t pause)
{
    ParallelWriter w;
    uint32_t v = 0x35, line = 0;
    const int64_t end = kBenchSamples - 1;
    while (w.now() + pause + 2400 * kPeriod < end) {
        for (uint32_t x : {0xFFu, 0u, 0u, 0x80u})
            w.word(x);
        for (int i = 0; i < 1920; ++i) {
            v = (v * 73 + 19) % 253;
            w.word(v + 1);
        }
        ++line;
        for (uint32_t x : {0xFFu, 0u, 0u, 0x9Du, 0x80u | (line & 0x7F), 0x80u | ((line >> 7) & 0xF), 0x12u, 0x34u})
            w.word(x);
        for (int i = 0; i < 280; ++i)
            w.word(0x10);
        w.quiet(pause);
    }
    return w.finish(end);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kParallel{"-P", "parallel:clk=0:d0=1:d1=2:d2=3:d3=4:d4=5:d5=6:d6=7:d7=8:clock_edge=rising", "-A",
                            "parallel=items"};

const bool registered =
    RegisterDecodeCase({"dec_itu656", "dense", kRate, 0xFF, [] { return bt656(0); }, configure, kParallel, 2, true}) &&
    RegisterDecodeCase(
        {"dec_itu656", "sparse", kRate, 0xFF, [] { return bt656(100000); }, configure, kParallel, 2, true}) &&
    RegisterDecodeCase({"dec_bt1120", "dense", kRate, 0xFF, [] { return bt1120(0); }, configure, kParallel, 2, true}) &&
    RegisterDecodeCase(
        {"dec_bt1120", "sparse", kRate, 0xFF, [] { return bt1120(100000); }, configure, kParallel, 2, true});

} // namespace
