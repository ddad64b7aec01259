// Walks of the base block and its descriptors on blocks built here: the edge cases of the
// description as a table of bytes and the row they must show.

#include "common/displayport/EdidWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace jx::edid;

namespace {

// A valid digital EDID base block with a detailed timing, a name, a range-limits descriptor and
// a serial number; cases change bytes and the checksum is set again unless asked not to.
std::vector<uint8_t> BaseBlock()
{
    std::vector<uint8_t> b(128, 0);
    const uint8_t head[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x4C, 0x2D, 0x34, 0x12,
                            0x78, 0x56, 0x34, 0x12, 0x0A, 0x1E, 0x01, 0x04, 0xA5, 0x34, 0x20, 0x78, 0x3B};
    std::memcpy(b.data(), head, sizeof head);
    const uint8_t chroma[] = {0xEE, 0x95, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54};
    std::memcpy(b.data() + 0x19, chroma, sizeof chroma);
    b[0x23] = 0x21;
    for (int i = 0x26; i < 0x36; ++i)
        b[i] = 0x01;
    b[0x26] = 0xD1; // 1920 pixels
    b[0x27] = 0xC0; // 16:9, 60 Hz
    const uint8_t dtd[] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C,
                           0x45, 0x00, 0x06, 0x44, 0x21, 0x00, 0x00, 0x1E};
    std::memcpy(b.data() + 0x36, dtd, sizeof dtd);
    const uint8_t name[] = {0, 0, 0, 0xFC, 0, 'T', 'E', 'S', 'T', ' ', 'P', 'A', 'N', 'E', 'L', 0x0A, ' ', ' '};
    std::memcpy(b.data() + 0x48, name, sizeof name);
    const uint8_t range[] = {0, 0, 0, 0xFD, 0, 0x38, 0x4B, 0x1E, 0x51, 0x11, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    std::memcpy(b.data() + 0x5A, range, sizeof range);
    const uint8_t serial[] = {0, 0, 0, 0xFF, 0, 'A', 'B', 'C', '1', '2', '3', 0x0A, ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(b.data() + 0x6C, serial, sizeof serial);
    return b;
}

void SetChecksum(std::vector<uint8_t> &b)
{
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += b[i];
    b[127] = uint8_t(256 - sum % 256);
}

std::vector<EdidRow> Walk(const std::vector<uint8_t> &b, int blockIndex = 0)
{
    EdidDecoderState state;
    std::vector<EdidRow> rows;
    EXPECT_TRUE(WalkEdidBlock(state, rows, b.data(), int(b.size()), blockIndex));
    return rows;
}

// The value of the first row with the title at or after the row titled `after`.
std::string Value(const std::vector<EdidRow> &rows, const std::string &title, const std::string &after = {})
{
    bool started = after.empty();
    for (const EdidRow &r : rows) {
        if (!started && r.title == after)
            started = true;
        if (started && r.title == title)
            return r.value;
    }
    return "<none>";
}

bool HasTitle(const std::vector<EdidRow> &rows, const std::string &title)
{
    return Value(rows, title) != "<none>";
}

struct Case
{
    const char *name;
    int at;          // byte to change (-1: none)
    uint8_t value;
    const char *title;
    const char *after;  // the row after which the title is looked for, or ""
    const char *expected;
    bool keepChecksum = false;
};

class EdidWalkCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(EdidWalkCase, ShowsItsRow)
{
    const Case &c = GetParam();
    std::vector<uint8_t> b = BaseBlock();
    if (c.at >= 0)
        b[size_t(c.at)] = c.value;
    if (!c.keepChecksum)
        SetChecksum(b);
    EXPECT_EQ(Value(Walk(b), c.title, c.after), c.expected);
}

const Case kCases[] = {
    {"Header", -1, 0, "Header", "", "00 FF FF FF FF FF FF 00h"},
    {"Manufacturer", -1, 0, "ID Manufacturer Name", "", "SAM"},
    {"ProductCode", -1, 0, "ID Product Code", "", "12 34h"},
    {"SerialNumber", -1, 0, "ID Serial Number", "", "12 34 56 78h"},
    {"Week", -1, 0, "Week and Year of Manufacture or Model Year", "", "Manufacture Year = 2020, Weeks 10"},
    {"ModelYear", 0x10, 0xFF, "Week and Year of Manufacture or Model Year", "", "Model Year = 2020"},
    {"WeekOutOfRange", 0x10, 60, "Week and Year of Manufacture or Model Year", "", "Manufacture Year = 2020"},
    {"Digital", -1, 0, "Digital Video Interface Standard Supported", "", "DisplayPort is supported"},
    {"BitDepth", -1, 0, "Color Bit Depth", "", "8 Bits per Primary Color"},
    {"BitDepth7", 0x14, 0xF5, "Color Bit Depth", "", "Reserved"},
    {"Analog", 0x14, 0x0E, "Separate Sync H & V Signals", "", "supported"},
    {"DigitalEncoding", -1, 0, "Supported Color Encoding Format", "", "RGB 4:4:4 & YCrCb 4:4:4 & YCrCb 4:2:2"},
    {"ScreenSize", -1, 0, "Horizontal and Vertical Screen Size or Aspect Ratio", "",
     "Horizontal Screen Size = 52 cm , Vertical Screen Size = 32 cm"},
    {"Gamma", -1, 0, "Display Transfer Characteristics (GAMMA)", "", "GAMMA = 2.20"},
    {"RedXY", -1, 0, "    Red_x, Red_y", "", "0.6396484, 0.3300781"},
    {"Established", -1, 0, "    640 x 480 @ 60Hz, Source:IBM, VGA", "", "supported"},
    {"StandardPixels", -1, 0, "    Horizontal addressable pixels", "", "1920"},
    {"StandardRate", -1, 0, "    Field Refresh Rate", "", "60 Hz"},
    {"StandardAspect", -1, 0, "    Image Aspect Ratio", "", "16 : 9 AR"},
    {"StandardPixel0", 0x26, 0x00, "    Horizontal addressable pixels", "", "Reserved Value"},
    {"PixelClock", -1, 0, "Pixel clock", "", "148.500000MHz"},
    {"Active", -1, 0, "Horizontal Addressable Video", "", "1920 pixels"},
    {"VBlank", -1, 0, "Vertical Blanking", "", "45 lines"},
    {"HSyncWidth", -1, 0, "Horizontal Sync Pulse Width", "", "44 pixels"},
    {"ImageSize", -1, 0, "Horizontal Addressable Video Image Size", "", "518 mm"},
    {"Polarity", -1, 0, "Horizontal Sync", "", "Positive (outside of V-sync)"},
    {"Stereo", 0x36 + 17, 0x40, "Stereo Viewing Support", "", "Field sequential stereo, left image when stereo sync signal = 1"},
    {"ProductName", -1, 0, "Product Name", "", "TEST PANEL.  "},
    {"NameHead", -1, 0, "Byte 0 to Byte 4", "Display Product Name Descriptor(0xFCh)", "00 00 00 FC 00h"},
    {"VerticalRate", -1, 0, "Vertical Rate", "", "Maximum 75Hz, Minimum 56Hz"},
    {"HorizontalRate", -1, 0, "Horizontal Rate", "", "Maximum 81KHz, Minimum 30KHz"},
    {"MaxClock", -1, 0, "Maximum Pixel Clock", "", "170MHz"},
    {"SupportFlags", -1, 0, "Video Timing Support Flags", "", "Default GTF supported"},
    {"SerialText", -1, 0, "Serial Num", "", "ABC123.      "},
    {"UnknownTag", 0x5A + 3, 0x12, "Byte 5 to Byte 12", "Manufacturer Specified\t(0x00~0x0F)", "38 4B 1E 51 11 00 0A 20h"},
    {"WrongChecksum", 127, 0x00, "CheckSum", "", "00h, Error!", true},
};

TEST(EdidWalk, ValidChecksumShowsItsByte)
{
    std::vector<uint8_t> b = BaseBlock();
    SetChecksum(b);
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", b[127]);
    EXPECT_EQ(Value(Walk(b), "CheckSum"), text);
}

TEST(EdidWalk, AnalogAndDigitalBranches)
{
    std::vector<uint8_t> b = BaseBlock();
    SetChecksum(b);
    const std::vector<EdidRow> digital = Walk(b);
    EXPECT_FALSE(HasTitle(digital, "Video Setup"));
    EXPECT_FALSE(HasTitle(digital, "Display Color Type"));
    b[0x14] = 0x0E;
    SetChecksum(b);
    const std::vector<EdidRow> analog = Walk(b);
    EXPECT_TRUE(HasTitle(analog, "Serration on the Vertical Sync"));
    EXPECT_FALSE(HasTitle(analog, "Color Bit Depth"));
    EXPECT_EQ(Value(analog, "Display Color Type"), "Display Color Type is Undefined");
    EXPECT_FALSE(HasTitle(analog, "Supported Color Encoding Format"));
}

TEST(EdidWalk, ExtensionBlockShowsItsTagAndRawRows)
{
    std::vector<uint8_t> b(128, 0xAB);
    b[0] = 0x02; // CTA-861
    const std::vector<EdidRow> rows = Walk(b, 1);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].title, "Extension Tag");
    EXPECT_EQ(rows[0].value, "02h");
    EXPECT_EQ(rows[8].title, "Bytes 70h-7Fh");
    EXPECT_EQ(rows[8].value, "AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB ABh");
    EdidDecoderState state;
    std::vector<EdidRow> none;
    EXPECT_FALSE(WalkEdidBlock(state, none, b.data(), 127, 1));
    EXPECT_TRUE(none.empty());
}

