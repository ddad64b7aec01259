// The AES core and the counter mode against the published vectors.

#include "libs/fwstore/FwCipher.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Decodes one 16-byte block from hex. The string must hold at least 32 hex digits, because the
// copy takes 16 bytes whatever length was decoded.
std::array<uint8_t, 16> block(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::array<uint8_t, 16> out{};
    std::copy(bytes.begin(), bytes.begin() + 16, out.begin());
    return out;
}

// toHex writes lower-case digits, so the expected strings these results are compared with must be
// lower case too.
QByteArray hexOf(const uint8_t *data, size_t length)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(length)).toHex();
}

TEST(FwCipher, AesCoreMatchesFips197AppendixC1)
{
    const auto key = block("000102030405060708090a0b0c0d0e0f");
    const auto plain = block("00112233445566778899aabbccddeeff");
    uint8_t out[16];
    ASSERT_TRUE(fwAes128EncryptBlock(key, plain.data(), out));
    EXPECT_EQ(hexOf(out, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(FwCipher, AesCoreMatchesFips197AppendixB)
{
    const auto key = block("2b7e151628aed2a6abf7158809cf4f3c");
    const auto plain = block("3243f6a8885a308d313198a2e0370734");
    uint8_t out[16];
    ASSERT_TRUE(fwAes128EncryptBlock(key, plain.data(), out));
    EXPECT_EQ(hexOf(out, 16), "3925841d02dc09fbdc118597196a0b32");
}

// SP 800-38A F.5.1 CTR-AES128.Encrypt, fed in uneven pieces: one keystream runs across calls.
TEST(FwCipher, CounterModeMatchesSp80038aF51AcrossPieces)
{
    QByteArray data = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                          "ae2d8a571e03ac9c9eb76fac45af8e51"
                                          "30c81c46a35ce411e5fbc1191a0a52ef"
                                          "f69f2445df4f9b17ad2b417be66c3710");
    FwCtrKeystream keystream(block("2b7e151628aed2a6abf7158809cf4f3c"), block("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"));
    auto *bytes = reinterpret_cast<uint8_t *>(data.data());
    // The first piece ends inside block 0, the second fills up to byte 32, the third takes one
    // byte of block 2 and the last runs to byte 64. The result matches only if unused keystream
    // bytes are kept between calls.
    for (const auto &[offset, length] : {std::pair<int, int>{0, 5}, {5, 27}, {32, 1}, {33, 31}})
        ASSERT_TRUE(keystream.apply(bytes + offset, static_cast<size_t>(length)));
    EXPECT_EQ(data.toHex(), QByteArray("874d6191b620e3261bef6864990db6ce"
                                       "9806f66b7970fdff8617187bb9fffdff"
                                       "5ae4df3edbd5d35e5b4f09020db03eab"
                                       "1e031dda2fbe03d1792170a0f3009cee"));
}

// The counter is one 128-bit big-endian number: after all ones comes zero.
TEST(FwCipher, CounterWrapsAcrossAllSixteenBytes)
{
    const auto key = block("2b7e151628aed2a6abf7158809cf4f3c");
    // Applied to zeros, the XOR leaves the bare keystream in the buffer, which can then be
    // compared with encrypted counter blocks.
    uint8_t stream[32] = {};
    FwCtrKeystream keystream(key, block("ffffffffffffffffffffffffffffffff"));
    ASSERT_TRUE(keystream.apply(stream, sizeof stream));
    const uint8_t allOnes[16] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const uint8_t zero[16] = {};
    uint8_t first[16], second[16];
    // The expected keystream comes from the block function: the starting counter encrypted, then
    // the wrapped one. A carry that stopped at byte 8 would leave the upper half at ones and give
    // a different second block.
    ASSERT_TRUE(fwAes128EncryptBlock(key, allOnes, first));
    ASSERT_TRUE(fwAes128EncryptBlock(key, zero, second));
    EXPECT_EQ(hexOf(stream, 16), hexOf(first, 16));
    EXPECT_EQ(hexOf(stream + 16, 16), hexOf(second, 16));
}

} // namespace
