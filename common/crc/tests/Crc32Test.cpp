// The CRC-32 forms against Python's zlib.crc32 over random buffers of many lengths.
#include "common/crc/Crc32.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The fixed seed gives the same buffers on every run. The lengths include the empty buffer and
// values on either side of 4, 16 and 256.
std::vector<std::vector<uint8_t>> randomBuffers()
{
    std::mt19937 rng(82);
    std::vector<std::vector<uint8_t>> buffers;
    for (size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 64, 255, 256, 1000, 4097}) {
        std::vector<uint8_t> b(length);
        for (uint8_t &x : b)
            x = uint8_t(rng());
        buffers.push_back(b);
    }
    return buffers;
}

} // namespace

TEST(Crc32, TableAndBitSerialFormsMatchZlib)
{
    const auto buffers = randomBuffers();
    QStringList hex;
    for (const auto &b : buffers) {
        QString h;
        for (uint8_t x : b)
            h += QString::asprintf("%02x", x);
        // The dash stands for the empty buffer, so that it still takes an argument and output line
        // i stays paired with buffer i.
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,zlib\nfor h in sys.argv[1:]:\n  print(zlib.crc32(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Stops the test here if a line is missing, since the loop below indexes lines by buffer.
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto &b = buffers[i];
        const uint32_t expected = lines[int(i)].toUInt();
        EXPECT_EQ(Crc32::Ieee(b.data(), b.size()), expected) << b.size();
        // The same bytes fed a byte at a time, and in two calls.
        uint32_t reg = Crc32::kInitial;
        for (uint8_t x : b)
            reg = Crc32::UpdateBits(reg, x, 8);
        EXPECT_EQ(Crc32::Finish(reg), expected) << b.size();
        // The second call continues from the finished CRC of the first, not from a raw register.
        // For lengths 0 and 1 the first half is empty, which checks that continuing from the CRC
        // of nothing equals a fresh start.
        const size_t half = b.size() / 2;
        EXPECT_EQ(Crc32::Ieee(b.data() + half, b.size() - half, Crc32::Ieee(b.data(), half)), expected);
    }
}

TEST(Crc32, SixteenAndThirtyTwoBitFieldsAsLittleEndianBytes)
{
    // A header and one data object, as a decoder feeds them off the line.
    const uint8_t bytes[] = {0x61, 0x11, 0x96, 0x90, 0x01, 0x0A};
    // The low byte of a field goes first: 1161h stands for 61h, 11h, and 0A019096h for 96h, 90h,
    // 01h, 0Ah.
    uint32_t reg = Crc32::UpdateBits(Crc32::kInitial, 0x1161, 16);
    reg = Crc32::UpdateBits(reg, 0x0A019096, 32);
    EXPECT_EQ(Crc32::Finish(reg), Crc32::Ieee(bytes, sizeof bytes));
    EXPECT_EQ(Crc32::Ieee(reinterpret_cast<const uint8_t *>("123456789"), 9), 0xCBF43926u);
}
