// Each parser's words from hand-made blocks: token merging and splitting, trigger marks, the
// frame trailer's trigger position, and the choice of parser by device.
#include "libs/acqlink/readqueue/BlockParsers.h"
#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"
#include "libs/acqlink/readqueue/WordCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The streaming copy with the trigger search against the scalar reference: every length around
// the vector steps, every destination alignment, the trigger bit in each place of a vector and a
// cache line, more than one trigger bit, none; and the words past the end left alone.
TEST(WordCopy, StreamingAndScalarFormsAgree)
{
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 140; ++n)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {255, 256, 257, 1000, 12800});
    const uint32_t guard = 0xA5A5A5A5u;
    for (const size_t n : lengths) {
        std::vector<size_t> triggers = {n};   // n: no trigger bit
        for (size_t at : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{15}, size_t{16}, size_t{17}, size_t{63},
                          size_t{64}, size_t{65}, n / 2, n - 1})
            if (at < n)
                triggers.push_back(at);
        for (const size_t at : triggers) {
            std::vector<uint32_t> from(n);
            for (size_t i = 0; i < n; ++i)
                from[i] = (static_cast<uint32_t>(i) * 2654435761u) & ~kWordTriggerBit;
            if (at < n) {
                from[at] |= kWordTriggerBit;
                if (at + 5 < n)
                    from[at + 5] |= kWordTriggerBit;   // a later one does not count
            }
            for (size_t shift = 0; shift < 4; ++shift) {
                std::vector<uint32_t> scalar(n + 8, guard);
                const size_t s = copyWordsFindTriggerScalar(scalar.data() + shift, from.data(), n);
                ASSERT_EQ(s, at) << "n " << n << " at " << at;
                ASSERT_TRUE(std::equal(from.begin(), from.end(), scalar.begin() + static_cast<long>(shift)));
                ASSERT_EQ(scalar[shift + n], guard);
#ifdef __SSE2__
                std::vector<uint32_t> vector(n + 8, guard);
                const size_t v = copyWordsFindTriggerSse2(vector.data() + shift, from.data(), n);
                ASSERT_EQ(v, s) << "n " << n << " at " << at << " shift " << shift;
                ASSERT_EQ(vector, scalar) << "n " << n << " at " << at << " shift " << shift;
                std::vector<uint32_t> plain(n + 8, guard);
                copyWordsSse2(plain.data() + shift, from.data(), n);
                ASSERT_EQ(plain, scalar) << "n " << n << " shift " << shift;
#endif
            }
        }
    }
}

namespace {

// The word parser's context after one block, and the same block appended in two steps around its
// first trigger word (the parser's former way).
struct TwoWays
{
    Parsed fused{ParserKind::Word, 3};
    Parsed steps{ParserKind::Word, 3};

    // Both contexts get `lead` words without a trigger bit first.
    explicit TwoWays(uint64_t lead)
    {
        std::vector<uint32_t> w(lead);
        for (uint64_t i = 0; i < lead; ++i)
            w[i] = static_cast<uint32_t>(i) & 0x3FFFFFFFu;
        fused.ctx.append(w.data(), w.size());
        steps.ctx.append(w.data(), w.size());
    }
    void feed(const std::vector<uint32_t> &block)
    {
        fused.feed(block);
        PA_ReadThreadCtx &c = steps.ctx;
        if (c.triggered.load()) {
            c.append(block.data(), block.size());
            return;
        }
        size_t i = 0;
        while (i < block.size() && !(block[i] & kWordTriggerBit))
            ++i;
        c.append(block.data(), i);
        if (i < block.size()) {
            c.markTrigger(0);
            c.append(block.data() + i, block.size() - i);
        }
    }
};

} // namespace

TEST(WordParser, FusedSearchKeepsTheWindowOfTheTwoStepAppend)
{
    const uint64_t cap = 0x400000 / 4;
    const uint64_t pre = 50 * (cap / 100);
    struct Case
    {
        uint64_t lead;     // words before the block
        size_t trigger;    // position of the block's trigger word; the block's size for none
    };
    const size_t n = 12800;
    // Window filling and full, the block running over the buffer's end with the trigger before,
    // at and after the end, and the trigger as the block's first word.
    const Case cases[] = {{0, 700},       {0, n},           {pre - 100, 50},      {pre + 5, 0},
                          {cap - 300, 100}, {cap - 300, 300}, {cap - 300, 301}, {cap - 300, n},
                          {2 * cap - 4000, 9000}};
    for (const Case &k : cases) {
        TwoWays t(k.lead);
        std::vector<uint32_t> block(n);
        for (size_t i = 0; i < n; ++i)
            block[i] = (0x100000u + static_cast<uint32_t>(i)) & 0x3FFFFFFFu;
        if (k.trigger < n)
            block[k.trigger] |= kWordTriggerBit;
        t.feed(block);
        t.feed(std::vector<uint32_t>(64, 0x40000001u));   // after the trigger: a plain copy
        const PA_ReadThreadCtx &a = t.fused.ctx, &b = t.steps.ctx;
        SCOPED_TRACE(testing::Message() << "lead " << k.lead << " trigger " << k.trigger);
        EXPECT_EQ(a.writeIndex.load(), b.writeIndex.load());
        EXPECT_EQ(a.readIndex.load(), b.readIndex.load());
        EXPECT_EQ(a.validWords.load(), b.validWords.load());
        EXPECT_EQ(a.triggered.load(), b.triggered.load());
        EXPECT_EQ(a.triggerIndex.load(), b.triggerIndex.load());
        EXPECT_EQ(a.state.load(), b.state.load());
        EXPECT_TRUE(t.fused.dest == t.steps.dest);
    }
}
