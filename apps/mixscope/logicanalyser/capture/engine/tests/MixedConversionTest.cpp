// The conversion thread's rows beyond the plain logic ones, run on the thread over raw inputs
// handed out as the controller hands them: a demo instrument's trace words, stacked
// transitional storage with its replacement file, the series' ring and device memories and the
// other models' device memories. The analog records go to a real controller, whose
// post-conversion step fills the envelope lists.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/FakeConversionSource.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "libs/fwstore/packtool/DemoCapture.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace {

// Reads from the fake; records and the post-conversion step go to a real controller.
class ControllerSink : public FakeConversionSource
{
public:
    ControllerSink() : capture(&window)
    {
        // Members are complete once the body runs, so the controller can be given the envelope
        // lists although they are declared after it.
        capture.SetAnalogLists(&envelopes);
    }
    void SetSeriesAnalogData(AnalogChannelData *records, int count, int64_t rate) override
    {
        ++handOvers;
        capture.SetSeriesAnalogData(records, count, rate);
    }
    // The fake's own step runs first, then the controller's, which fills the envelopes from the
    // records it was handed. Without the second call the envelope checks would find empty lists.
    void BuildOverview() override
    {
        FakeConversionSource::BuildOverview();
        capture.BuildOverview();
    }
    // Refers into the controller's records instead of copying one. The index is not checked, so a
    // test asserts recordCount first.
    const AnalogChannelData &record(int i) const
    {
        int n = 0;
        return capture.GetSeriesAnalogData(&n)[i];
    }
    // The count comes back through the out-parameter alone; the record pointer is not needed here.
    int recordCount() const
    {
        int n = 0;
        capture.GetSeriesAnalogData(&n);
        return n;
    }

    // Declared before the controller, which takes its address in the constructor, and so also
    // destroyed after it.
    TestCaptureWindow window;
    ZUV_LaCapture capture;
    AnalogEnvelopeLists envelopes;
    int handOvers = 0;
};

// What the thread's signals delivered: trigger positions with their validity, and how often Done
// came. The tests expect one of each for a conversion.
struct ThreadRun
{
    QList<QPair<quint64, bool>> triggers;
    int done = 0;
};

// Takes the setup by value and fills in the lists and the source itself, so a test sets just the
// conversion's own parameters. Returns once the thread has ended.
ThreadRun Convert(ZUV_LaConvertWfmThread::Setup s, CaptureLists &lists, ControllerSink &sink)
{
    s.lists = &lists;
    s.source = &sink;
    // The controller's step after the conversion has to work on the same lists that the thread
    // fills.
    sink.capture.SetCaptureLists(&lists);
    ZUV_LaConvertWfmThread thread;
    thread.Configure(s);
    ThreadRun run;
    // Connected without a receiver object, these lambdas run on the thread that emits. They may
    // write to run without a lock because it is read after the wait below.
    QObject::connect(&thread, &ZUV_LaConvertWfmThread::UpdateTrigPos, [&](quint64 at, bool ok) { run.triggers << qMakePair(at, ok); });
    QObject::connect(&thread, &ZUV_LaConvertWfmThread::Done, [&] { ++run.done; });
    thread.start();
    // The wait is bounded, so a conversion that hangs is reported as a failure.
    EXPECT_TRUE(thread.wait(jx::test::HangBound()));
    // Delivers whatever the conversion queued for this thread before the results are looked at.
    QCoreApplication::processEvents();
    return run;
}

// The maximum and minimum of each block of 10,000 samples.
void ExpectEnvelope(const AnalogEnvelopeLists &env, int channel, const std::vector<int16_t> &samples)
{
    // Rounds up, so a short last block counts: 10,000 samples give 1 block and 10,001 give 2. A
    // mismatch leaves this helper, not the calling test.
    const size_t blocks = (samples.size() + 9999) / 10000;
    ASSERT_EQ(size_t(env.maxima(channel).size()), blocks) << channel;
    for (size_t b = 0; b < blocks; ++b) {
        const auto first = samples.begin() + std::ptrdiff_t(10000 * b);
        const auto last = samples.begin() + std::ptrdiff_t(std::min(samples.size(), 10000 * (b + 1)));
        // The extremes are found on signed samples and only then compared as 16-bit patterns, so a
        // maximum of -1 is expected as 65535.
        EXPECT_EQ(env.maxima(channel)[int(b)], quint16(*std::max_element(first, last))) << channel << " " << b;
        EXPECT_EQ(env.minima(channel)[int(b)], quint16(*std::min_element(first, last))) << channel << " " << b;
    }
}

// The samples that count, without spare room at the end of the record's storage. Taking the
// smaller of the two sizes keeps the copy inside the storage if the count claims more.
std::vector<int16_t> Held(const AnalogChannelData &r)
{
    return std::vector<int16_t>(r.samples.begin(), r.samples.begin() + std::min<int64_t>(r.sampleCount, int64_t(r.samples.size())));
}

