// Today's output, pinned: generated LIN traffic (frames of 0 to 8 data bytes with classic and
// enhanced checksums, wrong checksums and syncs, headers with no response, lone breaks, uneven
// break and space lengths) with the bit rate found on the line and entered, with and without the
// bit scale, in several radixes, over the whole capture and between the cursors, each decoded by
// the plug-in as the host loads it. The records and the report's bytes are hashed and compared
// with the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_lin/tests/LinHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace LinPin {

constexpr uint64_t kRate = 1000000;

struct PinParams {
    uint32_t rateIndex; // 0 automatic
    uint16_t flags;     // added to the written-settings flag
    bool midRange;      // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"automatic", {0, Lin::kEnhanced, false, kRadixHex}, 1, 0xbdd2a0315b00075bull, 0x43864ead01452be6ull},
    {"automatic classic decimal", {0, 0, false, kRadixDec}, 2, 0xdf6290b56589b8ffull, 0x5b256b8fb6ebd7aaull},
    {"fixed", {8, Lin::kEnhanced, false, kRadixHex}, 3, 0xff36797f5e3ff6d7ull, 0x5c6e762ef335b809ull},
    {"fixed no scale mid range", {8, Lin::kEnhanced | Lin::kNoScale, true, kRadixHex}, 4, 0x530f141a62aa7558ull, 0x27235285a589333dull},
    {"automatic version 1.3 binary", {0, 2, false, kRadixBin}, 5, 0x2e1600c5223a3a62ull, 0x30bb01b88d85b764ull},
    {"automatic mid range ascii", {0, Lin::kEnhanced, true, kRadixAscii}, 6, 0xed408490afdb5272ull, 0x55fd303618576097ull},
};

Capture traffic(PinRandom &random)
{
    LinBus bus(kRate, 19200);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 160; ++k) {
        const uint32_t kind = random.Below(12);
        if (kind == 0) {
            const uint32_t bits = 11 + random.Below(20);
            bus.Break(double(bits));
            continue;
        }
        LinFrameSpec f;
        f.id = uint8_t(random.Below(64));
        f.enhanced = random.Below(2) == 0;
        const uint32_t length = random.Below(9);
        for (uint32_t i = 0; i < length; ++i)
            f.data.push_back(uint8_t(random.Below(256)));
        const uint32_t breakBits = 13 + random.Below(14);
        f.breakBits = double(breakBits);
        const uint32_t space = random.Below(4);
        f.byteSpaceBits = 0.25 * double(space);
        const uint32_t gap = 2 + random.Below(30);
        f.gapBits = double(gap);
        if (kind == 1)
            f.checksumOffset = 1 + int(random.Below(200));
        else if (kind == 2)
            f.noResponse = true;
        else if (kind == 3)
            f.sync = int(random.Below(256));
        bus.Frame(f);
    }
    return bus.Build();
}

class LinOutputPinTest : public LinHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(LinOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[2] = row.params.rateIndex;
    cfg.wDecoderFlags = uint16_t(Lin::kWritten | row.params.flags);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    ASSERT_GE(n, 2);
    // The count takes in the last record's end, the range end, whose code slot holds the closing
    // idle code. The digests were taken when that slot was left unwritten, so they hash the codes
    // before it and every position, and the closing code is checked on its own: the rows stand
    // as they were.
    EXPECT_EQ(host.Codes()[size_t(n - 1)], 0xB0000000u);
    auto [records, report] = DigestsOf(host, n - 1);
    records = Fnv1a(records, &host.Positions()[size_t(n - 1)], sizeof(int64_t));
    ExpectDigestsPinned(row, host, n, records, report);
}

INSTANTIATE_TEST_SUITE_P(Rows, LinOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace LinPin
