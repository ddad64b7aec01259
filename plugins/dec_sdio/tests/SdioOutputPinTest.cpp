// Today's output, pinned: generated SD traffic in Data analysis (read and write blocks of random
// bytes and lengths on 1- and 4-bit buses, a failing CRC16, lines one edge late, CRC status and
// busy) in every radix, and the same traffic in Command analysis, each decoded by the plug-in as
// the host loads it. The records and the report's bytes are hashed and compared with the digests
// of the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "SdioHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace SdioPin {

using namespace sdiotest;
using mmctest::BlockShape;

struct PinParams {
    bool command;  // Command analysis instead of Data analysis
    bool oneBit;   // the settings' bus width (the commands may change it)
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"data hex", {false, false, kRadixHex}, 1, 0x640486fed4da865full, 0xf3ec5fede526ecc7ull},
    {"data decimal", {false, false, kRadixDec}, 2, 0x733b7e9d727a5678ull, 0xfee0f02bf8409176ull},
    {"data ascii one bit", {false, true, kRadixAscii}, 3, 0x6c39ac0edcdde37dull, 0x18c57bb2f7d5280cull},
    {"data binary", {false, false, kRadixBin}, 4, 0x12f0926aba02a703ull, 0xc456e21f95ef7c83ull},
    {"data octal", {false, true, kRadixOct}, 5, 0x3ef948cbfd2c4301ull, 0x7c387a4289998371ull},
    {"command hex", {true, false, kRadixHex}, 6, 0x480611a204f7fd9eull, 0xb2baf5026f799158ull},
};

Capture traffic(PinRandom &random)
{
    MmcTraffic t(20);
    t.Idle(10);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 10; ++k) {
        const uint32_t what = random.Below(5);
        BlockShape s;
        s.width = 4;
        if (what == 0) {
            // ACMD6 back to 1 bit or on to 4 bits.
            const uint32_t four = random.Below(2);
            t.Command(55, 0);
            t.R1(55, 0x120);
            t.Command(6, four ? 2 : 0);
            t.R1(6, 0x920);
            t.Idle(4);
            continue;
        }
        const uint32_t wide = random.Below(2);
        s.width = wide ? 4 : 1;
        const uint32_t late = random.Below(3) == 0 ? random.Below(16) : 0;
        s.lateLines = late & (s.width == 4 ? 0xF : 0x1);
        s.crcError = random.Below(5) == 0;
        std::vector<uint8_t> data(512);
        for (uint8_t &b : data)
            b = uint8_t(random.Below(256));
        const uint32_t address = random.Below(0x100000) * 512;
        if (what == 1) {
            t.Command(24, address);
            t.R1(24, 0x900);
            t.Block(data, s);
            t.CrcStatus(s.crcError ? 0b101 : 0b010, 40);
        } else {
            t.Command(17, address);
            t.R1(17, 0x900);
            t.Block(data, s);
        }
        const uint32_t idle = 4 + random.Below(60);
        t.Idle(int(idle));
    }
    return t.Finish();
}

class SdioOutputPinTest : public SdioHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SdioOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random);
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.command) {
        CommandMode();
    } else {
        cfg.wDecoderFlags = uint16_t(row.params.oneBit ? 0x2023 : 0x2025);
        cfg.dwSettings[0] = 0x40000000u;
        cfg.dwSettings[2] = kOptVersion4;
        cfg.dwInputCount = 6;
    }
    cfg.dwRadix = row.params.radix;
    host.SetCapture(&m_capture, 1000000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SdioOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SdioPin
