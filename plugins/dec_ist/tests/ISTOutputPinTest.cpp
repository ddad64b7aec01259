// Today's output, pinned: generated IST lines (write and read frames of random addresses and data,
// now and then a wrong CRC or a cell pair that breaks the coding, gaps of varying length) idling
// low or high, at two bit lengths, each decoded by the plug-in as the host loads it. The records
// and the report's bytes are hashed and compared with the digests of the decoder as it was; a
// change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_ist/tests/IstLine.h"

#include "common/crc/CrcIst.h"
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace IstPin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    int idleLevel;
    int64_t half; // samples a half bit
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"idle low", {0, 10}, 1, 0x78f9deba9a6fd8a4ull, 0x5ca1899b805be602ull},
    {"idle high", {1, 10}, 2, 0x316b3e61f5943bfbull, 0x4470a33561bcd94full},
    {"idle low long bits", {0, 37}, 3, 0xa6fa0cf5b515b5d0ull, 0x7b08d3e265394d90ull},
};

Capture line(const PinRow &row)
{
    PinRandom random{row.seed};
    IstLine::Line l(row.params.idleLevel);
    l.Idle(40 * row.params.half);
    for (int k = 0; k < 80; ++k) {
        const bool read = random.Below(2) != 0;
        const uint32_t address = random.Below(128);
        const uint32_t data = random.Below(256);
        uint32_t crc = CrcIst::Frame(read, address, data);
        if (random.Below(8) == 0) {
            const uint32_t damage = 1 + random.Below(7);
            crc ^= damage;
        }
        if (random.Below(12) == 0) {
            const int cell = int(random.Below(2));
            l.Cells({cell, cell, cell}, row.params.half);
        } else {
            l.Bits(IstLine::FrameBits(read, address, data, crc), row.params.half);
        }
        const uint32_t gap = 8 + random.Below(60);
        l.Idle(int64_t(gap) * row.params.half);
    }
    return l.ToCapture(20 * row.params.half);
}

class ISTOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    ISTOutputPinTest() : PluginHostFixture("dec_ist", kRate) {}
};

TEST_P(ISTOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    const Capture capture = line(row);
    // Every record the host keeps (the decoder tells it one less than it publishes).
    Run(capture, kRate);
    const int n = int(host.Codes().size());
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, ISTOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace IstPin
