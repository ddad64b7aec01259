// Averaging and the high-resolution boxcar over records in the shared sample layouts, against a
// numpy reference; the frame ring; the controller choosing and driving its post-processor.
#include "libs/scopehw/post/PostProcessors.h"

#include "common/scope/wave/SampleFormats.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

using namespace scopehw;

namespace {

// One device, channels with `code` each (0 = off), record of `length` samples; sample k of
// channel c placed by the layout's own rule.
struct Record
{
    // By default each channel carries `code`; a non-negative `on` leaves that one channel enabled
    // and gives the others code 0. The layout asked for here serves just for the group size,
    // samples per group and width, so zeros do for the channel arguments.
    Record(int code, int channels, int64_t length, int on = -1)
    {
        const AnalogSampleLayout l = AnalogLayoutOf(code, 0, 0);
        // Rounds up to whole groups, since a partly used last group still takes all its bytes: 203
        // samples of code 50, four to a 4-byte group, need 51 groups or 204 bytes.
        const int64_t bytes = (length + l.samplesPerFrame - 1) / l.samplesPerFrame * l.frameBytes;
        w.recordLength = length;
        w.channelsPerDevice = channels;
        w.buffers.append(MakeWaveBuffer(bytes));
        w.bufferSizes.append(bytes);
        for (int c = 0; c < channels; ++c)
            w.analogCodes.append(on < 0 || on == c ? code : 0);
        wide = l.width == 16;
    }
    // Byte position of sample k: its place within the group, plus the groups before it, plus the
    // channel's offset. With code 51 and two channels on, sample 3 of channel 1 lies at 1 * 2 + 1
    // * 4 + 1 = 7.
    int64_t at(int c, int64_t k) const
    {
        // Some layouts pack the enabled channels together and others reserve a place per channel,
        // so the layout needs both the number of enabled channels below c and c itself.
        int lower = 0;
        for (int i = 0; i < c; ++i)
            lower += w.analogCodes[i] > 0;
        const AnalogSampleLayout l = AnalogLayoutOf(w.analogCodes[c], lower, c);
        return (k % l.samplesPerFrame) * l.step + (k / l.samplesPerFrame) * l.frameBytes + l.offset;
    }
    // 16-bit samples are stored low byte first, the order `set` writes them in.
    int get(int c, int64_t k) const
    {
        const uint8_t *p = w.buffers[0]->data() + at(c, k);
        return wide ? p[0] | p[1] << 8 : p[0];
    }
    void set(int c, int64_t k, int v)
    {
        uint8_t *p = w.buffers[0]->data() + at(c, k);
        p[0] = uint8_t(v);
        if (wide)
            p[1] = uint8_t(v >> 8);
    }
    WAVE_DATA w;
    bool wide = false;
};

TEST(SampleLayouts, TheViewsTableIsThePostProcessorsTable)
{
    // code, group bytes, samples per group, byte step, offset unit (0 none, 1 lower enabled, 2 position), bits
    struct Row { int code, G, n, e, kind, bits; } rows[] = {
        {50, 4, 4, 1, 0, 8},   {51, 4, 2, 2, 1, 8},   {52, 4, 1, 4, 2, 8},   {53, 8, 4, 2, 0, 16},
        {54, 8, 2, 4, 1, 16},  {55, 8, 1, 8, 2, 16},  {56, 8, 4, 1, 0, 8},   {59, 8, 4, 1, 0, 8},
        {60, 8, 2, 2, 1, 8},   {63, 8, 2, 2, 1, 8},   {64, 8, 1, 4, 2, 8},   {67, 8, 1, 4, 2, 8},
        {68, 16, 4, 2, 0, 16}, {71, 16, 4, 2, 0, 16}, {72, 16, 2, 4, 1, 16}, {75, 16, 2, 4, 1, 16},
        {76, 16, 1, 8, 2, 16}, {79, 16, 1, 8, 2, 16}};
    // One lower enabled channel at position 3 tells the offset rules apart: code 54 must give one
    // unit of 2 bytes, code 55 three units, 6 bytes.
    for (const Row &r : rows) {
        const AnalogSampleLayout l = AnalogLayoutOf(r.code, 1, 3);
        EXPECT_EQ(l.frameBytes, r.G) << r.code;
        EXPECT_EQ(l.samplesPerFrame, r.n) << r.code;
        EXPECT_EQ(l.step, r.e) << r.code;
        EXPECT_EQ(l.width, r.bits) << r.code;
        const int unit = r.bits / 8;
        EXPECT_EQ(l.offset, r.kind == 0 ? 0 : r.kind == 1 ? unit : 3 * unit) << r.code;
    }
}

// Writes the raw frames of one channel back to back, runs the script on them and parses its
// comma-separated answer. The EXPECTs here don't stop the caller, so it checks the size of the
// result before indexing it.
std::vector<int> reference(const char *mode, int param, bool wide, int64_t length, const std::vector<std::vector<int>> &frames)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("frames.bin"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto &fr : frames)
        for (int v : fr) {
            const char b[2] = {char(v & 0xFF), char(v >> 8)};
            f.write(b, wide ? 2 : 1);
        }
    // Closing flushes the buffered samples; the script is another process and would otherwise find
    // a short file.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "libs/scopehw/tests/post_reference.py",
        {mode, QString::number(param), wide ? "16" : "8", QString::number(length), f.fileName()});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<int> out;
    for (const QByteArray &v : run.out.trimmed().split(','))
        out.push_back(v.toInt());
    return out;
}

