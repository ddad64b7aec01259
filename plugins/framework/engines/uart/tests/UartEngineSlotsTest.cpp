// What the engine offers the decoders built on it: characters left out with their framing errors,
// the answer when a pass ends early or has nothing to walk, and the quiet-line slot.
#include "plugins/framework/engines/uart/tests/UartEngineFixture.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <string>

namespace {

uint32_t type(uint32_t code) { return code & VoUart::kTypeMask; }

struct DropCase {
    const char *name;
    bool detail;       // start, parity and stop records
    bool drop;         // framing errors left out
    size_t characters; // data records expected of 'A', bad 'B', 'C'
};

class UartDropTest : public UartEngineTest, public ::testing::WithParamInterface<DropCase>
{
};

// 'A', then 'B' with its stop bit held active, then 'C' a long way after.
TEST_P(UartDropTest, FramingErrorsAreKeptOrLeftOut)
{
    const DropCase c = GetParam();
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'A'});
    UartChar bad;
    bad.value = 'B';
    bad.badStop = true;
    gen.Add(bad);
    UartChar late;
    late.value = 'C';
    late.gapBits = 12;
    gen.Add(late);
    Use(gen.Build(), f.sampleRate);
    if (c.detail)
        cfg.dwSettings[2] = VoUart::kWord2ShowStartStop;
    decoder.SetDropFramingErrors(c.drop);
    const std::vector<Record> r = Decode(Params(9600));
    ASSERT_TRUE(decoded);
    const std::vector<uint32_t> values = DataValues(r);
    ASSERT_EQ(values.size(), c.characters);
    if (!c.drop)
        return;
    EXPECT_EQ(values, (std::vector<uint32_t>{'A', 'C'}));
    // The marker before 'C' lies where the dropped character began (one bit later in detail mode).
    const double g = VoUart::BitLength(f.sampleRate, 9600);
    const int64_t expected = c.detail ? TruncToInt64(double(gen.StartOf(1)) + g) : gen.StartOf(1);
    size_t marker = 0;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].first == VoUart::kIdle || r[i].first == VoUart::kLongIdle)
            if (r[i].second < gen.StartOf(2))
                marker = i;
    EXPECT_EQ(r[marker].second, expected);
    for (const Record &rec : r)
        EXPECT_EQ(rec.first & VoUart::kFramingError, type(rec.first) == VoUart::kData ? 0u : rec.first & 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UartDropTest,
                         ::testing::Values(DropCase{"compact_kept", false, false, 3},
                                           DropCase{"compact_dropped", false, true, 2},
                                           DropCase{"detail_kept", true, false, 3},
                                           DropCase{"detail_dropped", true, true, 2}),
                         [](const ::testing::TestParamInfo<DropCase> &i) { return std::string(i.param.name); });

TEST_F(UartEngineTest, ABreakIsLeftOutInDropMode)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'x'});
    gen.AddBreak(30);
    gen.AddBytes({'y'});
    Use(gen.Build(), f.sampleRate);
    decoder.SetDropFramingErrors(true);
    EXPECT_EQ(DataValues(Decode(Params(9600))), (std::vector<uint32_t>{'x', 'y'}));
    decoder.SetDropFramingErrors(false);
    EXPECT_EQ(DataValues(Decode(Params(9600))), (std::vector<uint32_t>{'x', 0, 'y'}));
}

TEST_F(UartEngineTest, AZeroCharacterBeforeALongIdleIsKeptInDropMode)
{
    UartLineFormat f;
    f.parity = 2;
    f.stopBits = 2;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x00});
    Use(gen.Build(40), f.sampleRate);
    decoder.SetDropFramingErrors(true);
    EXPECT_EQ(DataValues(Decode(Params(9600, 8, 2, 2))), (std::vector<uint32_t>{0}));
}

struct EndCase {
    const char *name;
    int64_t first, last; // cursors C and D
    bool stopWord;
    bool decoded;
    bool records;
};

