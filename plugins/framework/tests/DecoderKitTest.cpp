// The pieces the one-wire decoders share: range choices, nominal times against exact fractions,
// the channel guard, counted lists, the report walk over a host still streaming records, and the
// pulse-train synthesiser read back by sigrok-cli.
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/SampleStore.h"

#include "core/seams/ProgramClock.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/decodehost/PulseTrain.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

TEST(DecodeRangeChoice, EveryVariant)
{
    // The marks are far apart and out of time order (A after B), so that each choice resolves to a
    // number of its own and a swap can be seen.
    auto cfg = FreshBlock();
    cfg->i64Marks[0] = 100000; // capture end
    cfg->i64Marks[1] = 500;    // trigger
    cfg->i64Marks[2] = 7000;   // cursor A
    cfg->i64Marks[3] = 3000;   // cursor B
    cfg->i64Marks[4] = 900000; // cursor C, past the capture
    cfg->i64First = 4000;      // word 11
    using R = DecodeRangeRule;
    // One word holds both choices, a hex digit each, found at startShift and endShift. The last
    // two fields are the range expected after any swap.
    struct Case {
        const char *what;
        uint32_t word;
        int startShift, endShift;
        R rule;
        int64_t start, end;
    };
    // The rule varies three things separately: what a start choice of 0 means, what an end choice
    // of 0 means, and whether equal ends count as needing a swap.
    const R plain{};
    const R fromOne{R::Start0::kSample1, R::End0::kCaptureEnd, R::Swap::kWhenLess};
    const R lessOne{R::Start0::kSample0, R::End0::kCaptureEndLess1, R::Swap::kWhenLess};
    const R notGreater{R::Start0::kSample0, R::End0::kCaptureEnd, R::Swap::kWhenNotGreater};
    // For 0x32 with shifts 0 and 4, the start digit 2 is cursor A, 7000, and the end digit 3 is
    // cursor B, 3000; the end is less, so the range becomes 3000 to 7000. For 0x04 with shifts 4
    // and 0, the end digit 4 is cursor C, 900000, which is cut to the capture end, 100000. For
    // 0xB0 the end digit is 11, which reads i64First, 4000.
    const Case cases[] = {
        {"whole capture", 0x00, 0, 4, plain, 0, 100000},
        {"from sample 1", 0x00, 0, 4, fromOne, 1, 100000},
        {"to the end less one", 0x00, 0, 4, lessOne, 0, 99999},
        {"trigger to A", 0x21, 0, 4, plain, 500, 7000},
        {"A to B swapped", 0x32, 0, 4, plain, 3000, 7000},
        {"shifted choices", 0x3200, 8, 12, plain, 3000, 7000},
        {"A to A kept on <", 0x22, 0, 4, plain, 7000, 7000},
        {"cursor C inside the capture", 0x04, 4, 0, plain, 0, 100000},
        {"word 11 (host range start)", 0xB0, 0, 4, plain, 0, 4000},
        {"B to B, end not greater", 0x33, 0, 4, notGreater, 3000, 3000},
        {"B to trigger, end not greater", 0x13, 0, 4, notGreater, 500, 3000},
    };
    for (const Case &c : cases) {
        const SampleRange r = ResolveDecodeRange(cfg.get(), c.word, c.startShift, c.endShift, c.rule);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_EQ(r.end, c.end) << c.what;
    }
}

TEST(NominalTime, AgreesWithExactFractions)
{
    // Each rate is paired with each time. The largest product, 5000000000 * 123456789, is about
    // 6.2e17 and still fits in 64 bits, so the expected values need no saturation; that case is
    // checked separately at the end.
    const uint64_t rates[] = {1000, 32768, 1000000, 12500000, 100000000, 2500000000ull, 5000000000ull};
    const uint64_t times[] = {1, 27, 560, 889, 1120, 9000, 60000, 123456789};
    QStringList lines;
    for (uint64_t rate : rates)
        for (uint64_t t : times)
            lines << QString("%1 %2 %3 %4 %5")
                         .arg(rate)
                         .arg(t)
                         .arg(NominalTime::SamplesOfUs(rate, t))
                         .arg(NominalTime::SamplesOfNs(rate, t))
                         .arg(NominalTime::SamplesOfPs(rate, t));
    // Python's exact rationals: floor(rate * t / unit) for each unit.
    const char *script = R"(
import sys
from fractions import Fraction
from math import floor
bad = 0
for line in sys.argv[1].split(';'):
    rate, t, us, ns, ps = map(int, line.split())
    want = [floor(Fraction(rate * t, u)) for u in (10**6, 10**9, 10**12)]
    if want != [us, ns, ps]:
        print(line, want); bad += 1
sys.exit(1 if bad else 0)
)";
    // All the lines travel as one argument joined by semicolons. The script prints each mismatch
    // and exits with 1, so the failure message shows the offending numbers.
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, lines.join(';')});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
    // A rate of 0, or a shortest time under one sample, cannot be decoded.
    EXPECT_FALSE(NominalTime::Usable(0, uint64_t(10)));
    // 560 us at 1000 samples a second is 0.56 of a sample, which floors to 0 and is refused; at 1
    // MHz the same time is 560 samples.
    EXPECT_FALSE(NominalTime::Usable(1000, NominalTime::SamplesOfUs(1000, 560)));
    EXPECT_TRUE(NominalTime::Usable(1000000, NominalTime::SamplesOfUs(1000000, 560)));
    // 1.05e9 ps is 1.05 samples at this rate, but the factor 0.9 brings it to 0.945, under one
    // sample. The next check is 8400 samples times 1.1, or 9240.
    EXPECT_FALSE(NominalTime::Usable(1000, NominalTime::RealSamplesOfPs(1000, 1.05e9, 0.9)));
    EXPECT_DOUBLE_EQ(NominalTime::RealSamplesOfPs(1000000, 8.4e9, 1.1), 9240.0);
    // The true quotient is far beyond 64 bits, and the result stays at the maximum instead of
    // wrapping round to a small, plausible count.
    EXPECT_EQ(NominalTime::SamplesOfPs(UINT64_MAX, UINT64_MAX), UINT64_MAX);
}

