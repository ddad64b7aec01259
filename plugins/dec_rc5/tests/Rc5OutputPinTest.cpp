// Today's output, pinned: generated RC-5 frames (random fields, repeats, frames ending in a 0 bit,
// broken frames and stray pulses) on a receiver's output at either idle level and on a
// transmitter's raw carrier line, plain and inverted, each decoded by the plug-in as the host loads
// it. The records and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_rc5/tests/Rc5HostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Rc5Pin {

struct PinParams {
    bool carrier;   // the raw line (method 1) instead of the demodulated output
    bool idle;      // the demodulated line's idle level, or the raw line inverted
    bool broken;    // cut frames and stray pulses between the frames
    uint64_t rate;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"idle high", {false, true, false, 1000000}, 1, 0xef46fa3fd0f512acull, 0x8d8f439a2d57240aull},
    {"idle low", {false, false, false, 1000000}, 2, 0x96b6c38cd52d0cadull, 0x4de642c23aa34e5dull},
    {"idle high broken", {false, true, true, 1000000}, 3, 0xc0ad2e8f2642779aull, 0x48f911bb4b532cb3ull},
    {"idle low broken 250 kS/s", {false, false, true, 250000}, 4, 0x262cd8c13cbe6cf7ull, 0x12c84b11e56639cfull},
    {"carrier", {true, false, false, 1000000}, 5, 0x89d84822e9f6302eull, 0xa8527fc19de5febcull},
    {"carrier inverted broken", {true, true, true, 1000000}, 6, 0x1e4877e8bb2de2e4ull, 0xf59f88bddffe7b98ull},
};

Capture frames(const PinRow &row)
{
    PulseTrain train(row.params.rate, row.params.carrier ? false : row.params.idle);
    if (row.params.carrier)
        train.Carrier(36000, 0.25);
    PinRandom random{row.seed};
    train.Space(20000000);
    Rc5Frame f;
    for (int k = 0; k < 24; ++k) {
        // Most frames new, some repeated (the same toggle), some ending in a 0 bit.
        if (k == 0 || random.Below(3) != 0) {
            f.s2 = random.Below(4) != 0;
            f.toggle ^= 1;
            f.address = random.Below(32);
            f.command = random.Below(64) & (random.Below(2) ? 0x3E : 0x3F);
        }
        if (row.params.broken && random.Below(4) == 0) {
            AppendManchester(train, Rc5Bits(f) >> 7, 7);
            train.Space(3200000);
            train.Mark(100000 + random.Below(900) * 1000).Space(40000000);
        }
        AppendRc5Frame(train, f);
        train.Space(uint64_t(89000000) + random.Below(40) * 1000000);
    }
    train.Invert(row.params.carrier && row.params.idle);
    return train.ToCapture(0);
}

class Rc5OutputPinTest : public Rc5HostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(Rc5OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.carrier) {
        cfg.wDecoderFlags = uint16_t(0x05 | 0x08);
        cfg.dwSettings[2] = 1;
    }
    m_capture = frames(row);
    host.SetCapture(&m_capture, row.params.rate);
    const int n = host.Analysis();
    // The decoder publishes one position more than codes: the last one is hashed too.
    const auto [records, report] = DigestsWithEndOf(host, n);
    EXPECT_GE(n, 2);
    ExpectDigestsPinned(row, host, n, records, report);
}

INSTANTIATE_TEST_SUITE_P(Rows, Rc5OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Rc5Pin
