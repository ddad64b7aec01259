// The self test's report pages in a process with a GUI application object: both pages written
// from a hand-made overview of a correct run, read back by a Python reader of HTML tables,
// their pictures counted and looked at, and the content check's faults one by one.
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestReports.h"
#include "libs/scopeapi/selftest/spmi/tests/SpmiSelfTestFixtures.h"

#include "core/evreport/EVHtmlReportWriter.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Writes the self test's combined and uncombined report pages from a hand-made overview model and
// checks what lands on disk. The fixture gives each test its own temporary folder, with m_work as
// the argument for the writer and m_report as the place where its pages and pictures are expected.
// One group of tests follows a correct run through page text, picture files and tables. The others
// change a cell, a piece of markup or the folder itself and look at the verdict, the status text
// and the output path that come back.
const char kFolder[] = "/Temp/EV/SPMI_Analog_HTML_Report";

QString ReadText(const QString &path)
{
    // A file that cannot be opened reads as an empty string, so a missing page shows up in the
    // caller's counts and comparisons, not here.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList PictureFiles(const QString &folder)
{
    QStringList files = QDir(folder).entryList({"Pic_*.png"}, QDir::Files);
    // Sorted as plain strings, so that the list compares equal to an expected list sorted the same
    // way, whatever order the folder gives.
    files.sort();
    return files;
}

class SpmiSelfTestReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The captions are painted as text, and Qt needs a QGuiApplication for its fonts. A plain
        // QCoreApplication makes the cast give null and stops the test here.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
        // The work folder is handed over with its closing slash, while kFolder brings its own
        // leading one; both paths therefore meet in the same report folder.
        m_work = m_dir.path() + "/work/";
        m_report = m_dir.path() + "/work" + kFolder;
    }
    QTemporaryDir m_dir;
    QString m_work, m_report;
};

TEST_F(SpmiSelfTestReports, ACorrectRunGivesBothPages41EmbeddedPicturesAnd30Files)
{
    // A picture left by an earlier run goes first.
    ASSERT_TRUE(QDir().mkpath(m_report));
    // The name fits the Pic_*.png pattern but no row of a ten-row overview, so if the writer left
    // it there the list below would hold 31 names instead of 30.
    QFile stale(m_report + "/Pic_99_Min.png");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview());
    QString path, status;
    ASSERT_TRUE(WriteSpmiSelfTestReports(model.get(), m_work, &path, &status)) << status.toStdString();
    const QString combinedPath = m_report + "/SPMI_Analog_HTML_Report_Combined.html";
    EXPECT_EQ(path, combinedPath);
    const QString combined = ReadText(combinedPath);
    // html_bytes is compared with the UTF-8 size of the page, not with its number of characters;
    // the two differ as soon as the page holds a non-ASCII character.
    EXPECT_EQ(status, QString("html_ok=1 html_full=1 html_bytes=%1 html_items=10 detail_sections=10 "
                              "embedded_images=41 external_images=30 uncombined_ok=1")
                          .arg(combined.toUtf8().size()));
    // Ten rows with three pictures each give 30; the combined page embeds 11 more, which have no
    // Pic_ file of their own.
    EXPECT_EQ(combined.count("data:image/png;base64,"), 41);
    EXPECT_EQ(combined.count("Test Result:&emsp;"), 10);
    QStringList expected;
    for (int r = 0; r < 10; ++r)
        expected << QString("Pic_%1_Hist.png").arg(r) << QString("Pic_%1_Max.png").arg(r)
                 << QString("Pic_%1_Min.png").arg(r);
    expected.sort();
    EXPECT_EQ(PictureFiles(m_report), expected);
    const QString uncombined = ReadText(m_report + "/SPMI_Analog_HTML_Report_Uncombined.html");
    EXPECT_EQ(uncombined.count("Pic_"), 30);
    EXPECT_TRUE(CheckSpmiReportText(uncombined, model.get()));
    // The pages and their pictures for a look in a browser, when JX_DIALOG_GRABS names a folder.
    const QString grabs = QString::fromLocal8Bit(qgetenv("JX_DIALOG_GRABS"));
    if (!grabs.isEmpty() && QDir().mkpath(grabs + "/spmi_selftest"))
        for (const QString &name : QDir(m_report).entryList(QDir::Files)) {
            // QFile::copy does not overwrite, so a copy from an earlier run has to go first or the
            // old page would stay.
            QFile::remove(grabs + "/spmi_selftest/" + name);
            QFile::copy(m_report + "/" + name, grabs + "/spmi_selftest/" + name);
        }

    // The tables as a browser reads them: configuration pairs, the summary with its two margin
    // columns and a link per row, and the nine values of every detail section.
    for (const QString &page : {combinedPath, m_report + "/SPMI_Analog_HTML_Report_Uncombined.html"}) {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("libs/scopeapi/selftest/spmi/tests/spmi_report_tables.py", {page});
        ASSERT_TRUE(run.ok()) << run;
        const QStringList rows = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(rows.contains("Protocol\tMIPI SPMI")) << run.out.constData();
        EXPECT_TRUE(rows.contains("Input\t500 MS/s simulated oscilloscope analog samples"));
        EXPECT_TRUE(rows.contains("Total:\t10"));
        EXPECT_TRUE(rows.contains("Pass:\t10"));
        EXPECT_TRUE(rows.contains("Fail:\t0"));
        // The model's ten columns become thirteen on the page: an index in front and two margin
        // columns before the result.
        EXPECT_TRUE(rows.contains("Index\tName\tDescription\tLimit Min\tLimit Max\tMin\tMean\tMax\tStandard "
                                  "Deviation\tCount\tMargin Min\tMargin Max\tResult"))
            << run.out.constData();
        EXPECT_TRUE(rows.contains("1\tfSCLK\tSCLK Frequency\t32.000 KHz\t26.000 MHz\t25.000 MHz\t25.000 MHz\t25.000 "
                                  "MHz\t0.000 Hz\t56\t---\t---\tPass"))
            << run.out.constData();
        // The list is compared by whole rows, so the summary's header, which holds the same words
        // in its middle, is not counted and the ten detail sections remain.
        EXPECT_EQ(rows.count("Limit Min\tLimit Max\tMin\tMean\tMax\tStandard Deviation\tCount\tMargin Min\tMargin Max"),
                  10);
        EXPECT_TRUE(rows.contains("---\t---\t38.000 ns\t38.000 ns\t38.000 ns\t0.000 ps\t20\t---\t---"));
    }
}