// All values of the rows with a title, in order.
std::vector<std::string> All(const std::vector<EdidRow> &rows, const std::string &title)
{
    std::vector<std::string> out;
    for (const EdidRow &r : rows)
        if (r.title == title)
            out.push_back(r.value);
    return out;
}

TEST(EdidWalk, VtbBlockWalksOnlyTheKindsItCounts)
{
    std::vector<uint8_t> b(128, 0);
    b[0] = 0x10;
    b[1] = 0x01;
    b[2] = 1; // one detailed timing block, no CVT descriptor, two standard timings
    b[3] = 0;
    b[4] = 2;
    const uint8_t dtd[] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C,
                           0x45, 0x00, 0x06, 0x44, 0x21, 0x00, 0x00, 0x1E};
    std::memcpy(b.data() + 5, dtd, sizeof dtd);
    b[23] = 0xD1;
    b[24] = 0xC0;
    b[25] = 0x81;
    b[26] = 0x80;
    SetChecksum(b);
    const std::vector<EdidRow> rows = Walk(b, 1);
    EXPECT_EQ(Value(rows, "VTB-EXT block"), "(Tag 0x10h)");
    EXPECT_EQ(All(rows, "Detailed Timing Blocks"), (std::vector<std::string>{"1", "#1"}));
    EXPECT_EQ(Value(rows, "Pixel clock"), "148.50 MHz");
    EXPECT_EQ(Value(rows, "Horizontal Active (HA) Pixels"), "1920");
    EXPECT_EQ(Value(rows, "", "Vertical Border"), " non-Interlaced");
    EXPECT_EQ(All(rows, "")[1], "Normal display, no stereo.");
    EXPECT_EQ(Value(rows, "Digital"), "");
    EXPECT_EQ(Value(rows, "Vertical Polarity"), "Positive");
    EXPECT_EQ(Value(rows, "Horizontal Polarity"), "Positive");
    EXPECT_FALSE(HasTitle(rows, "Coordinated Video Timing Descriptor"));
    EXPECT_EQ(All(rows, "Standard Timing Descriptor"), (std::vector<std::string>{"#1", "#2"}));
    EXPECT_EQ(All(rows, "Horizontal addressable pixels"), (std::vector<std::string>{"1920", "1280"}));
    EXPECT_EQ(All(rows, "Unused Byte").size(), 122u - 18 - 4);
    EXPECT_EQ(Value(rows, "CheckSum").find("Error"), std::string::npos);
    EXPECT_FALSE(HasTitle(rows, "Reserved:"));
}

