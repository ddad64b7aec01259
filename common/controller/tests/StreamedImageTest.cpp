#include "common/controller/StreamedImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t wordAt(const std::vector<uint8_t> &v, size_t i)
{
    uint32_t w;
    std::memcpy(&w, &v[i * 4], 4);
    return w;
}

TEST(StreamedImage, ByteExampleOnUsb3IsReversedPairsThenFill)
{
    const uint8_t image[] = {0xA1, 0xB2, 0xC3, 0xD4};
    const auto out = jxctl::convertStreamed(image, 4, false, 0x01, false);
    ASSERT_EQ(out.size(), 1024u);
    EXPECT_EQ(wordAt(out, 0), 0x854Du);
    EXPECT_EQ(wordAt(out, 1), 0xC32Bu);
    for (size_t i = 8; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0x01) << i;
}

TEST(StreamedImage, MarkerFollowsEveryIntervalOnBothLinks)
{
    for (bool high : {true, false}) {
        SCOPED_TRACE(high ? "USB 2" : "USB 3");
        const size_t m = jxctl::markerInterval(high);
        std::vector<uint8_t> image(2 * (2 * m + 3));
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7 + 1);
        const auto out = jxctl::convertStreamed(image.data(), image.size(), high, 0x01, false);
        EXPECT_EQ(wordAt(out, m), wordAt(out, m - 1) | 0x10000u);          // after data word m
        EXPECT_EQ(wordAt(out, 2 * m + 1), wordAt(out, 2 * m) | 0x10000u);  // and after word 2m
        EXPECT_EQ(wordAt(out, m + 1) & 0x10000u, 0u);
        EXPECT_EQ(out.size() % 1024, 0u);
    }
}

TEST(StreamedImage, OddLastByteIsDroppedOrPairedWithZero)
{
    const uint8_t image[] = {0x01, 0x02, 0x80};
    const auto dropped = jxctl::convertStreamed(image, 3, true, 0x01, false);
    EXPECT_EQ(wordAt(dropped, 1), 0x01010101u);
    const auto kept = jxctl::convertStreamed(image, 3, true, 0x00, true);
    EXPECT_EQ(wordAt(kept, 1), 0x0100u);
}

TEST(StreamedImage, EmptyImageGivesNothingAndReversalIsAMirror)
{
    EXPECT_TRUE(jxctl::convertStreamed(nullptr, 0, true, 0x01, false).empty());
    for (int b = 0; b < 256; ++b) {
        uint8_t mirrored = 0;
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i))
                mirrored = static_cast<uint8_t>(mirrored | 0x80 >> i);
        ASSERT_EQ(jxctl::reverseBits(static_cast<uint8_t>(b)), mirrored);
    }
}

} // namespace
