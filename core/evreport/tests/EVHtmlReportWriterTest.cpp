// The report page builder's texts: the item-list and path helpers, and the builder's rows,
// verdicts, links, pictures and sections as one table of small pages read back from disk.
#include "core/evreport/EVHtmlReportWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace writertest {

// Wraps items in triple quotes and joins them with commas, the form SplitQuotedItems takes apart:
// {"a", "1"} becomes """a""","""1""". Nothing is escaped, and an empty list gives an empty text.
QString Items(const QStringList &items)
{
    QStringList quoted;
    for (const QString &i : items)
        quoted << QStringLiteral("\"\"\"") + i + QStringLiteral("\"\"\"");
    return quoted.join(QLatin1Char(','));
}

// An unopenable file gives an empty text, the same as an empty file, so a caller that looks for
// unwanted words must first check that something was read.
QString Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QImage Picture(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

TEST(SplitQuotedItems, ReadsTheItemsBetweenTripleQuotes)
{
    // Six quotes in a row hold one empty item, while an empty text holds none. A lone quote inside
    // an item is dropped, text outside the quotes is skipped, and an item whose closing quotes are
    // missing is left out without losing those before it.
    const struct
    {
        const char *text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"\"\"\"\"\"\"", {""}},
        {"\"\"\"a\"b\"\"\"", {"ab"}},
        {"x\"\"\"a\"\"\",  \n\"\"\"b, c\"\"\"y", {"a", "b, c"}},
        {"\"\"\"open", {}},
        {"\"\"\"a\"\"\",\"\"\"b", {"a"}},
        {"\"a\",\"b\"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitQuotedItems(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(NormalizeReportPath, LeavesOneSeparatorOfEachRun)
{
    // The expected texts use forward slashes only, whatever mix went in. With the C++ escapes
    // undone, the third path is C:\\temp\\\x\y.html, and its runs of two and three backslashes
    // both shrink to one slash. The two leading backslashes of a share name get no exception.
    const struct
    {
        const char *path, *normal;
    } cases[] = {
        {"/tmp/a/b.html", "/tmp/a/b.html"},
        {"/tmp//a///b.html", "/tmp/a/b.html"},
        {"C:\\\\temp\\\\\\x\\y.html", "C:/temp/x/y.html"},
        {"\\\\server\\share", "/server/share"},
        {"a\\/b", "a/b"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeReportPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.normal)) << c.path;
}

TEST(CreateFolderPath, MakesEveryLevel)
{
    QTemporaryDir dir;
    // Where a backslash is a legal character in file names, using this path as it stands would
    // make one folder named a\b, and the check on a/b/c below would fail.
    const QString deep = dir.path() + QStringLiteral("//a\\b/c");
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
}

// One small page per case: the builder calls, which page writer, and what the page must and
// must not hold.
struct PageCase
{
    const char *name;
    // Also chooses the logo in PageHolds: LOGO.JPG when set, mine.png when not.
    bool embed;
    // Must end by calling a page writer and returning its result, because PageHolds asserts on it
    // and then reads the page. The folder lets a case put files beside the page first.
    std::function<bool(EVHtmlReportWriter &, const QString &folder)> build;  // writes the page
    QStringList present, absent;
    QStringList filesPresent, filesAbsent;  // in the report folder
};

// The builder adds an Index column in front of these three; link columns count the names here from
// 0, without Index.
const QString kHeaders = Items({"Name", "Value", "Result"});

bool Filtered(EVHtmlReportWriter &w, const QString &rows, int link = 0)
{
    w.buildFilteredSummary(kHeaders, rows, true, link);
    return w.writeFilterPage();
}

class PageCases : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageCases, PageHolds)
{
    const PageCase &c = GetParam();
    // A new folder for each case, removed with its contents at the end, so the file checks see
    // nothing left by another case.
    QTemporaryDir dir;
    // Not created here. The Complete.png case saves into it before a page is written, so it relies
    // on the writer's constructor to have made the folder.
    const QString folder = dir.filePath(QStringLiteral("R"));
    const QString page = folder + QStringLiteral("/R.html");
    QImage logo = Picture(40, 20, Qt::blue);
    // Both logos lie outside the report folder, so finding mine.png inside it shows that the
    // writer copied it there.
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("LOGO.JPG")), "JPG"));
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("mine.png")), "PNG"));
    EVHtmlReportWriter w(QStringLiteral("Title <b>T</b>"), folder, page, false, c.embed, true,
                         dir.filePath(c.embed ? QStringLiteral("LOGO.JPG") : QStringLiteral("mine.png")));
    ASSERT_TRUE(c.build(w, folder));
    const QString text = Read(page);
    // Needed before the absent checks, which would pass on an empty text.
    ASSERT_FALSE(text.isEmpty());
    for (const QString &p : c.present)
        EXPECT_TRUE(text.contains(p)) << c.name << ": missing " << p.toStdString();
    for (const QString &a : c.absent)
        EXPECT_FALSE(text.contains(a)) << c.name << ": unexpected " << a.toStdString();
    for (const QString &f : c.filesPresent)
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + f)) << c.name << ": no file " << f.toStdString();
    for (const QString &f : c.filesAbsent)
        EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + f)) << c.name << ": file " << f.toStdString();
}

