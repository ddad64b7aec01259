// The one item table the HID plug-ins and the HID over I2C module read, compared row for row
// with the module's own list of items and value names, typed out here from that list.
#include "common/hid/HidItemTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hidtabletest {

using hid::HidNamer;

// One expected row of the item table. The length counts the prefix byte itself plus the data that
// the two lowest prefix bits announce (0, 1, 2 or 4 bytes): 0xC0 gives 1, 0x05 gives 2, 0x06 gives
// 3 and 0x17 gives 5.
struct Row
{
    uint8_t prefix;
    const char *name;
    uint8_t length;
    HidNamer namer;
};

// The module's item list in its order: rows sharing a name in prefix order.
const Row kModuleItems[] = {
    {0x05, "USAGE_PAGE", 2, HidNamer::UsagePage},   {0x06, "USAGE_PAGE", 3, HidNamer::UsagePage},
    {0x09, "USAGE", 2, HidNamer::Usage},            {0x19, "USAGE_MINIMUM", 2, HidNamer::Usage},
    {0x29, "USAGE_MAXIMUM", 2, HidNamer::Usage},
    {0x39, "DESIGNATOR_INDEX", 2, HidNamer::None},  {0x3A, "DESIGNATOR_INDEX", 3, HidNamer::None},
    {0x3B, "DESIGNATOR_INDEX", 5, HidNamer::None},  {0x49, "DESIGNATOR_MINIMUM", 2, HidNamer::None},
    {0x4A, "DESIGNATOR_MINIMUM", 3, HidNamer::None}, {0x4B, "DESIGNATOR_MINIMUM", 5, HidNamer::None},
    {0x59, "DESIGNATOR_MAXIMUM", 2, HidNamer::None}, {0x5A, "DESIGNATOR_MAXIMUM", 3, HidNamer::None},
    {0x5B, "DESIGNATOR_MAXIMUM", 5, HidNamer::None}, {0x69, "STRING_INDEX", 2, HidNamer::None},
    {0x6A, "STRING_INDEX", 3, HidNamer::None},      {0x6B, "STRING_INDEX", 5, HidNamer::None},
    {0x79, "STRING_MINIMUM", 2, HidNamer::None},    {0x7A, "STRING_MINIMUM", 3, HidNamer::None},
    {0x7B, "STRING_MINIMUM", 5, HidNamer::None},    {0x89, "STRING_MAXIMUM", 2, HidNamer::None},
    {0x8A, "STRING_MAXIMUM", 3, HidNamer::None},    {0x8B, "STRING_MAXIMUM", 5, HidNamer::None},
    {0xA1, "COLLECTION", 2, HidNamer::Collection},  {0xC0, "END_COLLECTION", 1, HidNamer::None},
    {0x81, "INPUT", 2, HidNamer::MainFlags},        {0x82, "INPUT", 3, HidNamer::MainFlags},
    {0x91, "OUTPUT", 2, HidNamer::MainFlags},       {0x92, "OUTPUT", 3, HidNamer::MainFlags},
    {0xB1, "FEATURE", 2, HidNamer::MainFlags},      {0xB2, "FEATURE", 3, HidNamer::MainFlags},
    {0x15, "LOGICAL_MINIMUM", 2, HidNamer::None},   {0x16, "LOGICAL_MINIMUM", 3, HidNamer::None},
    {0x17, "LOGICAL_MINIMUM", 5, HidNamer::None},   {0x25, "LOGICAL_MAXIMUM", 2, HidNamer::None},
    {0x26, "LOGICAL_MAXIMUM", 3, HidNamer::None},   {0x27, "LOGICAL_MAXIMUM", 5, HidNamer::None},
    {0x35, "PHYSICAL_MINIMUM", 2, HidNamer::None},  {0x36, "PHYSICAL_MINIMUM", 3, HidNamer::None},
    {0x37, "PHYSICAL_MINIMUM", 5, HidNamer::None},  {0x45, "PHYSICAL_MAXIMUM", 2, HidNamer::None},
    {0x46, "PHYSICAL_MAXIMUM", 3, HidNamer::None},  {0x47, "PHYSICAL_MAXIMUM", 5, HidNamer::None},
    {0x55, "UNIT_EXPONENT", 2, HidNamer::UnitExponent},
    {0x65, "UNIT", 2, HidNamer::Unit},              {0x66, "UNIT", 3, HidNamer::Unit},
    {0x67, "UNIT", 5, HidNamer::Unit},              {0x75, "REPORT_SIZE", 2, HidNamer::None},
    {0x76, "REPORT_SIZE", 3, HidNamer::None},       {0x77, "REPORT_SIZE", 5, HidNamer::None},
    {0x85, "REPORT_ID", 2, HidNamer::ReportId},     {0x95, "REPORT_COUNT", 2, HidNamer::None},
    {0x96, "REPORT_COUNT", 3, HidNamer::None},      {0x97, "REPORT_COUNT", 5, HidNamer::None},
    {0xA4, "PUSH", 1, HidNamer::None},              {0xB4, "POP", 1, HidNamer::None},
    {0xA9, "DELIMITER", 2, HidNamer::Delimiter},
};

