// The FlexRay header and frame checks against a Python long division of the bit string by the
// generator polynomial (written from the definition: the register's initial value is the
// dividend's head, the remainder is the CRC), on headers and on frames of both channels.
#include "common/crc/CrcFlexRay.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(CrcFlexRay, BitStringsAgreeWithPolynomialDivision)
{
    std::mt19937 rng(0xF1E7);
    std::vector<std::vector<uint8_t>> strings = {{}, {1}, std::vector<uint8_t>(20, 0), std::vector<uint8_t>(20, 1)};
    for (size_t length : {20, 20, 40, 40 + 8 * 16, 40 + 8 * 254})
        for (int r = 0; r < 2; ++r) {
            std::vector<uint8_t> s(length);
            for (uint8_t &b : s)
                b = uint8_t(rng() & 1);
            strings.push_back(s);
        }
    QStringList args{"-c", R"(
import sys
def crc(bits, width, poly, init):
    full = (1 << width) | poly
    n = len(bits)
    value = (init << n) ^ ((int(bits, 2) if bits else 0) << width)
    for i in range(n + width - 1, width - 1, -1):
        if value >> i & 1:
            value ^= full << (i - width)
    return value
for s in sys.argv[1:]:
    b = '' if s == '-' else s
    print(crc(b, 11, 0x385, 0x1A), crc(b, 24, 0x5D6DCB, 0xFEDCBA), crc(b, 24, 0x5D6DCB, 0xABCDEF))
)"};
    for (const auto &s : strings) {
        QString t;
        for (uint8_t b : s)
            t += QChar(b ? '1' : '0');
        args << (t.isEmpty() ? QStringLiteral("-") : t);
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), strings.size());
    for (size_t i = 0; i < strings.size(); ++i) {
        const auto &s = strings[i];
        const QStringList v = lines[int(i)].split(' ');
        ASSERT_EQ(v.size(), 3);
        EXPECT_EQ(CrcFlexRay::HeaderCrc(s.data(), s.size()), v[0].toUInt()) << s.size();
        EXPECT_EQ(CrcFlexRay::FrameCrc(s.data(), s.size(), false), v[1].toUInt()) << s.size();
        EXPECT_EQ(CrcFlexRay::FrameCrc(s.data(), s.size(), true), v[2].toUInt()) << s.size();
    }
    // Over no bits each register is its initial value.
    EXPECT_EQ(CrcFlexRay::HeaderCrc(nullptr, 0), 0x1Au);
    EXPECT_EQ(CrcFlexRay::FrameCrc(nullptr, 0, true), 0xABCDEFu);
}
