// Today's output, pinned: generated ISELED lines (packets of every format, bursts too short or too
// long, runs off by a fraction of a bit, back-to-back packets after a CRC, long gaps) at several
// sample rates and ranges, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_digitalled/tests/IseledLine.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace DigitalLedPin {

struct PinParams {
    uint64_t rate;
    bool odd;      // runs off by fractions of a bit, bursts of any length
    bool midRange; // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"clean 100 MS/s", {100000000, false, false}, 1, 0xa28da63af80b4942ull, 0xfdbeb145db31b1f7ull},
    {"odd 20 MS/s", {20000000, true, false}, 2, 0x8645bda22f6f144dull, 0x9630f12acfb89537ull},
    {"odd 2 MS/s mid range", {2000000, true, true}, 3, 0x73fb141a6a5253daull, 0xf629b07c934f25fbull},
    {"clean 5 GS/s mid range", {5000000000ull, false, true}, 4, 0x5cf57284d84e14e2ull, 0xf152388e32cacbdfull},
};

IseledLine line(const PinRow &row)
{
    IseledLine l(row.params.rate);
    PinRandom random{row.seed};
    l.Gap(40);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the line must be the same whichever compiler builds the test.
    for (int k = 0; k < 40; ++k) {
        switch (random.Below(row.params.odd ? 6 : 4)) {
        case 0: {
            const uint32_t address = random.Below(0x8000);
            const uint32_t data = 0x4000 | random.Below(0x4000);
            l.Bits(UpstreamBits(address, data));
            break;
        }
        case 1: {
            const uint32_t address = random.Below(0x8000);
            const uint32_t data = random.Below(0x8000);
            const uint32_t crc = 0x10 | random.Below(16);
            l.Bits(UpstreamBits(address, data, 5, crc));
            break;
        }
        case 2: {
            const uint32_t instruction = random.Below(32);
            const uint32_t address = random.Below(0x8000);
            const uint32_t data = random.Next() & 0x3FFFFFFF;
            l.Bits(DownstreamBits(instruction, address, data, 0, 0) + "1");
            break;
        }
        case 3: {
            const uint32_t instruction = random.Below(32);
            const uint32_t address = random.Below(0x8000);
            const uint32_t data = random.Next() & 0x3FFFFFFF;
            const uint32_t crc = 0x200 | random.Below(0x200);
            l.Bits(DownstreamBits(instruction, address, data, 10, crc));
            break;
        }
        default: {
            std::string bits = "1";
            for (uint32_t n = random.Below(100); n > 0; --n)
                bits += random.Below(2) ? '1' : '0';
            l.Bits(bits);
            break;
        }
        }
        if (row.params.odd && random.Below(3) == 0) {
            const bool level = random.Below(2) != 0;
            const int64_t bits = int64_t(1 + random.Below(4));
            const int64_t extra = int64_t(random.Below(3));
            l.Run(level, l.BitSamples() * bits + extra);
        }
        l.Gap(31 + int(random.Below(60)));
    }
    l.Bits("1");
    return l;
}

class DigitalLedOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    DigitalLedOutputPinTest() : PluginHostFixture("dec_digitalled", 100000000) {}
};

TEST_P(DigitalLedOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = line(row).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, row.params.rate);
    const int n = host.Analysis();
    // The capture-end separator past the count is hashed too.
    const auto [records, report] = DigestsWithEndOf(host, n);
    EXPECT_GE(n, 2);
    ExpectDigestsPinned(row, host, n, records, report);
}

INSTANTIATE_TEST_SUITE_P(Rows, DigitalLedOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace DigitalLedPin
