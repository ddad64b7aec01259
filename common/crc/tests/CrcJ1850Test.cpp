// The J1850 CRC-8 against its check value over "123456789" (4Bh) and against Python's crcmod
// over random frames, bit form and byte form alike.
#include "common/crc/CrcJ1850.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(CrcJ1850, CheckValue)
{
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CrcJ1850::Bytes(check, sizeof check), 0x4B);
    // Over nothing the register's FFh inverted: a lone 00h is a good frame.
    EXPECT_EQ(CrcJ1850::Bytes(nullptr, 0), 0x00);
}

// Compares the byte form and a register stepped bit by bit with the same crcmod result, so a
// disagreement between the two forms shows as well as a wrong constant.
TEST(CrcJ1850, FramesAgreeWithCrcmod)
{
    std::mt19937 rng(0x1850);
    std::vector<std::vector<uint8_t>> frames = {{0x68, 0x6A, 0xF1, 0x01, 0x00}, {0x10, 0x41}};
    for (size_t length : {1, 3, 7, 11})
        for (int r = 0; r < 3; ++r) {
            std::vector<uint8_t> f(length);
            for (uint8_t &b : f)
                b = uint8_t(rng());
            frames.push_back(f);
        }
    // crcmod wants initCrc as the start register already XORed with xorOut: a register of FFh with
    // xorOut FFh is therefore written as 0. The 1 at the head of 11Dh is the x^8 term.
    QStringList args{"-c", R"(
import sys, crcmod
crc = crcmod.mkCrcFun(0x11D, initCrc=0, rev=False, xorOut=0xFF)
for s in sys.argv[1:]:
    print(crc(bytes.fromhex(s)))
)"};
    for (const auto &f : frames) {
        QString t;
        // Two digits a byte, zero-padded, because bytes.fromhex reads pairs.
        for (uint8_t b : f)
            t += QString::asprintf("%02x", b);
        args << t;
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto &f = frames[i];
        EXPECT_EQ(CrcJ1850::Bytes(f.data(), f.size()), lines[int(i)].toUInt()) << i;
        // Step works on the bare register, so the caller supplies the start value, feeds the bits
        // most significant first and applies the closing XOR itself.
        uint8_t crc = CrcJ1850::kInit;
        for (uint8_t b : f)
            for (int k = 7; k >= 0; --k)
                crc = CrcJ1850::Step(crc, (b >> k) & 1);
        EXPECT_EQ(uint8_t(crc ^ CrcJ1850::kXorOut), lines[int(i)].toUInt()) << i;
    }
}