TEST(EdidWalk, VtbCvtDescriptorTakesThreeBytes)
{
    std::vector<uint8_t> b(128, 0);
    b[0] = 0x10;
    b[3] = 2; // two CVT descriptors only
    const uint8_t cvt[] = {0x1C, 0x24, 0x0A, 0x1C, 0x28, 0x28};
    std::memcpy(b.data() + 5, cvt, sizeof cvt);
    SetChecksum(b);
    const std::vector<EdidRow> rows = Walk(b, 1);
    EXPECT_EQ(All(rows, "Coordinated Video Timing Descriptor"), (std::vector<std::string>{"#1", "#2"}));
    EXPECT_EQ(All(rows, "Aspect Radio"), (std::vector<std::string>{"16:9", "16:10"}));
    EXPECT_EQ(All(rows, "Unused Byte").size(), 122u - 6);
}

TEST(EdidWalk, LsBlockShowsItsThreeStringsAndReachesTheChecksum)
{
    std::vector<uint8_t> b(128, 0);
    const uint8_t head[] = {0x50, 0x01, 0x00, 0x32, 0x01, 12, 0x01, 0x00, 0x00, 0x00, 0x00,
                            3, 'A', 'B', 'C', 2, 'X', 'Y', 4, '1', '2', '3', '4'};
    std::memcpy(b.data(), head, sizeof head);
    SetChecksum(b);
    const std::vector<EdidRow> rows = Walk(b, 1);
    EXPECT_EQ(Value(rows, "LS-EXT block"), "Tag 0x50h");
    EXPECT_EQ(Value(rows, "Reserved, 5 bits"), "00h");
    EXPECT_EQ(Value(rows, "Unicode Transformation Format type"), "UTF 16BE");
    EXPECT_EQ(Value(rows, "String Table Size"), "12");
    EXPECT_EQ(Value(rows, "Manufacturer string length"), "3");
    EXPECT_EQ(Value(rows, "Serial Number string length"), "4");
    // The string bytes, a blank after every second one.
    std::string strings;
    for (const std::string &v : All(rows, ""))
        strings += v;
    EXPECT_EQ(strings.substr(0, 20), "4142 435859 3132 333") << strings;
    EXPECT_TRUE(HasTitle(rows, "Unused Byte"));
    EXPECT_EQ(Value(rows, "CheckSum").find("Error"), std::string::npos);
}

