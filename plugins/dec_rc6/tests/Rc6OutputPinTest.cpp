// Today's output, pinned: generated RC-6 frames (random modes and fields of 8 and 16 bits,
// repeats, broken frames and stray pulses) on a receiver's output at either idle level and on a
// transmitter's raw carrier line, plain and inverted, each decoded by the plug-in as the host loads
// it. The records and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_rc6/tests/Rc6HostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Rc6Pin {

struct PinParams {
    bool carrier;   // the raw line (method 1) instead of the demodulated output
    bool idle;      // the demodulated line's idle level, or the raw line inverted
    bool broken;    // cut frames and stray pulses between the frames
    bool wide;      // 16-bit fields
    uint64_t rate;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"idle high", {false, true, false, false, 1000000}, 1, 0xa740aefeb002957aull, 0x4046b8bcf2eb108bull},
    {"idle low", {false, false, false, false, 1000000}, 2, 0x2397c7019cf35205ull, 0xff876cf860d26054ull},
    {"idle high broken wide", {false, true, true, true, 1000000}, 3, 0x11ca01a6387a0703ull, 0x50b0c06e13a74abbull},
    {"idle low broken 250 kS/s", {false, false, true, false, 250000}, 4, 0x395e1c32ba9cd03dull, 0x7481a4eb250ac339ull},
    {"carrier wide", {true, false, false, true, 1000000}, 5, 0x0be209d79c3b2253ull, 0xd554594fea850b80ull},
    {"carrier inverted broken", {true, true, true, false, 1000000}, 6, 0xfe586297e3f4d30cull, 0x2b7bb6e9ae36d3a9ull},
};

Capture frames(const PinRow &row)
{
    PulseTrain train(row.params.rate, row.params.carrier ? false : row.params.idle);
    if (row.params.carrier)
        train.Carrier(36000, 0.25);
    PinRandom random{row.seed};
    train.Space(20000000);
    Rc6Frame f;
    f.width = row.params.wide ? 16 : 8;
    const uint32_t mask = row.params.wide ? 0xFFFF : 0xFF;
    for (int k = 0; k < 24; ++k) {
        // Most frames new, some repeated (the same toggle).
        if (k == 0 || random.Below(3) != 0) {
            f.mode = random.Below(4) == 0 ? random.Below(8) : 0;
            f.toggle ^= 1;
            f.control = random.Next() & mask;
            f.information = random.Next() & mask;
        }
        if (row.params.broken && random.Below(4) == 0) {
            // A leader and a few cells, then a gap no cell fits.
            train.Mark(6 * kRc6TNs).Space(2 * kRc6TNs);
            AppendRc6Bits(train, 0x10 | random.Below(16), 5);
            train.Space(3000000);
            train.Mark(100000 + random.Below(900) * 1000).Space(40000000);
        }
        AppendRc6Frame(train, f);
        train.Space(uint64_t(80000000) + random.Below(40) * 1000000);
    }
    train.Invert(row.params.carrier && row.params.idle);
    return train.ToCapture(0);
}

class Rc6OutputPinTest : public Rc6HostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(Rc6OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[2] = (row.params.wide ? 1u : 0u) | (row.params.carrier ? 1u << 8 : 0u);
    if (row.params.carrier)
        cfg.wDecoderFlags = 0x07;
    m_capture = frames(row);
    host.SetCapture(&m_capture, row.params.rate);
    const int n = host.Analysis();
    // The decoder publishes one position more than codes: the last one is hashed too.
    const auto [records, report] = DigestsWithEndOf(host, n);
    EXPECT_GE(n, 2);
    ExpectDigestsPinned(row, host, n, records, report);
}

INSTANTIATE_TEST_SUITE_P(Rows, Rc6OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Rc6Pin
