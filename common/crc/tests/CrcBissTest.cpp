// The BiSS checks against a Python bit-serial model written from the protocol's description: the
// register starts at the start value, every bit (the position word most significant first, then
// nE and nW) is shifted in with the generator fed back when it differs from the register's top
// bit, and the register is sent inverted. Checked for CRC-6 0x43 (the BiSS-C single-cycle data
// CRC), CRC-16 and odd widths with start values, and for the control frame's CRC-4 0x13.
#include "common/crc/CrcBiss.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

const char *const kModel = R"(
import sys
def crc(bits, width, poly, init):
    mask = (1 << width) - 1
    c = init & mask
    g = poly & mask
    for b in bits:
        top = (c >> (width - 1)) & 1
        c = (c << 1) & mask
        if top ^ b:
            c ^= g
    return ~c & mask
for arg in sys.argv[1:]:
    width, poly, init, bits = arg.split(':')
    print(crc([int(ch) for ch in bits.strip('-')], int(width), int(poly, 16), int(init, 16)))
)";

struct Case {
    uint64_t data;
    int bits, nE, nW, width;
    uint32_t poly, init;
};

} // namespace

TEST(CrcBiss, SensorAndControlCrcsAgreeWithThePythonModel)
{
    std::mt19937_64 rng(0xB155);
    std::vector<Case> cases = {{0, 1, 0, 0, 6, 0x43, 0}, {0xABC, 12, 1, 1, 6, 0x43, 0}, {~0ull, 64, 1, 0, 6, 0x43, 0},
                               {0x1234, 16, 0, 1, 16, 0x11021, 0}, {0x5, 3, 1, 1, 1, 0x3, 1}};
    for (int k = 0; k < 40; ++k) {
        const int bits = 1 + int(rng() % 64), width = 1 + int(rng() % 16);
        cases.push_back({rng(), bits, int(rng() & 1), int(rng() & 1), width, uint32_t(rng()), uint32_t(rng())});
    }
    // The control CRC: as the sensor form of width 4, 0x13, start 0 over value bits alone (the
    // model runs the same bits; nE and nW are not sent).
    std::vector<std::pair<uint32_t, int>> control = {{0, 11}, {0x7FF, 11}, {0x4A5, 11}, {0xA5, 8}, {0x00, 8}};
    for (int k = 0; k < 20; ++k)
        control.push_back({uint32_t(rng()) & 0x7FF, 11});

    QStringList args{"-c", kModel};
    for (const Case &c : cases) {
        QString bits;
        for (int i = c.bits - 1; i >= 0; --i)
            bits += QChar(i < 64 && ((c.data >> i) & 1) ? '1' : '0');
        bits += QChar(c.nE ? '1' : '0');
        bits += QChar(c.nW ? '1' : '0');
        args << QString("%1:%2:%3:%4").arg(c.width).arg(c.poly, 0, 16).arg(c.init, 0, 16).arg(bits);
    }
    for (const auto &v : control) {
        QString bits = "-";
        for (int i = v.second - 1; i >= 0; --i)
            bits += QChar((v.first >> i) & 1 ? '1' : '0');
        args << QString("4:13:0:%1").arg(bits);
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), cases.size() + control.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(CrcBiss::SensorCrc(c.data, c.bits, c.nE, c.nW, c.width, c.poly, c.init), lines[int(i)].toUInt())
            << "case " << i << ": " << c.bits << " bits, width " << c.width;
    }
    for (size_t i = 0; i < control.size(); ++i)
        EXPECT_EQ(CrcBiss::ControlCrc(control[i].first, control[i].second), lines[int(cases.size() + i)].toUInt())
            << std::hex << control[i].first;
    // CRC-6 over nothing but nE = nW = 0 leaves the start value: all ones once inverted.
    EXPECT_EQ(CrcBiss::SensorCrc(0, 0, 0, 0, 6, 0x43, 0), 0x3Fu);
}
