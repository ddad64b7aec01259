// The capture of an inactive window in the swap file: two windows switched back and forth keep
// their captures, and a swap that cannot write keeps the data and the window active.
#include "core/data/CaptureLists.h"
#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QThread>

#include <memory>

namespace {

// A capture of n entries whose values and gaps follow the seed.
void Fill(LaSubWindow &w, int n, uint32_t seed)
{
    CaptureLists *lists = w.Waveform()->GetCaptureLists();
    lists->Clear();
    uint64_t ts = 0;
    uint32_t x = seed;
    for (int i = 0; i < n; ++i) {
        // The unsigned product wraps modulo 2^32, so a seed gives the same entries on every run.
        x = x * 1664525u + 1013904223u;
        // The top byte gives a gap of 1 to 256, never 0, so the time stamps strictly increase.
        // With seed 1 the first x is 1015568748, its top byte is 60 and the first entry lies at
        // 61.
        ts += 1 + (x >> 24);
        // Bits 8 to 23 make the value, apart from the bits that make the gap. For the x of seed 1
        // above this is 34905.
        const uint16_t v = static_cast<uint16_t>(x >> 8);
        lists->AppendEntry(ts, reinterpret_cast<const uint8_t *>(&v));
    }
    // Comes after the last append and before the change is announced, so receivers of the signal
    // meet lists that are ready to be read.
    lists->PrepareForRead();
    emit w.sig_DataChange();
}

// Hashes the time stamp and the sample bytes of each entry in order, so a lost, changed or
// reordered entry alters the result. An empty capture gives the hash of no data, which differs
// from that of a filled one.
QByteArray Checksum(LaSubWindow &w)
{
    const CaptureLists *lists = w.Waveform()->GetCaptureLists();
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (uint64_t i = 0; i < lists->EntryCount(); ++i) {
        const uint64_t ts = lists->TimeStamp(i);
        h.addData(reinterpret_cast<const char *>(&ts), 8);
        h.addData(reinterpret_cast<const char *>(lists->Sample(i)), lists->m_u16SampleBytes);
    }
    return h.result();
}

class SwapData : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
    }
    ScriptedModalDialogs dialogs;
    // The test bodies build their windows on this host's address. Their local windows are
    // destroyed before the fixture's members, so the host outlives them.
    TestSubWindowHost host;
};

} // namespace

TEST_F(SwapData, TwoWindowsSwitchedBackAndForthKeepTheirCaptures)
{
    LaSubWindow a(&host), b(&host);
    Fill(a, 200000, 1);
    Fill(b, 1234, 2);
    const QByteArray sumA = Checksum(a), sumB = Checksum(b);
    ASSERT_NE(sumA, sumB);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(a.SetSwappedIn(false, true, false)) << a.LastSwapError().toStdString();
        EXPECT_EQ(a.Waveform()->GetCaptureLists()->EntryCount(), 0u);   // released while inactive
        // In the first round b has never been swapped out, so its data may still be resident and a
        // false result is accepted. In the second round its capture has been through the swap
        // file.
        ASSERT_TRUE(b.SetSwappedIn(true, true, false) || b.IsDataResident());
        EXPECT_EQ(Checksum(b), sumB);
        ASSERT_TRUE(b.SetSwappedIn(false, true, false)) << b.LastSwapError().toStdString();
        ASSERT_TRUE(a.SetSwappedIn(true, true, false));
        EXPECT_EQ(Checksum(a), sumA) << "round " << round;
    }
    // The loop ends with a active and b swapped out, so b is brought back once more to check its
    // second trip.
    ASSERT_TRUE(b.SetSwappedIn(true, true, false));
    EXPECT_EQ(Checksum(b), sumB);
}

