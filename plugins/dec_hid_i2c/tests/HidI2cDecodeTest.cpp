// The HID over I2C reading of generated traffic through the loaded plug-in, seen through its
// labels: registers and commands, the two descriptors, input reports, the parameter file's
// layouts, the address modes, the glitch filter and the host's clock-stretch mode.
#include "plugins/dec_hid_i2c/tests/HidI2cHostFixture.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace {

constexpr uint32_t kDefaults = 0x20000009; // 7-bit, ignore glitch, width 3
constexpr uint32_t kCustom = kDefaults | 0x10;

struct DecodeCase {
    const char *name;
    uint32_t flags;
    std::function<void(HidI2cTraffic &)> traffic;
    const char *params; // the parameter file's text, nullptr to leave the folder as it is
    const char *labels;
};

class HidI2cDecodeCases : public HidI2cHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

TEST_P(HidI2cDecodeCases, LabelsEveryRecord)
{
    const DecodeCase &c = GetParam();
    if (c.params) {
        QFile file(host.DataFolder() + "HIDoverI2C_Params.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.params);
    }
    SetFlags(c.flags);
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus, 0x2C, (c.flags & 4) ? HidI2cTraffic::Addressing::Bits10 : HidI2cTraffic::Addressing::Bits7);
    c.traffic(hid);
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    EXPECT_EQ(host.Codes().size() % 3, 0u);
    EXPECT_EQ(Labels().toStdString(), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, HidI2cDecodeCases,
    ::testing::Values(
        DecodeCase{"SetPower", kDefaults, [](HidI2cTraffic &h) { h.SetPower(1); }, nullptr,
                   "Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:01|Command:08|P|Idle"},
        DecodeCase{"HidDescriptor", kDefaults,
                   [](HidI2cTraffic &h) { h.ReadHidDescriptor(hidtest::HidDescriptor(0x32)); }, nullptr,
                   "Idle|S|Addr(7b):2C|Wr|HID Descriptor Address(00)|HID Descriptor Address(00)|Sr|Addr(7b):2C|Rd|"
                   "wHIDDescLength(1E)|wHIDDescLength(00)|bcdVersion(00)|bcdVersion(01)|wReportDescLength(32)|"
                   "wReportDescLength(00)|wReportDescRegister(02)|wReportDescRegister(00)|wInputRegister(03)|"
                   "wInputRegister(00)|wMaxInputLength(40)|wMaxInputLength(00)|wOutputRegister(04)|wOutputRegister(00)|"
                   "wMaxOutputLength(10)|wMaxOutputLength(00)|wCommandRegister(05)|wCommandRegister(00)|"
                   "wDataRegister(06)|wDataRegister(00)|wVendorID(F3)|wVendorID(04)|wProductID(1C)|wProductID(2A)|"
                   "wVersionID(11)|wVersionID(00)|RESERVED(00)|RESERVED(00)|RESERVED(00)|RESERVED(00)|N|P|Idle"},
        DecodeCase{"ReportDescriptor", kDefaults,
                   [](HidI2cTraffic &h) { h.ReadReportDescriptor({0x05, 0x01, 0x09, 0x02, 0xC0}); }, nullptr,
                   "Idle|S|Addr(7b):2C|Wr|Command Register:02|Command Register:00|Sr|Addr(7b):2C|Rd|Report Desc:05|"
                   "Report Desc:01|Report Desc:09|Report Desc:02|Report Desc:C0|N|P|Idle"},
        DecodeCase{"InputReport", kDefaults, [](HidI2cTraffic &h) { h.Read({0x06, 0x00, 0x01, 0x11, 0x22, 0x33}); },
                   nullptr,
                   "Idle|S|Addr(7b):2C|Rd|Length Field:06|Length Field:00|Report Field:01|Report Field:11|"
                   "Report Field:22|Report Field:33|N|P|Idle"},
        DecodeCase{"GetReport", kDefaults, [](HidI2cTraffic &h) { h.GetReport(0x0B, {0x7F}); }, nullptr,
                   "Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:3B|Command:02|"
                   "Data Register:06|Data Register:00|Sr|Addr(7b):2C|Rd|Length Field:04|Length Field:00|"
                   "Report Field:0B|Report Field:7F|N|P|Idle"},
        // The default file: 023B's layout over the write, the repeated START and the read.
        DecodeCase{"GetReportByTheDefaultFile", kCustom, [](HidI2cTraffic &h) { h.GetReport(0x0B, {0x11, 0x22, 0x33}); },
                   nullptr,
                   "Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:3B|Command:02|"
                   "Data Register:06|Data Register:00|Sr|Slave Address:2C|Rd|Get_RPT_Length:06|Get_RPT_Length:00|"
                   "Report ID:0B|Data_1:11|Data_2:22|Data_3:33|N|P|Idle"},
        // Report ID 15: byte 4 is the ID, and only the entry naming it as its extension matches.
        DecodeCase{"ReportIdEscape", kCustom,
                   [](HidI2cTraffic &h) { h.Write({0x05, 0x00, 0x3F, 0x03, 0x0E, 0x02, 0x00, 0xAA, 0xBB}); },
                   "033F,{Dummy:1},\n033F0E,{New Length:2:LE},{Data:else:BE},\n",
                   "Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:3F|Command:03|"
                   "Report ID:0E|New Length:02|New Length:00|Data_1:AA|Data_2:BB|P|Idle"},
        // A little-endian variable field counts down to 1; malformed lines are skipped.
        DecodeCase{"ParameterFileWithMalformedLines", kCustom,
                   [](HidI2cTraffic &h) { h.Write({0x05, 0x00, 0x01, 0x03, 0x10, 0x20, 0x30}); },
                   "// comment 0301,{Dummy}\n"
                   "0301 {Dummy}\n"                 // no comma
                   "0301,{Dummy\n"                  // unclosed brace
                   "0301,{Size:x2}\n"               // a size that is not a number
                   "1000301,{Dummy}\n"              // a key of more than 24 bits
                   "0301,{Tail:1},{Payload:else:LE}\n",
                   "Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:01|Command:03|Tail:10|"
                   "Payload_2:20|Payload_1:30|P|Idle"},
        DecodeCase{"EightBitAddress", 0x2000000A, [](HidI2cTraffic &h) { h.SetPower(0); }, nullptr,
                   "Idle|S|Addr(8b):58|Command Register:05|Command Register:00|Command:00|Command:08|P|Idle"},
        DecodeCase{"TenBitAddress", 0x2000000C,
                   [](HidI2cTraffic &h) { h.WriteRead({0x03, 0x01}, {0x04, 0x00, 0x09}); }, nullptr,
                   "Idle|S|11110 + Addr(10b):00|Wr|2C|Command Register:03|Command Register:01|Sr|"
                   "11110 + Addr(10b):00|Rd|2C|Length Field:04|Length Field:00|Report Field:09|N|P|Idle"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HidI2cHostTest, AStartAtOnceFollowedByAStopIsIdleNotAStop)
{
    I2cBusGenerator bus(0, 1, 50);
    bus.StartStop();
    bus.Idle(300);
    HidI2cTraffic(bus).SetPower(0);
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    EXPECT_EQ(Labels().toStdString(),
              "Idle|Idle|S|Addr(7b):2C|Wr|Command Register:05|Command Register:00|Command:00|Command:08|P|Idle");
}

// A one-sample pulse on SCL while it is low would clock a bit: with the filter the bus reads as
// if it were clean, without it the bytes shift.
TEST_F(HidI2cHostTest, AGlitchNarrowerThanTheFilterDoesNotClockABit)
{
    auto capture = [](bool glitch) {
        I2cBusGenerator bus(0, 1, 50);
        bus.Start();
        bus.Address7(0x2C, false);
        if (glitch)
            bus.Glitch(0, 20, 2);
        bus.Byte(0x05);
        bus.Byte(0x00);
        bus.Stop();
        return bus.Build();
    };
    ASSERT_GT(Run(capture(false), 10000000), 0);
    const QString clean = Labels();
    ASSERT_GT(Run(capture(true), 10000000), 0);
    EXPECT_EQ(Labels(), clean);
    SetFlags(kDefaults & ~8u);
    ASSERT_GT(Run(capture(true), 10000000), 0);
    EXPECT_NE(Labels(), clean);
}

// In the host's clock-stretch mode each SCL low period inside a transfer is a pair: 0 at the fall
// and the low time in samples at the rise; no bus or HID records.
TEST_F(HidI2cHostTest, ClockStretchModeGivesOneLowPeriodPairPerClock)
{
    host.Cfg().wDecoderFlags |= 8;
    I2cBusGenerator bus(0, 1, 50);
    bus.Start();
    bus.Address7(0x2C, false);
    bus.StretchNext(700);
    bus.Byte(0x05);
    bus.Stop();
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    const std::vector<uint32_t> &codes = host.Codes();
    const std::vector<int64_t> &pos = host.Positions();
    ASSERT_EQ(codes.size() % 6, 3u); // pairs of records, then the range end
    std::vector<uint32_t> lows;
    for (size_t i = 0; i + 3 < codes.size(); i += 6) {
        EXPECT_EQ(codes[i], 0u);
        EXPECT_EQ(int64_t(codes[i + 3]), pos[i + 3] - pos[i]);
        lows.push_back(codes[i + 3]);
    }
    // Before each of the 18 bit clocks and the STOP's rise, one of them held 700 samples longer.
    ASSERT_EQ(lows.size(), 19u);
    EXPECT_EQ(std::count(lows.begin(), lows.end(), 50u), 18);
    EXPECT_EQ(std::count(lows.begin(), lows.end(), 750u), 1);
    EXPECT_EQ(codes.back(), 0u);
    EXPECT_EQ(pos.back(), host.Cfg().i64Marks[0]);
}
