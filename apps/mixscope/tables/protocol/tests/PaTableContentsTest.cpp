// Table contents as the modules will read them: the cases their descriptions name, samples from
// the Smart Battery Data and DDR3 SPD standards, and the tables that follow a rule re-derived
// here by that rule.

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <gtest/gtest.h>

#include <QString>

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <string>

using namespace jx::pa;

namespace {

// Looks up entries in the protocol tables by index, code, text or bit pattern and compares them
// with values written in the tests. Good keys must give their row, while a key past the end, or
// the key of a closing entry, must give an empty text, -1 or a null pointer. Where a table follows
// from a rule, a helper here computes the expected value instead, as for the UART character texts.
// The tests share no state, so their order doesn't matter.
TEST(UsbPdTables, NameMessagesRevisionsAndErrorsByTheirIndexes)
{
    // The index is a block's start plus the message type: control messages start at 16, data at 48
    // and extended at 80, 32 places apiece, so Request is 48 + 2 = 50. The last block ends at 111,
    // which makes 112 the first index outside the table.
    EXPECT_EQ(TableText(UsbPdValueNames, 48 + 2), "Request");
    EXPECT_EQ(TableText(UsbPdValueNames, 80 + 1), "Source_Capabilities_Extended");
    EXPECT_EQ(TableText(UsbPdValueNames, 16 + 3), "Accept");
    EXPECT_EQ(TableText(UsbPdValueNames, 12 + 2), "3.0");
    EXPECT_EQ(TableText(UsbPdValueNames, 12 + 3), "Reserved");
    EXPECT_EQ(TableText(UsbPdValueNames, 48 + 15), "Vendor_Defined(VDM)");
    EXPECT_EQ(TableText(UsbPdValueNames, 112), QString()); // a number from outside: bounded
    EXPECT_EQ(TableText(UsbPdValueNames, -1), QString());
    EXPECT_EQ(TableText(UsbPdErrorNames, 3), "CRC-32");
    EXPECT_EQ(TableText(UsbPdErrorNames, 6), QString());
    EXPECT_EQ(FindListText(UsbPdSopNames, "Cable"), -1);
    EXPECT_EQ(FindListText(UsbPdSopNames, "SOP''"), 2);
    EXPECT_EQ(FindListText(UsbPdSopNames, ""), -1); // the end entry is no SOP kind
    // The count leaves out the closing entry: the array has 37 entries, of which 36 are names.
    EXPECT_EQ(TextListCount(UsbPdFilterMessageNames), 36);
    EXPECT_EQ(TableText(UsbPdFilterMessageNames, 24), "Vendor_Defined");
    // The SOP kinds of the value names are the filter's SOP names.
    for (int i = 0; i < TextListCount(UsbPdSopNames); ++i)
        EXPECT_EQ(TableText(UsbPdValueNames, i), TableText(UsbPdSopNames, i));
}

TEST(UsbPdTables, DataObjectKindsSelectTheirFormats)
{
    // The two top bits of an object choose its kind: 0x8001912C >> 30 is 2, a variable supply. The
    // fixed and variable cases have the same lower 30 bits, so the format can't come from those.
    const struct {
        uint32_t object;
        UsbPdOp format;
    } cases[] = {
        {0x0001912C, UsbPdOp::UsbPdFormatFixedSupplyPdo},
        {0x40000000, UsbPdOp::UsbPdFormatBatteryPdo},
        {0x8001912C, UsbPdOp::UsbPdFormatVariableSupplyPdo},
        {0xC0000000, UsbPdOp::UsbPdFormatAugmentedPdo},
    };
    for (const auto &c : cases) {
        const UsbPdPdoKind *kind = FindUsbPdPdoKind(c.object);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->format, c.format) << std::hex << c.object;
        EXPECT_EQ(kind->value, c.object >> 30);
    }
    // The argument numbers the kinds as the top two bits do, 1 for battery and 3 for augmented.
    // Both 2 and the unfilled -1 give the fixed request, so a position without an object still
    // gets a usable format.
    EXPECT_EQ(UsbPdRdoFormatFor(1).format, UsbPdOp::UsbPdFormatBatteryRequest);
    EXPECT_EQ(UsbPdRdoFormatFor(3).format, UsbPdOp::UsbPdFormatAugmentedRequest);
    EXPECT_EQ(UsbPdRdoFormatFor(2).format, UsbPdOp::UsbPdFormatFixedRequest);
    EXPECT_EQ(UsbPdRdoFormatFor(-1).format, UsbPdOp::UsbPdFormatFixedRequest); // unfilled position
}