TEST_F(SwapData, ASwapInOnTheBusyWorkerTellsTheWindowsPanelsAboutItsLabelsAndCursors)
{
    // The main window switches windows on its busy dialog's worker while this thread serves
    // events; the redraw's label and cursor news reach the receivers on the window's thread.
    LaSubWindow a(&host);
    Fill(a, 5000, 3);
    const QByteArray sum = Checksum(a);
    ASSERT_TRUE(a.SetSwappedIn(false, true, false)) << a.LastSwapError().toStdString();
    QObject panel;   // the tool bar's and the cursor panel's thread
    int labels = 0, cursors = 0;
    // With panel as the context object, a signal emitted on the worker is queued to panel's thread
    // instead of running the lambda on the worker. The counters are therefore touched by one
    // thread only.
    QObject::connect(a.Waveform(), &WaveformArea::sig_LabelUpdate, &panel, [&](LPCHINFO, int, LPCHINFO) {
        EXPECT_EQ(QThread::currentThread(), panel.thread());
        ++labels;
    });
    QObject::connect(a.Waveform(), &WaveformArea::sig_CursorUpdate, &panel, [&](LPCURSOR_INFO info) {
        EXPECT_EQ(info, &a.Waveform()->CursorInfo());
        ++cursors;
    });
    bool swapped = false;
    // The worker writes swapped and this thread reads it only after wait() has returned, so the
    // flag needs no lock.
    std::unique_ptr<QThread> worker(QThread::create([&] { swapped = a.SetSwappedIn(true, true, false); }));
    worker->start();
    ASSERT_TRUE(WaitUntil([&] { return worker->isFinished(); }));
    // A QThread must not be destroyed while it runs, and isFinished() alone does not join it.
    ASSERT_TRUE(worker->wait());
    ASSERT_TRUE(swapped);
    // Queued slot calls are MetaCall events posted to the receiver. Those still waiting when the
    // worker ended are delivered here, before the counts are checked.
    QCoreApplication::sendPostedEvents(&panel, QEvent::MetaCall);
    EXPECT_GT(labels, 0);
    EXPECT_GT(cursors, 0);
    EXPECT_EQ(Checksum(a), sum);
}

TEST_F(SwapData, ASwapOntoAFullDiskKeepsTheCaptureAndTheWindowActive)
{
    jxtest::FullDiskOptions options;
    options.room = 4096;
    options.allowTmpfs = false;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [this](const std::string &) {
            LaSubWindow w(&host);
            // The sample values alone come to 200000 bytes, against a room of 4096.
            Fill(w, 100000, 3);
            const QByteArray sum = Checksum(w);
            const bool moved = w.SetSwappedIn(false, true, false);
            // Four findings are folded into one string, which comes back as run.outcome. A
            // mismatch then shows at once which of them went wrong.
            return std::string(moved ? "moved" : "kept") + (w.IsActive() ? " active" : " inactive") +
                   (Checksum(w) == sum ? " intact" : " lost") + (w.LastSwapError().isEmpty() ? "" : " reported");
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "kept active intact reported");
}

// The stacked oscilloscope's and the series' analog records travel through the swap file with
// the samples: released while the window is inactive, the same records when it is active again.
TEST_F(SwapData, AnalogRecordsGoToTheSwapFileAndComeBack)
{
    LaSubWindow a(&host), b(&host);
    Fill(a, 5000, 4);
    std::vector<AnalogChannelData> scope(2);
    for (int c = 0; c < 2; ++c) {
        scope[c].channelByte = int16_t(c);
        scope[c].sampleCount = 3000;
        scope[c].samplePeriodPs = 1000;
        scope[c].sourceValue = 3; // a brand whose samples take two bytes each
        // The values run from -2048 to 2047 and so fit int16_t. Channel 0 starts at -2048, -2011
        // and channel 1 at -1048, so mixed-up channels would be noticed.
        for (int i = 0; i < 3000; ++i)
            scope[c].samples.push_back(int16_t((i * 37 + c * 1000) % 4096 - 2048));
    }
    a.Capture()->SetStackedScopeData(scope, 1000000000, QByteArray("scope"));
    auto *series = new AnalogChannelData[1];
    series[0].sampleCount = 100;
    series[0].samples.assign(100, int16_t(-5));
    a.Capture()->SetSeriesAnalogData(series, 1, 250000000);
    emit a.sig_DataChange();

    ASSERT_TRUE(a.SetSwappedIn(false, true, false)) << a.LastSwapError().toStdString();
    EXPECT_TRUE(a.Capture()->StackedScopeData().empty());
    int count = -1;
    EXPECT_EQ(a.Capture()->GetSeriesAnalogData(&count), nullptr);
    // b holds no capture of its own; it takes its turn so that another window uses the swap
    // between a's release and its return.
    ASSERT_TRUE(b.SetSwappedIn(true, true, false) || b.IsDataResident());
    ASSERT_TRUE(b.SetSwappedIn(false, true, false)) << b.LastSwapError().toStdString();
    ASSERT_TRUE(a.SetSwappedIn(true, true, false));

    const std::vector<AnalogChannelData> &back = a.Capture()->StackedScopeData();
    ASSERT_EQ(back.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(back[c].channelByte, c);
        EXPECT_EQ(back[c].samples, scope[c].samples) << "channel " << c;
    }
    const AnalogChannelData *seriesBack = a.Capture()->GetSeriesAnalogData(&count);
    ASSERT_NE(seriesBack, nullptr);
    ASSERT_EQ(count, 1);
    // Compared with a newly built vector, not with series, which the test leaves alone once it has
    // been handed over.
    EXPECT_EQ(seriesBack[0].samples, std::vector<int16_t>(100, int16_t(-5)));
    EXPECT_EQ(a.GetProgress(), 9500);
}
