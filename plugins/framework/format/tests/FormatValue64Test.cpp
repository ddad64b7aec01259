// Values of up to 64 bits in every radix, checked against Python's own formatting, and under a
// comma locale.
#include "plugins/framework/format/FormatValue64.h"
#include "testing/RequireOrSkip.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

std::string format(uint64_t v, uint32_t radix, int bits, uint32_t flags = 0)
{
    char text[96];
    const int n = FormatValue64(flags, uint32_t(v), uint32_t(v >> 32), radix, bits, text, sizeof text, nullptr);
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

TEST(FormatValue64, AgreesWithPython)
{
    const uint64_t values[] = {0, 1, 0x5A, 0xDEADBEEFCAFEull, 0xFFFFFFFFFFFFFFFFull, 0x123456789ABCDEFull};
    const int widths[] = {1, 7, 33, 40, 64};
    std::string script = "for v,b in [";
    std::string ours;
    for (uint64_t v : values)
        for (int b : widths) {
            script += "(" + std::to_string(v) + "," + std::to_string(b) + "),";
            const uint64_t m = b == 64 ? v : v & ((uint64_t(1) << b) - 1);
            (void)m;
            ours += format(v, 0, b) + " " + format(v, 1, b) + " " + format(v, 2, b) + " " + format(v, 3, b) + "\n";
        }
    script += "]:\n m=v&((1<<b)-1)\n print('%0*X %d %0*o %s' % ((b+3)//4, m, m, (b+2)//3, m, format(m,'0%db'%b)))\n";
    QProcess p;
    p.start(JX_PYTHON3, {"-c", QString::fromStdString(script)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).toStdString(), ours);
}

TEST(FormatValue64, CommaLocaleChangesNothing)
{
    JX_REQUIRE_OR_SKIP(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), "no German locale installed");
    EXPECT_EQ(format(1234567, 1, 40), "1234567");
    std::setlocale(LC_NUMERIC, "C");
}