TEST_F(SpmiSelfTestReports, PicturesAreFilledOutlinedAndCaptioned)
{
    const QImage p = MakeSelfTestPicture("f<sub>SCLK</sub> Histogram", QColor(210, 255, 190));
    ASSERT_EQ(p.size(), QSize(180, 100));
    // The outline runs from 0 to 178 across and from 0 to 98 down. The last column and the last
    // row lie outside it and keep the fill colour, as the pixel at 179, 99 shows.
    EXPECT_EQ(p.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(178, 98), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(178, 50), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(90, 98), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(179, 99), QColor(210, 255, 190));
    EXPECT_EQ(p.pixelColor(5, 5), QColor(210, 255, 190));
    // The caption lies around the middle row, nothing of it near the top or bottom.
    int dark = 0, outside = 0;
    // The loops stay inside the outline, so each pixel that differs from the fill belongs to the
    // caption. Rows 36 to 64 count as dark, the others as outside.
    for (int y = 1; y < 98; ++y)
        for (int x = 1; x < 178; ++x)
            if (p.pixelColor(x, y) != QColor(210, 255, 190))
                (std::abs(y - 50) < 15 ? dark : outside) += 1;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(SpmiSelfTestReports, TheContentCheckFindsEachFault)
{
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview());
    ASSERT_TRUE(WriteSpmiSelfTestReports(model.get(), m_work, nullptr, nullptr));
    const QString good = ReadText(m_report + "/SPMI_Analog_HTML_Report_Combined.html");
    ASSERT_TRUE(CheckSpmiReportText(good, model.get()));
    // Without a model there are no row names to compare, and the page still passes on its other
    // checks.
    EXPECT_TRUE(CheckSpmiReportText(good, nullptr));
    // Each case spoils a copy of the good page in one way. A replacement whose search text is not
    // on the page would change nothing, and the case would then fail; the strings thus also pin
    // the markup the writer produces.
    struct Case
    {
        const char *what;
        QString text;
    } cases[] = {
        {"a second body", QString(good).replace("<html>", "<html><body>")},
        {"no closing body", QString(good).replace("</body>", "")},
        {"69.313 KHz anywhere", good + "69.313 KHz"},
        {"a table left open", good + "<table>"},
        {"a row closed twice", good + "</tr>"},
        {"no title", QString(good).replace("MIPI SPMI Analog EV Regression", "x")},
        {"no 25 MHz", QString(good).replace("25.000 MHz", "24.000 MHz")},
        {"nine passes", QString(good).replace("Pass:</b></td><td><b>10", "Pass:</b></td><td><b>9")},
        {"nine in all", QString(good).replace("Total:</b></td><td><b>10", "Total:</b></td><td><b>9")},
        {"no t_D", QString(good).replace("SDATA Output Valid Time", "SDATA")},
        {"a row name missing", QString(good).replace("V<sub>OH</sub>", "VOH")},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(CheckSpmiReportText(c.text, model.get())) << c.what;
}

TEST_F(SpmiSelfTestReports, A69KHzValueFailsAPageThatIsOtherwiseRight)
{
    auto rows = spmist::OverviewRows();
    // The cell is the mean of the second row. The page is complete and its counts are right, so
    // html_full stays 1 while html_ok and uncombined_ok drop to 0, and the path is still handed
    // out.
    rows[1][5] = "69.313 KHz";
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview(rows));
    QString path, status;
    EXPECT_FALSE(WriteSpmiSelfTestReports(model.get(), m_work, &path, &status));
    EXPECT_TRUE(status.startsWith("html_ok=0 html_full=1 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(" detail_sections=10 embedded_images=41 external_images=30 uncombined_ok=0"))
        << status.toStdString();
    EXPECT_FALSE(path.isEmpty());
}

TEST_F(SpmiSelfTestReports, VerdictsAndFieldsReachTheDetailSections)
{
    auto rows = spmist::OverviewRows();
    // The verdict is matched without regard to case and written in one spelling. Seven untouched
    // rows and the "pass" give the 8 green ones; with one red and one grey that makes ten.
    rows[0][9] = "FAIL";
    rows[1][9] = "pass";
    rows[2][9] = "---";
    rows[3][1] = "a\"b";
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview(rows));
    const QString folder = m_report;
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The summary is built first, then the detail sections, then the page is written. The
        // block ends the writer's life before the page is read back.
        EVHtmlReportWriter writer("t", folder, folder + "/page.html", false, true, false, QString());
        writer.buildSummary(JoinReportFields(spmist::OverviewHeaders()), QString(), true, 1);
        AddSpmiDetailSection(writer, model.get());
        ASSERT_TRUE(writer.writeOverviewPage());
    }
    const QString page = ReadText(folder + "/page.html");
    EXPECT_EQ(page.count("Test Result:&emsp;<span style=\"color:red;\">Fail</span>"), 1);
    EXPECT_EQ(page.count("Test Result:&emsp;<span style=\"color:#00E600;\">Pass</span>"), 8);
    EXPECT_EQ(page.count("Test Result:&emsp;<span style=\"color:grey;\">---</span>"), 1);
    EXPECT_TRUE(page.contains("Description: a\"b</b>"));
    // The comma after the number keeps row 1 from also matching row 10.
    EXPECT_EQ(page.count("Detail Report Row: 1, Test Index: 1"), 2);
    EXPECT_EQ(page.count("Detail Report Row: 10, Test Index: 1"), 2);
}