TEST(EdidWalk, LsStringTableThatDoesNotFitSkipsToTheUnusedBytes)
{
    std::vector<uint8_t> b(128, 0);
    b[0] = 0x50;
    b[5] = 200;
    SetChecksum(b);
    const std::vector<EdidRow> rows = Walk(b, 1);
    EXPECT_FALSE(HasTitle(rows, "Unicode Transformation Format type"));
    EXPECT_TRUE(HasTitle(rows, "CheckSum"));
}

// The rows of the base block with the descriptor at 0x5A replaced.
std::vector<EdidRow> WithDescriptor(const std::vector<uint8_t> &descriptor)
{
    std::vector<uint8_t> b = BaseBlock();
    std::memcpy(b.data() + 0x5A, descriptor.data(), 18);
    SetChecksum(b);
    return Walk(b);
}

TEST(EdidWalk, CvtCodesShowNotDefinedForAZeroCode)
{
    const std::vector<EdidRow> rows = WithDescriptor(
        {0, 0, 0, 0xF8, 0, 0x01, 0x1C, 0x28, 0x0A, 0, 0, 0, 0x50, 0x28, 0x14, 0, 0, 0});
    // Code 1: 0x21C lines field, 16:9 (bits 3:2 = 10b), 60 Hz preferred.
    EXPECT_EQ(Value(rows, "Addressable Lines per Field"), std::to_string((0x21C + 1) * 2));
    EXPECT_EQ(Value(rows, "Aspect Ratio"), "16 : 10 AR");
    EXPECT_EQ(Value(rows, "Preferred Vertical Rate"), "50Hz");
    // Code 2 is zero: its heading, an empty row, then "Not Defined"; code 3 follows.
    size_t at = 0;
    while (at < rows.size() && rows[at].title != "CVT 3 Byte Code Descriptor with the #2 Priority")
        ++at;
    ASSERT_LT(at + 2, rows.size());
    EXPECT_EQ(rows[at + 1].title, "");
    EXPECT_EQ(rows[at + 1].value, "");
    EXPECT_EQ(rows[at + 2].title, "Not Defined");
    EXPECT_EQ(rows[at + 3].title, "CVT 3 Byte Code Descriptor with the #3 Priority");
    EXPECT_EQ(rows[at + 4].title, "");
    EXPECT_EQ(rows[at + 5].title, "Addressable Lines per Field");
    // Code 4 is zero too; the branch ends there.
    EXPECT_EQ(Value(rows, "Not Defined", "CVT 3 Byte Code Descriptor with the #4 (Lowest) Priority"), "");
}