// Walks both lists by the same index, so a row that is right but stands in another place fails
// too. A change to the shared table has to be repeated in kModuleItems at the same position.
TEST(HidItemTable, AgreesWithTheModulesListRowForRow)
{
    // This has to stop the test: the loop below runs to kHidItemRows and indexes kModuleItems with
    // it, so a longer shared table would be read past the end of the local one.
    ASSERT_EQ(std::size(kModuleItems), size_t(hid::kHidItemRows));
    for (int i = 0; i < hid::kHidItemRows; ++i) {
        const hid::HidItem &shared = hid::HidItemTable[i];
        const Row &own = kModuleItems[i];
        // A null name is what ends the table (checked after the loop), so one inside the counted
        // rows would be an early end; the test stops there.
        ASSERT_NE(shared.name, nullptr) << "row " << i;
        EXPECT_EQ(shared.prefix, own.prefix) << "row " << i;
        EXPECT_STREQ(shared.name, own.name) << "row " << i;
        EXPECT_EQ(shared.length, own.length) << "row " << i;
        EXPECT_EQ(shared.namer, own.namer) << "row " << i;
        // Looks the prefix up again and expects this very row. It also shows the prefixes to be
        // unique: of two rows sharing one, the lookup could return only one index and the other
        // row would fail.
        const hid::HidItemLookup found = hid::FindHidItem(own.prefix);
        EXPECT_TRUE(found.found);
        EXPECT_EQ(found.row, i);
    }
    // The array holds one element more than kHidItemRows counts, a closing row with a null name,
    // so it can be walked with or without the count.
    EXPECT_EQ(hid::HidItemTable[hid::kHidItemRows].name, nullptr);
    // 0xF0 is a prefix that no row above has. A miss reports row -1, so a caller must test found
    // before it uses row as an index.
    EXPECT_FALSE(hid::FindHidItem(0xF0).found);
    EXPECT_EQ(hid::FindHidItem(0xF0).row, -1);
}

// One expected value name. The key needs more than 16 bits because unit keys go up to 0x101003.
struct Named
{
    uint32_t key;
    const char *text;
};

// Compares one shared value table, whose length is known only from its closing null text, with the
// expected rows. A failed ASSERT here returns from this helper alone, so the calling test still
// goes on to the next table; the which text tells the tables apart in the output.
void expectTable(const hid::HidValueName *shared, const std::vector<Named> &own, const char *which)
{
    size_t n = 0;
    // The end is told by the null text and not by a zero key, because key 0 is a real row in
    // several tables, such as "Undefined" and "Physical".
    for (; shared[n].text; ++n) {
        // Stops before own[n] would be read out of range when the shared table has more rows than
        // expected.
        ASSERT_LT(n, own.size()) << which;
        EXPECT_EQ(shared[n].key, own[n].key) << which << " row " << n;
        EXPECT_STREQ(shared[n].text, own[n].text) << which << " row " << n;
    }
    // Catches the opposite case, a shared table that ends early: with two rows against three
    // expected, the loop passes and n stays at 2.
    EXPECT_EQ(n, own.size()) << which;
}

