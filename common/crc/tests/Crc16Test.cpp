// The single-wire CRC-16 against Python's crcmod (its "crc-16" is this register), and the
// checksum word a device sends, computed bit by bit as the device's data sheet shifts it.
#include "common/crc/Crc16.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(Crc16, ReflectedRegisterMatchesCrcmod)
{
    std::mt19937 rng(89);
    std::vector<std::vector<uint8_t>> buffers;
    QStringList hex;
    for (size_t length : {0, 1, 2, 5, 7, 8, 31, 84, 255, 256, 1000}) {
        std::vector<uint8_t> b(length);
        QString h;
        for (uint8_t &x : b) {
            x = uint8_t(rng());
            h += QString::asprintf("%02x", x);
        }
        buffers.push_back(b);
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-16')\n"
                          "for h in sys.argv[1:]:\n  print(f(b'' if h=='-' else bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto &b = buffers[i];
        EXPECT_EQ(Crc16::Reflected8005(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        const size_t half = b.size() / 2;
        EXPECT_EQ(Crc16::Reflected8005(b.data() + half, b.size() - half, Crc16::Reflected8005(b.data(), half)),
                  lines[int(i)].toUInt());
    }
}

// The device's own form: data bits least significant first into a register shifted left.
TEST(Crc16, MicrochipWordIsTheLeftShiftedRegister)
{
    const auto device = [](const std::vector<uint8_t> &bytes) {
        uint16_t crc = 0;
        for (uint8_t byte : bytes)
            for (int bit = 0; bit < 8; ++bit) {
                const bool data = (byte >> bit) & 1, top = crc >> 15;
                crc = uint16_t(crc << 1);
                if (data != top)
                    crc ^= 0x8005;
            }
        return crc;
    };
    // A Read command (count 7, opcode 02h, zone 0, address 0000h) and a random sample.
    std::vector<std::vector<uint8_t>> cases = {{0x07, 0x02, 0x00, 0x00, 0x00}, {0x04, 0x11}, {}};
    std::mt19937 rng(7);
    for (int n = 0; n < 20; ++n) {
        std::vector<uint8_t> b(size_t(rng() % 40));
        for (uint8_t &x : b)
            x = uint8_t(rng());
        cases.push_back(b);
    }
    for (const auto &b : cases)
        EXPECT_EQ(Crc16::MicrochipSwi(b.data(), b.size()), device(b)) << b.size();
    EXPECT_EQ(Crc16::Reverse16(0x0001), 0x8000);
    EXPECT_EQ(Crc16::Reverse16(0xA001), 0x8005);
}

TEST(Crc16Test, ModbusWrapperGivesTheCatalogueCheckValueAndContinues)
{
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc16::Modbus(check, sizeof check), 0x4B37);
    // A run continued byte by byte gives the same value as one call.
    uint16_t crc = 0xFFFF;
    for (uint8_t b : check)
        crc = Crc16::Modbus(&b, 1, crc);
    EXPECT_EQ(crc, 0x4B37);
    EXPECT_EQ(Crc16::Modbus(check, 0), 0xFFFF);
}