TEST(EdidWalk, RangeLimitsBranchesBySupportFlags)
{
    // Secondary GTF curve (flags 02h): start 2 x 0x40 kHz, C = 0x50 / 2, M = 0x0258, K, J.
    const std::vector<EdidRow> gtf = WithDescriptor(
        {0, 0, 0, 0xFD, 0, 0x38, 0x4B, 0x1E, 0x51, 0x11, 0x02, 0x00, 0x40, 0x50, 0x58, 0x02, 0x80, 0x28});
    EXPECT_EQ(Value(gtf, "Video Timing Support Flags"), "Secondary GTF supported");
    EXPECT_EQ(Value(gtf, "Start break frequency for secondary curve"), "128 KHz");
    EXPECT_EQ(Value(gtf, "C"), "40.000000");
    EXPECT_EQ(Value(gtf, "M"), "600");
    EXPECT_EQ(Value(gtf, "K"), "128");
    EXPECT_EQ(Value(gtf, "J"), "20.000000");
    EXPECT_FALSE(HasTitle(gtf, "Line Feed"));
    // CVT (flags 04h): version 1.1, 0x11 x 10 MHz less 6 x 0.25, 0x0C8 x 8 pixels.
    const std::vector<EdidRow> cvt = WithDescriptor(
        {0, 0, 0, 0xFD, 0, 0x38, 0x4B, 0x1E, 0x51, 0x11, 0x04, 0x11, 0x18, 0xC8, 0xF8, 0x48, 0xF0, 0x3C});
    EXPECT_EQ(Value(cvt, "Video Timing Support Flags"), "CVT supported");
    EXPECT_EQ(Value(cvt, "CVT Standard Version Number"), "1.1");
    EXPECT_EQ(Value(cvt, "Additional Pixel Clock Precision, Maximum Pixel Clock"), "168.500000 MHz");
    EXPECT_EQ(Value(cvt, "Maximum Active Pixels per Line"), "1600");
    EXPECT_EQ(Value(cvt, "Preferred Vertical Refresh Rate"), "60");
    // Range limits only (01h): the line feed and spaces.
    const std::vector<EdidRow> only = WithDescriptor(
        {0, 0, 0, 0xFD, 0, 0x38, 0x4B, 0x1E, 0x51, 0x11, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20});
    EXPECT_EQ(Value(only, "Line Feed"), "0A");
    EXPECT_EQ(Value(only, "Space"), "20 20 20 20 20 20h");
    // Reserved flags value.
    EXPECT_EQ(Value(WithDescriptor({0, 0, 0, 0xFD, 0, 0x38, 0x4B, 0x1E, 0x51, 0x11, 0x07, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}),
                    "Video Timing Support Flags"),
              "Value 07 is Reserved!");
}

