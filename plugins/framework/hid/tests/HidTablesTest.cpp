// The HID descriptor rows, the item table and the report-descriptor walk, against the HID 1.11
// item format (the size bits of each prefix, and a Python walker over generated descriptors).
#include "plugins/framework/hid/HidTables.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace hid;

namespace {

// One walk example: the bytes fed in and the items they must yield. An unknown item is expected
// with an empty name.
struct WalkCase {
    const char *what;
    std::vector<uint8_t> bytes;
    // The items completed, in order: name, length, data text, value text, unknown.
    struct Item {
        std::string name;
        int32_t length;
        std::string data;
        std::string value;
        bool unknown;
    };
    std::vector<Item> items;
};

// Feeds the bytes to one fresh walk, so the first must be a prefix. An item cut short by the end
// of the input is not returned. Positions step by ten, which keeps them distinct from byte
// indexes.
std::vector<HidItemDone> walkAll(const std::vector<uint8_t> &bytes)
{
    ReportDescWalk walk;
    std::vector<HidItemDone> done;
    for (size_t i = 0; i < bytes.size(); ++i) {
        HidItemDone item;
        if (WalkReportDescByte(walk, bytes[i], int64_t(i) * 10, &item))
            done.push_back(item);
    }
    return done;
}

class ItemWalk : public ::testing::TestWithParam<WalkCase>
{
};

} // namespace

TEST_P(ItemWalk, NamesEachItemAndItsValue)
{
    const WalkCase &c = GetParam();
    const std::vector<HidItemDone> done = walkAll(c.bytes);
    // Stops the test on a length mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(done.size(), c.items.size()) << c.what;
    for (size_t i = 0; i < done.size(); ++i) {
        SCOPED_TRACE(std::string(c.what) + " item " + std::to_string(i));
        // The expected side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(done[i].name, c.items[i].name);
        EXPECT_EQ(done[i].length, c.items[i].length);
        EXPECT_EQ(done[i].dataText, c.items[i].data);
        EXPECT_EQ(done[i].valueText, c.items[i].value);
        EXPECT_EQ(done[i].unknown, c.items[i].unknown);
        // The expected prefix text is derived from the numeric prefix, which ties the two fields
        // together without listing the text in each case.
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02X", done[i].prefix);
        EXPECT_STREQ(done[i].prefixText, prefix);
    }
}