TEST(Usb11Tables, PidsGiveRecordTypesAndOperations)
{
    // 0x96 has a correct check nibble, 9 being the complement of 6, so it is missed because the
    // table has no such row and not because the byte is malformed.
    EXPECT_EQ(FindUsb11Pid(0x96), -1);
    // The PIDs fill rows 0 to 9; the name at 10, the position of the end row, is the text for an
    // invalid PID.
    EXPECT_EQ(TableText(Usb11PidNames, 10), "Invalid PID!!");
    ASSERT_EQ(FindUsb11Pid(0x4B), 5);
    EXPECT_EQ(Usb11Pids[5].parse, Usb11Op::Usb11ParseData);
    ASSERT_EQ(FindUsb11Pid(0xD2), 6);
    EXPECT_EQ(Usb11Pids[6].parse, Usb11Op::Usb11ParseHandshake);
    EXPECT_EQ(FindUsb11Pid(0x00), -1); // the end row is never a match
    // The PID rows and the record-type names agree position by position.
    for (int i = 0; Usb11Pids[i].pid != 0; ++i)
        EXPECT_EQ(TableText(Usb11PidNames, i), QString::fromUtf8(Usb11Pids[i].name));
    EXPECT_EQ(TableText(Usb11ErrorNames, 2), "CRC-5");
    EXPECT_EQ(TableText(Usb11ErrorNames, 6), QString());
    ASSERT_EQ(RateChoiceCount(Usb11DataRates), 2);
    EXPECT_STREQ(Usb11DataRates[0].text, "12000");
    EXPECT_STREQ(Usb11DataRates[1].text, "1500");
}

TEST(SmbusTables, SmartBatteryCommandsAsTheStandardNumbersThem)
{
    const struct {
        int code;
        const char *name;
    } standard[] = {{0x08, "Temperature"},   {0x09, "Voltage"},      {0x0A, "Current"},
                    {0x16, "BatteryStatus"}, {0x1C, "SerialNumber"}, {0x20, "ManufacturerName"}};
    for (const auto &s : standard) {
        const SbsCommand *command = FindSbsCommand(s.code);
        ASSERT_NE(command, nullptr);
        EXPECT_STREQ(command->name, s.name);
        EXPECT_TRUE(command->defined);
    }
    // The walk takes in the closing entry at 64 (0x40), so that one must hold its own position as
    // its code too. A command counts as defined exactly when it has a format.
    for (std::size_t i = 0; i < std::size(SbsCommands); ++i) {
        EXPECT_EQ(SbsCommands[i].code, i);
        EXPECT_EQ(SbsCommands[i].defined, SbsCommands[i].format != SmbusOp::None) << i;
    }
    EXPECT_STREQ(FindSbsCommand(0x2A)->name, "reserved");
    EXPECT_FALSE(FindSbsCommand(0x2A)->defined);
    EXPECT_STREQ(FindSbsCommand(0x29)->name, "resreved");
    EXPECT_EQ(FindSbsCommand(0x45), nullptr);
    EXPECT_EQ(FindSbsCommand(0x40), nullptr); // the closing entry is never selected
    EXPECT_EQ(FindSbsCommand(-1), nullptr);
    EXPECT_EQ(FindSbsCommand(0x07)->kind, 3u);
    EXPECT_STREQ(FindSbsCommand(0x00)->name, "ManufacturerAcess");
}

