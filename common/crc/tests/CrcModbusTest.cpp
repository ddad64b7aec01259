// The Modbus serial-line CRC against Python's crcmod 'modbus' and against the one-table reflected
// register started at FFFFh.
#include "common/crc/Crc16.h"
#include "common/crc/CrcModbus.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(CrcModbus, TwoTableFormMatchesCrcmodAndTheReflectedRegister)
{
    std::mt19937 rng(2340);
    std::vector<std::vector<uint8_t>> buffers{{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}};
    for (size_t length : {0, 1, 2, 3, 9, 64, 254, 510})
        buffers.emplace_back(length);
    QStringList hex;
    for (size_t k = 0; k < buffers.size(); ++k) {
        QString h;
        for (uint8_t &x : buffers[k]) {
            if (k > 0)
                x = uint8_t(rng());
            h += QString::asprintf("%02x", x);
        }
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('modbus')\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto &b = buffers[i];
        EXPECT_EQ(CrcModbus::Compute(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        EXPECT_EQ(CrcModbus::Compute(b.data(), b.size()), Crc16::Reflected8005(b.data(), b.size(), 0xFFFF));
    }
}

TEST(CrcModbus, FrameCarriesTheLowOrderByteFirst)
{
    const uint8_t good[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD};
    const uint8_t swapped[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xCD, 0xC5};
    EXPECT_TRUE(CrcModbus::FrameMatches(good, sizeof good));
    EXPECT_FALSE(CrcModbus::FrameMatches(swapped, sizeof swapped));
    EXPECT_FALSE(CrcModbus::FrameMatches(good, 1));
    // Two bytes: the CRC of nothing is FFFFh.
    const uint8_t empty[] = {0xFF, 0xFF};
    EXPECT_TRUE(CrcModbus::FrameMatches(empty, 2));
}
