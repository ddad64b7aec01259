// The value formatter in every radix, through its 32-bit and its 64-bit calls, checked against
// Python's own formatting, and under a comma locale.
#include "plugins/framework/format/FormatValue64.h"

#include "common/plugin/PluginContract.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::string format(uint64_t v, uint32_t radix, int bits, uint32_t flags = 0)
{
    char text[96];
    const int n = FormatValue64(flags, uint32_t(v), uint32_t(v >> 32), radix, bits, text, sizeof text, nullptr);
    EXPECT_EQ(n, int(std::string(text).size()));
    return text;
}

// One call of the plug-ins' formatters, named as in the oracle below.
std::string formatBy(const std::string &call, uint32_t flags, uint64_t v, uint32_t radix, int bits)
{
    if (call == "64s" || call == "64l") {
        char text[96];
        const int n = (call == "64s" ? FormatValueDefault64 : FormatValueLabel64)(
            flags, uint32_t(v), uint32_t(v >> 32), radix, bits, text, sizeof text);
        EXPECT_EQ(n, int(std::string(text).size()));
        return text;
    }
    if (call.rfind("64", 0) == 0) {
        const CharNameTable names = call == "64d" ? DefaultCharNames() : call == "64r" ? ReportCharNames() : nullptr;
        char text[96];
        const int n = FormatValue64(flags, uint32_t(v), uint32_t(v >> 32), radix, bits, text, sizeof text, names);
        EXPECT_EQ(n, int(std::string(text).size()));
        return text;
    }
    char text[96];
    const int n = call == "d"   ? FormatValueDefault(flags, uint32_t(v), radix, bits, text, sizeof text)
                  : call == "r" ? FormatValueReport(flags, uint32_t(v), radix, bits, text, sizeof text)
                                : FormatValue(flags, uint32_t(v), radix, bits, text, sizeof text, nullptr);
    EXPECT_EQ(n, int(std::string(text).size()));
    return text;
}

} // namespace

TEST(FormatValue64, RadixesAndPadding)
{
    EXPECT_EQ(format(0x123456789Aull, 0, 40), "123456789A");
    EXPECT_EQ(format(0xAull, 0, 40), "000000000A");
    EXPECT_EQ(format(0xFFFFFFFFFFull, 0, 36), "FFFFFFFFF"); // masked to 36 bits
    EXPECT_EQ(format(0xFFFFFFFFFFFFFFFFull, 1, 64), "18446744073709551615");
    EXPECT_EQ(format(8, 2, 40), "00000000000010");
    EXPECT_EQ(format(5, 3, 33), "000000000000000000000000000000101");
    EXPECT_EQ(format(0x41, 4, 40), "'A'");
    EXPECT_EQ(format(0x0D, 4, 40), "<CR>");
    EXPECT_EQ(format(0x1C8, 4, 40), "<C8h>");
    EXPECT_EQ(format(1, 7, 40), "");
}

TEST(FormatValue64, GrayConversionsOverSixtyFourBits)
{
    const uint64_t v = 0x8000000000000001ull;
    EXPECT_EQ(format(v, 0, 64, 0x1), "C000000000000001");
    // Gray to binary undoes binary to Gray.
    EXPECT_EQ(format(0xC000000000000001ull, 0, 64, 0x8), "8000000000000001");
}

// Python formats every call the plug-ins make on its own: its integers have no width, its "%X",
// "%o" and format(..., "b") do the padding, and the control names come from its curses.ascii. The
// rows are the cross product of the lists below, walked in the same order on both sides. Calls:
// "d"/"r" FormatValueDefault/FormatValueReport, "n" FormatValue with no table, "64d", "64r" and
// "64n" FormatValue64 with the default, the report and no table, "64s"/"64l" the shared 64-bit
// forms with the report and the label table.
TEST(FormatValue64, AgreesWithPython)
{
    const char *const calls[] = {"d", "r", "n", "64d", "64r", "64n", "64s", "64l"};
    const uint32_t flagSets[] = {0, kCfgGray, kCfgGrayToBinary, kCfgGray | kCfgGrayToBinary};
    const uint64_t values[] = {0, 1, 0x22, 0x2C, 0x5A, 0x1FF, 0x40000000ull, 0x80000000ull, 0xC0000000ull,
                               0xDEADBEEFCAFEull, 0xFFFFFFFFFFFFFFFFull, 0x123456789ABCDEFull};
    const int widths[] = {0, 1, 4, 7, 8, 12, 29, 30, 31, 32, 33, 40, 64, 65};
    const uint32_t radixes[] = {0, 1, 2, 3, 4, 7};

    std::vector<std::string> rows, ours;
    for (const char *call : calls)
        for (uint32_t flags : flagSets)
            for (uint64_t v : values)
                for (int bits : widths)
                    for (uint32_t radix : radixes) {
                        rows.push_back(std::string(call) + " flags " + std::to_string(flags) + " value " +
                                       std::to_string(v) + " bits " + std::to_string(bits) + " radix " +
                                       std::to_string(radix));
                        ours.push_back(formatBy(call, flags, v, radix, bits));
                    }

    auto list = [](const auto &items) {
        std::string text = "[";
        for (const auto &item : items) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, const char *>)
                text += "'" + std::string(item) + "',";
            else
                text += std::to_string(item) + ",";
        }
        return text + "]";
    };
    std::string script = R"(import curses.ascii
