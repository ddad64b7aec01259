// Kept byte texts against the formatter itself, over every radix, the Gray flags, widths, every
// byte value and a few larger ones, with the key changing between calls as report rows do.
#include "plugins/framework/format/ByteValueTexts.h"
#include "plugins/framework/format/ValueFormat.h"

#include "common/plugin/PluginContract.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Key {
    uint32_t flags, radix;
    int width;
};

// Widths below and above 8 matter for a byte: 255 in hexadecimal shows as F with 4 bits and as 0FF
// with 12. Flags 9 sets both Gray bits at once.
const Key kKeys[] = {
    {0, kRadixHex, 8},   {0, kRadixDec, 8}, {0, kRadixOct, 7}, {0, kRadixBin, 8}, {0, kRadixAscii, 8},
    {1, kRadixHex, 8},   {8, kRadixBin, 8}, {0, kRadixHex, 4}, {0, kRadixBin, 5}, {0, kRadixHex, 12},
    {9, kRadixDec, 9},   {0, kRadixAscii, 7},
};

void ExpectSameAsFormatter(ByteValueTexts::Formatter format, size_t size)
{
    // One object serves every key, so a text left over from an earlier key would show up as a
    // mismatch.
    ByteValueTexts kept(format);
    for (int round = 0; round < 2; ++round) { // the second round reads what the first kept
        for (const Key &k : kKeys) {
            // Values from 256 up do not fit a byte: 256 is 00 in 8-bit hexadecimal but 256 in
            // decimal. 34 and 44 are the characters whose names differ between the two tables.
            for (uint32_t v : {0u, 1u, 9u, 10u, 34u, 44u, 65u, 127u, 128u, 200u, 255u, 256u, 4095u, 0xFFFFFFFFu}) {
                char want[72] = {}, got[72] = {};
                const int n = format(k.flags, v, k.radix, k.width, want, size);
                // Asks again at once, so a first answer and a repeated one are both compared.
                for (int twice = 0; twice < 2; ++twice) {
                    ASSERT_EQ(kept.Format(k.flags, v, k.radix, k.width, got, size), n)
                        << "flags " << k.flags << " radix " << k.radix << " width " << k.width << " value " << v;
                    EXPECT_EQ(std::string(got), std::string(want)) << "radix " << k.radix << " value " << v;
                }
            }
            for (uint32_t v = 0; v < 256; ++v) {
                char want[72] = {}, got[72] = {};
                const int n = format(k.flags, v, k.radix, k.width, want, size);
                ASSERT_EQ(kept.Format(k.flags, v, k.radix, k.width, got, size), n);
                ASSERT_EQ(std::string(got), std::string(want)) << "radix " << k.radix << " value " << v;
            }
        }
    }
}

TEST(ByteValueTexts, SameTextsAsTheFormatterUnderEveryKey)
{
    // Even 16 bytes hold the longest text here, a ten-digit decimal.
    for (size_t size : {size_t(72), size_t(71), size_t(16)}) {
        ExpectSameAsFormatter(&FormatValueDefault, size);
        ExpectSameAsFormatter(&FormatValueReport, size);
    }
}

TEST(ByteValueTexts, ABufferTooShortToKeepIsCutAsTheFormatterCutsIt)
{
    // Three characters fit here and two in the next call: 200 in binary is 11001000 and is cut to
    // 110.
    ExpectSameAsFormatter(&FormatValueDefault, 4);
    ExpectSameAsFormatter(&FormatValueReport, 3);
}

} // namespace