class MixedConversion : public ConvertTest
{
protected:
    // Common starting point; the tests pass mode 1 for device memories and 0 for the ring. The
    // setup points into the fixture's buffer, which outlives the thread that Convert runs.
    ZUV_LaConvertWfmThread::Setup setup(uint64_t rate, int mode)
    {
        ZUV_LaConvertWfmThread::Setup s;
        s.sampleRate = rate;
        s.workMode = mode;
        s.dataBuffer = buffer.data();
        s.dataBufferSize = buffer.size();
        s.memoryDepth = buffer.size();
        return s;
    }
    std::vector<char> buffer = std::vector<char>(1 << 20);
};

} // namespace

TEST_F(MixedConversion, ADemoInstrumentsWordsGoThroughTheTraceConverter)
{
    ControllerSink sink;
    sink.devices[0] = [] {
        const std::vector<uint8_t> words = demoTraceCapture();
        return std::vector<char>(words.begin(), words.end());
    }();
    ZUV_LaConvertWfmThread::Setup s = setup(250000000, 1); // device memory, no transitional storage asked
    s.demo = true;
    CaptureLists lists;
    const ThreadRun run = Convert(s, lists, sink);
    uint64_t trigger = 0, duration = 0;
    std::vector<ListEntry> want;
    for (const DemoChange &c : demoCaptureChanges(trigger, duration))
        want.push_back({c.time * 4000, c.value});
    // The lists end with a closing sample that repeats the last level at the capture's end. The
    // duration was filled in by demoCaptureChanges when the loop started.
    want.push_back({duration * 4000, want.back().value});
    lists.PrepareForRead();
    EXPECT_EQ(ListEntries(lists), want);
    ASSERT_EQ(run.triggers.size(), 1);
    EXPECT_EQ(run.triggers[0], qMakePair(quint64(trigger * 4000), true));
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(sink.recordCount(), 0);
}

namespace {

// Two instruments' trace words, no trigger marks: every change of either shows in the merge.
std::vector<char> TraceWords(uint32_t seed, int changes)
{
    std::vector<uint32_t> words;
    for (int k = 0; k < changes; ++k) {
        words.push_back(uint32_t((k * 3 + 1) % 31) << 24 | ((seed + uint32_t(k)) & 0xFFFF));
        words.push_back(0x80000000u | uint32_t(10 + k % 5));
    }
    return FakeConversionSource::Words(words);
}

// The merged values carry instrument 1 in their upper 16 bits. A set is enough, since the tests
// ask which values occurred, not when.
std::set<uint64_t> UpperHalves(const CaptureLists &lists)
{
    std::set<uint64_t> out;
    for (const ListEntry &e : ListEntries(lists))
        out.insert(e.value >> 16);
    return out;
}

} // namespace

TEST_F(MixedConversion, StackedTransitionalStoragePlaysBackTheDiagnosticsReplacementOnly)
{
    const std::vector<char> replacement = TraceWords(0x7000, 50);
    // The result goes out through a reference because the ASSERT macros need a function that
    // returns void.
    auto convert = [&](std::set<uint64_t> &halves) {
        ControllerSink sink;
        // The three seeds keep the value ranges apart, so a value found in the merge tells which
        // data it came from.
        sink.devices[0] = TraceWords(0x100, 300);
        sink.devices[1] = TraceWords(0x4000, 200);
        sink.chunk = 1000;
        ZUV_LaConvertWfmThread::Setup s = setup(100000000, 1);
        s.transitional = true;
        s.deviceCount = 2;
        CaptureLists lists;
        const ThreadRun run = Convert(s, lists, sink);
        EXPECT_EQ(run.done, 1);
        ASSERT_EQ(run.triggers.size(), 1);
        EXPECT_FALSE(run.triggers[0].second) << "no instrument met a trigger mark";
        // Two instruments of 16 channels each.
        EXPECT_EQ(lists.m_u16ChannelBits, 32);
        lists.PrepareForRead();
        halves = UpperHalves(lists);
        EXPECT_TRUE(tempFiles().isEmpty());
    };
    auto write = [&](const QString &name) {
        // The file closes when the lambda returns, so its data are written before the next
        // conversion looks for it.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(replacement.data(), qint64(replacement.size()));
    };
    std::set<uint64_t> own, outside, played;
    convert(own);
    EXPECT_TRUE(own.count(0x4000) && own.count(0x4000 + 199)) << "instrument 1's own values";
    write("work/KVB_Stack1.bin"); // not the diagnostics folder: ignored
    convert(outside);
    EXPECT_EQ(outside, own);
    ASSERT_TRUE(QDir().mkpath(CaptureDiagnosticsFolder()));
    write("work/Diagnostics/KVB_Stack1.bin");
    convert(played);
    EXPECT_TRUE(played.count(0x7000) && played.count(0x7000 + 49)) << "instrument 1 from its replacement";
    // A value from the middle of instrument 1's own data: it must be gone, because the replacement
    // is played instead of those data and not merged with them.
    EXPECT_FALSE(played.count(0x4000 + 100));
}

