// Today's output, pinned: generated serialized IRQ cycles (continuous and quiet stop frames,
// starts of 4 to 11 clocks, short starts and broken cycles) in the Normal report with and without
// repeats, the Advance report and with High Active, each decoded by the plug-in as the host loads
// it. The records and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a row without digests prints them. The stop mode carries over from one decode to
// the next: a capture decoded after one that ended in quiet mode gives the same output as when
// decoded first; after one that ended in continuous mode its report is the same (the first
// cycle's mode shows as "---"), while its first cycle's records take the carried mode.
#include "plugins/dec_serirq/tests/SerirqHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <string>
#include <vector>

namespace SerirqPin {

enum Modes { kContinuous, kQuiet, kMixed };

struct PinParams {
    Modes modes;
    uint32_t settings; // OR'ed into the settings word: bit 8 Advance, 9 Show Repeat, 10 High Active
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"continuous", {kContinuous, 0}, 1, 0xbf4c052f18d34219ull, 0x71bb9143d8f8ea19ull},
    {"quiet with repeats", {kQuiet, 1u << 9}, 2, 0x25c7e128914fdc42ull, 0x4d3029682dfe6efdull},
    {"mixed with broken cycles", {kMixed, 0}, 3, 0x0946bf8f71505b9cull, 0x7244c8c3376b68cfull},
    {"mixed advance high active", {kMixed, 1u << 8 | 1u << 10}, 4, 0x70696ae98bb55342ull,
     0xbcd6ce739a986865ull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the bus must be the same whichever compiler builds the test.
Capture cycles(PinRandom &random, Modes modes)
{
    SerirqSignal g(2);
    g.Idle(4);
    for (int k = 0; k < 60; ++k) {
        const uint32_t kind = modes == kMixed ? random.Below(10) : 9;
        if (kind == 0) {
            // A start of one to three clocks reads as Idle.
            const int lows = 1 + int(random.Below(3));
            g.Start(lows);
        } else if (kind == 1) {
            // The window 0 1 0 abandons the cycle.
            g.Start(4);
            const int frames = int(random.Below(5));
            for (int i = 0; i < frames; ++i)
                g.Frame(false);
            g.Sample(false);
            g.Sample(true);
            g.Sample(false);
            g.Idle(4);
        } else {
            std::vector<bool> lows(1 + random.Below(32));
            for (size_t i = 0; i < lows.size(); ++i)
                lows[i] = random.Below(4) == 0;
            const bool continuous = modes == kContinuous || (modes == kMixed && random.Below(2) == 0);
            const int startLows = 4 + int(random.Below(8));
            g.Cycle(lows, continuous, startLows);
        }
        const int idle = 1 + int(random.Below(4));
        g.Idle(idle);
    }
    return g.ToCapture();
}

// One cycle whose stop frame leaves the plug-in in the mode given.
Capture oneCycle(bool continuous)
{
    SerirqSignal g(2);
    g.Idle(4);
    g.Cycle({true, false}, continuous);
    g.Idle(4);
    return g.ToCapture();
}

class SerirqOutputPinTest : public SerirqHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SerirqOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    const Capture capture = cycles(random, row.params.modes);
    host.Cfg().dwSettings[0] |= row.params.settings;
    {
        SCOPED_TRACE("decoded first");
        const int n = Run(capture, 100000000);
        ASSERT_GE(n, 3);
        ExpectPinned(row, host, n);
    }
    {
        SCOPED_TRACE("after a capture ending in quiet mode");
        ASSERT_GE(Run(oneCycle(false), 100000000), 3);
        const int n = Run(capture, 100000000);
        ExpectPinned(row, host, n);
    }
    {
        SCOPED_TRACE("after a capture ending in continuous mode");
        ASSERT_GE(Run(oneCycle(true), 100000000), 3);
        const int n = Run(capture, 100000000);
        ASSERT_GE(n, 3);
        const auto [records, report] = DigestsOf(host, n);
        EXPECT_EQ(report, row.report);
        EXPECT_NE(records, row.records) << "the first cycle takes the mode the decode before left";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SerirqOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SerirqPin
