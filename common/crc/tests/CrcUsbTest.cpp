// The two USB packet checks against independent models: Python's crcmod 'crc-16-usb' for the data
// CRC, and a long division of the token bits (written in Python from the definition: the first
// five bits inverted, five zeros appended, divided by 100101, the remainder inverted) for CRC-5.
#include "common/crc/CrcUsb.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Checks the one-call form and the start, update, finish sequence against the same crcmod value.
TEST(CrcUsb, DataCrcMatchesCrcmod)
{
    std::mt19937 rng(0x05B);
    std::vector<std::vector<uint8_t>> buffers = {{}, {0x00}, {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00}};
    for (size_t length : {1, 2, 3, 8, 64, 1023}) {
        std::vector<uint8_t> b(length);
        for (uint8_t &x : b)
            x = uint8_t(rng());
        buffers.push_back(b);
    }
    QStringList hex;
    for (const auto &b : buffers) {
        QString h;
        for (uint8_t x : b)
            h += QString::asprintf("%02x", x);
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-16-usb')\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto &b = buffers[i];
        EXPECT_EQ(CrcUsb::Crc16(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        // For an empty buffer the loop does not run, and finishing the start value alone must
        // already give the CRC of nothing.
        uint16_t reg = CrcUsb::kCrc16Start;
        for (uint8_t x : b)
            reg = CrcUsb::Crc16Update(reg, x);
        EXPECT_EQ(CrcUsb::Crc16Finish(reg), lines[int(i)].toUInt());
    }
}

TEST(CrcUsb, TokenCrcMatchesLongDivision)
{
    std::vector<uint32_t> values;
    // A stride of 37 samples the eleven-bit range and ends at 2035, so the largest value, with its
    // eleven bits set, is added by hand.
    for (uint32_t v = 0; v < 0x800; v += 37)
        values.push_back(v);
    values.push_back(0x7FF);
    // Bit 0 of the value goes first, as on the wire. For the value 0 the dividend is 11111
    // followed by eleven zeros; the division leaves 10111, which inverted is 01000, so the script
    // prints 8.
    QStringList args{"-c", "import sys\n"
                           "for a in sys.argv[1:]:\n"
                           "  v=int(a); bits=[(v>>i)&1 for i in range(11)]\n"
                           "  bits=[b^1 for b in bits[:5]]+bits[5:]+[0]*5\n"
                           "  for i in range(11):\n"
                           "    if bits[i]:\n"
                           "      for j,p in enumerate([1,0,0,1,0,1]): bits[i+j]^=p\n"
                           "  r=0\n"
                           "  for b in bits[11:]: r=r*2+(b^1)\n"
                           "  print(r)"};
    for (uint32_t v : values)
        args << QString::number(v);
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // The lines are paired with the values by index, so a missing line has to end the test before
    // the comparison.
    ASSERT_EQ(size_t(lines.size()), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(CrcUsb::Crc5Of11(values[i]), lines[int(i)].toUInt()) << values[i];
}

// The tokens of the published examples; the line carries the CRC's bits in reverse.
TEST(CrcUsb, PublishedTokenExamples)
{
    // Address and endpoint are given apart here, unlike the packed eleven-bit value of the test
    // above, so their packing order is checked too.
    struct Case {
        uint32_t address, endpoint;
        uint8_t crc;
    } const cases[] = {{0x15, 0xE, 0x17}, {0x3A, 0xA, 0x1C}, {0x70, 0x4, 0x0E}};
    for (const Case &c : cases)
        EXPECT_EQ(CrcUsb::TokenCrc5(c.address, c.endpoint), c.crc) << c.address;
    // 17h is 10111 in five bits; read backwards it is 11101, which is 1Dh.
    EXPECT_EQ(CrcUsb::Reverse5(0x17), 0x1D);
}
