// Today's output, pinned: generated PSI5 traffic (frames of random data with their parity or
// CRC-3 and now and then a damaged check or a start bit of 1, idle gaps of varying length)
// under a table of rates, sample rates, line senses and inversions, data widths, checks and
// payload regions, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_psi5/tests/Psi5HostFixture.h"
#include "common/crc/CrcSensor.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Psi5Pin {

struct PinParams {
    Psi5Line line;
    Psi5Setup setup;
};
using PinRow = PinRowOf<PinParams>;

Psi5Setup with(uint32_t rate, uint32_t bits, uint32_t check, uint32_t polarity, uint32_t manchester,
               int32_t customNs = 0)
{
    Psi5Setup s;
    s.rate = rate;
    s.dataBits = bits;
    s.check = check;
    s.polarity = polarity;
    s.manchester = manchester;
    s.customNs = customNs;
    return s;
}

Psi5Setup regions(uint32_t bits, uint32_t split, uint32_t messaging, uint32_t frameControl, uint32_t status,
                  uint32_t regionB)
{
    Psi5Setup s = with(0, bits, 2, 0, 0);
    s.split = split;
    s.messaging = messaging;
    s.frameControl = frameControl;
    s.status = status;
    s.regionB = regionB;
    return s;
}

constexpr double k189kNs = 1e9 / 189000.0;

const PinRow kRows[] = {
    {"125k even", {{100000000, 8000.0, false}, with(0, 10, 0, 0, 0)}, 1, 0x7f8e8c1224e28e7full, 0x8255679a9fa48aa3ull},
    {"189k odd idle high", {{100000000, k189kNs, true}, with(1, 16, 1, 1, 0)}, 2, 0x2af94a7f555ec4d5ull, 0xdcdbded3da818726ull},
    {"125k CRC-3 at 10 MS/s", {{10000000, 8000.0, false}, with(0, 24, 2, 0, 0)}, 3, 0x6739c7dfbcd42cb3ull, 0xfd7b14cfefbc1d10ull},
    {"idle low read Idle High Inverted", {{100000000, 8000.0, false}, with(0, 10, 2, 1, 1)}, 4, 0xe909ebccc6c27c65ull, 0xcd17c0d67e825ffbull},
    {"idle high read Idle Low Inverted", {{100000000, 8000.0, true}, with(0, 12, 0, 0, 1)}, 5, 0xb41275d39f1cd5fcull, 0x0dcde0337382695cull},
    {"custom 5 us", {{100000000, 5000.0, false}, with(2, 20, 2, 0, 0, 5000)}, 6, 0xc42ad306bc7a2d92ull, 0xb45c7d51d152ce08ull},
    {"every region", {{100000000, 8000.0, false}, regions(24, 1, 1, 4, 2, 12)}, 7, 0x477888818b37104aull, 0xa7666f499e7d8324ull},
    {"region A only at 189k", {{100000000, k189kNs, false}, [] {
         Psi5Setup s = regions(28, 1, 1, 0, 0, 0);
         s.rate = 1;
         return s;
     }()}, 8, 0x4356f0de36e09fa5ull, 0xac3be1e44f1a0c0dull},
    {"no check split off", {{100000000, 8000.0, false}, [] {
         Psi5Setup s = regions(12, 0, 1, 4, 0, 0);
         s.check = 3;
         return s;
     }()}, 9, 0xf8d1763c698f8ffbull, 0x0ad672f22895ba6eull},
};

Capture psi5Line(const PinRow &row)
{
    const Psi5Setup &s = row.params.setup;
    const int l = int(s.dataBits);
    PinRandom random{row.seed};
    Psi5Signal g(row.params.line);
    g.Idle(30000);
    for (int f = 0; f < 40; ++f) {
        const uint32_t low = random.Below(1u << 16);
        const uint32_t high = random.Below(1u << 16);
        const uint32_t data = (high << 16 | low) & uint32_t((uint64_t(1) << l) - 1);
        std::vector<int> check;
        if (s.check == 0 || s.check == 1)
            check = ParityBits(data, l, s.check == 1);
        else if (s.check == 2)
            check = Crc3Bits(CrcSensor::Psi5Crc3(data, l));
        if (!check.empty() && random.Below(10) == 0) {
            const uint32_t bit = random.Below(uint32_t(check.size()));
            check[bit] ^= 1;
        }
        uint32_t startBits = 0;
        if (random.Below(25) == 0)
            startBits = 1 + random.Below(3);
        g.Frame(data, l, check, startBits);
        const uint32_t gap = random.Below(40000);
        g.Idle(25000.0 + double(gap));
    }
    return g.ToCapture();
}

class Psi5OutputPinTest : public Psi5HostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(Psi5OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = psi5Line(row);
    Set(row.params.setup);
    host.SetCapture(&m_capture, row.params.line.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Psi5OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Psi5Pin
