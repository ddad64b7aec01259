// The serialized IRQ plug-in as a host loads it, on generated cycles: start, IRQ/data and stop
// frames as pairs, the stop mode carried into the next Start, broken cycles erased back, and the
// frame count's end, as a table.
#include "plugins/dec_serirq/tests/SerirqHostFixture.h"

#include <functional>

namespace {

// One row of the table. build draws the bus samples into g and returns the pairs the decoder must
// give for them, using the positions that the drawing calls return. It may also change tail, which
// the test hands to ToCapture.
struct DecodeCase {
    const char *name;
    // Writes the capture and returns the pairs expected.
    std::function<std::vector<SerirqPair>(SerirqSignal &g, int64_t *tail)> build;
};

// Expected value bits. A stop pair holds kQuiet or kContinuous in its low bits; kMode marks the
// pairs that follow a continuous stop.
constexpr uint32_t kQuiet = 1, kContinuous = 0, kMode = 0x100;

const DecodeCase kCases[] = {
    {"IdleCaptureGivesTheOpeningIdleOnly",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(20);
         return std::vector<SerirqPair>{{kIdleId, 0, 0}};
     }},
    {"ThreeSampleStartIsIdle",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         // One sample short of a start, so no pair is expected beyond the opening Idle.
         g.Start(3);
         g.Idle(5);
         return std::vector<SerirqPair>{{kIdleId, 0, 0}};
     }},
    {"FourSampleStartOpensACycle",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         const int64_t s = g.Start(4);
         // A low frame is expected as 5, binary 101, and a high one as 7, binary 111.
         const int64_t f1 = g.Frame(true), f2 = g.Frame(false);
         const int64_t st = g.Stop(false);
         // After a quiet stop the Idle pair belongs to the next high sample, so that sample is
         // drawn separately to get its position.
         const int64_t idle = g.Sample(true);
         g.Idle(3);
         return std::vector<SerirqPair>{
             {kIdleId, 0, 0}, {kStartId, 1, s}, {1, 5, f1}, {2, 7, f2}, {kStopId, kQuiet, st}, {kIdleId, 0, idle}};
     }},
    {"EightSampleStart",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         // Twice the length of the case above, yet the Start value stays 1: the length of the
         // start is not part of the pair.
         const int64_t s = g.Start(8);
         const int64_t f1 = g.Frame(false);
         const int64_t st = g.Stop(false);
         const int64_t idle = g.Sample(true);
         g.Idle(3);
         return std::vector<SerirqPair>{
             {kIdleId, 0, 0}, {kStartId, 1, s}, {1, 7, f1}, {kStopId, kQuiet, st}, {kIdleId, 0, idle}};
     }},
    {"StopModesAndTheModeInTheNextStart",
     [](SerirqSignal &g, int64_t *) {
         // Stop windows 1 0 0 0 (continuous), then 1 0 0 1 (quiet); each Start carries the mode of
         // the stop frame before it.
         g.Idle(3);
         const int64_t s1 = g.Start(4);
         const int64_t a = g.Frame(false);
         const int64_t st1 = g.Stop(true);
         // After the continuous stop the Idle position is taken from Last(), not from a further
         // high sample as after the quiet stops.
         const int64_t idle1 = g.Last();
         g.Idle(3);
         const int64_t s2 = g.Start(5);
         const int64_t b = g.Frame(true);
         // This stop is itself quiet but still carries kMode from the stop before; the bit is gone
         // from the Idle that follows.
         const int64_t st2 = g.Stop(false);
         const int64_t idle2 = g.Sample(true);
         g.Idle(3);
         const int64_t s3 = g.Start(4);
         const int64_t c = g.Frame(false);
         const int64_t st3 = g.Stop(false);
         const int64_t idle3 = g.Sample(true);
         g.Idle(3);
         return std::vector<SerirqPair>{{kIdleId, 0, 0},
                                        {kStartId, 1, s1},
                                        {1, 7, a},
                                        {kStopId, kContinuous, st1},
                                        {kIdleId, kMode, idle1},
                                        {kStartId, kMode | 1, s2},
                                        {1, kMode | 5, b},
                                        {kStopId, kMode | kQuiet, st2},
                                        {kIdleId, 0, idle2},
                                        {kStartId, 1, s3},
                                        {1, 7, c},
                                        {kStopId, kQuiet, st3},
                                        {kIdleId, 0, idle3}};
     }},
    {"TwoChangesAtOnePositionTheLaterPairReplaces",
     [](SerirqSignal &g, int64_t *tail) {
         // The capture ends on the first low sample of a start frame: the closing Idle of the
         // loop lands on the Start's position and replaces it.
         g.Idle(3);
         const int64_t s = g.Sample(false);
         *tail = -3;
         return std::vector<SerirqPair>{{kIdleId, 0, 0}, {kIdleId, 0, s}};
     }},
    {"Pattern010ErasesTheCycleBack",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         // The complete first cycle shows how far the erasing goes: its pairs have to survive.
         const int64_t s1 = g.Start(4);
         const int64_t a = g.Frame(true);
         const int64_t st1 = g.Stop(false);
         const int64_t idle1 = g.Sample(true);
         g.Idle(3);
         // The second cycle: a frame, then the window 0 1 0.
         g.Start(4);
         g.Frame(false);
         g.Frame(true);
         g.Sample(false);
         g.Sample(true);
         g.Sample(false);
         g.Idle(4);
         // The next pair expected after idle1 is this Start, so the broken cycle leaves neither
         // its Start and frames nor an extra Idle.
         const int64_t s3 = g.Start(4);
         const int64_t c = g.Frame(false);
         const int64_t st3 = g.Stop(false);
         const int64_t idle3 = g.Sample(true);
         g.Idle(3);
         return std::vector<SerirqPair>{{kIdleId, 0, 0},    {kStartId, 1, s1},   {1, 5, a},
                                        {kStopId, kQuiet, st1}, {kIdleId, 0, idle1}, {kStartId, 1, s3},
                                        {1, 7, c},          {kStopId, kQuiet, st3}, {kIdleId, 0, idle3}};
     }},
    {"The33rdFrameIsIdle",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         std::vector<SerirqPair> r = {{kIdleId, 0, 0}, {kStartId, 1, g.Start(4)}};
         for (uint32_t n = 1; n <= 32; ++n)
             r.push_back({n, 7, g.Frame(false)});
         // Frame number 33 would collide with kStopId; the decoder is expected to give up with an
         // Idle at the position of that frame.
         r.push_back({kIdleId, 0, g.Frame(false)});
         g.Idle(4);
         // A normal cycle afterwards shows that decoding recovers.
         const int64_t s = g.Start(4);
         const int64_t f = g.Frame(true);
         const int64_t st = g.Stop(false);
         const int64_t idle = g.Sample(true);
         g.Idle(2);
         for (const SerirqPair &p : std::vector<SerirqPair>{
                  {kStartId, 1, s}, {1, 5, f}, {kStopId, kQuiet, st}, {kIdleId, 0, idle}})
             r.push_back(p);
         return r;
     }},
    {"ThirtyTwoFramesThenTheirStop",
     [](SerirqSignal &g, int64_t *) {
         g.Idle(3);
         std::vector<SerirqPair> r = {{kIdleId, 0, 0}, {kStartId, 1, g.Start(4)}};
         // Only frame 5 is low, so a value credited to the wrong frame number would show.
         for (uint32_t n = 1; n <= 32; ++n)
             r.push_back({n, n == 5 ? 5u : 7u, g.Frame(n == 5)});
         // The limit applies to frames alone: a stop after the 32nd is still read as one.
         r.push_back({kStopId, kQuiet, g.Stop(false)});
         r.push_back({kIdleId, 0, g.Sample(true)});
         g.Idle(2);
         return r;
     }},
};

