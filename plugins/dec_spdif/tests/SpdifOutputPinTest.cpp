// Today's output, pinned: generated IEC 60958 streams (stereo and mono frames of 16-, 20- and
// 24-bit samples with user and channel-status bits, bad parities, bursts with idle gaps between
// them, a cut last subframe, uneven samples a unit interval) in each word length, with the bit
// rate measured and entered, with the bit orders and parity options, over the whole capture and
// between the cursors, each decoded by the plug-in as the host loads it (playback off). The
// records and the report's bytes are hashed and compared with the digests of the decoder as it
// was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_spdif/tests/SpdifStreamGenerator.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace SpdifPin {

constexpr uint64_t kRate = 48000ull * 128 * 8;

struct PinParams {
    int bits;        // 16, 20 or 24
    bool stereo;
    uint16_t options; // word length index and option bits (playback stays off)
    double unit;     // samples a unit interval
    bool entered;    // the bit rate entered (3.072 Mb/s) rather than measured
    bool midRange;   // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"16 bit stereo", {16, true, 0x44 | 0, 8, false, false, kRadixHex}, 1, 0xf131500f3f049ea6ull, 0x53d11a11829b7985ull},
    {"20 bit stereo decimal", {20, true, 0x44 | 1, 8, false, false, kRadixDec}, 2, 0x281d75bf8774ca9cull, 0xee614a20c3ca28c2ull},
    {"24 bit mono uneven unit", {24, false, 0x44 | 2, 7.3, false, false, kRadixHex}, 3, 0xaaf3a05b3a4830b5ull, 0x4a2c428983d21e16ull},
    {"16 bit msb first odd parity", {16, true, 0x44 | 0x08 | 0x10 | 0x20, 8, false, false, kRadixHex}, 4, 0x81590773f3ea07f0ull, 0x346621a391da86b8ull},
    {"16 bit no parity check entered", {16, true, 0x04 | 0x80, 8, true, false, kRadixHex}, 5, 0x0cfe165925b054b8ull, 0x1fa3e03ccb29e2d9ull},
    {"24 bit stereo mid range binary", {24, true, 0x44 | 2, 8, false, true, kRadixBin}, 6, 0x16bc6d3f673e6739ull, 0x285faa678e3405bdull},
};

Capture stream(PinRandom &random, const PinRow &row)
{
    std::vector<int32_t> a, b;
    const int limit = 1 << (row.params.bits - 1);
    for (int k = 0; k < 400; ++k) {
        const uint32_t x = random.Below(uint32_t(2 * limit));
        const uint32_t y = random.Below(uint32_t(2 * limit));
        a.push_back(int32_t(x) - limit);
        b.push_back(int32_t(y) - limit);
    }
    const uint32_t userLow = random.Next();
    const uint32_t userHigh = random.Next();
    const uint32_t statusLow = random.Next();
    const uint32_t statusHigh = random.Next();
    SpdifStream::Signal signal;
    signal.subframes = SpdifStream::Frames(a, b, row.params.bits, row.params.stereo, 150, 192,
                                           uint64_t(userHigh) << 32 | userLow, uint64_t(statusHigh) << 32 | statusLow);
    for (SpdifStream::Subframe &s : signal.subframes) {
        const uint32_t draw = random.Below(60);
        s.badParity = draw == 0;
        s.v = draw == 1 ? 1 : 0;
    }
    signal.unit = row.params.unit;
    signal.cutSlots = 9;
    return SpdifStream::Generate(signal).capture;
}

class SpdifOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    SpdifOutputPinTest() : PluginHostFixture("dec_spdif", kRate) {}
};

TEST_P(SpdifOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = stream(random, row);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.wDecoderFlags = row.params.options;
    if (row.params.entered)
        cfg.dwSettings[2] = 30720;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpdifOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SpdifPin
