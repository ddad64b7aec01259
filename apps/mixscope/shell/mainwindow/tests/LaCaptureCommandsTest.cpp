// The logic-analyser capture commands on a real window with the run time's demo analyser: start
// and stop through the tool bar's signals, their refusals, and the sample rate set and read back.
#include "apps/mixscope/shell/mainwindow/tests/DemoMainWindowFixture.h"

#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QSignalSpy>

namespace {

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
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterLaRemoteCommands();
        la = std::make_unique<LaSubWindow>(&host);
        la->SetDeviceSlot(0, DemoRuntime::kSlot);
        ASSERT_TRUE(la->SetupDevice());
    }
    void TearDown() override
    {
        la.reset();
        for (uint32_t type : {0x2001u, 0x2002u, 0x2006u, 0x2007u, 0x2008u, 0x200Au, 0x200Bu, 0x200Cu, 0x200Du})
            RemoteCommands::registerHandler(type, {});
        RemoteCommands::setReportKindQuery({});
        DemoMainWindowTest::TearDown();
    }

    Reply run(uint32_t type, const QStringList &args = {})
    {
        const RemoteCommands::Handler handler = RemoteCommands::handlerOf(type);
        EXPECT_TRUE(bool(handler)) << type;
        Reply r{RemoteCommands::kUnknownType, QString()};
        if (handler)
            r.result = handler(*window, la.get(), args, r.text);
        return r;
    }

    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> la;
};

TEST_F(LaCaptureCommands, StartAndStopGoThroughTheToolBarAndRefuseTheWrongState)
{
    QSignalSpy starts(la->ToolBar(), &LaToolBar::sig_bnStartCapture_clicked);
    QSignalSpy stops(la->ToolBar(), &LaToolBar::sig_bnStopCapture_clicked);
    EXPECT_EQ(run(0x2002).result, 1012);   // nothing runs yet
    EXPECT_EQ(stops.count(), 0);
    EXPECT_EQ(run(0x2001).result, 0);
    EXPECT_EQ(starts.count(), 1);
    ASSERT_TRUE(la->IsCaptureRunning());
    EXPECT_EQ(run(0x2001).result, 1011);   // the second start while the first runs
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(run(0x2002).result, 0);
    EXPECT_EQ(stops.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !la->IsCaptureRunning(); }, 60000));
    EXPECT_EQ(run(0x2002).result, 1012);
}

TEST_F(LaCaptureCommands, TheSampleRateIsSetWithAPrefixAndReadBackWithItsUnit)
{
    const int64_t before = la->Capture()->GetSampleRate(false);
    for (const char *bad : {"", "fast", "M100"}) {
        SCOPED_TRACE(bad);
        const QStringList args = *bad ? QStringList{QString::fromLatin1(bad)} : QStringList{};
        EXPECT_EQ(run(0x2008, args).result, 13);
    }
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
    EXPECT_EQ(run(0x200B, {QStringLiteral("8")}).result, 0);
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

TEST_F(LaCaptureCommands, TheReportKindIsTheOneTheReportAreaShows)
{
    for (int kind = RemoteCommands::kReportNone; kind <= RemoteCommands::kReportTiming; ++kind) {
        la->SetReportKind(kind);
        EXPECT_EQ(RemoteCommands::reportKindOf(la.get()), kind);
    }
    TestSubWindow other(&host);   // no logic-analyser window: no report
    EXPECT_EQ(RemoteCommands::reportKindOf(&other), RemoteCommands::kReportNone);
    EXPECT_EQ(RemoteCommands::reportKindOf(nullptr), RemoteCommands::kReportNone);
}

} // namespace
