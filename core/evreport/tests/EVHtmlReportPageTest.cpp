// Whole report pages of the three kinds, read back by Python's html.parser and opened in
// Debian's Chromium under selenium: the tables as a reader sees them, the embedded pictures
// decoding to the pictures handed in, every picture loaded, no script error, and on the
// power-sequence page the "Select Display:" choice showing exactly its table and sections.
#include "core/evreport/EVHtmlReportWriter.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace pagetest {

// Wraps each item in triple quotes and joins them with commas, so {"a", "b"} becomes
// """a""","""b""". The comma lies outside the quotes, where SplitQuotedItems ignores it. Items
// must hold no double quotes of their own, since a lone one is dropped on reading.
QString Items(const QStringList &items)
{
    QStringList quoted;
    for (const QString &i : items)
        quoted << QStringLiteral("\"\"\"") + i + QStringLiteral("\"\"\"");
    return quoted.join(QLatin1Char(','));
}

// Draws a single rising step on white: for 200 x 60, low at y 55 up to x 66, then high at y 5 to
// the right edge. The tests recognise a picture by its size after decoding, so pictures to be told
// apart need different sizes.
QImage Picture(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(c, 3));
    p.drawLine(0, h - 5, w / 3, h - 5);
    p.drawLine(w / 3, h - 5, w / 3, 5);
    p.drawLine(w / 3, 5, w, 5);
    return image;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Output that is no
// JSON object comes back as an empty object, which ExpectLoaded then rejects.
QJsonObject Open(const QString &page, const QString &shot)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("core/evreport/tests/ev_html_check.py"), {page, shot}, 180000);
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// Turns one table from the JSON into lists of cell texts, so whole rows and tables compare with
// ==. An empty table gives an empty list, hence the value(0) instead of [0] in the callers.
QList<QStringList> Rows(const QJsonArray &table)
{
    QList<QStringList> rows;
    for (const QJsonValue &r : table) {
        QStringList cells;
        for (const QJsonValue &c : r.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

// A choice missing from the JSON gives an empty list, so the comparison fails instead of crashing.
QStringList Ids(const QJsonObject &shown, const char *choice)
{
    QStringList out;
    for (const QJsonValue &x : shown[QLatin1String(choice)].toArray())
        out << x.toString();
    return out;
}

// The ASSERT leaves only this helper; the calling test runs on after a failure here.
void ExpectLoaded(const QJsonObject &page)
{
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page["alerts"].toArray().isEmpty());
    EXPECT_TRUE(page["severe"].toArray().isEmpty())
        << QJsonDocument(page["severe"].toArray()).toJson().toStdString();
    EXPECT_FALSE(page["images"].toArray().isEmpty());
    for (const QJsonValue &w : page["images"].toArray())
        EXPECT_GT(w.toInt(), 0);
}

class EVReportPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(QFile::exists("/usr/bin/chromium") && QFile::exists("/usr/bin/chromedriver"),
                           "Chromium or its driver is missing");
    }
    // Made anew for each test and deleted with it, so the path handed to Open as second argument
    // points to the current directory instead.
    QTemporaryDir dir;
    // Three headers here become four columns in the page: the writer puts "Index" in front.
    const QString headers = Items({"Item", "Description", "Result"});
    // One row per line and one row per verdict, "---" standing for none, so each filter choice has
    // exactly one section to show.
    const QString rows = Items({"VDD_up", "rail rises", "pass"}) + "\n" + Items({"VIO_up", "io rises", "fail"}) +
                         "\n" + Items({"RST", "reset", "---"}) + "\n";
};

