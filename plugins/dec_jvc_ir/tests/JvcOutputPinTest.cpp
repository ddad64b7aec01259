// Today's output, pinned: generated JVC receiver output (frames with their repeats, repeats too
// late or without a frame, bit periods between the windows, spikes of one to four samples at the
// edges and in the spaces, long gaps) at several sample rates and ranges, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_jvc_ir/tests/JvcHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace JvcPin {

struct PinParams {
    uint64_t rate;
    bool spikes;    // glitches at edges and in spaces
    bool odd;       // bit periods off the windows, late repeats
    bool midRange;  // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"clean", {1000000, false, false, false}, 1, 0x8989597db3ea1953ull, 0xdb4d827194c333adull},
    {"spikes", {1000000, true, false, false}, 2, 0x0f4d855ae12b45ffull, 0xd6f35810962bea98ull},
    {"odd bits and repeats", {1000000, false, true, false}, 3, 0x644939dfcd1921b7ull, 0x9dad3e4b1ed9120aull},
    {"spikes odd 250 kS/s", {250000, true, true, false}, 4, 0xa502daf5a1fecd48ull, 0x6e6ae2d97700ed58ull},
    {"spikes 10 MS/s mid range", {10000000, true, false, true}, 5, 0xf5f47664458f55daull, 0x63ac4b2184611071ull},
    {"odd mid range", {1000000, false, true, true}, 6, 0xb8e530036cd97f25ull, 0x1a3440481908a9a4ull},
};

PulseTrain train(const PinRow &row, std::vector<uint64_t> *glitches)
{
    PulseTrain t(row.params.rate, true);
    PinRandom random{row.seed};
    t.Space(20000000);
    for (int k = 0; k < 16; ++k) {
        const uint8_t a = uint8_t(random.Next()), c = uint8_t(random.Next());
        uint64_t start = t.Duration();
        if (row.params.odd && random.Below(4) == 0) {
            // A leader, then bits with periods around and between the windows.
            t.Mark(8400000).Space(4200000);
            std::vector<uint64_t> periods;
            for (int i = 0; i < 16; ++i)
                periods.push_back(700000 + uint64_t(random.Below(1800)) * 1000);
            AppendJvcBits(t, periods);
        } else {
            start = AppendJvcFrame(t, a, c, !(row.params.odd && random.Below(6) == 0));
        }
        if (row.params.spikes && random.Below(2) == 0)
            glitches->push_back(t.Duration() - 300000 - random.Below(200) * 1000);
        for (uint32_t r = random.Below(4); r > 0; --r) {
            IdleUntil(t, start + 50000000 + (row.params.odd && random.Below(5) == 0 ? 20000000 : 0));
            start = AppendJvcFrame(t, a, c, false);
        }
        t.Space(30000000 + uint64_t(random.Below(60)) * 1000000);
        if (row.params.spikes && random.Below(2) == 0)
            glitches->push_back(t.Duration() - 10000000);
    }
    return t;
}

class JvcOutputPinTest : public JvcHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(JvcOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    std::vector<uint64_t> glitches;
    PulseTrain t = train(row, &glitches);
    PinRandom random{row.seed * 77};
    for (uint64_t at : glitches)
        t.Glitch(at, 1 + int64_t(random.Below(4)));
    m_capture = t.ToCapture(0);
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = 0x10000000 | 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, row.params.rate);
    const int n = host.Analysis();
    // The decoder publishes one position more than codes: the last one is hashed too.
    const auto [records, report] = DigestsWithEndOf(host, n);
    EXPECT_GE(n, 2);
    ExpectDigestsPinned(row, host, n, records, report);
}

INSTANTIATE_TEST_SUITE_P(Rows, JvcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace JvcPin
