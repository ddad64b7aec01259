// Decode runs on the worker: one Analysis at a time, stopping, restarting, exceptions, the
// synchronous run and the report taken over after a run.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RecorderControl.h"

#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"
#include "testing/EventLoopWait.h"

#include <QSignalSpy>

namespace {

// Runs LaDecodeHandler against the recorder test plug-in, whose behaviour RecorderControl selects,
// and checks what a run leaves behind: records, signals, exception text and report. The tests
// share one capture of four changes, which Prepare hands to each handler. Tests that must catch a
// decode midway choose a blocking mode before StartDecode, wait until InAnalysis gives 1, act, and
// only then release or stop it. Results reach the handler through the event loop, so records are
// read after WaitIdle, except in the synchronous and empty-capture cases.
class DecodeRunTest : public DecodeHostTest
{
protected:
    void SetUp() override
    {
        DecodeHostTest::SetUp();
        // Reset here and again in TearDown, so that a mode, tag or flag chosen by one test does
        // not reach the next.
        control.Reset();
        // One sample lasts 10^12 / 1,000,000 = 1,000,000 ps, so the changes lie at 0, 10, 25 and
        // 40 million ps.
        capture = MakeCapture({{0, 1}, {10, 2}, {25, 3}, {40, 4}}, 1000000);
    }
    void TearDown() override
    {
        control.Reset();
        DecodeHostTest::TearDown();
    }
    // The handler gets a bare pointer to the fixture's capture, which must outlive the run.
    // Defaults are asked for after the plug-in is named, since they come from it.
    void Prepare(LaDecodeHandler &h)
    {
        Wire(h);
        h.SetDecodeData(capture.get(), nullptr, false, 1000000, 0, 0);
        h.SetDecodeName(recorder);
        h.DefaultSetting();
    }
    std::vector<uint32_t> Codes(const LaDecodeHandler &h)
    {
        // A null code pointer becomes an empty list before a range is built from it.
        if (!h.RecordCodes())
            return {};
        return std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + h.RecordCount());
    }

    // Declared before control, which is constructed from it; members initialise in declaration
    // order.
    QString recorder = TestPluginPath("dec_test_recorder");
    RecorderControl control{recorder};
    std::unique_ptr<CaptureLists> capture;
};

TEST_F(DecodeRunTest, ADecodeServesTheCaptureAndFinishes)
{
    LaDecodeHandler h;
    Prepare(h);
    QSignalSpy progress(&h, &LaDecodeHandler::sig_DecodeProgress);
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    EXPECT_TRUE(h.IsReady());
    // One record per stored change, and the last change's own word is served.
    EXPECT_EQ(Codes(h), (std::vector<uint32_t>{1, 2, 3, 4}));
    // The fourth change is at sample 40: 40 * 1,000,000 ps.
    EXPECT_EQ(h.GetTimestamp(3), 40000000);
    // Only a lower bound, so further progress signals between the first and the last are allowed.
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), (QList<QVariant>{0, 5}));
    EXPECT_EQ(progress.last(), (QList<QVariant>{1000, 6}));
    EXPECT_EQ(CurrentDecodeWorker.load(), nullptr);
}

TEST_F(DecodeRunTest, TwoHandlersDecodeOneAfterTheOther)
{
    LaDecodeHandler first, second;
    Prepare(first);
    Prepare(second);
    control.Mode(kRecWaitForRelease);
    ASSERT_TRUE(first.StartDecode());
    ASSERT_TRUE(second.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return control.InAnalysis() == 1; }));
    // Whichever took the lock first decodes; the other waits and shows no progress meanwhile.
    QSignalSpy firstProgress(&first, &LaDecodeHandler::sig_DecodeProgress);
    QSignalSpy secondProgress(&second, &LaDecodeHandler::sig_DecodeProgress);
    // The timer slots are called directly, so the check does not depend on when a timer fires.
    const bool firstRuns = first.onDecodeProgressTimer();
    const bool secondRuns = second.onDecodeProgressTimer();
    EXPECT_NE(firstRuns, secondRuns);
    EXPECT_EQ((firstRuns ? secondProgress : firstProgress).size(), 0);
    EXPECT_EQ((firstRuns ? firstProgress : secondProgress).size(), 1);
    EXPECT_EQ(control.InAnalysis(), 1);
    control.Release();
    ASSERT_TRUE(WaitIdle(first));
    ASSERT_TRUE(WaitIdle(second));
    EXPECT_EQ(Codes(first), Codes(second));
    // Both runs reached Analysis, although InAnalysis showed one at a time.
    EXPECT_EQ(control.Log().count("Analysis"), 2);
}

