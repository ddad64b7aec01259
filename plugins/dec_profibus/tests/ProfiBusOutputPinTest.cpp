// Today's output, pinned: generated PROFIBUS traffic (random telegrams of every format, wrong
// check sums, lengths and end delimiters, parity errors, bytes between frames) at given and found
// bit rates, both polarities, in several radixes, each decoded by the plug-in as the host loads
// it. The records and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_profibus/tests/ProfiBusHost.h"

#include "testing/decodehost/OutputPins.h"


namespace ProfiBusPin {

using namespace ProfiBusTest;

struct PinParams {
    double baud;
    int polarity;
    bool automatic;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"1.5M given", {1500000, 1, false, 0}, 1, 0x5f61cba4659834ceull, 0xaad42a1a89c131afull},
    {"187500 start bit low found", {187500, 0, true, 1}, 2, 0x62dfcab8d7c83d2bull, 0xd4a614f7e7409264ull},
    {"12M found ascii", {12000000, 1, true, 4}, 3, 0xb47268fd5467478full, 0x9b628e749a619b28ull},
    {"9600 given start bit low binary", {9600, 0, false, 3}, 4, 0x391436a79e4a7c46ull, 0xd3b43412f59ef7e2ull},
};

Bytes telegram(PinRandom &random)
{
    const uint32_t da = random.Below(128), sa = random.Below(128), fc = random.Below(256);
    const int fcs = random.Below(6) == 0 ? 1 : 0;
    const uint32_t ed = random.Below(10) == 0 ? 0x17 : 0x16;
    switch (random.Below(7)) {
    case 0: return Sd1(da, sa, fc, fcs, ed);
    case 1: {
        Bytes du;
        const uint32_t n = random.Below(12);
        for (uint32_t k = 0; k < n; ++k)
            du.push_back(random.Below(256));
        const int ler = random.Below(8) == 0 ? int(3 + n + 1) : -1;
        return Sd2(da, sa, fc, du, -1, ler, fcs, ed);
    }
    case 2: {
        Bytes du;
        for (int k = 0; k < 8; ++k)
            du.push_back(random.Below(256));
        return Sd3(da, sa, fc, du, fcs, ed);
    }
    case 3: return Sd4(da, sa);
    case 4: return Sc();
    case 5: return {random.Below(256), random.Below(256)}; // bytes between frames
    default: return {0x68, 0x05, 0x05, 0x69, da, sa, fc, 0x01, 0x02, (da + sa + fc + 3) & 0xFF, 0x16};
    }
}

class ProfiBusOutputPinTest : public ProfiBusHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(ProfiBusOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    Line line(row.params.baud, row.params.polarity);
    for (int t = 0; t < 30; ++t) {
        const Bytes bytes = telegram(random);
        std::vector<size_t> badParity;
        if (random.Below(5) == 0) {
            const size_t at = random.Below(uint32_t(bytes.size()));
            badParity.push_back(at);
        }
        const double gap = 11 + double(random.Below(60));
        line.Send(bytes, gap, badParity);
    }
    Configure(uint32_t(row.params.baud), row.params.polarity, row.params.automatic);
    host.Cfg().dwRadix = row.params.radix;
    m_capture = line.Build();
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    EXPECT_GE(n, 30);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfiBusOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace ProfiBusPin
