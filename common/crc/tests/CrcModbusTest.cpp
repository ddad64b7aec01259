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

// Three computations meet here: the function under test, crcmod, and the reflected register of
// Crc16. The last needs no Python model, so it tells a wrong table from a wrong argument list.
TEST(CrcModbus, TwoTableFormMatchesCrcmodAndTheReflectedRegister)
{
    std::mt19937 rng(2340);
    std::vector<std::vector<uint8_t>> buffers{{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}};
    for (size_t length : {0, 1, 2, 3, 9, 64, 254, 510})
        buffers.emplace_back(length);
    QStringList hex;
    for (size_t k = 0; k < buffers.size(); ++k) {
        QString h;
        // The loop variable is a reference: the random byte is stored in the buffer while its hex
        // text is written, so Python and the C++ code see the same data. Buffer 0 keeps its fixed
        // request.
        for (uint8_t &x : buffers[k]) {
            if (k > 0)
                x = uint8_t(rng());
            h += QString::asprintf("%02x", x);
        }
        // An empty buffer is passed as a dash, which the script reads as b''; its CRC is the
        // untouched start value.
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
    // The CRC of the first six bytes is CDC5h, so the line carries C5h and then CDh. The swapped
    // copy has the same bytes in the wrong order and must be refused.
    const uint8_t good[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD};
    const uint8_t swapped[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xCD, 0xC5};
    EXPECT_TRUE(CrcModbus::FrameMatches(good, sizeof good));
    EXPECT_FALSE(CrcModbus::FrameMatches(swapped, sizeof swapped));
    // One byte cannot hold a CRC, so the length has to be refused before the last two bytes are
    // looked at.
    EXPECT_FALSE(CrcModbus::FrameMatches(good, 1));
    // Two bytes: the CRC of nothing is FFFFh.
    const uint8_t empty[] = {0xFF, 0xFF};
    EXPECT_TRUE(CrcModbus::FrameMatches(empty, 2));
}

// The ASCII form's LRC over the hexadecimal pairs of a frame, against a Python LRC of the bytes they
// spell; characters that are no digit keep their codes.
TEST(CrcModbus, AsciiLrcMatchesPythonOverTheSpelledBytes)
{
    std::mt19937 rng(61110);
    // Worked through for the first frame: the bytes add up to 72h, and the negated sum in eight
    // bits is 8Eh. The empty frame gives 0 and FFh gives 1.
    std::vector<std::vector<uint8_t>> frames{{0x01, 0x03, 0x00, 0x6B, 0x00, 0x03}, {}, {0xFF}};
    for (size_t length : {2, 5, 17, 120})
        frames.emplace_back(length);
    QStringList hex;
    for (size_t k = 0; k < frames.size(); ++k) {
        QString h;
        for (uint8_t &x : frames[k]) {
            if (k > 2)
                x = uint8_t(rng());
            h += QString::asprintf("%02X", x);
        }
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys\nfor h in sys.argv[1:]:\n  b=b'' if h=='-' else bytes.fromhex(h)\n"
                          "  print((-sum(b)) & 0xFF)"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // The hex text is both Python's argument and the input under test, so the dash has to
        // become an empty array again or it would be summed as a character.
        const QByteArray chars = hex[int(i)] == "-" ? QByteArray() : hex[int(i)].toLatin1();
        const auto *c = reinterpret_cast<const uint8_t *>(chars.constData());
        EXPECT_EQ(CrcModbus::AsciiLrc(c, size_t(chars.size())), lines[int(i)].toUInt()) << chars.toStdString();
        // An odd last character is left out.
        QByteArray odd = chars + "7";
        EXPECT_EQ(CrcModbus::AsciiLrc(reinterpret_cast<const uint8_t *>(odd.constData()), size_t(odd.size())),
                  lines[int(i)].toUInt());
    }
    EXPECT_EQ(CrcModbus::AsciiByte('6', 'B'), 0x6B);
    EXPECT_EQ(CrcModbus::AsciiDigit('G'), uint32_t('G'));
    // ':' is 3Ah and no digit, so its code is shifted whole: 3A0h, cut to eight bits, is A0h.
    EXPECT_EQ(CrcModbus::AsciiByte(':', '0'), uint8_t(':' << 4));
}