TEST_F(DecodeRunTest, StopDuringAnalysisLeavesNoRecordsAndNoResult)
{
    LaDecodeHandler h;
    Prepare(h);
    control.Mode(kRecWaitForStop);
    QSignalSpy ready(&h, &LaDecodeHandler::sig_resultReady);
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return control.InAnalysis() == 1; }));
    // Nothing releases the plug-in in this mode, so the stop itself has to end the run.
    h.StopDecode();
    EXPECT_FALSE(h.IsDecodeProcessing());
    // One pass of the event loop lets anything already queued arrive before the spy is read.
    QTest::qWait(0);
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_FALSE(h.IsReady());
    EXPECT_EQ(h.RecordCount(), 0u);
    EXPECT_EQ(h.GetRecordFlags(), nullptr);
}

TEST_F(DecodeRunTest, StartingTwiceShowsOnlyTheSecondResult)
{
    LaDecodeHandler h;
    Prepare(h);
    control.Mode(kRecWaitForRelease);
    control.Tag(100);
    QSignalSpy progress(&h, &LaDecodeHandler::sig_DecodeProgress);
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return control.InAnalysis() == 1; }));
    control.Tag(200);
    ASSERT_TRUE(h.StartDecode()); // queued behind the running one
    control.Release();
    ASSERT_TRUE(WaitIdle(h));
    // The second tag plus the captured bytes: 200 + 1 up to 200 + 4.
    EXPECT_EQ(Codes(h), (std::vector<uint32_t>{201, 202, 203, 204}));
    // Counts completion signals only; a second one would mean the superseded run had reported its
    // end too.
    int finished = 0;
    for (const QList<QVariant> &p : progress)
        finished += p == QList<QVariant>{1000, 6};
    EXPECT_EQ(finished, 1);
}

TEST_F(DecodeRunTest, ExceptionsOfAnalysisAreReported)
{
    struct Row {
        int mode;
        const char *text;
    };
    for (const Row &r : {Row{kRecThrow, "Decoder Exception(bad input)"}, Row{kRecThrowOther, "Decoder Exception(Unknown)"}}) {
        LaDecodeHandler h;
        Prepare(h);
        control.Mode(r.mode);
        QSignalSpy exceptions(&h, &LaDecodeHandler::sig_Exception);
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        ASSERT_EQ(exceptions.size(), 1);
        EXPECT_EQ(exceptions.first().first().toString(), r.text);
        // A run that threw still counts as finished: ready, but with no records.
        EXPECT_TRUE(h.IsReady());
        EXPECT_EQ(h.RecordCount(), 0u);
    }
}

TEST_F(DecodeRunTest, SynchronousRunServesTheReport)
{
    control.Flags(0x40000080); // report lines through the host's callback
    LaDecodeHandler h;
    Prepare(h);
    {
        // The caller holds DecodeLock around RunDecode and lets go before the report is read.
        std::lock_guard<std::mutex> lock(DecodeLock);
        EXPECT_TRUE(h.RunDecode(false));
    }
    // With false the run does not make the handler ready, yet its report text can be fetched; the
    // run with true below sets ready and fills Report().
    EXPECT_FALSE(h.IsReady());
    bool fromHost = false;
    const char *text = h.FetchCustomizeReport(&fromHost);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(fromHost);
    EXPECT_TRUE(QByteArray(text).startsWith("||000000FFFFFF"));
    {
        std::lock_guard<std::mutex> lock(DecodeLock);
        EXPECT_TRUE(h.RunDecode(true));
    }
    EXPECT_TRUE(h.IsReady());
    ASSERT_NE(h.Report(), nullptr);
    EXPECT_EQ(h.Report()->rowCount(), 4);
    EXPECT_EQ(h.Report()->CellText(2, 1), "3");
}

TEST_F(DecodeRunTest, AReportWithoutAMappingIsReadFromTheTempFile)
{
    control.Mode(kRecFileReport);
    LaDecodeHandler h;
    Prepare(h);
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_NE(h.Report(), nullptr);
    EXPECT_EQ(h.Report()->rowCount(), 4);
    EXPECT_EQ(h.Report()->CellText(3, 1), "4");
    // Row 1 is the change at sample 10, so its time is 10 * 1,000,000 ps.
    EXPECT_EQ(h.Report()->data(h.Report()->index(1, 0), LaDecodeReport::TimeRole).toLongLong(), 10 * 1000000);
}

TEST_F(DecodeRunTest, AnEmptyCaptureCompletesAtOnce)
{
    auto empty = MakeCapture({}, 1000000);
    LaDecodeHandler h;
    Prepare(h);
    // Replaces the shared capture that Prepare had set.
    h.SetDecodeData(empty.get(), nullptr, false, 1000000, 0, 0);
    QSignalSpy progress(&h, &LaDecodeHandler::sig_DecodeProgress);
    // False here means that no run was started, not that decoding failed: the handler is ready and
    // the completion signal is already out, without a wait.
    EXPECT_FALSE(h.StartDecode());
    EXPECT_TRUE(h.IsReady());
    EXPECT_EQ(h.RecordCount(), 0u);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.first(), (QList<QVariant>{1000, 6}));
}

} // namespace