TEST(SpmiSelfTestReportFields, QuotingDoublesNothingAndWrapsInTripleQuotes)
{
    // A quote inside a field becomes the entity, so the three quotes at either end stay the only
    // ones in it and the fields can be split again.
    EXPECT_EQ(QuoteReportField("a\"b"), "\"\"\"a&quot;b\"\"\"");
    EXPECT_EQ(QuoteReportField(""), "\"\"\"\"\"\"");
    EXPECT_EQ(JoinReportFields({"a", "b\"", ""}), "\"\"\"a\"\"\",\"\"\"b&quot;\"\"\",\"\"\"\"\"\"");
    // An empty list gives an empty text, while a single empty field gives six quotes; the two stay
    // distinguishable.
    EXPECT_EQ(JoinReportFields({}), "");
    // The writer reads them back as they were, with the entity for the quote.
    EXPECT_EQ(SplitQuotedItems(JoinReportFields({"x y", "a\"b", "---"})), (QStringList{"x y", "a&quot;b", "---"}));
}

TEST_F(SpmiSelfTestReports, NoModelNoRowsOrNoFolderWriteNothing)
{
    // Both strings start with a marker, so the checks at the end show that a refused call did not
    // even clear them.
    QString path = "unchanged", status = "unchanged";
    EXPECT_FALSE(WriteSpmiSelfTestReports(nullptr, m_work, &path, &status));
    QStandardItemModel empty(0, 10);
    EXPECT_FALSE(WriteSpmiSelfTestReports(&empty, m_work, &path, &status));
    // The refusal comes before the report folder is made.
    EXPECT_FALSE(QDir(m_report).exists());
    // A work folder that is a file: the report folder cannot be made.
    QFile blocker(m_dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview());
    EXPECT_FALSE(WriteSpmiSelfTestReports(model.get(), m_dir.path() + "/file/", &path, &status));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(status, "unchanged");
}

TEST_F(SpmiSelfTestReports, AnUncombinedPageThatCannotBeWrittenFailsWithPathAndStatus)
{
    // A folder with the page's own name makes opening that page for writing fail, while the
    // combined page can still be written. Unlike a refused call, this one fills in both path and
    // status.
    ASSERT_TRUE(QDir().mkpath(m_report + "/SPMI_Analog_HTML_Report_Uncombined.html"));
    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview());
    QString path, status;
    EXPECT_FALSE(WriteSpmiSelfTestReports(model.get(), m_work, &path, &status));
    EXPECT_EQ(path, m_report + "/SPMI_Analog_HTML_Report_Combined.html");
    EXPECT_TRUE(status.startsWith("html_ok=0 html_full=1 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(" uncombined_ok=0")) << status.toStdString();
}

} // namespace