// Four rows with mixed line ends and verdicts in mixed case: pass and Pass both count as passes,
// FAIL as the one failure and --- as none. The final line break must not add a fifth row.
const QString kRows = Items({"a", "1", "pass"}) + "\r\n" + Items({"b", "2", "FAIL"}) + "\n" + Items({"c", "3", "Pass"}) +
                      "\n" + Items({"d", "4", "---"}) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Builder, PageCases,
    ::testing::Values(
        PageCase{"row styles and verdict counts",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     // Link column 5 lies past the three items of a row, so no link may appear.
                     w.buildFilteredSummary(kHeaders, kRows, true, 5);
                     EXPECT_EQ(w.totalCount(), 4);
                     EXPECT_EQ(w.passCount(), 2);
                     EXPECT_EQ(w.failCount(), 1);
                     EXPECT_EQ(w.noneCount(), 1);
                     return w.writeFilterPage();
                 },
                 {// All: first row grey, second white; Pass table: first row white, second grey
                  "<th style=\"background-color:grey;\">Index</th><th style=\"background-color:grey;\">Name</th>",
                  "<tr style=\"background-color:#CCC\"><td>1</td><td>a</td><td>1</td><td class=\"passfail\" "
                  "style=\"background-color:#BFFFBF\"><img src=\"Pass.png\">pass</td></tr>"
                  "<tr style=\"background-color:#FFF\"><td>2</td><td>b</td>",
                  "<tbody><tr><th style=\"background-color:grey;\">Index</th><th style=\"background-color:grey;\">"
                  "Name</th><th style=\"background-color:grey;\">Value</th><th style=\"background-color:grey;\">"
                  "Result</th></tr><tr style=\"background-color:#FFF\"><td>1</td><td>a</td>",
                  "<tr style=\"background-color:#CCC\"><td>3</td><td>c</td>",
                  "style=\"background-color:#FFBFBF\"><img src=\"Fail.png\">FAIL</td>",
                  "<td class=\"passfail\">---</td>",
                  "<tr><td><b>Total:</b></td><td><b>4</b></td></tr><tr><td><b>Pass:</b></td><td><b>2</b>",
                  "<option value=\"3\">None</option>", "<center><img alt=\"logo\" src = \"mine.png\"></center>"},
                 {"<td>5</td>", "href=\"#Link"},
                 {"Mirellogo.png", "Pass.png", "Fail.png", "mine.png"},
                 {}},
        PageCase{"link column on the verdict",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     // Column 2 is Result, so the link has to go inside the verdict cell, behind
                     // its picture, and not into a plain cell.
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}), true, 2);
                     return w.writeOverviewPage();
                 },
                 {"<td class=\"passfail\" style=\"background-color:#BFFFBF\"><img src=\"Pass.png\"><a "
                  "href=\"#Link0\">pass</a></td>"},
                 {"<td><a href"},
                 {},
                 {}},
        PageCase{"link column 1 of the EV summary",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     // Column 1 is Value. Link names count rows from 0 while the Index column
                     // counts from 1, so row 1 leads to Link0 and row 2 to Link1.
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}) + "\n" + Items({"b", "2", "x"}), true, 1);
                     return w.writeOverviewPage();
                 },
                 {"<td>1</td><td>a</td><td><a href=\"#Link0\">1</a></td>", "<td><a href=\"#Link1\">2</a></td>"},
                 {},
                 {},
                 {}},
        PageCase{"no verdict shows the total only",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     // With the verdict flag off, the word pass is an ordinary cell and the totals
                     // table ends after its first row.
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}), false, 0);
                     return w.writeOverviewPage();
                 },
                 {"<td><b>1</b></td></tr></table>", "<td>pass</td>"},
                 {"<b>Pass:</b>", "passfail"},
                 {},
                 {}},
        PageCase{"empty user text leaves the block out; config pairs with an odd last name",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     QString out;
                     // The rows go both to the out text and to the page: Lonely is looked for in
                     // the first, Bus in the second. A name without a partner gets an empty value
                     // cell.
                     w.addTestConfig(Items({"Bus", "I2C", "Lonely"}), &out);
                     EXPECT_TRUE(out.contains("<td><b>Lonely</b></td><td></td></tr>"));
                     w.addUserInputInfo(QString());
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}), true, 0);
                     return w.writeOverviewPage();
                 },
                 {"<tr style=\"text-align:center;\"><td><b>Bus</b></td><td>I2C</td></tr>"},
                 {"User Input Info"},
                 {},
                 {}},
        PageCase{"user text shown as given",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     w.addUserInputInfo(QStringLiteral("line 1\n<i>2</i>"));
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}), true, 0);
                     return w.writeOverviewPage();
                 },
                 {"<pre style=\"color:rgb(0, 125, 0)\">line 1\n<i>2</i></pre>"},
                 {},
                 {},
                 {}},
        PageCase{"a JPG logo in capitals is embedded as JPEG",
                 true,
                 [](EVHtmlReportWriter &w, const QString &) {
                     // The logo's file name ends in capital JPG, yet its data must be labelled
                     // image/jpeg. With embedding on, the verdict pictures go into the page too,
                     // so Pass.png must not turn up as a file.
                     w.buildSummary(kHeaders, Items({"a", "1", "fail"}), true, 0);
                     return w.writeOverviewPage();
                 },
                 {"<center><img alt=\"Mirellogo\" src = \"data:image/jpeg;base64,/9j/",
                  "src = \"data:image/png;base64,iVBOR", "<table border=\"1\"cellspacing=\"1pt\"><tbody><tr>",
                  "<hr></div>"},
                 {"Mirellogo.png"},
                 {},
                 {"Mirellogo.png", "Pass.png"}},
        PageCase{"embedded Complete.png goes in without its heading and is removed",
                 true,
                 [](EVHtmlReportWriter &w, const QString &folder) {
                     // Has to be saved before the page is written, as the writer picks the file up
                     // from the report folder and leaves none behind.
                     EXPECT_TRUE(Picture(30, 10, Qt::red).save(folder + "/Complete.png"));
                     return Filtered(w, Items({"a", "1", "pass"}));
                 },
                 {"<img src = \"data:image/png;base64,iVBOR"},
                 {"<b>Waveform:</b>", "<b>Overlap Waveform:</b>"},
                 {},
                 {"Complete.png"}},
        PageCase{"power-sequence sections: PASS in capitals, grey others, unique picture names",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     w.buildFilteredSummary(kHeaders, kRows, true, 0);
                     w.addPictureSection(0, Items({"V:1", "pass", "Description:", "rail"}), {"t"}, {"1 ms"}, 1,
                                         {Picture(8, 8, Qt::green)});
                     // V:1 above gives the file V_1.jpg, its colon replaced. V?1 would become V_1
                     // as well, so this picture gets the suffix _1 and the first one is not
                     // overwritten.
                     w.addPictureSection(1, Items({"V?1", "other", "Description:", "rail 2"}), {"t"}, {"2 ms"}, 1,
                                         {Picture(8, 8, Qt::green)});
                     // The items after the first two are read as pairs of label and value, so the
                     // fifth, Lone9, has no value and must not print a paragraph.
                     w.addSection(2, Items({"plain", "Fail", "Description:", "x", "Lone9"}), {"t"}, {"3 ms"});
                     // The lists follow the verdicts of the three sections, not those of the
                     // summary rows, and the number in Data_0 is the section's first argument.
                     EXPECT_EQ(w.passIds(), QStringList{"Data_0"});
                     EXPECT_EQ(w.failIds(), QStringList{"Data_2"});
                     EXPECT_EQ(w.noneIds(), QStringList{"Data_1"});
                     return w.writeFilterPage();
                 },
                 {"<p><b>V:1 - Test Result:&emsp;<span style=\"color:#00E600\">PASS</span> <img src=\"Pass.png\">"
                  "</b></p><p><b>Description:</b>rail</p>",
                  "<span style=\"color:grey\">OTHER</span></b></p>", "<p><img src=\"V_1.jpg\"></p>",
                  "<p><img src=\"V_1_1.jpg\"></p>",
                  // the odd last label closes the section normally
                  "<p><b>Description:</b>x</p><table class=\"DetailTable\"",
                  "document.getElementById(\"Data_2\").style.display=\"block\"\nbreak;\ncase 3:"},
                 {"<p><b>Lone9"},
                 {"V_1.jpg", "V_1_1.jpg"},
                 {}},
        PageCase{"EV parameter: histogram row span, verdict 3, a row not found",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     w.buildSummary(kHeaders, Items({"a", "1", "pass"}), true, 1);
                     // Verdict 3 shows as ---. Rows 4 and 7 print as 5 and 8, counted from 1,
                     // beside the test indexes 11 and 12. Three ranges with only two counts leave
                     // the last count cell empty, and the histogram cell spans 4 rows, one more
                     // than the ranges.
                     w.addParameterSection(0, 3, 4, 7, 11, 12, Items({"0-1", "1-2", "2-3"}), Items({"5", "6"}),
                                           "desc", {"1", "2"}, {"Min", "Max"}, "tSU", Picture(5, 5, Qt::red),
                                           Picture(6, 6, Qt::red), Picture(7, 7, Qt::red));
                     // Row -1 stands for one that was not found: although three pictures are
                     // passed, no minimum or histogram file may be written for section 1.
                     w.addParameterSection(1, 1, -1, 2, 0, 0, Items({"0-1"}), Items({"1"}), "d2", {"1"}, {"Min"},
                                           "tHD", Picture(5, 5, Qt::red), Picture(6, 6, Qt::red),
                                           Picture(7, 7, Qt::red));
                     return w.writeOverviewPage();
                 },
                 {"<a name=\"Link0\"><p><b>tSU - Test Result:&emsp;<span style=\"color:grey;\">---</span><br>"
                  "Description: desc</b></p></div>",
                  "<td rowspan=\"4\"><img src=\"Pic_0_Hist.png\"></td>",
                  "padding-left:5px;padding-right:5px;\">2-3</td><td style=\"background-color:#000; font-size:12px; "
                  "color: white; padding-left:5px;padding-right:5px;\"></td></tr>",
                  "Detail Report Row: 5, Test Index: 11", "Detail Report Row: 8, Test Index: 12",
                  "<span style=\"color:#00E600;\">Pass</span>"},
                 {"Pic_1_Hist.png"},
                 {"Pic_0_Min.png", "Pic_0_Max.png", "Pic_0_Hist.png"},
                 {"Pic_1_Min.png", "Pic_1_Hist.png"}},
        PageCase{"detail section: rows, verdict cell, pictures and their Top links",
                 false,
                 [](EVHtmlReportWriter &w, const QString &) {
                     QString head, summary;
                     const QStringList h{"No.", "Value", "Result", "Link"};
                     w.buildDetailSummary(kHeaders, Items({"a", "1", "Pass"}), true, 0, &summary);
                     // The blank line between the rows adds no row. The 2 and 1 print as 1/2
                     // errors; 9, 3 and 4 with the picture's position 0 form the name
                     // Pic_9_3_4_0.png, where 3 and 4 are also the wave and frame index. Section
                     // number 0 makes the Top link lead to Link0.
                     QString s = w.buildDetailSection(h, Items({"1", "2 ns", "pass", "x"}) + "\n\n" +
                                                             Items({"2", "3 ns", "fail", "y"}),
                                                      "tSU", "Pass", 2, 1, 0, 9, 3, 4, {Picture(9, 9, Qt::gray)});
                     // A word that is neither pass nor fail gets a verdict cell without colour or
                     // picture, and an empty picture list leaves no Pic_9_3_5 name on the page.
                     s += w.buildDetailSection(h, Items({"1", "2 ns", "what", "x"}), "tHD", "Fail", 1, 1, 1, 9, 3,
                                               5, {});
                     return w.writeDetailPage(head, QString(), QString(), summary, s);
                 },
                 {"<p><b>tSU - Test Result:&emsp;<span style=\"color:#00E600\">Pass</span> <img src=\"Pass.png\">",
                  "<p><b>Total Error:&emsp;1/2</b></p><p><b>Wave Index:&emsp;3</b></p><p><b>Frame Index:&emsp;4",
                  "<tr style=\"background-color:#CCC\"><td>1</td><td>2 ns</td><td class=\"passfail\" "
                  "style=\"background-color:#BFFFBF\"><img src=\"Pass.png\"><tr style=\"background-color:#FFF\">"
                  "<td>2</td>",
                  "<p><b><a name=\"LinkPic_9_3_4_0\">Reference Index:&emsp;1</b></p><p><img "
                  "src=\"Pic_9_3_4_0.png\"></p><a href=\"#Link0\"><p style=\"text-align:right;color:blue\">Top",
                  "<td class=\"passfail\"></tr></tbody></table></body>"},
                 {"<td>x</td>", "Pic_9_3_5"},
                 {"Pic_9_3_4_0.png"},
                 {}}),
    [](const ::testing::TestParamInfo<PageCase> &info) { return "case" + std::to_string(info.index); });

// A page that cannot be written is reported, by each page writer in both forms: here its
// folder is taken by a plain file, which no permission bit lets anyone write through.
TEST(EVHtmlReportWriter, UnwritablePageGivesFalse)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("taken"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Known contents, so that the last check can tell that no page writer replaced or emptied the
    // file.
    f.write("keep");
    f.close();
    const QString page = blocker + QStringLiteral("/taken.html");
    for (int kind = 0; kind < 3; ++kind) {
        for (bool embed : {false, true}) {
            EVHtmlReportWriter w(QStringLiteral("t"), blocker, page, false, embed, false, QString());
            w.buildFilteredSummary(kHeaders, Items({"a", "1", "pass"}), true, 0);
            const bool ok = kind == 0   ? w.writeFilterPage()
                            : kind == 1 ? w.writeOverviewPage()
                                        : w.writeDetailPage(QString(), QString(), QString(), QString(), QString());
            EXPECT_FALSE(ok) << kind << embed;
        }
    }
    EXPECT_EQ(Read(blocker), QStringLiteral("keep"));
}

} // namespace writertest
