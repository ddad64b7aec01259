// The logic-analyser capture commands on a real window with the run time's demo analyser: start
// and stop through the tool bar's signals, their refusals, and the sample rate set and read back.
#include "apps/mixscope/shell/mainwindow/tests/DemoMainWindowFixture.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/format/UnitFormat.h"
#include "testing/ScriptedModalDialogs.h"
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QSignalSpy>

namespace {

// Sends the capture commands by number through the registered handlers and compares the answers
// with the state the window, its tool bar and the capture engine are left in. The fixture
// registers the handlers and opens one window on the demo slot; run() then stands in for the
// interpreter. Result codes are written as plain numbers, with 0 for done and kText when the
// answer is in the text. A capture starts and stops through the event loop, so a test that stops
// one waits until it has ended.
struct Reply
{
    int result;
    QString text;
};

class LaCaptureCommands : public DemoMainWindowTest
{
protected:
    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before a window is built on an analyser that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterLaRemoteCommands();
        la = std::make_unique<LaSubWindow>(&host);
        la->SetDeviceSlot(0, DemoRuntime::kSlot);
        ASSERT_TRUE(la->SetupDevice());
    }
    void TearDown() override
    {
        // The window goes first, while the runtime that its device came from is still up.
        la.reset();
        // The registry is static and outlives the fixture, so empty handlers are put over types
        // 0x2001 to 0x200E.
        for (uint32_t type : {0x2001u, 0x2002u, 0x2003u, 0x2004u, 0x2005u, 0x2006u, 0x2007u, 0x2008u, 0x2009u,
                              0x200Au, 0x200Bu, 0x200Cu, 0x200Du, 0x200Eu})
            RemoteCommands::registerHandler(type, {});
        RemoteCommands::setReportKindQuery({});
        DemoMainWindowTest::TearDown();
    }

    // A missing handler is recorded as a failure and answered with kUnknownType, so the test goes
    // on instead of calling an empty function.
    Reply run(uint32_t type, const QStringList &args = {})
    {
        const RemoteCommands::Handler handler = RemoteCommands::handlerOf(type);
        EXPECT_TRUE(bool(handler)) << type;
        Reply r{RemoteCommands::kUnknownType, QString()};
        if (handler)
            r.result = handler(*window, la.get(), args, r.text);
        return r;
    }

    // Declared before the window that is given its address, so it is destroyed after that window.
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> la;
};

TEST_F(LaCaptureCommands, StartAndStopGoThroughTheToolBarAndRefuseTheWrongState)
{
    // The spies tell a refusal from a command that ran: a refused start or stop must not emit its
    // signal, so the count stays where it was.
    QSignalSpy starts(la->ToolBar(), &LaToolBar::sig_bnStartCapture_clicked);
    QSignalSpy stops(la->ToolBar(), &LaToolBar::sig_bnStopCapture_clicked);
    EXPECT_EQ(run(0x2002).result, 1012);   // nothing runs yet
    EXPECT_EQ(stops.count(), 0);
    EXPECT_EQ(run(0x2001).result, 0);
    EXPECT_EQ(starts.count(), 1);
    ASSERT_TRUE(la->IsCaptureRunning());
    EXPECT_EQ(run(0x2001).result, 1011);   // the second start while the first runs
    EXPECT_EQ(starts.count(), 1);
    // Still down here, so the value seen further on can only come from the stop command.
    EXPECT_FALSE(la->remoteStopFlag());
    EXPECT_EQ(run(0x2002).result, 0);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_TRUE(la->remoteStopFlag());   // a stream-to-disk file would stay closed
    // The stop answers 0 while the capture may still be winding down. Without this wait the last
    // stop could be accepted instead of refused with 1012.
    ASSERT_TRUE(WaitUntil([&] { return !la->IsCaptureRunning(); }));
    EXPECT_EQ(run(0x2002).result, 1012);
}