TEST(ChannelGuard, RefusesChannelsOutsideTheCapture)
{
    auto cfg = FreshBlock(); // 16 channels offered
    struct Case {
        int32_t channel;
        uint32_t offered;
        bool usable;
    };
    // With 0 channels offered the limit is 128: 127 passes and 128 does not. Otherwise the offered
    // count is the limit, so channel 15 of 16 passes and 16 does not. A negative channel is
    // refused too.
    const Case cases[] = {{0, 16, true}, {15, 16, true}, {16, 16, false}, {-1, 16, false},
                          {127, 0, true}, {128, 0, false}, {200, 0, false}, {100, 128, true}};
    for (const Case &c : cases) {
        cfg->dwMaxCh = c.offered;
        EXPECT_EQ(ChannelUsable(cfg.get(), c.channel), c.usable) << c.channel << " of " << c.offered;
    }
}

TEST(LabelText, CountedListIsCheckedBeforeItsCodesAreRead)
{
    auto cfg = FreshBlock();
    // Without kCfgRecordList the value is the code itself. With the flag set below, the value is
    // read as the address of a list.
    EXPECT_EQ(LabelCodeOf(cfg.get(), 0x30000005).code, 0x30000005u);
    cfg->dwFlags = kCfgRecordList;
    struct Case {
        uint32_t count;
        bool valid;
    };
    // Entry 0 is the count and the codes follow it. The array has 40 entries, more than the
    // accepted maximum of 31, so a count of 32 is refused for its size while the memory behind it
    // is still there.
    uint32_t list[40] = {};
    for (uint32_t i = 1; i < 40; ++i)
        list[i] = 0x100 + i;
    for (const Case c : {Case{0, false}, Case{1, true}, Case{31, true}, Case{32, false}, Case{0xFFFFFFFF, false}}) {
        list[0] = c.count;
        const LabelCode label = LabelCodeOf(cfg.get(), uint64_t(uintptr_t(list)));
        EXPECT_EQ(label.valid, c.valid) << c.count;
        if (c.valid) {
            // The label takes the last counted code: for a count of 31 that is entry 31, 0x11F.
            EXPECT_EQ(label.code, 0x100 + c.count);
        }
    }
    // A value that cannot be an address is not read through.
    EXPECT_FALSE(LabelCodeOf(cfg.get(), 5).valid);
    // The old text shows that an empty label overwrites the buffer. The long label is cut to 7
    // characters, leaving the eighth byte for the terminator.
    char text[8] = "xyz";
    EXPECT_EQ(PutLabel(text, sizeof text, ""), 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(PutLabel(text, sizeof text, "a long label"), 1);
    EXPECT_STREQ(text, "a long ");
    SetPaletteLabel(cfg.get(), 14);
    EXPECT_EQ(cfg->dwLabelStyle, 24u);
    EXPECT_EQ(cfg->dwLabelTextColor, 0xFFFFFFu);
}

namespace {

// A clock whose every wait runs the test's hook: the host delivering records meanwhile.
class HookedClock final : public ProgramClock
{
public:
    // Constructing the clock installs it for the whole program and destroying it removes it, so it
    // must live through each walk that is to use it.
    explicit HookedClock(std::function<void()> hook) : m_hook(std::move(hook)) { setProgramClock(this); }
    ~HookedClock() override { setProgramClock(nullptr); }
    // Nothing really sleeps: the time asked for is added up, to be returned by elapsedMs, and the
    // hook runs before the caller continues.
    void sleepMs(qint64 ms) override
    {
        m_slept += ms;
        m_hook();
    }
    qint64 elapsedMs() override { return m_slept; }
    // The callback is dropped, so code that relies on a single shot would never see it run under
    // this clock.
    void singleShot(qint64, QObject *, std::function<void()>) override {}
    QDateTime currentDateTime() override { return {}; }
    qint64 m_slept = 0;

private:
    std::function<void()> m_hook;
};

} // namespace

TEST(ReportWalk, StreamingHostReportsEachRecordOnceAndEndsOnTheStopWord)
{
    StreamHost host;
    CodeStore codes;
    codes.BindHostStream(host.Streams(), kHostStreamCodes);
    host.Streams()->pfnDeclare(host.Streams()->user, kHostStreamCodes, 4);
    // Each record's value equals its index, here and in the hook below, so a skipped, repeated or
    // misplaced record shows up in seen.
    for (uint32_t i = 0; i < 3; ++i)
        codes.Append(i);
    auto cfg = FreshBlock();
    uint32_t stop = 0;
    cfg->pStopWord = &stop;
    cfg->u64Continue = 1;
    int waits = 0;
    HookedClock clock([&] {
        // Two records arrive after each of the first five waits, then the host asks to stop.
        if (++waits <= 5) {
            codes.Append(uint32_t(codes.Count()));
            codes.Append(uint32_t(codes.Count()));
        } else {
            stop = 1;
        }
    });
    std::vector<uint32_t> seen;
    // The count is passed as a function because it grows during the walk. Three records plus two
    // after each of five waits make 13, and the sixth wait sets the stop word.
    ReportWalk::ForEachRecord(cfg.get(), 0, [&] { return codes.Count(); }, [&](int64_t i) {
        seen.push_back(codes.Get(i));
        return true;
    });
    ASSERT_EQ(seen.size(), 13u);
    for (uint32_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_EQ(waits, 6);

    // Without the continuation word the walk ends at the count, less what the report leaves out.
    cfg->u64Continue = 0;
    // The stop word still holds 1 from the first walk, so it is cleared to leave the continuation
    // word as the sole reason to end.
    stop = 0;
    seen.clear();
    ReportWalk::ForEachRecord(cfg.get(), 1, [&] { return codes.Count(); }, [&](int64_t i) {
        seen.push_back(uint32_t(i));
        return true;
    });
    // 13 records less the one left out give 12, and the number of waits stays at 6 because this
    // walk never waited.
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(waits, 6);

    // A host that streams without a stop word could never end the wait: the walk ends at the count.
    cfg->u64Continue = 1;
    cfg->pStopWord = nullptr;
    seen.clear();
    ReportWalk::ForEachRecord(cfg.get(), 0, [&] { return codes.Count(); }, [&](int64_t i) {
        seen.push_back(uint32_t(i));
        return true;
    });
    EXPECT_EQ(seen.size(), 13u);
    EXPECT_EQ(waits, 6);
}

TEST(PulseTrain, SigrokReadsTheSameEdges)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    PulseTrain train(1000000, true);
    train.Space(1000000).Mark(9000000).Space(4500000);
    // The carrier breaks its mark into many short pulses, which is where the bulk of the more than
    // 20 edges required below comes from.
    train.Carrier(38000).Mark(560000).Carrier(0).Space(1690000).Mark(560000).Space(3000000);
    train.Glitch(12000000, 2);
    const std::vector<PulseTrain::Edge> edges = train.Edges();
    ASSERT_GT(edges.size(), 20u);
    QTemporaryDir dir;
    QFile raw(dir.filePath("train.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(train.ToRaw(0, 100));
    raw.close();
    // sigrok-cli turns the raw samples into a VCD of their changes.
    const QString vcd = dir.filePath("train.vcd");
    // The sample rate given here must match the train's. At 1 MHz one VCD time step is 1 us,
    // exactly one sample, so the times can be compared with the sample numbers without conversion.
    const SigrokResult result = RunSigrokCli({"-i", raw.fileName(), "-I", "binary:numchannels=1:samplerate=1000000",
                                              "-O", "vcd", "-o", vcd});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QFile file(vcd);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<PulseTrain::Edge> theirs;
    int64_t time = 0;
    // "#<time> <value><id> ..." lines; the time alone closes the file.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> tokens = line.simplified().split(' ');
        // Header and blank lines do not begin with "#". An empty line still splits into one empty
        // token, so tokens[0] exists for each line.
        if (!tokens[0].startsWith('#'))
            continue;
        time = tokens[0].mid(1).toLongLong();
        for (int k = 1; k < tokens.size(); ++k) {
            const bool level = tokens[k].startsWith('1');
            // The first value is recorded whatever its level, and after that only changes are.
            // Equal sizes below therefore need the train's own edge list to begin with its
            // starting level as well.
            if (theirs.empty() || theirs.back().level != level)
                theirs.push_back({time, level});
        }
    }
    ASSERT_EQ(theirs.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        EXPECT_EQ(theirs[i].sample, edges[i].sample) << i;
        EXPECT_EQ(theirs[i].level, edges[i].level) << i;
    }
}
