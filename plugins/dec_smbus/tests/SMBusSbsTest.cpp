// The Smart Battery interpreter over whole transfers as the transaction report hands them to it
// (command byte, then the word low byte first or a block's count and characters): the lines it
// answers with, the command line alone for a command without data, nothing for a code past the
// table, a reset between transfers, and the temperature's decimal point under a comma locale.
#include "plugins/dec_smbus/interp/VoSBS.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace SMBus;

namespace {

// The lines of one transfer, byte by byte as a slot runs it.
std::vector<std::string> interpret(VoSBS &sbs, const std::vector<int> &bytes)
{
    sbs.Reset();
    std::vector<std::string> lines;
    int state = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        InterpretCall call;
        call.index = int(i);
        call.value = bytes[i];
        call.count = int(bytes.size());
        state = sbs.Interpret(call, state, lines);
    }
    return lines;
}

} // namespace

TEST(SMBusSbsTest, TransfersMakeTheirLines)
{
    struct Case {
        const char *name;
        std::vector<int> bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Voltage", {0x09, 0xAC, 0x0D}, {"00 [7:0] Voltage(09)", "01 [15:0] 3500 mV"}},
        {"Current, signed", {0x0A, 0x18, 0xFC}, {"00 [7:0] Current(0A)", "01 [15:0] -1000 mA"}},
        {"ChargingCurrent, unsigned", {0x14, 0x18, 0xFC}, {"00 [7:0] ChargingCurrent(14)", "01 [15:0] 64536 mA"}},
        {"percentage out of range", {0x0D, 101, 0}, {"00 [7:0] RelativeStateOfCharge(0D)", "01 [15:0] -- %"}},
        {"percentage", {0x0E, 87, 0}, {"00 [7:0] AbsoluteStateOfCharge(0E)", "01 [15:0] 87 %"}},
        {"Temperature", {0x08, 0xA6, 0x0B}, {"00 [7:0] Temperature(08)", "01 [15:0] 298.2 degree K"}},
        {"SpecificationInfo", {0x1A, 0x31, 0x00},
         {"00 [7:0] SpecificationInfo(1A)", "01 [15:0] Version 1.1 with optional PEC support , Vscale(0), IPscale(0)"}},
        {"SpecificationInfo reserved, scales", {0x1A, 0x21, 0x32},
         {"00 [7:0] SpecificationInfo(1A)", "01 [15:0] Version 1.1 , Vscale(2), IPscale(3)"}},
        {"ManufactureDate", {0x1B, 0x6F, 0x4A}, {"00 [7:0] ManufactureDate(1B)", "01 [15:0] D(15)/M(3)/Y(37)"}},
        {"AtRateOK", {0x07, 0x01, 0x00}, {"00 [7:0] AtRateOK(07)", "01 [15:0] TRUE"}},
        {"SerialNumber", {0x1C, 0x34, 0x12}, {"00 [7:0] SerialNumber(1C)", "01 [15:0] 1234h"}},
        {"reserved command", {0x2A, 0x01, 0x02}, {"00 [7:0] Reserved Cmd(2A)", "01 [15:0] 0201h"}},
        {"BatteryStatus flags", {0x16, 0xC0, 0x10},
         {"00 [7:0] BatteryStatus(16)", "01 [15:0] 10C0h ", "Alarms{OVER_TEMP_ALARM}", "Status{INITIALIZED/DISCHARGING}",
          "Error{None}"}},
        {"BatteryStatus error only", {0x16, 0x03, 0x00},
         {"00 [7:0] BatteryStatus(16)", "01 [15:0] 0003h ", "Error{UnsupportedCommand}"}},
        {"BatteryMode flags", {0x03, 0x81, 0x02},
         {"00 [7:0] BatteryMode(03)", "01 [15:0] 0281h ", "Int_Chg_Ctrller_Supt ", "Cond_Cyc_Request ", "Pri_role "}},
        {"BatteryMode none", {0x03, 0x00, 0x00}, {"00 [7:0] BatteryMode(03)", "01 [15:0] 0000h = "}},
        {"Send Byte: the command alone", {0x09}, {"00 [7:0] Voltage(09)"}},
        {"cut after one data byte", {0x09, 0xAC}, {"00 [7:0] Voltage(09)"}},
        {"ManufacturerData: the command alone", {0x23, 0x05, 0x41, 0x42}, {"00 [7:0] ManufacturerData(23)"}},
        {"code past the table", {0x40, 0x01, 0x02}, {}},
        {"DeviceName block", {0x21, 3, 'A', 'B', 'C'}, {"00 [7:0] DeviceName(21)", "04 [7:0]   = 43 \x03" "ABC"}},
    };
    VoSBS sbs;
    for (const Case &c : cases)
        EXPECT_EQ(interpret(sbs, c.bytes), c.lines) << c.name;
}

// A block longer than the rows collects its first fifteen bytes (the count and fourteen
// characters); a shorter one after it starts from an empty block.
TEST(SMBusSbsTest, LongBlocksAndTheResetBetweenTransfers)
{
    VoSBS sbs;
    std::vector<int> longName = {0x20, 20};
    for (int i = 0; i < 20; ++i)
        longName.push_back('a' + i);
    const std::vector<std::string> lines = interpret(sbs, longName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "15 [7:0]   = 6E \x14" "abcdefghijklmn");
    EXPECT_EQ(interpret(sbs, {0x22, 2, 'L', 'i'}),
              std::vector<std::string>({"00 [7:0] DeviceChemistry(22)", "03 [7:0]   = 69 \x02Li"}));
    // The rows the long block flagged print nothing for a short one of another command.
    EXPECT_EQ(interpret(sbs, {0x20, 1, 'X'}), std::vector<std::string>({"00 [7:0] ManufacturerName(20)", "02 [7:0]   = 58 \x01X"}));
}

// The temperature's decimal point under a comma locale, where one is installed.
TEST(SMBusSbsTest, TemperatureKeepsItsPointUnderACommaLocale)
{
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma locale installed";
    VoSBS sbs;
    const std::vector<std::string> lines = interpret(sbs, {0x08, 0xA6, 0x0B});
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(lines, std::vector<std::string>({"00 [7:0] Temperature(08)", "01 [15:0] 298.2 degree K"}));
}