TEST_F(LaCaptureCommands, TheSampleRateIsSetWithAPrefixAndReadBackWithItsUnit)
{
    const int64_t before = la->Capture()->GetSampleRate(false);
    for (const char *bad : {"", "fast", "M100"}) {
        SCOPED_TRACE(bad);
        // The empty string stands for a command sent with no argument at all, not for one empty
        // argument.
        const QStringList args = *bad ? QStringList{QString::fromLatin1(bad)} : QStringList{};
        EXPECT_EQ(run(0x2008, args).result, 13);
    }
    // A minus sign still makes a number, so this is refused for its value with 1028 and not for
    // its form with 13.
    EXPECT_EQ(run(0x2008, {QStringLiteral("-5M")}).result, 1028);
    EXPECT_EQ(la->Capture()->GetSampleRate(false), before);   // refusals leave the engine alone

    EXPECT_EQ(run(0x2008, {QStringLiteral("100M")}).result, 0);
    const int64_t rate = la->Capture()->GetSampleRate(false);
    const Reply r = run(0x2007);
    EXPECT_EQ(r.result, RemoteCommands::kText);
    EXPECT_EQ(rate, 100000000);   // a rate the demo analyser offers
    EXPECT_EQ(r.text, QStringLiteral("100MHz"));   // the formatter drops a whole number's zero decimal
}

TEST_F(LaCaptureCommands, ChannelWidthQueryIsUnsupportedAndSlotBTakesOnlyANumber)
{
    EXPECT_EQ(run(0x200A).result, 2);
    EXPECT_EQ(run(0x200C).result, 13);
    EXPECT_EQ(run(0x200C, {QStringLiteral("one")}).result, 13);
    EXPECT_EQ(run(0x200C, {QStringLiteral("1")}).result, 0);
}

TEST_F(LaCaptureCommands, TheRateListIsTheToolBarsMenuInDecimal)
{
    const Reply r = run(0x2006);
    EXPECT_EQ(r.result, RemoteCommands::kText);
    const QStringList rates = r.text.split(QLatin1Char(','));
    EXPECT_TRUE(rates.contains(QStringLiteral("100000000"))) << r.text.toStdString();
    EXPECT_FALSE(r.text.endsWith(QLatin1Char(',')));
    EXPECT_EQ(rates.size(), la->ToolBar()->GetSampleRates(false).size());
    // toLongLong gives 0 for an empty entry or one with a unit, so this also proves that the
    // entries are bare numbers.
    for (const QString &rate : rates)
        EXPECT_GT(rate.toLongLong(), 0) << rate.toStdString();
}

TEST_F(LaCaptureCommands, ChannelWidthAndTransitionalStorageTakeWholeNumbers)
{
    for (uint32_t type : {0x200Bu, 0x200Du}) {
        EXPECT_EQ(run(type).result, 13);
        EXPECT_EQ(run(type, {QStringLiteral("8.5")}).result, 13);
    }
    // Transitional storage shows in the sample word: time stamps widen it to 32 bits or more.
    EXPECT_EQ(run(0x200D, {QStringLiteral("0")}).result, 0);
    // The same width command follows each storage switch, so the DataWidth readings differ by the
    // storage mode alone.
    EXPECT_EQ(run(0x200B, {QStringLiteral("8")}).result, 0);
    // Eight channels select the low eight bits of the mask, 0xFF.
    EXPECT_EQ(la->Capture()->LaSel(), 0xFFu);
    const int32_t plain = la->Capture()->DataWidth();
    EXPECT_LT(plain, 32);
    EXPECT_EQ(run(0x200D, {QStringLiteral("2")}).result, 0);   // any number but 0 switches it on
    EXPECT_EQ(run(0x200B, {QStringLiteral("8")}).result, 0);
    EXPECT_GE(la->Capture()->DataWidth(), 32);
    EXPECT_EQ(run(0x200D, {QStringLiteral("0")}).result, 0);
    EXPECT_EQ(run(0x200B, {QStringLiteral("8")}).result, 0);
    EXPECT_EQ(la->Capture()->DataWidth(), plain);
}