class SerirqDecodeTable : public SerirqHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

TEST_P(SerirqDecodeTable, Pairs)
{
    SerirqSignal g;
    int64_t tail = 16;
    // Has to run before ToCapture, since it fills g and may replace the tail of 16.
    const std::vector<SerirqPair> expected = GetParam().build(g, &tail);
    EXPECT_EQ(Pairs(g.ToCapture(tail)), expected);
}

// The case name becomes part of the test name, so it has to be unique and made of characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Frames, SerirqDecodeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST_F(SerirqHostTest, RefusedDataCheckDecodesNothing)
{
    SerirqSignal g;
    g.Idle(3);
    g.Cycle({true, false}, false);
    g.Idle(3);
    const Capture capture = g.ToCapture();
    // Proves that the capture decodes normally, so the 0 further down comes from the refusing
    // callback.
    ASSERT_GT(Run(capture, 100000000), 0);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Analysis(), 0);
}

TEST_F(SerirqHostTest, SwappedRangeIsDecodedInOrder)
{
    SerirqSignal g;
    g.Idle(3);
    g.Cycle({true, false}, false);
    g.Idle(3);
    const Capture capture = g.ToCapture();
    // Taken before the range settings below change, as the reference for the swapped run.
    const std::vector<SerirqPair> whole = Pairs(capture);
    // From cursor A (the capture end) to cursor B (sample 1): the same range, swapped.
    host.Cfg().dwSettings[0] = 2u | 3u << 4;
    host.Cfg().i64Marks[2] = capture.End();
    host.Cfg().i64Marks[3] = 1;
    EXPECT_EQ(Pairs(capture), whole);
}