// The power-sequence page in both forms: the filter shows each verdict's table and sections.
TEST_F(EVReportPages, PowerSequenceFilterShowsTheChosenVerdict)
{
    // Each form gets its own folder, so files left by one cannot satisfy or upset the file checks
    // of the other.
    for (bool embed : {false, true}) {
        const QString folder = dir.filePath(embed ? QStringLiteral("E") : QStringLiteral("B"));
        const QString page = folder + QStringLiteral("/PowerSeq.html");
        ASSERT_TRUE(QDir().mkpath(folder));
        // Both pictures must lie in the folder before the page is written. The embedded form is
        // expected to take them into the page and leave no files behind.
        const QImage complete = Picture(300, 80, Qt::darkGreen);
        ASSERT_TRUE(complete.save(folder + QStringLiteral("/Complete.png")));
        ASSERT_TRUE(Picture(300, 80, Qt::darkBlue).save(folder + QStringLiteral("/Overlap.png")));
        EVHtmlReportWriter w(QStringLiteral("Power Sequence Report"), folder, page, true, embed, false, QString());
        w.addTestConfig(Items({"Sample Rate", "1 GHz", "Record Length", "2 Mpts"}));
        w.addUserInputInfo(QStringLiteral("board 7"));
        w.buildFilteredSummary(headers, rows, true, 0);
        const QStringList names{"VDD_up", "VIO_up", "RST"}, verdicts{"pass", "fail", "---"};
        const QList<QImage> pictures{Picture(200, 60, Qt::red), Picture(210, 60, Qt::blue), Picture(220, 60, Qt::black)};
        // Sections go in by index from 0, as the writer requires. The item name also becomes the
        // picture's file name, VDD_up.jpg for the first, which the check at the end relies on.
        for (int i = 0; i < 3; ++i)
            w.addPictureSection(i, Items({names[i], verdicts[i], "Description:", "check " + names[i]}),
                                {"Min", "Max", "Value"}, {"1 ms", "2 ms", QString::number(i)}, 1, {pictures[i]});
        ASSERT_TRUE(w.writeFilterPage());
        const QJsonObject seen =
            Open(page, QDir::current().absoluteFilePath(embed ? "ev_powerseq_embedded.png" : "ev_powerseq.png"));
        ExpectLoaded(seen);
        // A missing entry reads as an empty string and fails here too.
        EXPECT_TRUE(seen["jquery"].toString().startsWith("3.6"));
        const QJsonObject shown = seen["shown"].toObject();
        // The keys are the filter choices: 0 all, 1 pass, 2 fail, 3 none. The number in Data_ is
        // the section index, so VIO_up, the failing item at index 1, appears as Data_1 under
        // choice 2.
        EXPECT_EQ(Ids(shown, "0"), (QStringList{"All", "Data_0", "Data_1", "Data_2"}));
        EXPECT_EQ(Ids(shown, "1"), (QStringList{"Pass", "Data_0"}));
        EXPECT_EQ(Ids(shown, "2"), (QStringList{"Fail", "Data_1"}));
        EXPECT_EQ(Ids(shown, "3"), (QStringList{"None", "Data_2"}));
        const QJsonArray tables = seen["tables"].toArray();
        ASSERT_GE(tables.size(), 6);
        // Four config items pair up into two rows, without a header row.
        EXPECT_EQ(Rows(tables[0].toArray()),
                  (QList<QStringList>{{"Sample Rate", "1 GHz"}, {"Record Length", "2 Mpts"}}));
        // The All table, as the parser reads it.
        bool found = false;
        // The row count singles out the All table: a header plus three items makes 4, while a
        // table of one verdict holds fewer. The Index column counts from 1, so VIO_up, second in
        // the list, carries "2".
        for (const QJsonValue &t : tables)
            if (Rows(t.toArray()).value(0) == QStringList{"Index", "Item", "Description", "Result"} &&
                Rows(t.toArray()).size() == 4) {
                EXPECT_EQ(Rows(t.toArray())[2], (QStringList{"2", "VIO_up", "io rises", "fail"}));
                found = true;
                break;
            }
        // Without this, a page lacking the table would pass, as the loop would compare nothing.
        EXPECT_TRUE(found);
        if (embed) {
            // logo, pass, fail icons in the summary rows, Complete, Overlap, the icons of the
            // verdict lines, and the three section pictures in the order handed in
            QList<QPair<int, int>> sizes;
            for (const QJsonValue &s : seen["embedded"].toArray())
                sizes << qMakePair(s.toArray()[0].toInt(), s.toArray()[1].toInt());
            EXPECT_TRUE(sizes.contains(qMakePair(300, 80)));
            // The first section picture is the anchor, its size being unique. Offsets are counted
            // from it, and value() gives (0, 0) past the end, so a list that is too short fails
            // without a crash.
            const int at = sizes.indexOf(qMakePair(200, 60));
            ASSERT_GE(at, 0);
            EXPECT_EQ(sizes.value(at + 2), qMakePair(210, 60));  // behind it the next verdict line's icon
            // Directly after the second picture, because the third section's verdict "---" brings
            // no icon.
            EXPECT_EQ(sizes.value(at + 3), qMakePair(220, 60));
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Complete.png")));
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Overlap.png")));
        } else {
            for (const char *f : {"Mirellogo.png", "Pass.png", "Fail.png", "VDD_up.jpg", "VIO_up.jpg", "RST.jpg"})
                EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(f))) << f;
        }
    }
}