// `param` is used twice per case: as the averaging count and as the boxcar window.
struct NumpyCase
{
    int code, channels, param;
};

class PostAgainstNumpy : public ::testing::TestWithParam<NumpyCase> {};

TEST_P(PostAgainstNumpy, AveragingAndBoxcarMatch)
{
    const NumpyCase c = GetParam();
    // An odd length leaves the last group partly filled in the layouts that hold two or four
    // samples per group.
    const int64_t L = 203;
    // The seed depends on the case alone, so a failure comes back with the same samples: code 50
    // with parameter 4 seeds 1554.
    std::mt19937 rng(uint32_t(c.code * 31 + c.param));
    for (const char *mode : {"avg", "hires"}) {
        std::unique_ptr<WaveCacheHelper> proc = CreatePostProcessor(std::string(mode) == "avg" ? 512 : 1280);
        ASSERT_TRUE(proc);
        proc->SetCapacity(2);
        proc->SetParameter(c.param);
        std::vector<std::vector<std::vector<int>>> frames(size_t(c.channels));   // [channel][frame][k]
        Record r(c.code, c.channels, L);
        const int top = r.wide ? 65535 : 255;
        // The average builds up over frames, and nine run past the counts 2, 4 and 8 while staying
        // below 16. The boxcar works within one record.
        const int frameCount = std::string(mode) == "avg" ? 9 : 1;
        for (int f = 0; f < frameCount; ++f) {
            for (int ch = 0; ch < c.channels; ++ch) {
                std::vector<int> raw(static_cast<size_t>(L));
                for (int64_t k = 0; k < L; ++k) {
                    raw[size_t(k)] = int(rng() % uint32_t(top + 1));
                    r.set(ch, k, raw[size_t(k)]);
                }
                // The raw values are kept apart because Process overwrites the record in place,
                // and the reference needs the unprocessed input.
                frames[size_t(ch)].push_back(raw);
            }
            proc->Process(r.w);
            proc->AddFrame(r.w);
        }
        // The comparison comes after the last frame, so for averaging it covers the accumulated
        // result of all nine.
        for (int ch = 0; ch < c.channels; ++ch) {
            const std::vector<int> want = reference(mode, c.param, r.wide, L, frames[size_t(ch)]);
            ASSERT_EQ(want.size(), size_t(L));
            for (int64_t k = 0; k < L; ++k)
                ASSERT_EQ(r.get(ch, k), want[size_t(k)]) << mode << " channel " << ch << " sample " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PostAgainstNumpy,
                         ::testing::Values(NumpyCase{50, 1, 4}, NumpyCase{51, 2, 8}, NumpyCase{52, 4, 2},
                                           NumpyCase{53, 1, 16}, NumpyCase{55, 4, 4}),
                         [](const auto &info) {
                             // Gives names such as code50_4; they must differ between cases, as
                             // gtest rejects duplicates.
                             return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.param.param);
                         });

TEST(AverageProc, IdenticalFramesStayAndTheFirstAfterClearPassesThrough)
{
    Record r(50, 1, 64);
    for (int k = 0; k < 64; ++k)
        r.set(0, k, (k * 7) % 256);
    AverageProc avg;
    avg.SetCapacity(2);
    avg.SetParameter(4);
    // Five frames against a count of four also cover the step beyond the count, where rounding
    // must not make equal input drift.
    for (int f = 0; f < 5; ++f) {
        avg.Process(r.w);
        avg.AddFrame(r.w);
    }
    for (int k = 0; k < 64; ++k)
        ASSERT_EQ(r.get(0, k), (k * 7) % 256);
    // Clear has to drop the running average as well as the frames: sample 3 stood at 21, and the
    // 200 written next must come out unblended.
    avg.Clear();
    EXPECT_EQ(avg.frameCount(), 0);
    r.set(0, 3, 200);
    avg.Process(r.w);
    EXPECT_EQ(r.get(0, 3), 200);
}

TEST(AverageProc, ACountOfZeroIsOneAndAChangedRecordStartsAgain)
{
    AverageProc avg;
    avg.SetParameter(0);
    Record a(50, 1, 16);
    a.set(0, 0, 100);
    avg.Process(a.w);
    avg.AddFrame(a.w);
    a.set(0, 0, 50);
    avg.Process(a.w);   // weight 1: replaces
    EXPECT_EQ(a.get(0, 0), 50);
    avg.AddFrame(a.w);
    // Another length: the old arrays would run past it; this frame starts the average.
    Record b(50, 1, 8);
    b.set(0, 0, 10);
    avg.Process(b.w);
    EXPECT_EQ(b.get(0, 0), 10);
    Record c(50, 2, 16, 1);   // another channel set
    // Channel 1 is the sole enabled channel, so code 50 places its samples at offset 0, with no
    // gap for channel 0.
    c.set(1, 0, 77);
    avg.Process(c.w);
    EXPECT_EQ(c.get(1, 0), 77);
}

TEST(HiResProc, WindowOfFourOverEightSamples)
{
    Record r(50, 1, 8);
    const int raw[8] = {0, 4, 8, 12, 16, 20, 24, 29};
    for (int k = 0; k < 8; ++k)
        r.set(0, k, raw[k]);
    HiResProc h;
    h.SetParameter(4);
    h.Process(r.w);
    // Output k averages raw k-2 to k+1: k = 6 gives (16 + 20 + 24 + 29) / 4 = 22.25, hence 22.
    // Samples 0, 1 and 7 lack a full window and keep their raw values.
    const int want[8] = {0, 4, 6, 10, 14, 18, 22, 29};   // 2..6 = means of 0-3 ... 4-7, rounded
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(r.get(0, k), want[k]) << k;
    // A window longer than the record leaves it raw.
    HiResProc wide;
    wide.SetParameter(16);
    wide.Process(r.w);
    // The record still holds the first pass's output, so unchanged means 6 here, not the raw 8.
    EXPECT_EQ(r.get(0, 2), 6);
}

TEST(PostProcessors, FactoryAndRing)
{
    // Mode values without a post-processor yield a null pointer, which callers have to test for.
    EXPECT_FALSE(CreatePostProcessor(256));
    EXPECT_FALSE(CreatePostProcessor(1024));
    std::unique_ptr<WaveCacheHelper> p = CreatePostProcessor(1280);
    ASSERT_TRUE(p);
    p->SetCapacity(3);
    EXPECT_EQ(p->GetFrame(0).recordLength, 0);   // past the copies: an empty record
    for (int len : {10, 20, 30, 40}) {
        Record r(50, 1, len);
        r.set(0, 0, len);
        p->AddFrame(r.w);
        r.set(0, 0, 1);   // the ring holds copies of the blocks, not the blocks
    }
    // An index names a slot, not an age; -1 asks for the newest. With three slots the fourth
    // record (40) replaces the first (10) in slot 0, while slot 1 keeps 20.
    const WAVE_DATA newest = p->GetFrame(-1);
    EXPECT_EQ(newest.recordLength, 40);
    EXPECT_EQ(newest.buffers[0]->at(0), 40);
    EXPECT_EQ(p->GetFrame(1).recordLength, 20);
    EXPECT_EQ(p->GetFrame(0).recordLength, 40);
    EXPECT_EQ(p->frameCount(), 3);
}

} // namespace
