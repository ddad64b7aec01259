// The Smart Battery and SPD decoders by table: names, value texts and the SPD state carried
// from record to record.
#include "apps/mixscope/protocol/modules/smbus/SMBusDevices.h"

#include <gtest/gtest.h>

#include <vector>

namespace smbusdevicetest {

// These helpers hand a code and its raw bytes to a decoder and return the text it writes, so a
// table row comes down to comparing two strings. Both start from an empty text and drop the
// decoder's bool result; the tests that care about a refusal call the formatters directly. Battery
// values stand alone, while the SPD calls share a SpdDecoderState, so the order of calls matters
// wherever a timebase or a manufacturer bank is carried over.
std::string sbs(int command, std::vector<uint8_t> bytes)
{
    std::string out;
    SbsFormatValue(command, SMBusValueBytes{bytes.data(), int(bytes.size())}, int(bytes.size()), 0, out);
    return out;
}

// The byte is viewed in place, so the view is good only during this call. previous stands for the
// byte at the offset before, which the divisor needs: dividend 1 and value 8 give 1/8 = 0.125 ns.
std::string spd(int offset, uint8_t value, SpdDecoderState &state, int previous = 0)
{
    std::string out;
    SpdFormatValue(offset, SMBusValueBytes{&value, 1}, 1, 0, out, previous, state);
    return out;
}

struct SbsCase
{
    int command;
    std::vector<uint8_t> bytes;
    const char *text;
};

TEST(SmartBattery, ValueTexts)
{
    // Words come low byte first: {0x34, 0x12} is 0x1234 = 4660, and {0x38, 0xFF} is 0xFF38, which
    // as a signed current is -200. In 0x80C0 bit 15 gives the alarm, bits 7 and 6 the status names
    // and the low nibble 0 the error None; a group with no bit set is left out, as Status is for
    // 0xC003.
    const SbsCase cases[] = {
        {0x16, {0xC0, 0x80}, "Alarms{OVER_CHARGED_ALARM }Status{INITIALIZED DISCHARGING }Error{None}(Unit:bitflags)"},
        {0x16, {0x03, 0xC0}, "Alarms{OVER_CHARGED_ALARM TERMINATE_CHARGE_ALARM }Error{UnsupportedCommand}(Unit:bitflags)"},
        {0x16, {0x0F, 0x00}, "Error{--}(Unit:bitflags)"},
        {0x0A, {0x38, 0xFF}, "-200 mA"},
        {0x0B, {0xFF, 0x7F}, "32767 mA"},
        {0x09, {0x34, 0x12}, "4660 mV"},
        {0x00, {0x0A, 0x00}, "000Ah "},
        {0x07, {0x00, 0x00}, "FALSE boolean"},
        {0x07, {0x01, 0x00}, "TRUE boolean"},
        {0x03, {0x0B, 0x62}, "Int_Chg_Ctrller_Supt Pri_Or_Sec_Batt_Supt Cond_Cyc_Request Pri_role Disable_AlarmWarning "
                             "Disable_ChargingVoltage/ChargingCurrent (Unit:bitflags)"},
        {0x1A, {0x31, 0x00}, "Version 1.1 with optional PEC support  Vscale=0 IPScale=0 unsigned int"},
        {0x1A, {0x11, 0x21}, "Version 1.0  Vscale=1 IPScale=2 unsigned int"},
        {0x1A, {0x02, 0x00}, "Reserved  Vscale=0 IPScale=0 unsigned int"},
        // Day 5, month 3, year 2024 (44 years after 1980).
        {0x1B, {uint8_t((44 << 9 | 3 << 5 | 5) & 0xFF), uint8_t((44 << 9 | 3 << 5 | 5) >> 8)}, "5/3/2024 D/M/Y"},
        {0x20, {'A', 'c', 0x01, 'e'}, "Ac.e"},
        {0x23, {0x01, 0x02}, ""},
        {0x1D, {0x01, 0x02}, "---"},
    };
    for (const SbsCase &c : cases)
        EXPECT_EQ(sbs(c.command, c.bytes), c.text) << c.command;
}

// The two lookups fail differently: an unknown name is overwritten with "Unknown", whereas a
// refused value leaves the caller's text alone, which the "kept" marker shows.
TEST(SmartBattery, NamesAndUnknownCodes)
{
    std::string name;
    EXPECT_TRUE(SbsCommandName(9, name));
    EXPECT_EQ(name, "Voltage");
    EXPECT_TRUE(SbsCommandName(0x29, name));
    EXPECT_EQ(name, "resreved");
    EXPECT_FALSE(SbsCommandName(0x40, name));
    EXPECT_EQ(name, "Unknown");
    EXPECT_FALSE(SbsCommandName(-1, name));
    std::string text = "kept";
    const uint8_t bytes[2] = {1, 2};
    EXPECT_FALSE(SbsFormatValue(0x40, SMBusValueBytes{bytes, 2}, 2, 0, text));
    EXPECT_FALSE(SbsFormatValue(-1, SMBusValueBytes{bytes, 2}, 2, 0, text));
    EXPECT_EQ(text, "kept");
    // A word past the segment's bytes reads as 0.
    EXPECT_TRUE(SbsFormatValue(9, SMBusValueBytes{bytes, 2}, 1, 1, text));
    // Reading starts at index 1, so the low byte is 2 and the missing high byte counts as 0:
    // 0x0002.
    EXPECT_EQ(text, "2 mV");
}

struct SpdCase
{
    int offset;
    uint8_t value;
    const char *text;
};

TEST(Spd, ValueTexts)
{
    SpdDecoderState s;
    // Several fields share a byte: 0x19 at offset 5 holds 1 in its low three bits and 3 in the
    // next, giving 9 + 1 = 10 columns and 12 + 3 = 15 rows. For offset 15 bit n means latency 12 +
    // n, so 0x40 is 18. Years and weeks are read as BCD where the digits allow it and as binary
    // otherwise: 0x12 and 0x0C both mean 2012, and 0x3A is week 58.
    const SpdCase cases[] = {
        {0, 0x92, "176/256/0~116"},
        {0, 0x0F, "Reserved/Undefined/0~125"},
        {1, 0x10, "Revsion 1.0"},
        {1, 0xFF, "Revision Undefined"},
        {2, 0x0B, "DDR3 SDRAM"},
        {2, 0x0C, "Reserved"},
        {3, 0x03, "SO-DIMM (width = 67.6 mm nom)"},
        {3, 0x0E, "Reserved"},
        {4, 0x03, "Density= 2Gb Bank Addr= 3(8 banks)"},
        {5, 0x19, "Col= 10 Bits Row= 15 Bits"},
        {6, 0x01, " operable"},
        {6, 0x02, "1.5V 1.35V operable"},
        {7, 0x09, "Width= 8 bits Rank= 2 Ranks"},
        {8, 0x0B, "Primary= 64 bits Extension= 8 bits"},
        {9, 0x52, "Timebase: 2.50 ps"},
        {14, 0x00, "Actual CAS Latencies supported= -"},
        {14, 0x06, "Actual CAS Latencies supported= 5, 6"},
        {15, 0x40, "Actual CAS Latencies supported= 18"},
        {15, 0xC1, "Actual CAS Latencies supported= 12, 18 Reserved"},
        {30, 0x82, "RZQ/7 Supported"},
        {30, 0x80, "DLL-Off Mode Supported"},
        {31, 0x05, "0-95 degree C Supported!2X refresh rate from 85-95 degree C!ASR is supported!"},
        {32, 0x80, "Undefined Thermal Sensor Accuracy!Thermal sensor incorporated!"},
        {33, 0x92, "Signal Loading= Single load stack DieCount= Single die SDRAM Device Type= Non-Standard Device"},
        {120, 0x12, "Year: 2012"},
        {120, 0x0C, "Year: 2012"},
        {121, 0x22, "Weeks: 22"},
        {121, 0x3A, "Weeks: 58"},
        {126, 0xAB, "ABh"},
        {13, 0x55, ""},
    };
    for (const SpdCase &c : cases)
        EXPECT_EQ(spd(c.offset, c.value, s), c.text) << c.offset << " " << int(c.value);
}

TEST(Spd, TimebaseCarriesFromTheDivisor)
{
    SpdDecoderState s;
    EXPECT_EQ(spd(12, 0x0A, s), "DDR3 inf MHz Clock");   // no timebase seen yet
    EXPECT_EQ(spd(10, 0x01, s), "Dividend: 1");
    EXPECT_EQ(spd(11, 0x08, s, 0x01), "Divisor: 8 Timebase: 0.125 ns");
    // 12 units of 0.125 ns make a 1.5 ns cycle, and 1000 / 1.5 is cut to 666. With no timebase the
    // cycle is 0, hence the inf above.
    EXPECT_EQ(spd(12, 0x0C, s), "DDR3 666 MHz Clock");
    EXPECT_EQ(spd(16, 0x69, s), "13.125 ns");
    EXPECT_EQ(spd(21, 0x11, s), "11h");
    // Offset 21 holds the upper nibbles of the next two times, both 1 here, so each gains 256
    // units: (256 + 24) * 0.125 = 35 and (256 + 129) * 0.125 = 48.125. Offset 21 must therefore be
    // decoded first.
    EXPECT_EQ(spd(22, 0x18, s), "35.000 ns");
    EXPECT_EQ(spd(23, 0x81, s), "48.125 ns");
    EXPECT_EQ(spd(117, 0x02, s), "2h");
    EXPECT_EQ(s.bank, 3);
    EXPECT_EQ(spd(118, 0xFE, s), "Elpida");
    EXPECT_EQ(spd(118, 0xFD, s), "SandCraft");
    EXPECT_EQ(spd(118, 0x33, s), "33h");   // no odd parity: no code
    EXPECT_EQ(spd(117, 0x80, s), "80h");
    EXPECT_EQ(spd(118, 0xCE, s), "CEh");   // bank 1 has no table here
}

TEST(Spd, NamesAndRanges)
{
    std::string name;
    EXPECT_TRUE(SpdFieldName(200, name));
    EXPECT_EQ(name, "Open for Customer Use");
    std::string text = "kept";
    const uint8_t v = 1;
    SpdDecoderState state;
    // A field can have a name and still no value text: offset 200 is named above but refused here.
    EXPECT_FALSE(SpdFormatValue(200, SMBusValueBytes{&v, 1}, 1, 0, text, 0, state));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(SpdFieldName(0, name));
    EXPECT_EQ(name, "Number of Bytes Used/SPD Device Size/CRC Coverage");
    EXPECT_TRUE(SpdFieldName(118, name));
    EXPECT_EQ(name, "Module Manufacturer ID Code(MSB)");
    EXPECT_FALSE(SpdFieldName(256, name));
    EXPECT_FALSE(SpdFieldName(-1, name));
}

} // namespace smbusdevicetest