default = ['<%s>' % n for n in curses.ascii.controlnames[:32]] + ['<Space>']
default += ["'%s'" % chr(c) for c in range(33, 127)] + ['<DEL>']
report = list(default)
report[ord('"')] = "'" + '\\"' + "'"
report[ord(',')] = '"' + "','" + '"'
def gray_decode(g, n):
    g &= (1 << n) - 1
    b = 0
    while g:
        b ^= g
        g >>= 1
    return b
def fmt(call, flags, v, radix, bits):
    wide = call.startswith('64')
    shared = call in ('64s', '64l')  # whole value in decimal and ASCII, 62-bit Gray decode
    top = 64 if wide else 32
    v &= (1 << top) - 1
    bits = max(1, min(bits, top))
    if flags & 1:
        v ^= v >> 1
    elif flags & 8:
        v = gray_decode(v, 62 if shared else 64 if wide else 30)  # the 32-bit calls decode a 30-bit Gray code
    m = v & ((1 << bits) - 1)
    whole = m if wide and not shared else v  # the 32-bit decimal and ASCII ignore the bit count
    if radix == 0:
        return '%0*X' % ((bits + 3) // 4, m)
    if radix == 1:
        return '%d' % whole
    if radix == 2:
        return '%0*o' % ((bits + 2) // 3, m)
    if radix == 3:
        return format(m, '0%db' % bits)
    if radix == 4:
        b = whole & 0xFF
        return (report if call.endswith('r') or call == '64s' else default)[b] if b < 0x80 else '<%02Xh>' % b
    return ''
)";
    script += "for call in " + list(calls) + ":\n for flags in " + list(flagSets) +
              ":\n  for v in " + list(values) + ":\n   for bits in " + list(widths) + ":\n    for radix in " +
              list(radixes) + ":\n     print(fmt(call, flags, v, radix, bits))\n";
    const jxtest::PythonRun p = jxtest::RunPython({"-c", QString::fromStdString(script)});
    ASSERT_TRUE(p.ok()) << p;
    const QStringList theirs = QString::fromUtf8(p.out).split('\n');
    ASSERT_EQ(size_t(theirs.size()), rows.size() + 1); // the last line ends in a line feed
    int mismatches = 0;
    for (size_t i = 0; i < rows.size() && mismatches < 20; ++i) {
        EXPECT_EQ(ours[i], theirs[int(i)].toStdString()) << rows[i];
        mismatches += ours[i] != theirs[int(i)].toStdString();
    }
}

// A caller's table may leave out the NUL of an 8-byte name, or be missing altogether.
TEST(FormatValue64, NameTablesAreReadWithinTheirEntries)
{
    char names[128][kCharNameSize] = {};
    std::memcpy(names['A'], "ABCDEFGH", kCharNameSize);
    std::memcpy(names['B'], "next", 5);
    char text[32];
    EXPECT_EQ(FormatValue64(0, 'A', 0, kRadixAscii, 8, text, sizeof text, names), 8);
    EXPECT_STREQ(text, "ABCDEFGH");
    EXPECT_EQ(FormatValue(0, 'A', kRadixAscii, 8, text, sizeof text, names), 8);
    EXPECT_STREQ(text, "ABCDEFGH");
    FormatValue(0, 0x0D, kRadixAscii, 8, text, sizeof text, nullptr);
    EXPECT_STREQ(text, "<CR>");
}

TEST(FormatValue64, CommaLocaleChangesNothing)
{
    JX_REQUIRE_OR_SKIP(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), "no German locale installed");
    EXPECT_EQ(format(1234567, 1, 40), "1234567");
    std::setlocale(LC_NUMERIC, "C");
}

// A text too small for the value keeps what fits, NUL-terminated, in every radix and at every
// size up to the one that fits the whole value.
TEST(FormatValue64, TooSmallTextKeepsWhatFits)
{
    const struct {
        uint64_t v;
        uint32_t radix;
        int bits;
    } cases[] = {{0xABCDEF0123456789ull, 0, 64}, {0xFFFFFFFFFFFFFFFFull, 1, 64}, {01234567ull, 2, 21},
                 {0x2Dull, 3, 7}, {0x41ull, 4, 8}, {0x7ull, 1, 3}};
    for (const auto &c : cases) {
        const std::string whole = format(c.v, c.radix, c.bits);
        for (size_t size = 1; size <= whole.size() + 1; ++size) {
            char text[96];
            std::memset(text, 'x', sizeof text);
            const int n = FormatValue64(0, uint32_t(c.v), uint32_t(c.v >> 32), c.radix, c.bits, text, size, nullptr);
            const std::string kept = whole.substr(0, size - 1);
            EXPECT_EQ(n, int(kept.size())) << c.radix << " size " << size;
            EXPECT_EQ(std::string(text), kept) << c.radix << " size " << size;
        }
    }
}