class UartEndTest : public UartEngineTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(UartEndTest, DecodeAnswersWhetherItReachedTheEnd)
{
    const EndCase c = GetParam();
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({1, 2, 3, 4});
    Use(gen.Build(), f.sampleRate);
    cfg.i64Marks[3] = c.first;
    cfg.i64Marks[4] = c.last;
    cfg.dwSettings[1] = (3u << 8) | (4u << 12);
    stop = c.stopWord ? 1 : 0;
    const std::vector<Record> r = Decode(Params(9600));
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(!r.empty(), c.records);
    if (!c.decoded) {
        EXPECT_TRUE(r.empty() || r.back().first != VoUart::kIdle || r.back().second != c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UartEndTest,
                         ::testing::Values(EndCase{"whole", 0, 6000, false, true, true},
                                           EndCase{"first_is_last", 3000, 3000, false, false, false},
                                           EndCase{"stopped", 0, 6000, true, false, false}),
                         [](const ::testing::TestParamInfo<EndCase> &i) { return std::string(i.param.name); });

// A stop asked for in the middle of the range: the records so far stay, the answer is 0.
class StoppingEngine : public VoUart
{
public:
    uint32_t *stopWord = nullptr;
    void OnLineIdle(_PLUGINCFG *, void *, int, int) override { *stopWord = 1; }
};

TEST_F(UartEngineTest, AStopMidRangeAnswersFalseAndKeepsWhatWasDecoded)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'a', 'b'});
    UartChar late;
    late.value = 'c';
    late.gapBits = 60; // the quiet time before 'c' asks for the stop
    gen.Add(late);
    gen.AddBytes({'d'});
    Use(gen.Build(), f.sampleRate);
    StoppingEngine engine;
    engine.stopWord = &stop;
    SampleCursor cursor;
    engine.SetCursor(&cursor);
    EXPECT_FALSE(engine.Decode(&cfg, Params(9600)));
    std::vector<uint32_t> values;
    for (int64_t i = 0; i < engine.Codes(0).Count(); ++i)
        if (type(engine.Codes(0).Get(i)) == VoUart::kData)
            values.push_back((engine.Codes(0).Get(i) >> 4) & 0xFF);
    EXPECT_EQ(values, (std::vector<uint32_t>{'a', 'b'}));
    EXPECT_NE(engine.Codes(0).Get(engine.Codes(0).Count() - 1), VoUart::kIdle);
}

TEST_F(UartEngineTest, ASampleRateOfZeroIsRefused)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({1});
    Use(gen.Build(), 0);
    EXPECT_TRUE(Decode(Params(9600)).empty());
    EXPECT_FALSE(decoded);
}

// Records every quiet-line call with its line index and the edge's position.
class QuietLineRecorder : public VoUart
{
public:
    int calls[2] = {0, 0};
    void OnLineIdle(_PLUGINCFG *, void *context, int line, int) override
    {
        EXPECT_NE(context, nullptr);
        ++calls[line & 1];
    }
};

struct QuietCase {
    const char *name;
    int line;          // the line with the quiet time
    double quietBits;  // idle bits before its second character
    bool called;
};

class UartQuietLineTest : public UartEngineTest, public ::testing::WithParamInterface<QuietCase>
{
};

TEST_P(UartQuietLineTest, TheSlotHearsOfAQuietLineWithItsIndex)
{
    const QuietCase c = GetParam();
    UartLineFormat f;
    // 8N1: a frame is 10 bits, so 3.15 frames are 31.5 bits. The line's other edges are all
    // closer than that, and the other line stays idle after its first edges.
    UartLineGenerator quiet(f, c.line, 2);
    quiet.AddBytes({0x00});
    UartChar later;
    later.value = 0x00;
    later.gapBits = c.quietBits;
    quiet.Add(later);
    UartLineGenerator other(f, 1 - c.line, 2);
    other.AddBytes({0x00});
    std::vector<LevelChange> changes = other.Changes();
    changes.push_back({0, 1 - c.line, true});
    Use(quiet.Build(5, changes), f.sampleRate);
    cfg.wDecoderFlags = VoUart::kFlagTwoChannels;
    QuietLineRecorder engine;
    SampleCursor cursor;
    engine.SetCursor(&cursor);
    ASSERT_TRUE(engine.Decode(&cfg, Params(9600)));
    EXPECT_EQ(engine.calls[c.line], c.called ? 1 : 0);
    // The other line is quiet once: from its character to the end of the range.
    EXPECT_EQ(engine.calls[1 - c.line], 1);
}

// 8 zero bits and a 1-bit stop: the last edge of the first character is its stop bit's rise,
// so the quiet time before the next start edge is the stop bit and gapBits; the frame is 10
// bits, and 3.15 frames 31.5 bits.
INSTANTIATE_TEST_SUITE_P(Cases, UartQuietLineTest,
                         ::testing::Values(QuietCase{"line0_long", 0, 33, true},
                                           QuietCase{"line0_short", 0, 29, false},
                                           QuietCase{"line1_long", 1, 33, true},
                                           QuietCase{"line1_short", 1, 29, false}),
                         [](const ::testing::TestParamInfo<QuietCase> &i) { return std::string(i.param.name); });

