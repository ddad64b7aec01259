// The decoder's cases as one table: generated 24-series transfers in each addressing form, the
// glitch filter, the SCL time-out and the STOP rules, decoded by the plug-in as a host loads it.
#include "plugins/dec_i2ceeprom/tests/I2cEepromHostFixture.h"

#include <functional>

using G = I2cBusGenerator;

namespace {

struct DecodeCase {
    const char *what;
    uint16_t options; // form bits and width index (the written bits are added)
    bool glitchFilter;
    std::function<void(G &)> bus;
    const char *records; // every record but the range's closing one
};

void byteWrite(G &g, uint8_t device, std::initializer_list<uint8_t> bytes)
{
    g.Start();
    g.Byte(device);
    for (uint8_t b : bytes)
        g.Byte(b);
    g.Stop();
    g.Idle(200);
}

const DecodeCase kCases[] = {
    {"control code, 8-bit width: two data bytes to 50h", 0x402, true,
     [](G &g) { byteWrite(g, 0xA0, {0x50, 0x11, 0x22}); },
     "S,CC a,CS 0,Wr,A,WA 50,A,D 11,A,D 22,A,P,E"},
    {"8-bit addressing: no separate R/W record", 0x2002, true,
     [](G &g) { byteWrite(g, 0xA0, {0x50, 0x11, 0x22}); }, "S,W8 a0,A,WA 50,A,D 11,A,D 22,A,P,E"},
    {"7-bit addressing", 0x802, true, [](G &g) { byteWrite(g, 0xA4, {0x07, 0x99}); },
     "S,A7 52,Wr,A,WA 7,A,D 99,A,P,E"},
    {"14-bit width: high and low address bytes", 0x405, true,
     [](G &g) { byteWrite(g, 0xA2, {0x12, 0x34, 0x56}); }, "S,CC a,CS 1,Wr,A,HI 12,A,LO 34,A,D 56,A,P,E"},
    {"random read: end code, repeated START, data only in the read", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Byte(0x3C);
         g.RepeatedStart();
         g.Byte(0xA1);
         g.Byte(0x41);
         g.Byte(0x42, false);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,A,WA 3c,A,E,Sr,CC a,CS 0,Rd,A,D 41,A,D 42,N,P,E"},
    {"current-address read NACKed by the master", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA1);
         g.Byte(0x5A, false);
         g.Stop();
     },
     "S,CC a,CS 0,Rd,A,D 5a,N,P,E"},
    {"acknowledge polling: NACKed device bytes, then the ACKed one", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0, false);
         g.Stop();
         g.Start();
         g.Byte(0xA0, true);
         g.Byte(0x10);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,N,P,E,S,CC a,CS 0,Wr,A,WA 10,A,P,E"},
    {"24LCS61/62 control byte, device ID, data", 0x410, true,
     [](G &g) { byteWrite(g, 0xF6, {0x35, 0x11}); }, "S,CC f,OE 0,CMD 2,A,ID 35,A,D 11,A,P,E"},
    {"24LCS command select keeps both low bits", 0x410, true, [](G &g) { byteWrite(g, 0xFF, {0x01}); },
     "S,CC f,OE 1,CMD 3,A,ID 1,A,P,E"},
    {"a STOP three bits into a byte records an unknown element", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Byte(0x10);
         g.ClockBit(true, 0);
         g.ClockBit(true, 0);
         g.ClockBit(true, 0);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,A,WA 10,A,U,P,E"},
    {"glitch filter on: a one-sample SDA pulse in a clock's high phase is ignored", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Glitch(1, 75, 1); // inside the high phase of the next byte's first bit (a 1)
         g.Byte(0x80);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,A,WA 80,A,P,E"},
    {"glitch filter off: the pulse is a START and a STOP", 0x402, false,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Glitch(1, 75, 1);
         g.Byte(0x80);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,A,E,P,E"},
    {"SCL high past 5 ms returns to idle until the next START", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Byte(0x10);
         g.ClockBit(true, 6000);
         g.Byte(0x55);
         g.Stop();
         g.Idle(100);
         byteWrite(g, 0xA0, {0x20});
     },
     "S,CC a,CS 0,Wr,A,WA 10,A,P,E,S,CC a,CS 0,Wr,A,WA 20,A,P,E"},
    {"SCL high for 4 ms keeps the byte", 0x402, true,
     [](G &g) {
         g.Start();
         g.Byte(0xA0);
         g.Byte(0x10);
         g.ClockBit(true, 4000);
         for (int i = 6; i >= 0; --i)
             g.ClockBit((0x55 >> i) & 1, 0);
         g.ClockBit(false, 0);
         g.Stop();
     },
     "S,CC a,CS 0,Wr,A,WA 10,A,D d5,A,P,E"},
};

class I2cEepromDecodeTable : public I2cEepromHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

TEST_P(I2cEepromDecodeTable, Records)
{
    const DecodeCase &c = GetParam();
    SetOptions(c.options);
    SetGlitchFilter(c.glitchFilter);
    G g;
    c.bus(g);
    EXPECT_EQ(RecordNames(Decode(g.Build())), c.records) << c.what;
    // The store ends with the range's closing record, which the count leaves out.
    const int n = int(host.Positions().size());
    EXPECT_EQ(host.Cfg().pCodes[n], 0x20000000u);
}

INSTANTIATE_TEST_SUITE_P(Cases, I2cEepromDecodeTable, ::testing::ValuesIn(kCases));

// Each element stands at its first bit: the START at SDA's fall, the device byte's fields and the
// data at the SCL rise of their first bit, the acknowledge at its own clock, the STOP at its
// clock, the end of the transfer at SDA's rise.
TEST_F(I2cEepromHostTest, PositionsOfAWrite)
{
    SetOptions(0x402);
    G g;
    g.Start();
    const int64_t start = g.LastSdaFall();
    g.Byte(0xA0);
    g.Byte(0x50);
    g.Stop();
    const std::vector<int64_t> &rise = g.SclRises();
    const int64_t stop = g.LastSdaRise();
    const std::vector<Record> r = Decode(g.Build());
    ASSERT_EQ(RecordNames(r), "S,CC a,CS 0,Wr,A,WA 50,A,P,E");
    const std::vector<int64_t> expected = {start, rise[0], rise[4], rise[7], rise[8], rise[9], rise[17], rise[18], stop};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r[i].second, expected[i]) << i;
}

TEST_F(I2cEepromHostTest, LcsFieldsStandAtTheirBits)
{
    SetOptions(0x410);
    G g;
    byteWrite(g, 0xF6, {0x35});
    const std::vector<int64_t> &rise = g.SclRises();
    const std::vector<Record> r = Decode(g.Build());
    ASSERT_EQ(RecordNames(r), "S,CC f,OE 0,CMD 2,A,ID 35,A,P,E");
    EXPECT_EQ(r[1].second, rise[0]);
    EXPECT_EQ(r[2].second, rise[4]);
    EXPECT_EQ(r[3].second, rise[5]);
}

// A block no dialog wrote decodes in control-code form, and the decoder marks it so.
TEST_F(I2cEepromHostTest, UnwrittenSettingsDecodeInControlCodeForm)
{
    host.Cfg().wDecoderFlags = 0x2000; // 8-bit form, but never written by the dialog
    G g;
    byteWrite(g, 0xA0, {0x50});
    EXPECT_EQ(RecordNames(Decode(g.Build())), "S,W8 a0,A,WA 50,A,P,E");
    host.Cfg().wDecoderFlags = 0;
    EXPECT_EQ(RecordNames(Decode(g.Build())), "S,CC a,CS 0,Wr,A,WA 50,A,P,E");
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x400);
}

