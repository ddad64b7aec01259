// The CAN frame checks against the catalogue's check values over "123456789" and against a
// Python long division of the bit string by the generator polynomial (written from the
// definition: the register's initial value is the dividend's head, the remainder is the CRC).
#include "common/crc/CrcCan.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Sends one nine-byte message down both paths: the byte form, which is handed width, polynomial
// and start value, and the bit forms, which take neither width nor polynomial. Equal remainders
// show that both read the bits in the same order.
TEST(CrcCan, CheckValuesOfTheCatalogue)
{
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    struct Row {
        int width;
        uint32_t poly, init, expected;
    } const rows[] = {
        {15, CrcCan::kPoly15, 0, 0x059E},
        {17, CrcCan::kPoly17, 0, 0x04F03},
        {21, CrcCan::kPoly21, 0, 0x0ED841},
    };
    for (const Row &r : rows)
        EXPECT_EQ(CrcCan::Bytes(check, sizeof check, r.width, r.poly, r.init), r.expected) << r.width;
    // The bit form over the same bits gives the same remainders.
    std::vector<uint8_t> bits;
    // One vector element holds one bit, most significant first: '1' is 31h and becomes 0 0 1 1 0 0
    // 0 1, so the nine bytes give 72 elements.
    for (uint8_t c : check)
        for (int b = 7; b >= 0; --b)
            bits.push_back((c >> b) & 1);
    EXPECT_EQ(CrcCan::Crc15(bits.data(), bits.size()), 0x059Eu);
    EXPECT_EQ(CrcCan::Crc17(bits.data(), bits.size(), false), 0x04F03u);
    EXPECT_EQ(CrcCan::Crc21(bits.data(), bits.size(), false), 0x0ED841u);
}

TEST(CrcCan, BitStringsAgreeWithPolynomialDivision)
{
    std::mt19937 rng(0xCA2);
    // The fixed strings are edge cases: with no bits the remainder is the start value, and zeros
    // hold a zero register at zero but still move a register that starts with its top bit set.
    std::vector<std::vector<uint8_t>> strings = {{}, {1}, {0, 0, 0}};
    for (size_t length : {1, 19, 83, 200, 700}) {
        std::vector<uint8_t> s(length);
        for (uint8_t &b : s)
            b = uint8_t(rng() & 1);
        strings.push_back(s);
    }
    // Traced for the string 1 at width 15 and start 0: the dividend is 8000h, the single step at i
    // = 15 finds its bit set and takes away C599h, which leaves 4599h.
    QStringList args{"-c", R"(
import sys
def crc(bits, width, poly, init):
    # the register's start is the dividend's head: init * x^n + message * x^width, n message bits
    full = (1 << width) | poly
    n = len(bits)
    value = (init << n) ^ ((int(bits, 2) if bits else 0) << width)
    for i in range(n + width - 1, width - 1, -1):
        if value >> i & 1:
            value ^= full << (i - width)
    return value
for s in sys.argv[1:]:
    b = '' if s == '-' else s
    print(crc(b, 15, 0x4599, 0), crc(b, 17, 0x1685B, 0), crc(b, 17, 0x1685B, 0x10000),
          crc(b, 21, 0x102899, 0), crc(b, 21, 0x102899, 0x100000))
)"};
    for (const auto &s : strings) {
        QString t;
        for (uint8_t b : s)
            t += QChar(b ? '1' : '0');
        // The empty string travels as a dash that the script turns back, so it still gets an
        // output line of its own.
        args << (t.isEmpty() ? QStringLiteral("-") : t);
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), strings.size());
    for (size_t i = 0; i < strings.size(); ++i) {
        const auto &s = strings[i];
        const QStringList v = lines[int(i)].split(' ');
        // The columns follow the script's print order: width 15, then widths 17 and 21, each with
        // start 0 first and then the start that the flag true selects.
        ASSERT_EQ(v.size(), 5);
        EXPECT_EQ(CrcCan::Crc15(s.data(), s.size()), v[0].toUInt()) << s.size();
        EXPECT_EQ(CrcCan::Crc17(s.data(), s.size(), false), v[1].toUInt()) << s.size();
        EXPECT_EQ(CrcCan::Crc17(s.data(), s.size(), true), v[2].toUInt()) << s.size();
        EXPECT_EQ(CrcCan::Crc21(s.data(), s.size(), false), v[3].toUInt()) << s.size();
        EXPECT_EQ(CrcCan::Crc21(s.data(), s.size(), true), v[4].toUInt()) << s.size();
    }
}