INSTANTIATE_TEST_SUITE_P(Cases, EdidWalkCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace

// A walk that ends early says why: a jump to a label the list does not hold ends the list's walk
// with 0, a formatter that refuses its bytes with its negative result.
TEST(EdidWalk, EarlyEndsAreTold)
{
    const EdidFieldDesc jumpNowhere[] = {
        {"First", "%d", 8, 0, nullptr, kNoFormatter | kJumpAlways, 99, 0},
        {"Second", "%d", 8, 8, nullptr, kNoFormatter, 0, 0},
        {nullptr, nullptr, kEndOfList, 0, nullptr, 0, 0, 0},
    };
    // The manufacturer formatter takes 16 bits: one byte alone is refused.
    const EdidFieldDesc shortName[] = {
        {"Name", "%s", 8, 0, nullptr, 0, 0, 0},
        {nullptr, nullptr, kEndOfList, 0, nullptr, 0, 0, 0},
    };
    const uint8_t bytes[2] = {7, 8};
    {
        const EdidBlockEntry entry{0, 2, jumpNowhere, EdidFormatter::None, 0, 0};
        EdidDecoderState state;
        std::vector<EdidRow> rows;
        EXPECT_EQ(WalkEdidFieldList(state, rows, entry, bytes, 2), 0);
        EXPECT_EQ(state.failure, kWalkJumpNotFound);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value, "7");
    }
    {
        const EdidBlockEntry entry{0, 1, shortName, EdidFormatter::FmtManufacturerName, 0, 0};
        EdidDecoderState state;
        std::vector<EdidRow> rows;
        EXPECT_LT(WalkEdidFieldList(state, rows, entry, bytes, 1), 0);
        EXPECT_EQ(state.failure, kWalkFormatterFailed);
    }
}

// The shipped tables never end a walk early on any bytes: every jump names a label of its list
// (the generator refuses others), the descriptor formatter's results (descriptor kinds and the
// range-limit branches) are all labels, and each formatter gets the widths its table gives.
// So neither failure can come from a capture; the base block with every descriptor tag and
// every range-limit flag value, and blocks of random bytes, show it.
TEST(EdidWalk, ShippedTablesNeverEndEarly)
{
    auto failure = [](const std::vector<uint8_t> &block, int index) {
        EdidDecoderState state;
        std::vector<EdidRow> rows;
        WalkEdidBlock(state, rows, block.data(), 128, index);
        return state.failure;
    };
    for (int v = 0; v < 256; ++v) {
        std::vector<uint8_t> tag = BaseBlock();
        tag[0x48 + 3] = uint8_t(v);
        EXPECT_EQ(failure(tag, 0), 0) << "descriptor tag " << v;
        std::vector<uint8_t> flags = BaseBlock();
        flags[0x5A + 10] = uint8_t(v);
        EXPECT_EQ(failure(flags, 0), 0) << "range-limit flags " << v;
    }
    uint32_t seed = 12345;
    for (int n = 0; n < 300; ++n) {
        std::vector<uint8_t> block(128);
        for (uint8_t &b : block) {
            seed = seed * 1103515245u + 12345u;
            b = uint8_t(seed >> 16);
        }
        for (int index : {0, 1}) {
            // Block 1 with the tags that have tables of their own.
            for (uint8_t first : {block[0], uint8_t(0x10), uint8_t(0x50)}) {
                std::vector<uint8_t> b = block;
                if (index == 1)
                    b[0] = first;
                EXPECT_EQ(failure(b, index), 0) << "block " << index << " sample " << n;
            }
        }
    }
}