TEST_F(MixedConversion, TheSeriesRingLandsInTheListsRecordsAndEnvelopes)
{
    const QJsonObject want = python({"series_memory", path("")});
    std::vector<char> ring = readFile("series_ring.bin");
    ControllerSink sink;
    ZUV_LaConvertWfmThread::Setup s = setup(250000000, 0);
    s.series = true;
    s.dataBuffer = ring.data();
    // The whole image is buffer, valid data and ring at once; where the capture begins and ends
    // inside it comes from Python.
    s.dataBufferSize = s.validBytes = s.ringSize = ring.size();
    s.ringStart = uint64_t(want["ringStart"].toInt());
    s.ringEnd = uint64_t(want["ringEnd"].toInt());
    s.triggerOffset = uint64_t(want["trigger"].toInt());
    s.logicMask = 0x00FF;
    // Bits 0 and 2. Four records are still handed over, and channel 1's envelope stays empty.
    s.analogMask = 0x5;
    s.analogRate = 125000000;
    CaptureLists lists;
    const ThreadRun run = Convert(s, lists, sink);
    lists.PrepareForRead();
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    ASSERT_EQ(sink.recordCount(), 4);
    const std::vector<int16_t> lane0 = JsonSamples(want["lane0"]), lane2 = JsonSamples(want["lane2"]);
    EXPECT_EQ(Held(sink.record(0)), lane0);
    EXPECT_EQ(Held(sink.record(2)), lane2);
    ExpectEnvelope(sink.envelopes, 0, lane0);
    ExpectEnvelope(sink.envelopes, 2, lane2);
    EXPECT_TRUE(sink.envelopes.maxima(1).isEmpty());
    ASSERT_EQ(run.triggers.size(), 1);
    // Read as a double because toInt gives 0 beyond the 32-bit range, which is only about 2.1 ms
    // in picoseconds.
    EXPECT_EQ(run.triggers[0], qMakePair(quint64(want["triggerTime"].toDouble()), true));
}

TEST_F(MixedConversion, SeriesDeviceMemoriesOfTwoInstrumentsMerge)
{
    const QJsonObject want = python({"series_files", path(""), "trailer"});
    ControllerSink sink;
    sink.devices[0] = readFile("series_dev0.bin");
    sink.devices[1] = readFile("series_dev1.bin");
    ZUV_LaConvertWfmThread::Setup s = setup(500000000, 1);
    s.series = true;
    s.deviceCount = 2;
    s.logicMask = 0x000F;
    // Bits 0 and 4, the first channel of each instrument: an instrument has four records here, so
    // record 4 is the second one's first.
    s.analogMask = 0x11;
    s.analogRate = 125000000;
    CaptureLists lists;
    const ThreadRun run = Convert(s, lists, sink);
    lists.PrepareForRead();
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    ASSERT_EQ(sink.recordCount(), 8);
    EXPECT_EQ(Held(sink.record(0)), JsonSamples(want["lane0"]));
    EXPECT_EQ(Held(sink.record(4)), JsonSamples(want["lane4"]));
    ExpectEnvelope(sink.envelopes, 4, JsonSamples(want["lane4"]));
    ASSERT_EQ(run.triggers.size(), 1);
    EXPECT_EQ(run.triggers[0], qMakePair(quint64(want["triggerTime"].toDouble()), true));
    // The end of reading is reported once for both instruments together.
    EXPECT_EQ(sink.readDone, 1);
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(MixedConversion, OtherModelsDeviceMemoriesOfTwoInstrumentsMerge)
{
    const QJsonObject want = python({"device_chunks", path("")});
    ControllerSink sink;
    sink.devices[0] = readFile("chunks0.bin");
    sink.devices[1] = readFile("chunks1.bin");
    sink.chunk = 1040;
    ZUV_LaConvertWfmThread::Setup s = setup(100000000, 1);
    s.dataBufferSize = 1040; // the controller's chunks of 1,024 data bytes and a trailer
    s.deviceCount = 2;
    s.logicMask = 0x000F;
    // One bit serves both instruments here, unlike the series' 0x11 above: records 0 and 16 are
    // both filled.
    s.analogMask = 0x0001;
    s.analogRate = 100000000;
    CaptureLists lists;
    const ThreadRun run = Convert(s, lists, sink);
    lists.PrepareForRead();
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    // Sixteen records for each of the two instruments, so the second one's channel 0 is record 16.
    ASSERT_EQ(sink.recordCount(), 32);
    EXPECT_EQ(Held(sink.record(0)), JsonSamples(want["analog0"]));
    EXPECT_EQ(Held(sink.record(16)), JsonSamples(want["analog16"]));
    ExpectEnvelope(sink.envelopes, 0, JsonSamples(want["analog0"]));
    ExpectEnvelope(sink.envelopes, 16, JsonSamples(want["analog16"]));
    ASSERT_EQ(run.triggers.size(), 1);
    EXPECT_EQ(run.triggers[0], qMakePair(quint64(want["triggerTime"].toDouble()), true));
    EXPECT_TRUE(tempFiles().isEmpty());
}