TEST_F(LaCaptureCommands, ChannelWidthIsADecimalWidthTheAnalyserCanRecord)
{
    const int channels = la->GetPortCount(0) * la->GetChannelsPerPort(0);
    ASSERT_GE(channels, 8);
    // Read as decimal 8; under C's octal rule for a leading zero, 08 would not be a valid number.
    EXPECT_EQ(run(0x200B, {QStringLiteral("08")}).result, 0);
    EXPECT_EQ(la->Capture()->LaSel(), 0xFFu);
    const struct
    {
        QString width;
        int result;
    } refused[] = {{"8x", 13}, {"0", 13}, {"-1", 13}, {QString::number(channels + 1), 13}, {"32", 13}, {"64", 13}};
    for (const auto &c : refused) {
        // A width of 32 is a refusal only on an analyser with fewer than 32 channels.
        if (c.width == QLatin1String("32") && channels >= 32)
            continue;
        EXPECT_EQ(run(0x200B, {c.width}).result, c.result) << c.width.toStdString();
        EXPECT_EQ(la->Capture()->LaSel(), 0xFFu) << c.width.toStdString();   // nothing changed
    }
    // The limit is inclusive: the full channel count is accepted, while one more was refused
    // above.
    EXPECT_EQ(run(0x200B, {QString::number(channels)}).result, 0);
}

TEST_F(LaCaptureCommands, TheWidthListDoublesFromTheDevicesMinimum)
{
    EXPECT_EQ(run(0x200D, {QStringLiteral("1")}).result, 0);
    Reply r = run(0x2009);
    EXPECT_EQ(r.result, RemoteCommands::kText);
    EXPECT_EQ(r.text, QStringLiteral("16"));   // transitional storage records 16 channels
    EXPECT_EQ(run(0x200D, {QStringLiteral("0")}).result, 0);
    int maximum = 0, minimum = 0;
    la->ParamDeviceSampleRate(la->Capture()->ClockMode(), la->Capture()->GetSampleRate(false), &maximum, &minimum);
    QStringList expected;
    // With a minimum of 8 and a maximum of 32, for example, the list is 8, 16, 32.
    for (int w = minimum; w <= maximum; w *= 2)
        expected << QString::number(w);
    r = run(0x2009);
    EXPECT_EQ(r.result, RemoteCommands::kText);
    EXPECT_EQ(r.text, expected.join(QLatin1Char(',')));
    // If the maximum were below the minimum, both sides of the comparison above could be empty and
    // still match.
    EXPECT_FALSE(r.text.isEmpty());
}