// The cases cover where items end as well as their names. In 26 FF 00 C0 the length 3 ends the
// first item, so C0 is read as a prefix and not as data. The unknown 0A likewise consumes 38
// before 05 starts the next item. B2 02 01 shows the byte order, giving 0102, and exponent 0E is a
// signed nibble, 14 - 16 = -2. Values without a name, such as collection 07, repeat the data text.
INSTANTIATE_TEST_SUITE_P(
    Examples, ItemWalk,
    ::testing::Values(
        WalkCase{"usage page", {0x05, 0x0D}, {{"USAGE_PAGE", 2, "0D", "Digitizers", false}}},
        WalkCase{"usages", {0x09, 0x22, 0x09, 0x7F, 0x19, 0x42, 0x29, 0x01},
                 {{"USAGE", 2, "22", "Finger", false}, {"USAGE", 2, "7F", "Vendor Usage", false},
                  {"USAGE_MINIMUM", 2, "42", "Tip Switch", false}, {"USAGE_MAXIMUM", 2, "01", "Digitizer", false}}},
        WalkCase{"main flags", {0x81, 0x02, 0xB2, 0x02, 0x01, 0x91, 0xFF},
                 {{"INPUT", 2, "02", "Dat,Var,Abs,NWrap,Lin,Prf,NNull,NVol", false},
                  {"FEATURE", 3, "0102", "Dat,Var,Abs,NWrap,Lin,Prf,NNull,NVol,Buf", false},
                  {"OUTPUT", 2, "FF", "Cnst,Var,Rel,Wrap,NLin,NPrf,Null,Vol", false}}},
        WalkCase{"16-bit item then the next prefix", {0x26, 0xFF, 0x00, 0xC0},
                 {{"LOGICAL_MAXIMUM", 3, "00FF", "00FF", false}, {"END_COLLECTION", 1, "", "", false}}},
        WalkCase{"units", {0x65, 0x11, 0x66, 0x11, 0xF0, 0x65, 0x77, 0x67, 0x21, 0xD1, 0xF0, 0x00},
                 {{"UNIT", 2, "11", "SI Lin:Distance", false}, {"UNIT", 3, "F011", "SI Lin:Vel", false},
                  {"UNIT", 2, "77", "77", false}, {"UNIT", 5, "00F0D121", "SI Lin:Volts", false}}},
        WalkCase{"report ids", {0x85, 0x00, 0x85, 0x03},
                 {{"REPORT_ID", 2, "00", "Reserved", false}, {"REPORT_ID", 2, "03", "03", false}}},
        WalkCase{"collection, exponent, delimiter", {0xA1, 0x01, 0xA1, 0x07, 0x55, 0x0E, 0xA9, 0x01, 0xA4, 0xB4},
                 {{"COLLECTION", 2, "01", "Application", false}, {"COLLECTION", 2, "07", "07", false},
                  {"UNIT_EXPONENT", 2, "0E", "-2", false}, {"DELIMITER", 2, "01", "Open", false},
                  {"PUSH", 1, "", "", false}, {"POP", 1, "", "", false}}},
        WalkCase{"unknown prefix, then a named item", {0x0A, 0x38, 0x05, 0x01},
                 {{"", 2, "38", "38", true}, {"USAGE_PAGE", 2, "01", "Generic Desktop", false}}}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

// Runs over the table up to the row with a null name, checking each row by itself and then through
// the lookup.
TEST(HidItemTable, EveryPrefixIsUniqueAndItsLengthFollowsItsSizeBits)
{
    std::set<uint8_t> seen;
    int32_t rows = 0;
    for (const HidItem *row = HidItemTable; row->name; ++row, ++rows) {
        // The insertion reports false when an earlier row already has this prefix; a linear search
        // would then never reach the later row.
        EXPECT_TRUE(seen.insert(row->prefix).second) << int(row->prefix);
        // Size code 3 stands for four data bytes, not three: prefix 67 has low bits 3, so its
        // length is 1 + 4 = 5.
        const int32_t dataBytes[4] = {0, 1, 2, 4};
        EXPECT_EQ(row->length, 1 + dataBytes[row->prefix & 3]) << row->name;
        const HidItemLookup found = FindHidItem(row->prefix);
        EXPECT_TRUE(found.found);
        EXPECT_STREQ(found.name, row->name);
    }
    // Ties the row constant to the table, so adding or removing a row means changing both.
    EXPECT_EQ(rows, kHidItemRows);
    // Long items and the two-byte usage forms are unknown.
    for (uint8_t prefix : {uint8_t(0xFE), uint8_t(0x0A), uint8_t(0x1A), uint8_t(0x2A), uint8_t(0x87)})
        EXPECT_FALSE(FindHidItem(prefix).found) << int(prefix);
}

TEST(HidDescFields, LabelAndInformationByTheRowsFormats)
{
    // The raw text and the value are separate inputs: the label shows only the first and the
    // information text only the second, so a case must give both in agreement.
    struct Row {
        int32_t row;
        const char *raw;
        uint32_t value;
        const char *label;
        const char *info;
    };
    // The rows cover each kind of format: decimal turns 0x1E into 30, %04X pads 4F3 to 04F3, and
    // version 0x11 after the fixed "1." reads 1.11. Row 2 has a fixed text that ignores its value.
    const Row rows[] = {
        {0, "0001", 1, "HID Descriptor Address(0001)", ""},
        {1, "001E", 0x1E, "wHIDDescLength(001E)", "30 bytes HID Descriptor"},
        {2, "0100", 0x100, "bcdVersion(0100)", "Compliant with Version 1.00"},
        {11, "04F3", 0x04F3, "wVendorID(04F3)", "Vendor ID 0x04F3"},
        {12, "2A1C", 0x2A1C, "wProductID(2A1C)", "Device ID 2A1C"},
        {13, "0011", 0x11, "wVersionID(0011)", "Version 1.11"},
        {15, "0000", 0, "RESERVED(0000)", "RESERVED"},
    };
    // Shared by all calls on purpose: after the loop they still hold the last row's texts, so the
    // empty label below shows that a refused row clears old text.
    char label[64], info[64];
    for (const Row &r : rows) {
        EXPECT_TRUE(FormatHidDescField(r.row, r.raw, r.value, label, sizeof label, info, sizeof info));
        EXPECT_STREQ(label, r.label);
        EXPECT_STREQ(info, r.info);
    }
    // Row 16 is the table's terminator, the first index past the usable rows.
    EXPECT_FALSE(FormatHidDescField(16, "0000", 0, label, sizeof label, info, sizeof info));
    EXPECT_STREQ(label, "");
    EXPECT_FALSE(FormatHidDescField(-1, "0000", 0, label, sizeof label, info, sizeof info));
}

// The walk and an independent walker written from the item format split the same descriptors
// into the same items, lengths and values.
TEST(ReportDescWalk, AgreesWithAnIndependentWalkerOnGeneratedDescriptors)
{
    // The script path goes first and one hexadecimal argument per descriptor is appended after it.
    QStringList args{QStringLiteral("plugins/framework/hid/tests/hid_item_walk.py")};
    std::string expected;
    for (hidtest::Device device : {hidtest::Device::TouchScreen, hidtest::Device::Mouse, hidtest::Device::Keyboard}) {
        const std::vector<uint8_t> bytes = hidtest::ReportDescriptor(device);
        QByteArray hex;
        // Each byte is padded to two digits; without that, 05 would become a single 5 and shift
        // the digit pairs after it.
        for (uint8_t b : bytes)
            hex += QByteArray::number(b, 16).rightJustified(2, '0');
        args << QString::fromLatin1(hex);
        for (const HidItemDone &item : walkAll(bytes)) {
            EXPECT_FALSE(item.unknown) << item.prefixText;
            char line[48];
            // The value is printed without padding, so 26 FF 0F gives "26 3 FFF" and an item
            // without data, such as C0, gives "C0 1 0". The script's lines must match this form
            // exactly.
            std::snprintf(line, sizeof line, "%02X %d %X\n", item.prefix, item.length, item.value);
            expected += line;
        }
        // An empty line closes each descriptor, so items cannot pass from one to the next
        // unnoticed.
        expected += "\n";
    }
    const QString script = args.takeFirst();
    const jxtest::PythonRun run = jxtest::RunPythonScript(script, args);
    // Checked before the output, so a script that failed to run is reported as such and not as a
    // text difference.
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.toStdString(), expected);
}