// The EV page: summary with links, one section per parameter with its histogram and the
// waveforms of its minimum and maximum.
TEST_F(EVReportPages, OverviewPageShowsHistogramsAndMinMax)
{
    for (bool embed : {false, true}) {
        const QString folder = dir.filePath(embed ? QStringLiteral("OE") : QStringLiteral("OB"));
        const QString page = folder + QStringLiteral("/EV_Report.html");
        // Waveforms are switched off here, yet the histogram, minimum and maximum pictures are
        // still expected. The test does not create the folder itself, so writing the page also
        // depends on the writer doing so.
        EVHtmlReportWriter w(QStringLiteral("EV Report"), folder, page, false, embed, false, QString());
        w.addTestConfig(Items({"Standard", "I2C", "Speed", "Fast mode"}));
        w.buildSummary(Items({"Parameter", "Min", "Max", "Result"}),
                       Items({"tSU;STA", "1 us", "2 us", "pass"}) + "\n" + Items({"tHD;STA", "0.1 us", "3 us", "fail"}),
                       true, 1);
        // Numbers are derived from i so that a mix-up shows: i = 1 gives verdict 2 (fail), rows 2
        // and 3, and test indexes 11 and 21.
        for (int i = 0; i < 2; ++i)
            w.addParameterSection(i, i + 1, 2 * i, 2 * i + 1, 10 + i, 20 + i, Items({"0-1 us", "1-2 us", "2-3 us"}),
                                  Items({"4", "9", "1"}), "a limit", {"1 us", "2 us"}, {"Min", "Max"},
                                  i ? "tHD;STA" : "tSU;STA", Picture(250, 90, Qt::red), Picture(260, 90, Qt::blue),
                                  Picture(180, 120, Qt::black));
        ASSERT_TRUE(w.writeOverviewPage());
        const QJsonObject seen =
            Open(page, QDir::current().absoluteFilePath(embed ? "ev_overview_embedded.png" : "ev_overview.png"));
        ExpectLoaded(seen);
        QList<QList<QStringList>> tables;
        for (const QJsonValue &t : seen["tables"].toArray())
            tables << Rows(t.toArray());
        int histograms = 0;
        for (const auto &t : tables)
            if (t.value(0) == QStringList{"Histogram"}) {
                ++histograms;
                // Title, header and three ranges make 5 rows, so t[3] is the second range with its
                // count 9. The header texts must match the page letter by letter.
                EXPECT_EQ(t.size(), 5);
                EXPECT_EQ(t[1], (QStringList{"", "Value Range", "Occurance Count"}));
                EXPECT_EQ(t[3], (QStringList{"1-2 us", "9"}));
            }
        EXPECT_EQ(histograms, 2);
        // Rows are shown counting from 1, so minRow 2 and maxRow 3 read as 3 and 4, while the test
        // indexes appear unchanged. The second row holds the pictures, which have no text.
        EXPECT_TRUE(tables.contains(QList<QStringList>{
            {"Min", "Detail Report Row: 3, Test Index: 11", "Max", "Detail Report Row: 4, Test Index: 21"}, {"", ""}}));
        if (embed) {
            QList<QPair<int, int>> sizes;
            for (const QJsonValue &s : seen["embedded"].toArray())
                sizes << qMakePair(s.toArray()[0].toInt(), s.toArray()[1].toInt());
            // Both parameters use the same three sizes, so each size must occur once per section.
            EXPECT_EQ(sizes.count(qMakePair(180, 120)), 2);
            EXPECT_EQ(sizes.count(qMakePair(250, 90)), 2);
            EXPECT_EQ(sizes.count(qMakePair(260, 90)), 2);
        } else {
            // These files are named by section index and role, not by parameter name as on the
            // power-sequence page.
            for (const char *f : {"Pic_0_Min.png", "Pic_0_Max.png", "Pic_1_Hist.png"})
                EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(f))) << f;
        }
    }
}

