// The timing-check HTML report of a real view and model, in both forms, opened by Debian's
// Chromium under selenium: no script error, the jQuery it carries, the display filter showing
// exactly its table and sections, every image loaded, and a script-like label shown as text.
#include "apps/mixscope/reports/tests/ReportFixtures.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/reports/timingcheck/TimingHtmlReport.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Serves as a label name and as a cell of the configuration. Were it written into the page
// unescaped, the browser would run it and the alert would turn up in the page's "alerts" list.
const char kScript[] = "<script>alert(1)</script>";

// SetUp leaves a report whose calculation is finished, so each test just writes it in one form.
// The report is declared last and therefore destroyed first, before the view and the window whose
// pointers it was handed.
class TimingHtmlReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 100 ns clock on D0, its copy 20 ns later on D1; a label named like a script on D1.
        for (uint64_t k = 0; k < 200; ++k) {
            // Each k is half a period of 50000 ps. D0 changes at once, while D1 still has the
            // level of the half period before: k = 1 gives D0 high and D1 low, and the entry 20000
            // ps later has both high. The test k > 0 matters because k is unsigned: at 0, k - 1
            // would wrap to an odd number and start D1 high.
            const uint8_t d0 = k % 2 ? 1 : 0, before = k > 0 && (k - 1) % 2 ? 1 : 0;
            // A whole sample word of the view's 16 channels.
            uint8_t v[2] = {uint8_t(d0 | (before << 1)), 0};
            view.GetCaptureLists()->AppendEntry(k * 50000, v);
            v[0] = uint8_t(d0 | (d0 << 1));
            view.GetCaptureLists()->AppendEntry(k * 50000 + 20000, v);
        }
        view.GetCaptureLists()->PrepareForRead();
        view.onDataUpdate();
        for (const auto &l : {reporttest::Label("D0", kLabelSignal, {0}), reporttest::Label("D1", kLabelSignal, {1}),
                              reporttest::Label(kScript, kLabelSignal, {1})}) {
            // onAddLabel takes a pointer it may write through, and the loop variable is const.
            CHINFO copy = l;
            ASSERT_TRUE(view.onAddLabel(&copy));
        }
        report.SetLabels(view.LabelTable(), view.LabelCount(), &view.CursorInfo());
        report.SetDataSource(view.GetCaptureLists(), &window);
        QFile f(dir.filePath("config.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One row for each way a check can end. The 20 ns delay lies between 10 and 30 ns and
        // passes. The high time is 99 pulses of 50 ns, 4950 ns, which equals its lower limit and
        // fails. NOPE names no label, and the edge count has no limits, so neither of the last two
        // has a verdict.
        f.write(QByteArray("[TimingCheck]:\r\n"
                           "tPass,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n"
                           "tFail,high,D0,,CHA_HIGH_TIME,4950ns,x\r\n"
                           "tNone,missing,NOPE,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n"
                           "tScript,<script>alert(2)</script>,") + kScript + ",,CHA_RISE_EDGE_COUNT\r\n;\r\n");
        // Closed before the load, so that the buffered text is on disk when the report opens the
        // file by name.
        f.close();
        QString message;
        ASSERT_TRUE(report.LoadConfigFile(f.fileName(), &message)) << message.toStdString();
        int error = 0;
        ASSERT_TRUE(report.ApplyConfig(report.SelectSections(true), &error, report.GetConfigFileName()));
        report.RegisterCapture(true, "SN-1", "Model <A>");
        report.StartCalcThread();
        QElapsedTimer t;
        t.start();
        // Events are processed while waiting, so whatever the worker queues to this thread is
        // delivered. The time bound turns a hang into the failed assertion below.
        while (report.IsCalculating() && t.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(report.IsCalculating());
    }

    // Runs the page through the Python script and returns the JSON it prints. A missing browser or
    // driver gives an empty object, and so does output that is not JSON; ExpectReadable treats an
    // empty object as a failure, not as a reason to skip.
    QJsonObject OpenInChromium(const QString &html, const QString &shot)
    {
        if (!QFile::exists("/usr/bin/chromium") || !QFile::exists("/usr/bin/chromedriver"))
            return {};
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "apps/mixscope/reports/timingcheck/tests/timing_html_check.py", {html, shot}, 180000);
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    // The assertion on an empty page leaves this function but not the calling test, which goes on
    // with its own checks.
    void ExpectReadable(const QJsonObject &page)
    {
        ASSERT_FALSE(page.isEmpty()) << "Chromium or its driver is missing";
        EXPECT_TRUE(page["alerts"].toArray().isEmpty());
        EXPECT_TRUE(page["severe"].toArray().isEmpty()) << QJsonDocument(page["severe"].toArray()).toJson().toStdString();
        EXPECT_TRUE(page["jquery"].toString().startsWith("3.6"));
        for (const QJsonValue &w : page["images"].toArray())
            EXPECT_GT(w.toInt(), 0);
        EXPECT_TRUE(page["text"].toString().contains(kScript)) << "the label shows as text";
        EXPECT_TRUE(page["text"].toString().contains("<script>alert(2)</script>")) << "so does the description";
        const QJsonObject shown = page["shown"].toObject();
        const auto ids = [&](const char *v) {
            QStringList out;
            for (const QJsonValue &x : shown[v].toArray())
                out << x.toString();
            return out;
        };
        // The keys are the filter's choices, and Data_n is row n of the configuration in SetUp.
        // Choice 3 gathers both rows without a verdict: Data_2 with the missing label and Data_3
        // without limits. The lists are compared in order.
        EXPECT_EQ(ids("0"), (QStringList{"All", "Data_0", "Data_1", "Data_2", "Data_3"}));
        EXPECT_EQ(ids("1"), (QStringList{"Pass", "Data_0"}));
        EXPECT_EQ(ids("2"), (QStringList{"Fail", "Data_1"}));
        EXPECT_EQ(ids("3"), (QStringList{"None", "Data_2", "Data_3"}));
    }

    QTemporaryDir dir;
    reporttest::TestWindow window;
    WaveformArea view{false, 16, 4, nullptr};
    LaTimingMeasReport report;
};

TEST_F(TimingHtmlReport, SeparateFilesFormInAFolderNamedLikeTheReport)
{
    TimingHtmlReportInput in;
    in.title = "Power Sequence Report";
    in.userText = "checked by <me>";
    // No fileName is given here: the writer makes the folder Run1 from this name and puts
    // Run1.html into it.
    in.location = dir.filePath("Run1.html");
    in.waveformPicture = true;
    in.overviewPicture = true;
    double progress = 0;
    ASSERT_TRUE(WriteTimingHtmlReport(report, in, view, &progress));
    EXPECT_DOUBLE_EQ(progress, 1.0);
    const QString html = dir.filePath("Run1/Run1.html");
    ASSERT_TRUE(QFile::exists(html));
    for (const char *f : {"Complete.png", "Overlap.png", "Mirellogo.png", "Pass.png", "Fail.png", "tPass.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Run1/") + f))) << f;
    // The screenshot goes to the working directory, because the temporary folder is deleted with
    // the fixture.
    const QJsonObject page = OpenInChromium(html, QDir::current().absoluteFilePath("timing_html_report.png"));
    ExpectReadable(page);
    EXPECT_TRUE(page["text"].toString().contains("checked by <me>"));
    EXPECT_TRUE(page["text"].toString().contains("Model <A>"));
}

TEST_F(TimingHtmlReport, EmbeddedFormIsOneFile)
{
    TimingHtmlReportInput in;
    in.title = "Embedded";
    in.location = dir.filePath("out");
    in.fileName = dir.filePath("out/report.html");
    in.embedded = 1;
    in.waveformPicture = true;
    // The folder is made beforehand; the next test leaves its folder out and expects the write to
    // fail.
    QDir().mkpath(dir.filePath("out"));
    ASSERT_TRUE(WriteTimingHtmlReport(report, in, view, nullptr));
    // With no image file beside the page, the pictures must be inside it, and ExpectReadable then
    // checks that they load.
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList{"report.html"});
    ExpectReadable(OpenInChromium(in.fileName, QDir::current().absoluteFilePath("timing_html_report_embedded.png")));
}

TEST_F(TimingHtmlReport, UnwritableFileIsReported)
{
    TimingHtmlReportInput in;
    in.location = dir.filePath("missing/deeper");
    in.fileName = dir.filePath("missing/deeper/none/report.html");
    in.embedded = 1;
    EXPECT_FALSE(WriteTimingHtmlReport(report, in, view, nullptr));
}

} // namespace
