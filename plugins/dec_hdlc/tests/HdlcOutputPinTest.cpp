// Today's output, pinned: generated HDLC lines (I-, S- and U-frames with runs of ones that need
// zero insertion, several opening flags, aborted and bad-FCS frames, raw bytes and broken UART
// characters) in each of the five line codings under a table of bit orders, FCS widths, 16-bit
// address and control, inverted lines, a range inside the capture and radixes, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_hdlc/tests/HdlcHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace HdlcPin {

struct PinParams {
    HdlcLineGenerator::Coding coding;
    bool msb, fcs32, wide, inverted, midRange;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

using L = HdlcLineGenerator;

const PinRow kRows[] = {
    {"NRZI-0 MSB", {L::kNrzi0, true, false, false, false, false, kRadixHex}, 1, 0x6581430c1afe7717ull, 0x2584e9bb9115adedull},
    {"NRZI-0 LSB FCS-32 decimal", {L::kNrzi0, false, true, false, false, false, kRadixDec}, 2, 0xdf76fff340f4b15eull, 0xf7843165dadf7bbdull},
    {"NRZI-1 wide", {L::kNrzi1, true, false, true, false, false, kRadixHex}, 3, 0x9886f298645c41abull, 0x487a772cf40defa3ull},
    {"UART MSB", {L::kUart, true, false, false, false, false, kRadixHex}, 4, 0x47216956a7ecc72dull, 0x0047bc9cb7df6b73ull},
    {"NRZ space inverted", {L::kNrzSpace, true, false, false, true, false, kRadixHex}, 5, 0xa832ee8901a30e9full, 0x560c0f09af1fc563ull},
    {"Manchester FCS-32 binary", {L::kManchester, true, true, false, false, false, kRadixBin}, 6, 0x8d117f418130f560ull, 0x484d81cdfbd315ccull},
    {"NRZI-0 mid range", {L::kNrzi0, true, false, false, false, true, kRadixHex}, 7, 0xa5fb653bbb2de8beull, 0x4259a0b9d50091c5ull},
};

// Control bytes of I-, S- and U-frames as the line sends them.
const uint8_t kControls[] = {0x10, 0x32, 0x54, 0x01, 0x21, 0x05, 0x09, 0x03, 0x13, 0x2F, 0x3F, 0x43, 0x63, 0x87};

Capture line(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    L g(row.params.coding, 104); // 9600 bit/s at 1 MHz, as the fixture configures
    PinRandom random{row.seed};
    g.Idle(40);
    for (int k = 0; k < 30; ++k) {
        if (k == 4)
            *cursorA = g.Now() + 17;
        if (k == 26)
            *cursorB = g.Now() + 29;
        std::vector<uint8_t> body{uint8_t(random.Next())};
        if (row.params.wide)
            body.push_back(uint8_t(random.Next()));
        body.push_back(kControls[random.Below(sizeof kControls)]);
        if (row.params.wide)
            body.push_back(uint8_t(random.Next()));
        for (uint32_t i = random.Below(3) == 0 ? 0 : random.Below(40); i > 0; --i)
            body.push_back(random.Below(5) == 0 ? 0xFF : random.Below(5) == 0 ? 0x7E : uint8_t(random.Next()));
        std::vector<uint8_t> frame = L::WithFcs(body, row.params.fcs32);
        switch (random.Below(8)) {
        case 0: frame.back() ^= 0x04; break;           // a wrong FCS
        case 1: frame.resize(1 + random.Below(2)); break; // too short to hold an FCS
        default: break;
        }
        if (row.params.coding == L::kUart && random.Below(6) == 0) {
            g.RawBytes({0x7E, body[0]});
            g.BrokenCharacter(uint8_t(random.Next()));
            g.RawBytes({uint8_t(random.Next()), 0x7E});
        } else {
            // drawn last argument first: the order the pinned rows were recorded with
            const uint8_t closing = random.Below(10) == 0 ? 0x7F : 0x7E;
            g.Frame(frame, 1 + int(random.Below(3)), closing);
        }
        g.Idle(random.Below(4) == 0 ? 8 + random.Below(200) : 2);
    }
    return g.Build(40, row.params.inverted);
}

class HdlcOutputPinTest : public HdlcHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(HdlcOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    Configure(row.params.coding, row.params.msb, row.params.fcs32, row.params.wide);
    if (row.params.inverted)
        cfg.dwSettings[0] |= 0x10000000;
    cfg.dwRadix = row.params.radix;
    int64_t cursorA = 0, cursorB = 0;
    m_capture = line(row, &cursorA, &cursorB);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFF0000u) | 2u << 20 | 3u << 16;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, HdlcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace HdlcPin