TEST(SmbusTables, SpdBytesAsDdr3NumbersThem)
{
    // Byte numbers of the DDR3 SPD standard and a word of their name.
    const struct {
        uint32_t byte;
        const char *word;
    } standard[] = {{0, "Bytes Used"},        {1, "SPD Revision"},       {2, "DRAM Device Type"},
                    {3, "Module Type"},       {4, "Density"},            {5, "Addressing"},
                    {8, "Bus Width"},         {12, "tCKmin"},            {16, "tAAmin"},
                    {117, "Manufacturer ID"}, {120, "Manufacturing Date"}, {126, "Cyclical Redundancy"},
                    {146, "Revision Code"},   {148, "DRAM Manufacturer"}};
    // The word may stand anywhere in the name, which leaves the rest of the table's wording free.
    for (const auto &s : standard) {
        const SpdByte *entry = FindSpdByte(s.byte);
        ASSERT_NE(entry, nullptr) << s.byte;
        EXPECT_NE(std::string(entry->name).find(s.word), std::string::npos) << entry->name;
    }
    EXPECT_STREQ(FindSpdByte(13)->name, "Reservd");
    EXPECT_EQ(FindSpdByte(13)->format, SmbusOp::WriteNoText);
    ASSERT_NE(FindSpdByteRange(40), nullptr);
    EXPECT_STREQ(FindSpdByteRange(40)->name, "Reserved");
    EXPECT_STREQ(FindSpdByteRange(124)->name, "Module Serial Number");
    EXPECT_STREQ(FindSpdByteRange(255)->name, "Open for Customer Use");
    // 38 belongs to no range, and 256 is one past the 255 accepted above, which pins the upper end
    // as inclusive.
    EXPECT_EQ(FindSpdByteRange(38), nullptr);
    EXPECT_EQ(FindSpdByteRange(256), nullptr);
    EXPECT_EQ(FindSpdByte(256), nullptr);
    EXPECT_EQ(FindSpdByte(kSpdEndByte), nullptr);
    // Bytes 120 and 121 share one name, so the format is what tells the year from the week.
    EXPECT_STREQ(FindSpdByte(120)->name, FindSpdByte(121)->name);
    EXPECT_EQ(FindSpdByte(120)->format, SmbusOp::SpdFormatYear);
    EXPECT_EQ(FindSpdByte(121)->format, SmbusOp::SpdFormatWeek);
    // No described byte lies in a named range: those are never searched.
    for (const SpdByte &entry : SpdBytes) {
        // The closing row holds a marker in place of a byte number, so it is left out of the
        // check.
        if (entry.byte != kSpdEndByte) {
            EXPECT_EQ(FindSpdByteRange(entry.byte), nullptr) << entry.byte;
        }
    }
}

TEST(SerialTables, RateListsAndRecordNames)
{
    ASSERT_EQ(RateChoiceCount(ProfibusBaudRates), 11);
    EXPECT_STREQ(ProfibusBaudRates[0].text, "9600");
    EXPECT_STREQ(ProfibusBaudRates[10].text, "12000000");
    // A row stores its text and its number separately, so a change to one must be made in the
    // other.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(QString::fromUtf8(ProfibusBaudRates[i].text).toInt(), ProfibusBaudRates[i].rate);
    EXPECT_EQ(TableText(LtpiRecordTypeNames, 2), QString());
    EXPECT_EQ(TableText(UartRecordTypeNames, 2), "Break");
    EXPECT_EQ(TableText(SpiIdleUnits, 0), "us");
}

// The character text of a 9-bit data value, by the rule the UART text column follows.
std::string UartCharByRule(int value)
{
    // The ninth bit is dropped, so 0x141 gives the text of 0x41, the letter A.
    const int c = value & 0xFF;
    // Space (32) to tilde (126) stand for themselves apart from the two cases below; control
    // codes, 127 and bytes from 128 up become a dot.
    if (c < 32 || c > 126)
        return ".";
    // An apostrophe is doubled, and an asterisk gets a blank after it, so these two texts are two
    // characters long.
    if (c == '\'')
        return "''";
    if (c == '*')
        return "* ";
    return std::string(1, static_cast<char>(c));
}