TEST_F(I2cEepromHostTest, ZeroLengthRangeDecodesNothing)
{
    G g;
    byteWrite(g, 0xA0, {0x50});
    host.Cfg().dwSettings[0] = 0x22;
    m_capture = g.Build();
    host.SetCapture(&m_capture, 1000000);
    host.Cfg().i64Marks[2] = 300;
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
    EXPECT_EQ(host.Cfg().pPositions, nullptr);
}

// The range's ends may come in either order; the records between the cursors are the same.
TEST_F(I2cEepromHostTest, SwappedRangeDecodesTheSameSpan)
{
    G g;
    g.Idle(1000);
    byteWrite(g, 0xA0, {0x50, 0x60});
    m_capture = g.Build();
    host.SetCapture(&m_capture, 1000000);
    host.Cfg().i64Marks[2] = 500;
    host.Cfg().i64Marks[3] = g.Now();
    host.Cfg().dwSettings[0] = 0x32;
    const int forward = host.Analysis();
    const std::vector<uint32_t> codes = host.Codes();
    host.Cfg().dwSettings[0] = 0x23;
    EXPECT_EQ(host.Analysis(), forward);
    EXPECT_EQ(host.Codes(), codes);
    EXPECT_GT(forward, 5);
}

TEST_F(I2cEepromHostTest, ChannelOutsideTheCaptureIsRefused)
{
    G g;
    byteWrite(g, 0xA0, {0x50});
    host.Cfg().iChannelMap[1] = 200;
    m_capture = g.Build();
    host.SetCapture(&m_capture, 1000000);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
}

TEST_F(I2cEepromHostTest, StopWordEndsTheDecodeWithNothing)
{
    G g;
    for (int i = 0; i < 50; ++i)
        byteWrite(g, 0xA0, {uint8_t(i), 0x11});
    m_capture = g.Build();
    host.SetCapture(&m_capture, 1000000);
    host.StopAfterSamples(200);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
}