// Texts are compared character for character, so a changed spelling in a shared table fails until
// the same spelling stands here.
TEST(HidItemTable, ValueNamesAgreeRowForRow)
{
    // The keys have gaps, so a row number is not a key: 0x06 is absent and row 5 holds 0x07.
    expectTable(hid::UsagePageNames,
                {{0x01, "Generic Desktop"}, {0x02, "Simulation Controls"}, {0x03, "VR Controls"},
                 {0x04, "Sports Controls"}, {0x05, "Gaming Controls"}, {0x07, "Keyboard"}, {0x08, "LEDs"},
                 {0x09, "Button"}, {0x0A, "Ordinals"}, {0x0B, "Telephony Devices"}, {0x0C, "Consumer Devices"},
                 {0x0D, "Digitizers"}, {0x10, "Unicode"}, {0x14, "Alphnumeric Display"}, {0x80, "Monitor"},
                 {0x81, "Monitor Enumerated Values"}, {0x82, "VESA Virtual Controls"}, {0x83, "VESA Command"},
                 {0x84, "Power Device"}, {0x85, "Battery System"}, {0xFF00, "Vendor Defined Page 1"}},
                "usage pages");
    // The rows run from 0x00 to 0x0E and then jump, so row 15 holds 0x20. Keys are bare usage
    // numbers without their usage page.
    expectTable(hid::UsageNames,
                {{0x00, "Undefined"}, {0x01, "Digitizer"}, {0x02, "Pen"}, {0x03, "Light Pen"},
                 {0x04, "Touch Screen"}, {0x05, "Touch Pad"}, {0x06, "White Board"},
                 {0x07, "Coordinate Measuring Machine"}, {0x08, "3-D Digitizer"}, {0x09, "Stereo Plotter"},
                 {0x0A, "Articulated Arm"}, {0x0B, "Armature"}, {0x0C, "Multiple Point Digitizer"},
                 {0x0D, "Free Space Wand"}, {0x0E, "Configuration"}, {0x20, "Stylus"}, {0x21, "Puck"},
                 {0x22, "Finger"}, {0x30, "Tip Pressure"}, {0x31, "Barrel Pressure"}, {0x32, "In Range"},
                 {0x33, "Touch"}, {0x34, "Untouch"}, {0x35, "Tap"}, {0x36, "Quality"}, {0x37, "Data Valid"},
                 {0x38, "Transducer Index"}, {0x39, "Tablet Function Keys"}, {0x3A, "Program Change Keys"},
                 {0x3B, "Battery Strength"}, {0x3C, "Invert"}, {0x3D, "X Tilt"}, {0x3E, "Y Tilt"},
                 {0x3F, "Azimuth"}, {0x40, "Altitude"}, {0x41, "Twist"}, {0x42, "Tip Switch"},
                 {0x43, "Secondary Tip Switch"}, {0x44, "Barrel Switch"}, {0x45, "Eraser"}, {0x46, "Tablet Pick"},
                 {0x47, "Confidence"}, {0x48, "Width"}, {0x49, "Height"}, {0x51, "Contact Identifier"},
                 {0x52, "Input Mode"}, {0x53, "Device Identifier"}, {0x54, "Contact count"},
                 {0x55, "Contact Count Maximum"}, {0x56, "Sacn Time"}, {0x57, "Surface switch"},
                 {0x58, "Button switch"}, {0x59, "Pad Type"}, {0x60, "Latency Mode"}},
                "usages");
    expectTable(hid::CollectionNames, {{0x00, "Physical"}, {0x01, "Application"}, {0x02, "Logical"}}, "collections");
    // The rows are not sorted by key (0xF0D121 comes before 0x100001, and 0xF001 after both), so a
    // binary search over this table would miss entries. A key reads by nibbles from the low end:
    // in 0xF011 the system is 1, the length exponent 1, the mass exponent 0 and the time exponent
    // 0xF, that is -1, hence a velocity.
    expectTable(hid::UnitNames,
                {{0x0, "None"}, {0x11, "SI Lin:Distance"}, {0x12, "SI Rot:Angular Pos"}, {0x13, "Eng Lin:Distance"},
                 {0x14, "Eng Rot:Angular Pos"}, {0x101, "SI Lin:Mass"}, {0x1001, "SI Lin:Time"},
                 {0xF011, "SI Lin:Vel"}, {0xF111, "SI Lin:Momentum"}, {0xE011, "SI Lin:Acceleration"},
                 {0xE111, "SI Lin:Force"}, {0xE121, "SI Lin:Energy"}, {0xF0D121, "SI Lin:Volts"},
                 {0x100001, "SI Lin:Amps"}, {0xF001, "SI Lin:Hertz"}, {0xD121, "SI Lin:Power"},
                 {0x10001, "SI Lin:Temperature"}, {0x101001, "SI Lin:Battery Capacity"},
                 {0xF012, "SI Rot:Angular Vel"}, {0xE012, "SI Rot:Angular Aceel"}, {0x103, "Eng Lin:Mass"},
                 {0x1003, "Eng Lin:Time"}, {0xF013, "Eng Lin:Vel"}, {0xE013, "Eng Lin:Acceleration"},
                 {0xE113, "Eng Lin:Force"}, {0xE123, "Eng Lin:Energy"}, {0xF0D123, "Eng Lin:Volts"},
                 {0x100003, "Eng Lin:Amps"}, {0xF003, "Eng Lin:Hertz"}, {0xD123, "Eng Lin:Power"},
                 {0x10003, "Eng Lin:Temperature"}, {0x101003, "Eng Lin:Battrey Capacity"},
                 {0xF113, "Eng Lin:Momentum"}, {0xF014, "Eng Rot:Angular Vel"}, {0xE014, "Eng Rot:Angular Accel"}},
                "units");
    // Each pair holds the text for a clear bit, then the text for a set bit, and its position is
    // the bit number. The table's texts carry their own comma, while the joined text expected from
    // NameHidItemValue further down ends without one.
    const char *flags[9][2] = {{"Dat,", "Cnst,"}, {"Ary,", "Var,"},   {"Abs,", "Rel,"},
                               {"NWrap,", "Wrap,"}, {"Lin,", "NLin,"}, {"Prf,", "NPrf,"},
                               {"NNull,", "Null,"}, {"NVol,", "Vol,"}, {"Bit,", "Buf,"}};
    // The masks run from 0x001 to 0x100, so the ninth flag lies outside a one-byte value.
    for (int bit = 0; bit < 9; ++bit) {
        EXPECT_EQ(hid::MainFlagNames[bit].mask, 1u << bit);
        EXPECT_STREQ(hid::MainFlagNames[bit].clear, flags[bit][0]);
        EXPECT_STREQ(hid::MainFlagNames[bit].set, flags[bit][1]);
    }
    // The index is a four-bit two's complement number: 0 to 7 stand for themselves and from 8 on
    // 16 is subtracted, so index 14 is "-2".
    const char *exponents[16] = {"0", "1", "2", "3", "4", "5", "6", "7", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1"};
    for (int i = 0; i < 16; ++i)
        EXPECT_STREQ(hid::UnitExponentNames[i], exponents[i]);
    EXPECT_STREQ(hid::DelimiterNames[0], "Close");
    EXPECT_STREQ(hid::DelimiterNames[1], "Open");
}

// Runs values through NameHidItemValue and checks both the result and the text, with hits and
// misses for the namers that can fail to find a name.
TEST(HidItemTable, HandlersNameValues)
{
    // Some rows pin behaviour the tables alone do not show. Usage 0x99 has no row yet counts as
    // named, with "Vendor Usage"; delimiter 3 gives "Open" though the table is checked for 0 and 1
    // only; and main flags 0x02 list eight names without "Bit", while 0x1FF adds "Buf" as the
    // ninth.
    const struct
    {
        HidNamer namer;
        uint32_t value;
        bool named;
        const char *text;
    } cases[] = {
        {HidNamer::UsagePage, 0x0D, true, "Digitizers"},  {HidNamer::UsagePage, 0x06, false, ""},
        {HidNamer::Usage, 0x22, true, "Finger"},           {HidNamer::Usage, 0x99, true, "Vendor Usage"},
        {HidNamer::Collection, 1, true, "Application"},    {HidNamer::Collection, 7, false, ""},
        {HidNamer::MainFlags, 0x02, true, "Dat,Var,Abs,NWrap,Lin,Prf,NNull,NVol"},
        {HidNamer::MainFlags, 0x1FF, true, "Cnst,Var,Rel,Wrap,NLin,NPrf,Null,Vol,Buf"},
        {HidNamer::UnitExponent, 0x0E, true, "-2"},        {HidNamer::Unit, 0xF011, true, "SI Lin:Vel"},
        {HidNamer::Unit, 0x77, false, ""},                 {HidNamer::ReportId, 0, true, "Reserved"},
        {HidNamer::ReportId, 3, false, ""},                {HidNamer::Delimiter, 3, true, "Open"},
        {HidNamer::None, 5, false, ""},
    };
    for (const auto &c : cases) {
        // The buffer starts non-empty so that the cases expecting "" prove that a miss clears the
        // text instead of leaving it as it was. The longest expected text has 40 characters, well
        // within 80.
        char text[80] = "x";
        EXPECT_EQ(hid::NameHidItemValue(c.namer, c.value, text, sizeof text), c.named) << c.text;
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace hidtabletest
