// Today's output, pinned: generated NEC traffic (frames with inverted and extended bytes, repeats,
// bit periods off the windows, spikes, a transmitter's raw carrier) under a table of settings
// (extended fields, idle lines, swapped bits, the glitch filter, a range, sample rates), on either
// line level, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_nec_ir/tests/NecHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace NecPin {

struct PinParams {
    uint16_t flags;
    bool idle;      // the line's idle level
    bool carrier;   // the marks as bursts of the 38 kHz carrier
    bool spikes;
    bool fromA;     // from cursor A
    uint64_t rate;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"idle high", {0x01, true, false, false, false, 1000000}, 1, 0xbd9f805a573878d4ull, 0x68b992b2efffd838ull},
    {"idle low extended", {0x03, false, false, false, false, 1000000}, 2, 0x5c5508468fb38230ull, 0x17f582d18d69a097ull},
    {"no idle swapped spikes", {0x0D, true, false, true, false, 1000000}, 3, 0x33cd3427e2beeb4dull, 0x30cfb2bee6eb5366ull},
    {"glitch filter spikes", {0x11, true, false, true, false, 1000000}, 4, 0x48364af8a377318bull, 0x9cc11e72046cda87ull},
    {"carrier glitch filter", {0x13, false, true, false, false, 1000000}, 5, 0x46895e11930320bfull, 0x5315a177e48d3124ull},
    {"from A 250 kS/s", {0x01, true, false, true, true, 250000}, 6, 0xdfedec9b03928502ull, 0xbfe1b3820ced7f89ull},
};

Capture traffic(const PinRow &row, int64_t *cursorA)
{
    PulseTrain t(row.params.rate, row.params.idle);
    if (row.params.carrier)
        t.Carrier(38000, 1.0 / 3.0);
    PinRandom random{row.seed};
    std::vector<uint64_t> spikes;
    t.Space(20000000);
    for (int k = 0; k < 16; ++k) {
        if (k == 3)
            *cursorA = t.SampleAt(t.Duration()) + 1234;
        const uint8_t a = uint8_t(random.Next()), c = uint8_t(random.Next());
        if (random.Below(3) == 0) { // extended or broken; drawn last argument first: the order the pinned rows were recorded with
            const uint8_t invCommand = uint8_t(random.Next()), invAddress = uint8_t(random.Next());
            AppendNecFrame(t, a, invAddress, c, invCommand);
        } else
            AppendNecFrame(t, a, c);
        if (row.params.spikes && random.Below(2) == 0)
            spikes.push_back(t.Duration() - 3000000 - random.Below(2000) * 1000);
        t.Space(40000000);
        for (uint32_t r = random.Below(3); r > 0; --r) {
            AppendNecRepeat(t);
            t.Space(96000000 + (random.Below(5) == 0 ? 30000000 : 0));
        }
        if (random.Below(5) == 0)
            t.Mark(9000000).Space(4500000).Mark(560000).Space(1700000).Mark(560000).Space(30000000); // cut short
    }
    for (uint64_t at : spikes)
        t.Glitch(at, 1 + int64_t(random.Below(3)));
    return t.ToCapture(0);
}

class NecOutputPinTest : public NecHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(NecOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    int64_t cursorA = 0;
    m_capture = traffic(row, &cursorA);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = row.params.flags;
    if (row.params.fromA) {
        cfg.i64Marks[2] = cursorA;
        cfg.dwSettings[1] = 2;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, NecOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace NecPin
