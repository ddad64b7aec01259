// Today's output, pinned: generated M-Bus traffic (random exchanges of every telegram format with
// wrong parity bits and check sums, idle between some characters) on one and two lines, at given
// and measured bit rates, both polarities, with and without the advanced report, each decoded by
// the plug-in as the host loads it. The records and the report's bytes are hashed and compared
// with the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_mbus/tests/MBusHost.h"

#include "testing/decodehost/OutputPins.h"


namespace MBusPin {

using namespace MBusTest;

struct PinParams {
    double baud;
    bool idleHigh;
    bool two;
    bool automatic; // bit rate measured, polarity searched
    bool advanced;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"2400 one line", {2400, true, false, false, false, 0}, 1, 0xa5c00526954ede7cull, 0x56f47a9154f850a3ull},
    {"9600 two lines advanced", {9600, true, true, false, true, 0}, 2, 0xa957a15d6e6ab885ull, 0xb810ffabc3af38c6ull},
    {"300 idle low measured", {300, false, false, true, true, 1}, 3, 0x908d1912958e4730ull, 0xf1870b0b2f97e1efull},
    {"38400 two lines measured binary", {38400, true, true, true, false, 3}, 4, 0xeed2e75f0e3493daull, 0x055688c3f0b7946dull},
};

// A random telegram: the single character, short, control and long frames with user data of
// the application layer's structures.
Bytes telegram(PinRandom &random)
{
    const uint32_t a = random.Below(256);
    switch (random.Below(6)) {
    case 0: return SingleCharacter();
    case 1: return ShortFrame(0x5B, a, random.Below(8) == 0);
    case 2: {
        // Each value drawn in a statement of its own: the order of a call's arguments is the
        // compiler's.
        const uint32_t ci = 0xB8 + random.Below(8);
        const bool wrong = random.Below(8) == 0;
        return ControlFrame(0x53, a, ci, wrong);
    }
    case 3: return MeterResponse(a);
    case 4: {
        Bytes data;
        const uint32_t n = 1 + random.Below(30);
        for (uint32_t k = 0; k < n; ++k)
            data.push_back(random.Below(256));
        return LongFrame(0x53, a, 0x51, data, random.Below(8) == 0);
    }
    default: {
        const uint32_t ident = random.Below(100000000);
        const uint32_t counter1 = random.Below(10000);
        const uint32_t counter2 = random.Below(10000);
        return LongFrame(0x08, a, 0x73, Join({Bcd(ident, 4), {1, 0, 0xA9, 0x0E}, Bcd(counter1, 4), Bcd(counter2, 4)}));
    }
    }
}

class MBusOutputPinTest : public MBusHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(MBusOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    Lines l(row.params.baud, row.params.idleHigh, kRate, row.params.idleHigh);
    for (int t = 0; t < 24; ++t) {
        const Bytes bytes = telegram(random);
        std::vector<size_t> badParity;
        if (random.Below(4) == 0) {
            const size_t at = random.Below(uint32_t(bytes.size()));
            badParity.push_back(at);
        }
        const double gap = 11 + double(random.Below(40));
        if (row.params.two && t % 2 == 1)
            l.SlaveSends(bytes, gap, badParity);
        else
            l.MasterSends(bytes, gap, badParity);
    }
    Word0 w;
    w.autoBaud = row.params.automatic;
    w.advanced = row.params.advanced;
    w.master = row.params.automatic ? 0 : (row.params.idleHigh ? 1 : 2);
    w.slave = row.params.idleHigh ? 1 : 2;
    Configure(row.params.automatic ? 0 : uint32_t(row.params.baud), w, row.params.two);
    host.Cfg().dwRadix = row.params.radix;
    m_capture = l.Build();
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    EXPECT_GE(n, 24);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, MBusOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MBusPin
