// CRC-16/XMODEM against the catalogue's check value over "123456789" and against Python's crcmod
// ('xmodem') and binascii.crc_hqx(data, 0) on random messages; the bit form over the bytes' bits.
#include "common/crc/CrcXmodem.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

// The same text goes in as bytes and as single bits, and both must reach the published value.
TEST(CrcXmodem, CheckValueAndBitForm)
{
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CrcXmodem::Bytes(check, sizeof check), 0x31C3);
    std::vector<uint8_t> bits;
    // The bits go most significant first, because this CRC's register is not reflected.
    for (uint8_t b : check)
        for (int i = 7; i >= 0; --i)
            bits.push_back((b >> i) & 1);
    EXPECT_EQ(CrcXmodem::Bits(bits.data(), bits.size()), 0x31C3);
    // No data leaves the start value, which is 0 and has no closing XOR to change it.
    EXPECT_EQ(CrcXmodem::Bytes(nullptr, 0), 0);
}

TEST(CrcXmodem, AgreesWithCrcmodAndBinascii)
{
    std::mt19937 rng(7);
    QStringList messages;
    std::vector<uint16_t> ours;
    // Length 0 is left out: its hex text would be empty, and the script has no marker for that.
    // The test above covers it.
    for (int n : {1, 2, 3, 16, 31, 32, 100, 255}) {
        std::vector<uint8_t> m(static_cast<size_t>(n), 0);
        for (uint8_t &b : m)
            b = uint8_t(rng());
        messages << QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(m.data()), n).toHex());
        // Computed in the same pass that writes the hex text, so results and messages share their
        // index.
        ours.push_back(CrcXmodem::Bytes(m.data(), m.size()));
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c",
                    "import sys, binascii, crcmod.predefined\n"
                    "f = crcmod.predefined.mkCrcFun('xmodem')\n"
                    "for h in sys.argv[1:]:\n"
                    "    d = bytes.fromhex(h)\n"
                    "    print(f(d), binascii.crc_hqx(d, 0))\n"} +
        messages);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    // Trimming drops the newline after the last print; without it the split would give one empty
    // line too many and the size check would fail.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(size_t(lines.size()), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        // The first number comes from crcmod and the second from binascii, two implementations
        // that must both agree with ours.
        const QList<QByteArray> two = lines[int(i)].split(' ');
        EXPECT_EQ(two[0].toUInt(), ours[i]) << i;
        EXPECT_EQ(two[1].toUInt(), ours[i]) << i;
    }
}
