// Bus value texts, the seconds form of the time column and the index range of an export.
#include "apps/mixscope/files/export/BusValueFormat.h"
#include "apps/mixscope/files/export/IndexRange.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"

#include <vector>

namespace jx::files {
namespace {

struct FormatCase {
    std::vector<uint8_t> bytes;
    int bits;
    int radix;
    const char *text;
};

TEST(BusValueFormat, RadixForms)
{
    const std::vector<uint8_t> ones(8, 0xFF);
    const FormatCase cases[] = {
        {ones, 64, 1, "18446744073709551615"},
        {ones, 64, 8, "-1"},
        {ones, 64, 2, "1777777777777777777777"}, // 22 digits
        {ones, 64, 3, "1111111111111111111111111111111111111111111111111111111111111111"},
        {ones, 64, 0, "FFFFFFFFFFFFFFFF"},
        {{0xBC, 0x0A}, 12, 0, "ABC"},  // 3 digits
        {{0xBC, 0x0A}, 12, 2, "5274"}, // 4 digits
        {{0x05, 0x00}, 12, 3, "000000000101"},
        {{0x08}, 4, 8, "-8"},
        {{0x07}, 4, 8, "7"},
        {{0x00}, 0, 3, ""},
        {{0x41}, 8, 4, "'A'"},
        {{0x0D}, 8, 4, "<CR>"},
        {{0x20}, 8, 4, "<Space>"},
        {{0x27}, 8, 4, "'''"},
        {{0x7F}, 8, 4, "<DEL>"},
        {{0x80}, 8, 4, "80"},
        {{0x41, 0x01}, 16, 4, "0141"},
        {{0x34, 0x12}, -1, 0, "1234"},
        {std::vector<uint8_t>(16, 0x11), -1, 1, "11111111111111111111111111111111"}, // wider than 8 bytes: hex
        {{0x00, 0x01, 0, 0, 0, 0, 0, 0, 0x10}, 72, 1, "100000000000000100"},
    };
    for (const FormatCase &c : cases) {
        const BusValueBuffer v{c.bytes.data(), int(c.bytes.size()), c.bits};
        EXPECT_EQ(FormatBusValue(v, c.radix), QString(c.text)) << c.text;
    }
}

TEST(BusValueFormat, SecondsField)
{
    const struct {
        int64_t ps;
        const char *text;
    } cases[] = {
        {0, "0.,"},
        {5000, "0.000000005,"},
        {1500000000000, "1.5,"},
        {2000000000000, "2.,"},
        {-5000, "-0.000000005,"},
        {123456789012345, "123.456789012345,"},
        {INT64_MIN, "-9223372.036854775808,"},
    };
    for (const auto &c : cases) {
        char buf[64];
        const int len = FormatSecondsField(buf, sizeof buf, c.ps);
        EXPECT_EQ(QByteArray(buf, len), QByteArray(c.text)) << c.ps;
    }
}

TEST(ExportIndexRange, RangeBeginsWithTheElementCurrentAtTheStart)
{
    testing::SmallCapture cap; // elements at 0, 20000, 50000, 60000, 90000
    const struct {
        uint64_t start, end, s, e;
    } cases[] = {
        {kAllOnes, kAllOnes, 0, 4}, // no element reaches the start: 0; none the end: the last
        {0, 0, 0, 4},               // 0 means the first and the last element
        {30000, 55000, 1, 3},       // between elements: the one before the start
        {20000, 60000, 0, 3},       // exactly on an element: lowered by one as well
        {60000, 20000, 0, 1},       // start after the end: start index 0
        {95000, kAllOnes, 0, 4},    // no element reaches the start
        {85000, kAllOnes, 3, 4},
    };
    for (const auto &c : cases) {
        const IndexRange r = GetIndexRange(cap.lists, c.start, c.end);
        EXPECT_EQ(r.start, c.s) << c.start << " " << c.end;
        EXPECT_EQ(r.end, c.e) << c.start << " " << c.end;
        EXPECT_EQ(r.count, c.e - c.s + 1);
    }
    CaptureLists empty;
    EXPECT_EQ(GetIndexRange(empty, kAllOnes, kAllOnes).count, 0u);
}

} // namespace
} // namespace jx::files