TEST(UartEngine, ExtraStoresAreTheEnginesOwn)
{
    VoUart engine;
    engine.ExtraStore(0).Append(5);
    engine.ExtraTriple(1, 2).Append(7);
    EXPECT_EQ(engine.ExtraStore(0).Count(), 1);
    EXPECT_EQ(engine.ExtraTriple(1, 2).Count(), 1);
    EXPECT_EQ(engine.ExtraStore(1).Count(), 0);
    EXPECT_FALSE(engine.RecordText(nullptr, 0, nullptr, 0));
    engine.ReleaseStores();
    EXPECT_EQ(engine.ExtraStore(0).Count(), 0);
    EXPECT_EQ(engine.ExtraTriple(1, 2).Count(), 0);
}

} // namespace

namespace {

// The decode pass fills the progress word up to 500 per mille and no further.
TEST_F(UartEngineTest, TheDecodePassFillsHalfTheProgress)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({1, 2, 3, 4, 5, 6, 7, 8});
    Use(gen.Build(), f.sampleRate);
    cfg.iProgress = 0;
    Decode(Params(9600));
    EXPECT_TRUE(decoded);
    EXPECT_GE(cfg.iProgress, 450);
    EXPECT_LE(cfg.iProgress, 500);
}

} // namespace

namespace {

// Copies each quiet line's data records into that line's lane, as the frame decoders above the
// engine do, and empties the line's stores.
class LaneWriter : public VoUart
{
public:
    std::vector<int> calls;
    void OnLineIdle(_PLUGINCFG *, void *context, int line, int) override
    {
        EXPECT_NE(context, nullptr);
        calls.push_back(line);
        for (int64_t i = 0; i < Codes(line).Count(); ++i)
            if ((Codes(line).Get(i) & kTypeMask) == kData) {
                LaneCodes(line).Append((Codes(line).Get(i) >> 4) & 0xFF);
                LanePositions(line).Append(Positions(line).Get(i));
            }
        Codes(line).Reset();
        Positions(line).Reset();
    }
};

uint32_t refuseAll(void *, void *, intptr_t) { return 1; }

} // namespace

// One pass over both lines: each line's quiet times reach the slot with its own index, the lane
// stores start empty, and the bit period is written unless flag bit 3 keeps it.
TEST_F(UartEngineTest, TheDecodePassEmptiesTheLanesAndHearsBothLines)
{
    UartLineFormat f;
    UartLineGenerator tx(f, 0, 2);
    tx.AddBytes({'a', 'b'});
    UartChar late;
    late.value = 'c';
    late.gapBits = 40;
    tx.Add(late);
    UartLineGenerator rx(f, 1, 2);
    UartChar first;
    first.value = 'x';
    first.gapBits = 50;
    rx.Add(first);
    std::vector<LevelChange> more = rx.Changes();
    more.push_back({0, 1, true});
    Use(tx.Build(5, more), f.sampleRate);
    cfg.wDecoderFlags = VoUart::kFlagTwoChannels;
    LaneWriter engine;
    engine.LaneCodes(0).Append(99); // left from an earlier pass
    ASSERT_TRUE(engine.DecodePass(&cfg, Params(9600)));
    EXPECT_EQ(engine.Cursor(), nullptr) << "the pass's cursor is gone";
    // Line 0 is quiet before 'c' (not before 'a', 4 bits in); line 1 before 'x'.
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), 0), 1);
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), 1), 1);
    std::vector<uint32_t> lane0;
    for (int64_t i = 0; i < engine.LaneCodes(0).Count(); ++i)
        lane0.push_back(engine.LaneCodes(0).Get(i));
    EXPECT_EQ(lane0, (std::vector<uint32_t>{'a', 'b'})) << "'c' is still on the line at the end";
    EXPECT_EQ(engine.LaneCodes(1).Count(), 0);
    EXPECT_EQ(cfg.dwHostWord252, uint32_t(f.sampleRate / 9600));

    cfg.dwHostWord252 = 0;
    cfg.wDecoderFlags |= VoUart::kFlagNoBitPeriod;
    ASSERT_TRUE(engine.DecodePass(&cfg, Params(9600)));
    EXPECT_EQ(cfg.dwHostWord252, 0u);

    // A refused capture: nothing decoded, every store empty.
    cfg.pfnDataCheck = &refuseAll;
    EXPECT_FALSE(engine.DecodePass(&cfg, Params(9600)));
    EXPECT_EQ(engine.LaneCodes(0).Count(), 0);
    EXPECT_EQ(engine.LanePositions(0).Count(), 0);
    EXPECT_EQ(engine.Codes(0).Count(), 0);
    EXPECT_EQ(engine.calls.size(), 4u) << "no call in the refused pass";
}