TEST(SerialTables, UartCharTextsFollowTheirRule)
{
    // 512 covers the nine-bit range, so the upper half of the table must repeat the lower. The
    // std::string on the right makes this a comparison of contents, not of pointers.
    for (int v = 0; v < 512; ++v)
        EXPECT_EQ(UartCharTexts[v], UartCharByRule(v)) << v;
    EXPECT_STREQ(UartCharTexts[0x141], "A");
    EXPECT_STREQ(UartCharTexts[92], "\\");
    EXPECT_STREQ(UartCharTexts[32], " ");
}

TEST(RecordListNames, KindsIconsAndObjectNames)
{
    EXPECT_EQ(TableText(TrigObjKindNames, 0), "State");
    EXPECT_EQ(TableText(TrigObjKindNames, 1), "State");
    EXPECT_EQ(TableText(TrigObjPageNames, 1), "Event");
    EXPECT_EQ(TableText(TrigObjPageNames, 3), "Timer Setting");
    EXPECT_EQ(TextListCount(RecordIconNames), 2); // the model loads two images
    EXPECT_STREQ(RecordListToolIcons[3], RecordListToolIcons[4]);
    EXPECT_EQ(TableText(RecordListWidgetNames, 6), "MeasurementLstWidget");
}

// The record list's duration text as its description gives it, over the table.
std::string DurationText(uint64_t span)
{
    char text[64];
    for (const DurationUnit &unit : DurationUnits) {
        if (unit.limit == 0)
            break;
        // The limits rise from row to row, so the first one above the span picks the unit. The
        // comparison is strict: 1000000 isn't below the first limit and is written as 001.000us.
        if (span < unit.limit) {
            // Spans are in picoseconds, and limit / 1000 is the length of one unit: 1000000 / 1000
            // = 1000 ps, one nanosecond, in the first row.
            const uint64_t whole = span / (unit.limit / 1000);
            // Nanoseconds get a fixed .000, so a part below a whole nanosecond is cut off: 999999
            // gives 999.000ns.
            if (unit.limit == DurationUnits[0].limit) {
                std::snprintf(text, sizeof text, " %03" PRIu64 ".000%s", whole, unit.unit);
            } else {
                // Thousandths of the unit, cut and not rounded: for 1234567890 the unit is
                // 1000000000, the remainder is 234567890, and dividing that by 1000000 leaves 234.
                const uint64_t fraction = (span % (unit.limit / 1000)) / (unit.limit / 1000000);
                std::snprintf(text, sizeof text, " %03" PRIu64 ".%0*" PRIu64 "%s", whole, unit.digits, fraction,
                              unit.unit);
            }
            return text;
        }
    }
    // Spans of 1000 s and more get here, since they aren't below the last limit. The fraction has
    // two digits: a remainder of 250000000000 divided by 10000000000 is 25, hence 1000.25s.
    const uint64_t second = 1000000000000ull;
    std::snprintf(text, sizeof text, " %" PRIu64 ".%02" PRIu64 "s", span / second, span % second / (second / 100));
    return text;
}

TEST(RecordListNames, DurationUnitsFollowTheirRuleAndWriteTheExamples)
{
    // The limits must be 10^6, 10^9, 10^12 and 10^15, with a zero closing the table in row 4.
    // DurationText depends on this rising order because it stops at the first limit above the
    // span.
    uint64_t limit = 1000000;
    for (int i = 0; i < 4; ++i, limit *= 1000) {
        EXPECT_EQ(DurationUnits[i].limit, limit) << i;
        EXPECT_EQ(DurationUnits[i].digits, 3);
    }
    EXPECT_EQ(DurationUnits[4].limit, 0u);
    EXPECT_EQ(DurationText(999999), " 999.000ns");
    EXPECT_EQ(DurationText(1000000), " 001.000us");
    EXPECT_EQ(DurationText(5000), " 005.000ns");
    EXPECT_EQ(DurationText(1234567890), " 001.234ms");
    EXPECT_EQ(DurationText(1000000000000000ull + 250000000000ull), " 1000.25s");
}

} // namespace
