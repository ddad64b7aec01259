// The eSPI CRC-8 against Python's crcmod (its "crc-8" is this register) and against the register
// shifted bit by bit, one bit a clock, as the bus computes it.
#include "common/crc/Crc8.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

// crcmod works as an independent reference for three uses of the register: one call, two chained
// calls, and the packet buffer that is emptied afterwards.
TEST(Crc8, EspiRegisterMatchesCrcmod)
{
    std::mt19937 rng(35);
    // The known text goes first so that its CRC can be checked as lines[0] below; random buffers
    // are added after it.
    std::vector<std::vector<uint8_t>> buffers = {{'a', 'b', 'c'}};
    for (size_t length : {0, 1, 2, 3, 7, 64, 255, 1000}) {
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
        // The script turns the dash back into an empty byte string, so the zero-length buffer also
        // gets an output line.
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8')\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    // When Python or crcmod cannot run, the test fails here and shows the run's result.
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    // A fixed value for "abc" also checks the reference itself, since a wrong crcmod model would
    // miss 5Fh.
    EXPECT_EQ(lines[0].toUInt(), 0x5Fu);
    for (size_t i = 0; i < buffers.size(); ++i) {
        // A copy, because EspiCrc8 takes a mutable vector and empties it.
        std::vector<uint8_t> b = buffers[i];
        EXPECT_EQ(Crc8::Espi(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        // Splitting in the middle checks that the first result is enough to continue from; with
        // one byte the first part is empty.
        const size_t half = b.size() / 2;
        EXPECT_EQ(Crc8::Espi(b.data() + half, b.size() - half, Crc8::Espi(b.data(), half)), lines[int(i)].toUInt());
        // Has to come after the other checks of b, as it leaves the vector empty.
        EXPECT_EQ(Crc8::EspiCrc8(b), lines[int(i)].toUInt());
        EXPECT_TRUE(b.empty());
    }
}

TEST(Crc8, SerialRegisterGivesTheSameCrc)
{
    // Uses no table, so a mistake in building kTable would show as a difference. For the single
    // byte 01h the first seven clocks leave 0 and the eighth gives 07h.
    const auto serial = [](const std::vector<uint8_t> &bytes) {
        uint8_t crc = 0;
        for (uint8_t byte : bytes)
            for (int bit = 7; bit >= 0; --bit) {
                // The outgoing top bit and the incoming bit cancel when they are equal, so the
                // polynomial is applied only when they differ.
                const bool feedback = ((crc >> 7) ^ (byte >> bit)) & 1;
                crc = uint8_t(crc << 1);
                if (feedback)
                    crc ^= 0x07;
            }
        return crc;
    };
    std::mt19937 rng(8);
    for (int n = 0; n < 50; ++n) {
        // Lengths run from 0 to 69, so empty input can occur as well.
        std::vector<uint8_t> b(size_t(rng() % 70));
        for (uint8_t &x : b)
            x = uint8_t(rng());
        EXPECT_EQ(Crc8::Espi(b.data(), b.size()), serial(b)) << n;
    }
}

// Checks Reflected in two independent ways: against crcmod's reversed mode, and against Espi with
// the bits of every input byte and of the result turned around.
TEST(Crc8, ReflectedRegisterMatchesCrcmodAndTheReversedBytes)
{
    const auto reverse = [](uint8_t v) {
        uint8_t r = 0;
        // Bit k moves to bit 7 - k, so 07h becomes E0h.
        for (int k = 0; k < 8; ++k)
            r = uint8_t(r | (((v >> k) & 1) << (7 - k)));
        return r;
    };
    std::mt19937 rng(52);
    std::vector<std::vector<uint8_t>> buffers = {{'a', 'b', 'c'}};
    for (size_t length : {0, 1, 14, 255}) {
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
    // crcmod takes the polynomial with its top term, hence 107h rather than 07h; rev=True selects
    // the register that shifts right.
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod\nf=crcmod.mkCrcFun(0x107,initCrc=0,rev=True,xorOut=0)\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const std::vector<uint8_t> &b = buffers[i];
        EXPECT_EQ(Crc8::Reflected(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        std::vector<uint8_t> reversed;
        for (uint8_t x : b)
            reversed.push_back(reverse(x));
        // For the byte 80h, Reflected gives E0h; the reversed byte 01h gives 07h through Espi,
        // which reversed is E0h again.
        EXPECT_EQ(Crc8::Reflected(b.data(), b.size()), reverse(Crc8::Espi(reversed.data(), reversed.size())));
    }
}

// The SMBus check over 32-bit words: the PEC crcmod's 'crc-8' gives for a Read Word transaction
// (address W, command, address R, low, high) is accepted, and any other last byte, an empty
// transaction or a word whose high bits are set but low byte wrong are refused.
TEST(Crc8, PecCheckAcceptsCrcmodsPecOverWords)
{
    // 16h and 17h are the same device address with the R/W bit 0 and then 1; the PEC covers both.
    const std::vector<uint8_t> bytes = {0x16, 0x09, 0x17, 0xAC, 0x0D};
    QString h;
    for (uint8_t x : bytes)
        h += QString::asprintf("%02x", x);
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nprint(crcmod.predefined.mkCrcFun('crc-8')(bytes.fromhex(sys.argv[1])))", h});
    ASSERT_TRUE(run.ok()) << run;
    const uint32_t pec = QString::fromLatin1(run.out).trimmed().toUInt();
    // Each byte is widened to a word of its own, the layout PecCrc8Check reads.
    std::vector<uint32_t> words(bytes.begin(), bytes.end());
    words.push_back(pec);
    EXPECT_TRUE(Crc8::PecCrc8Check(words.data(), words.size()));
    words.back() = 0x100 | pec; // only the low byte of a word counts
    EXPECT_TRUE(Crc8::PecCrc8Check(words.data(), words.size()));
    // The mask wraps FFh to 00h, so the low byte differs from the PEC whatever its value.
    words.back() = (pec + 1) & 0xFF;
    EXPECT_FALSE(Crc8::PecCrc8Check(words.data(), words.size()));
    // The pointer is valid here, so it is the zero count alone that causes the refusal.
    EXPECT_FALSE(Crc8::PecCrc8Check(words.data(), 0));
    const uint32_t zero = 0; // one byte alone: the CRC of nothing is 0
    EXPECT_TRUE(Crc8::PecCrc8Check(&zero, 1));
}

// The 1-Wire CRC-8 against crcmod's 'crc-8-maxim', on a ROM code of the data sheets (family 02h,
// serial 0000001B8 1C, CRC A2h) and random blocks; a block followed by its CRC gives 0.
TEST(Crc8, OneWireRegisterMatchesCrcmodMaxim)
{
    std::mt19937 rng(61);
    // The serial number follows the family code with its least significant byte first, so 1Ch
    // comes before B8h.
    std::vector<std::vector<uint8_t>> buffers = {{0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00}};
    for (size_t length : {0, 1, 3, 7, 32, 255}) {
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
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8-maxim')\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    // Ties the reference to the known ROM code, which therefore has to stay the first buffer.
    EXPECT_EQ(lines[0].toUInt(), 0xA2u);
    for (size_t i = 0; i < buffers.size(); ++i) {
        std::vector<uint8_t> b = buffers[i];
        const uint8_t crc = Crc8::OneWire(b.data(), b.size());
        EXPECT_EQ(crc, lines[int(i)].toUInt()) << b.size();
        // The appended byte equals the register, so their XOR picks table entry 0, which is 0.
        // This also holds for the empty buffer, whose CRC is 0.
        b.push_back(crc);
        EXPECT_EQ(Crc8::OneWire(b.data(), b.size()), 0) << b.size();
    }
}
