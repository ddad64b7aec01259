// Each parser's words from hand-made blocks: token merging and splitting, trigger marks, the
// frame trailer's trigger position, and the choice of parser by device.
#include "libs/acqlink/readqueue/BlockParsers.h"
#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"

#include <gtest/gtest.h>

#include <vector>

using namespace acqlink;

namespace {

constexpr uint32_t rep(uint32_t n) { return 0xC0000000u | n; }
constexpr uint32_t sample(uint32_t value, uint32_t count = 0, bool trig = false)
{
    return 0x80000000u | (trig ? 0x10000000u : 0) | (count << 16) | value;
}

struct Parsed
{
    std::vector<uint32_t> dest = std::vector<uint32_t>(0x400000 / 4);
    PA_ReadThreadCtx ctx;
    std::unique_ptr<BlockParser> parser;

    Parsed(ParserKind kind, int32_t family = 0)
    {
        ctx.family = family;
        ctx.stageCount = 4;
        ctx.prepare(dest.data(), 0x400000, false, 50, 100000000);
        parser = makeParser(kind);
    }
    bool feed(const std::vector<uint32_t> &words)
    {
        return parser->parse(ctx, reinterpret_cast<const uint8_t *>(words.data()), static_cast<int32_t>(words.size() * 4));
    }
    std::vector<uint32_t> out() const { return {dest.begin(), dest.begin() + static_cast<long>(ctx.writeIndex.load())}; }
};

} // namespace

TEST(TokenParser, RepeatsBeforeASampleBecomeOneRepeat)
{
    Parsed p(ParserKind::Token);
    p.feed({rep(100), rep(200), sample(0x1234)});
    EXPECT_EQ(p.out(), (std::vector<uint32_t>{rep(300), sample(0x1234)}));
}

TEST(TokenParser, EmptyWordsAreSkippedAndOverflowingRepeatsSplit)
{
    Parsed p(ParserKind::Token);
    p.feed({rep(0x1FFFFFF0), 0x00000005u, rep(0x20), sample(7, 0, true), rep(3)});
    EXPECT_EQ(p.out(), (std::vector<uint32_t>{rep(0x1FFFFFF0), rep(0x20), sample(7, 0, true), rep(3)}));
    ASSERT_TRUE(p.ctx.triggered.load());
    EXPECT_EQ(p.ctx.triggerIndex.load(), 2u);   // at the sample token, after its repeat
}

TEST(MergingTokenParser, EqualSamplesAddTheirCounts)
{
    Parsed p(ParserKind::MergingToken);
    p.feed({sample(5, 9), sample(5, 3), sample(5, 4), sample(6, 1), rep(10)});
    // The very first token loses its count; the next two merge into a pending 7.
    EXPECT_EQ(p.out(), (std::vector<uint32_t>{sample(5), rep(7), sample(6, 1), rep(10)}));
    // The last value carries across blocks.
    p.feed({sample(6, 2, true)});
    EXPECT_TRUE(p.ctx.triggered.load());
    EXPECT_EQ(p.out().back(), rep(2));
}

TEST(WordParser, FirstWordWithBit30IsTheTrigger)
{
    Parsed p(ParserKind::Word, 3);
    p.feed({1, 2, 3});
    p.feed({4, 0x40000005u, 6, 0x40000007u});
    EXPECT_EQ(p.ctx.triggerIndex.load(), 4u);
    EXPECT_EQ(p.ctx.writeIndex.load(), 7u);
    EXPECT_EQ(p.ctx.state.load(), PA_ReadThreadCtx::Triggered);
}

TEST(FrameParser, TrailerPlacesTheTriggerAndTheLastFrameEnds)
{
    Parsed p(ParserKind::Frame, 4);
    const uint32_t at = 2, sub = 5;
    const uint32_t raw = (sub << 16) | ((0u - at - 5u) & 0x1FFFu);
    EXPECT_TRUE(p.feed({10, 11, 12, 13, 0, 0, 2, raw}));
    EXPECT_EQ(p.ctx.triggerIndex.load(), 2u);
    EXPECT_EQ(p.ctx.triggerSubPos.load(), sub);
    EXPECT_TRUE(p.feed({1, 2, 3}));   // shorter than a trailer: ignored
    EXPECT_EQ(p.ctx.writeIndex.load(), 4u);
    EXPECT_FALSE(p.feed({14, 15, 0, 0, 1, 0}));
    EXPECT_EQ(p.out(), (std::vector<uint32_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_TRUE(p.ctx.finished.load());
}

TEST(ParserChoice, ByFamilyIdAndMode)
{
    EXPECT_EQ(chooseParser(0, 201, 100, false), ParserKind::None);
    EXPECT_EQ(chooseParser(0, 200, 100, false), ParserKind::MergingToken);
    EXPECT_EQ(chooseParser(0, 0x1200000u + 21 * 50, 130, false), ParserKind::MergingToken);   // 0x110041A
    EXPECT_EQ(chooseParser(0, 0x1200000u + 201 * 50, 130, false), ParserKind::None);
    EXPECT_EQ(chooseParser(0, 7, 100, false), ParserKind::Token);
    EXPECT_EQ(chooseParser(4, 2730, 403, true), ParserKind::Frame);
    EXPECT_EQ(chooseParser(4, 5, 403, false), ParserKind::Word);
    EXPECT_EQ(chooseParser(3, 5, 313, false), ParserKind::Word);
    EXPECT_EQ(chooseParser(1, 5, 200, false), ParserKind::Copy);
}
