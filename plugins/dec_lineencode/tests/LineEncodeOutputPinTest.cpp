// Today's output, pinned: random data bits (whole and uneven samples a bit) written in every line
// code, at the entered rate and at the measured unit, over the whole capture and between the
// cursors, each encoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the encoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace LineEncodePin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    uint32_t code;
    bool entered;  // the rate entered rather than the measured unit
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"NRZI one", {0, true, false, kRadixHex}, 1, 0xf8d44c38dc069948ull, 0xcbf29ce484222325ull},
    {"NRZI zero", {1, true, false, kRadixHex}, 2, 0xede78edee2259b47ull, 0xcbf29ce484222325ull},
    {"Manchester Thomas", {2, true, false, kRadixHex}, 3, 0xf3927071b1a937d3ull, 0xcbf29ce484222325ull},
    {"Manchester IEEE", {3, true, false, kRadixHex}, 4, 0x4ebec40c66acd411ull, 0xcbf29ce484222325ull},
    {"differential Manchester", {4, true, false, kRadixHex}, 5, 0x887c0a30206513d2ull, 0xcbf29ce484222325ull},
    {"AMI", {5, true, false, kRadixHex}, 6, 0x08687d51ed3ae4dcull, 0xcbf29ce484222325ull},
    {"AMI B8ZS", {6, true, false, kRadixHex}, 7, 0x2a3b1cad74d15ac2ull, 0xcbf29ce484222325ull},
    {"AMI HDB3", {7, true, false, kRadixHex}, 8, 0xc518b74e001ca7a5ull, 0xcbf29ce484222325ull},
    {"pseudoternary", {8, true, false, kRadixHex}, 9, 0xa95ebdf093bc8a85ull, 0xcbf29ce484222325ull},
    {"MLT-3", {9, true, false, kRadixHex}, 10, 0x99fb227033a700baull, 0xcbf29ce484222325ull},
    {"CMI", {10, true, false, kRadixHex}, 11, 0xab4c080f8dc62093ull, 0xcbf29ce484222325ull},
    {"biphase mark", {11, true, false, kRadixHex}, 12, 0xa8052c36f5703c85ull, 0xcbf29ce484222325ull},
    {"Miller", {12, true, false, kRadixHex}, 13, 0x6d10537416a2577cull, 0xcbf29ce484222325ull},
    {"modified Miller", {13, true, false, kRadixHex}, 14, 0x2b96dca62e1cc198ull, 0xcbf29ce484222325ull},
    {"HDB3 measured", {7, false, false, kRadixHex}, 15, 0xb052766d9d45ec50ull, 0xcbf29ce484222325ull},
    {"Manchester measured decimal", {3, false, false, kRadixDec}, 16, 0x8b88b65864d22188ull, 0xcbf29ce484222325ull},
    {"HDB3 mid range", {7, true, true, kRadixHex}, 17, 0xcb008bbfa83122abull, 0xcbf29ce484222325ull},
    {"MLT-3 measured mid range", {9, false, true, kRadixBin}, 18, 0x4ee88cb151928317ull, 0xcbf29ce484222325ull},
};

// Random data bits at 10 samples a bit, with runs of zeros long enough for the substitutions, a
// few bits a sample short or long, and a pause or two.
Capture dataLine(PinRandom &random)
{
    std::vector<LevelChange> changes;
    bool level = false;
    int64_t t = 200;
    for (int k = 0; k < 3000; ++k) {
        const uint32_t kind = random.Below(10);
        const uint32_t draw = random.Below(100);
        bool bit = (draw & 1) != 0;
        int64_t length = 10;
        if (kind == 0)
            bit = false; // zeros in a row for B8ZS and HDB3
        else if (kind == 1)
            length = 9 + int64_t(draw % 3);
        if (bit != level)
            changes.push_back({t, 0, bit});
        level = bit;
        t += length;
        if (draw == 99)
            t += 400;
    }
    changes.push_back({t, 0, !level});
    return Capture::FromLevels(changes, t + 100);
}

class LineEncodeOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    LineEncodeOutputPinTest() : PluginHostFixture("dec_lineencode", kRate) {}
};

TEST_P(LineEncodeOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = dataLine(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[1] = row.params.code | (row.params.entered ? 0x100u : 0u);
    cfg.dwSettings[2] = 10000000;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineEncodeOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace LineEncodePin