TEST_F(LaCaptureCommands, StatusProgressAndTriggeredFollowTheWindowsProgress)
{
    // Status 14 and 25 have no name of their own and show the fallback text with the number in it.
    const struct
    {
        int status;
        const char *text;
    } table[] = {
        {0, "Capturing"}, {1, "Data Transferring"}, {3, "Wait For DSO Capture"}, {4, "Capture Finished"},
        {7, "Pre-Trigger"}, {8, "Wait For Trigger"}, {9, "Post-Trigger"}, {10, "Wait For DSO Initial"},
        {11, "Saving Report"}, {12, "Report Save Finished"}, {14, "Unknown Status (14)"},
        {15, "Searching Report"}, {16, "Search Finished"}, {18, "SWFilter Processing"},
        {23, "File Saving"}, {24, "File Save Finished"}, {25, "Unknown Status (25)"},
    };
    for (const auto &c : table) {
        // The slot is called directly, so any status can be set without a capture passing through
        // it.
        la->onCaptureProgress(0.5, c.status);
        const Reply r = run(0x2005);
        EXPECT_EQ(r.result, RemoteCommands::kText);
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.status;
    }
    // The trigger state bits above the phase do not change the status.
    la->onCaptureProgress(0.5, 8 | (3 << 16));
    // 8 | (3 << 16) is 196616; only its low part, 8, picks the text.
    EXPECT_EQ(run(0x2005).text, QStringLiteral("Wait For Trigger"));
    EXPECT_EQ(LaProgressStatusText(-1), QStringLiteral("Unknown Status (-1)"));

    // No capture runs: progress reads 0.0% except in phase 0, triggered the waveform's mark.
    la->onCaptureProgress(0.5, 8);
    EXPECT_EQ(run(0x2004).text, FormatPercent(0.0));
    la->onCaptureProgress(0.0, 0);
    EXPECT_EQ(run(0x2004).text, QStringLiteral("0"));
    EXPECT_EQ(run(0x2003).text, la->Waveform()->IsTriggerValid() ? QStringLiteral("1") : QStringLiteral("0"));
    la->Waveform()->onTrigCursorPosChanged(0, true);
    EXPECT_EQ(run(0x2003).text, QStringLiteral("1"));
    la->Waveform()->onTrigCursorPosChanged(0, false);
    EXPECT_EQ(run(0x2003).text, QStringLiteral("0"));

    // While a capture runs: triggered by phase, the trigger progress while waiting for it.
    ASSERT_EQ(run(0x2001).result, 0);
    ASSERT_TRUE(la->IsCaptureRunning());
    la->onCaptureProgress(0.5, 8);
    // The same progress and phase read as 0.0 above, when no capture was running.
    EXPECT_EQ(run(0x2004).text, FormatPercent(0.5));
    EXPECT_EQ(run(0x2003).text, QStringLiteral("0"));
    la->onCaptureProgress(0.25, 9);
    // The waveform's mark was cleared above, so this 1 comes from the phase alone.
    EXPECT_EQ(run(0x2003).text, QStringLiteral("1"));
    la->onCaptureProgress(0.25, 1);
    EXPECT_EQ(run(0x2004).text, FormatPercent(0.0));
    EXPECT_EQ(run(0x2002).result, 0);
    // The capture has to end before TearDown destroys the window.
    ASSERT_TRUE(WaitUntil([&] { return !la->IsCaptureRunning(); }));
}

TEST_F(LaCaptureCommands, TriggerTypeAppliesTheNamedTypeWithoutADialog)
{
    ScriptedModalDialogs modal;
    RegisterChannelTrigDialogs();
    EXPECT_EQ(run(0x200E).result, 13);
    EXPECT_EQ(run(0x200E, {QStringLiteral("Serial")}).result, 13);
    // The type's dialog is built unshown and taken as accepted; Manual asks nothing about the
    // trigger position.
    const struct
    {
        // The mixed case of these names shows that the type is matched without regard to case.
        const char *name;
        uint32_t type;
    } named[] = {{"single LEVEL", 2}, {"Width", 5}, {"manual", 1}, {"Free Run", 0}};
    for (const auto &c : named) {
        EXPECT_EQ(run(0x200E, {QString::fromLatin1(c.name)}).result, 0) << c.name;
        EXPECT_EQ(la->Capture()->CurrentTrigger().trigType, c.type) << c.name;
    }
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    EXPECT_TRUE(modal.shown().isEmpty());
    // The dialog registry is not cleared by the fixture's TearDown, so the test empties it itself.
    ClearTrigDialogs();
}

TEST_F(LaCaptureCommands, TheReportKindIsTheOneTheReportAreaShows)
{
    // Counting through the kinds relies on their values being consecutive from kReportNone to
    // kReportTiming.
    for (int kind = RemoteCommands::kReportNone; kind <= RemoteCommands::kReportTiming; ++kind) {
        la->SetReportKind(kind);
        EXPECT_EQ(RemoteCommands::reportKindOf(la.get()), kind);
    }
    TestSubWindow other(&host);   // no logic-analyser window: no report
    EXPECT_EQ(RemoteCommands::reportKindOf(&other), RemoteCommands::kReportNone);
    EXPECT_EQ(RemoteCommands::reportKindOf(nullptr), RemoteCommands::kReportNone);
}

} // namespace