// The detail page: the summary closed as a block and the sections joined by the caller.
TEST_F(EVReportPages, DetailPageShowsItemsAndReferencePictures)
{
    const QString folder = dir.filePath(QStringLiteral("D"));
    const QString page = folder + QStringLiteral("/Detail.html");
    // The detail page is put together by the caller: the writer fills these strings through its
    // out pointers, and writeDetailPage takes them back along with the sections.
    QString head, summary, config;
    EVHtmlReportWriter w(QStringLiteral("EV Detail Report"), folder, page, false, true, false, QString(), &head);
    w.addTestConfig(Items({"Standard", "I2C"}), &config);
    w.buildDetailSummary(Items({"Item", "Errors", "Result"}), Items({"tSU", "1/2", "fail"}), true, 0, &summary);
    const QStringList h{"No.", "Measured", "Result", "Spare"};
    // The test count 2 and error count 1 agree with the rows, one of which fails. The empty last
    // item keeps each row at four cells, as many as the headers.
    const QString sections =
        w.buildDetailSection(h, Items({"1", "0.9 us", "fail", ""}) + "\n" + Items({"2", "1.2 us", "pass", ""}), "tSU",
                             "Fail", 2, 1, 0, 4, 1, 0, {Picture(240, 70, Qt::red), Picture(230, 70, Qt::blue)});
    ASSERT_TRUE(w.writeDetailPage(head, config, QString(), summary, sections));
    const QJsonObject seen = Open(page, QDir::current().absoluteFilePath("ev_detail.png"));
    ExpectLoaded(seen);
    bool found = false;
    for (const QJsonValue &t : seen["tables"].toArray()) {
        const QList<QStringList> rows = Rows(t.toArray());
        // The section's table is recognised by its complete header row; with two data rows it has
        // 3 rows in all.
        if (rows.value(0) == h) {
            EXPECT_EQ(rows.size(), 3);
            EXPECT_EQ(rows.value(1).value(1), "0.9 us");
            EXPECT_EQ(rows.value(2).value(2), "pass");
            found = true;
        }
    }
    EXPECT_TRUE(found);
    QList<QPair<int, int>> sizes;
    for (const QJsonValue &s : seen["embedded"].toArray())
        sizes << qMakePair(s.toArray()[0].toInt(), s.toArray()[1].toInt());
    const int at = sizes.indexOf(qMakePair(240, 70));
    ASSERT_GE(at, 0);
    // Pictures of one section follow each other directly, with no icon between them.
    EXPECT_EQ(sizes.value(at + 1), qMakePair(230, 70));
}

} // namespace pagetest
