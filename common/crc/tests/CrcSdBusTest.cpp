// The SD/MMC bus checks: CRC-16-CCITT against Python's binascii.crc_hqx, CRC7 against the tokens
// every card answers first (CMD0 and CMD8 with 0x1AA), and the bit forms against the byte forms.
#include "common/crc/CrcSdBus.h"

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<uint8_t> bitsOf(const std::vector<uint8_t> &bytes)
{
    std::vector<uint8_t> bits;
    for (uint8_t b : bytes)
        for (int k = 7; k >= 0; --k)
            bits.push_back(uint8_t((b >> k) & 1));
    return bits;
}

} // namespace

TEST(CrcSdBus, CcittMatchesCrcHqx)
{
    std::mt19937 rng(177);
    std::vector<std::vector<uint8_t>> buffers;
    QStringList hex;
    for (size_t length : {0, 1, 2, 8, 64, 511, 512, 513}) {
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
        QStringList{"-c", "import sys,binascii\n"
                          "for h in sys.argv[1:]:\n  print(binascii.crc_hqx(b'' if h=='-' else bytes.fromhex(h),0))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto &b = buffers[i];
        EXPECT_EQ(CrcSdBus::Ccitt(b.data(), b.size()), lines[int(i)].toUInt()) << b.size();
        const std::vector<uint8_t> bits = bitsOf(b);
        EXPECT_EQ(CrcSdBus::CcittBits(bits.data(), bits.size()), lines[int(i)].toUInt()) << b.size();
    }
}

TEST(CrcSdBus, CcittOfAnErasedBlock)
{
    const std::vector<uint8_t> ff(512, 0xFF);
    EXPECT_EQ(CrcSdBus::Ccitt(ff.data(), ff.size()), 0x7FA1);
}

TEST(CrcSdBus, Crc7OfKnownTokens)
{
    struct Case {
        std::vector<uint8_t> head;
        uint8_t endByte;
    };
    const Case cases[] = {
        {{0x40, 0, 0, 0, 0}, 0x95},          // CMD0
        {{0x48, 0, 0, 0x01, 0xAA}, 0x87},    // CMD8, 2.7-3.6 V and check pattern AA
        {{0x51, 0, 0, 0, 0}, 0x55},          // CMD17 address 0
        {{0x11, 0, 0, 0x09, 0}, 0x67},       // R1 to CMD17, state Tran
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CrcSdBus::Crc7EndByte(c.head.data(), c.head.size()), c.endByte);
        const std::vector<uint8_t> bits = bitsOf(c.head);
        EXPECT_EQ(uint8_t(CrcSdBus::Crc7Bits(bits.data(), bits.size()) << 1 | 1), c.endByte);
    }
    // Continuing from a partial register gives the whole.
    const uint8_t t[5] = {0x48, 0, 0, 0x01, 0xAA};
    EXPECT_EQ(CrcSdBus::Crc7(t + 2, 3, CrcSdBus::Crc7(t, 2)), CrcSdBus::Crc7(t, 5));
}
