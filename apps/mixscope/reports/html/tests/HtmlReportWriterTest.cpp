// The HTML report writer's pieces as the mark-up they give: cell lists, summary rows and their
// openings, verdict cells, totals, detail sections, picture names, logos, both forms on disk.
#include "apps/mixscope/reports/html/HtmlReportWriter.h"
#include "testing/fulldisk/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the cell-list text the writer takes: {"a", "b"} gives """a""","""b""". The texts go in as
// they are, so a cell holding three double quotes in a row would be read back as more than one
// cell.
QString Cells(const QStringList &cells)
{
    QStringList out;
    for (const QString &c : cells)
        out << QStringLiteral("\"\"\"") + c + QStringLiteral("\"\"\"");
    return out.join(QLatin1Char(','));
}

// A file that cannot be opened reads as an empty string. A check that some text is absent would
// then pass by itself, so the tests assert the result of Write() before they look at the page.
QString Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HtmlReportWriter, CellLists)
{
    const QString q3 = QStringLiteral("\"\"\"");
    // The second case shows that cells need no comma between them. The third, six quotes in a row,
    // is a list with one empty cell and not an empty list, which keeps the columns after an empty
    // cell in place.
    const struct {
        QString text;
        QStringList cells;
    } cases[] = {
        {q3 + "Model" + q3 + "," + q3 + "X1" + q3, {"Model", "X1"}},
        {q3 + "a" + q3 + q3 + "b" + q3, {"a", "b"}},
        {q3 + q3, {""}},
        {q3 + "say \"hi" + q3, {"say hi"}},
        {q3 + "a" + q3 + "," + q3 + "unclosed", {"a"}},
        {"noise,\r\n" + q3 + "x" + q3, {"x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlReportWriter::ParseCellList(c.text), c.cells) << c.text.toStdString();
}

TEST(HtmlReportWriter, SummaryRowsVerdictsAndTotals)
{
    QTemporaryDir dir;
    HtmlReportWriter w("T", dir.path(), dir.filePath("r.html"), false, false, 0, false, QString());
    const QString header = Cells({"Timing Spec.", "Description", "Min. Limit", "Max. Limit", "Value", "Pass/Fail"});
    // The verdict is matched without regard to case: "Pass" and "pass" give 2 passes and "FAIL"
    // gives 1 failure. The rows with an empty verdict and with "---" enter the total alone, so 2 +
    // 1 + 2 rows make 5.
    const QStringList rows = {Cells({"a", "d", "1", "2", "1.5", "Pass"}), Cells({"b", "d", "1", "2", "3", "FAIL"}),
                              Cells({"c", "d", "---", "---", "4", ""}), Cells({"e", "d", "1", "---", "---", "---"}),
                              Cells({"f", "d", "1", "2", "1.2", "pass"})};
    // Rows are parted by CR LF. Link column 0 turns the first cell of row n into a link to #Link
    // followed by n, the anchor that the detail section with index n carries.
    w.AddSummaryTable(header, rows.join("\r\n"), true, 0);
    EXPECT_EQ(w.TotalRows(), 5);
    EXPECT_EQ(w.PassRows(), 2);
    EXPECT_EQ(w.FailRows(), 1);
    ASSERT_TRUE(w.Write());
    const QString html = Read(dir.filePath("r.html"));
    // All: row 0 grey, row 1 white; each category's first row white.
    EXPECT_TRUE(html.contains("<tr style=\"background-color:#CCC\"><td>1</td><td><a href=\"#Link0\">a</a></td>"));
    EXPECT_TRUE(html.contains("<tr style=\"background-color:#FFF\"><td>2</td><td><a href=\"#Link1\">b</a></td>"));
    EXPECT_TRUE(html.contains("<div id=\"Pass\" style=\"display:none\"><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>"
                              "<th style=\"background-color:grey;\">Index</th>"));
    // The All table opens with a grey row, so a white row straight after the headings can come
    // only from a category's table.
    EXPECT_TRUE(html.contains("</th></tr><tr style=\"background-color:#FFF\"><td>1</td>")) << "first Pass row";
    EXPECT_TRUE(html.contains("<td class=\"passfail\" style=\"background-color:#BFFFBF\"><img src=\"Pass.png\">Pass</td>"));
    EXPECT_TRUE(html.contains("<td class=\"passfail\" style=\"background-color:#FFBFBF\"><img src=\"Fail.png\">FAIL</td>"));
    EXPECT_TRUE(html.contains("<td class=\"passfail\"></td>")) << "no limits: the plain cell";
    // This is row "e", which has one limit but no verdict and gets a colour of its own. Row "c",
    // with "---" for both limits, gave the plain cell above.
    EXPECT_TRUE(html.contains("<td class=\"passfail\" style=\"background-color:#FFBD7B\">---</td>"));
    EXPECT_TRUE(html.contains("<td><b>Total:</b></td><td><b>5</b></td></tr><tr><td><b>Pass:</b></td><td><b>2</b>"));
    // A second table discards the rows but the totals go on counting.
    w.AddSummaryTable(header, rows[0], true, 0);
    EXPECT_EQ(w.TotalRows(), 6);
}

TEST(HtmlReportWriter, DetailSectionsNamesAndEscaping)
{
    QTemporaryDir dir;
    // The title carries mark-up of its own, so the page must show it as text and not as bold type.
    HtmlReportWriter w("<b>T</b>", dir.path(), dir.filePath("r.html"), false, false, 0, false, QString());
    w.AddSummaryTable(Cells({"x"}), Cells({"pass"}), true, 0);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The first title cell is both the heading and the source of the picture's file name, the
    // second is the verdict, and further cells are shown in the section. "CH1/CH2" holds a slash,
    // so the picture is saved as CH1_CH2.png.
    w.AddDetailSection(0, Cells({"CH1/CH2", "pass", "Description:", "<script>alert(1)</script>"}),
                       Cells({"Label Name A"}), Cells({"A&B"}), 1, &picture);
    // The same name again must give CH1_CH2_1.png. Without the added number this picture would
    // overwrite the one of section 0.
    w.AddDetailSection(1, Cells({"CH1/CH2", "Fail"}), Cells({"h"}), Cells({"d"}), 1, &picture);
    // Index 2 is left out on purpose of the check below: a section's id and anchor come from the
    // index passed in (Data_3, Link3), not from a count of the sections added.
    w.AddDetailSectionNoPicture(3, Cells({"n", "---"}), Cells({"h"}), Cells({"d"}));
    ASSERT_TRUE(w.Write());
    const QString html = Read(dir.filePath("r.html"));
    EXPECT_TRUE(QFile::exists(dir.filePath("CH1_CH2.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("CH1_CH2_1.png")));
    for (const char *f : {"Mirellogo.png", "Pass.png", "Fail.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(f))) << f;
    // The detail heading shows the verdict "pass" in capitals, whereas the summary cells keep the
    // caller's spelling.
    EXPECT_TRUE(html.contains("<div id=\"Data_0\"><a name=\"Link0\"><p><b>CH1/CH2 - Test Result:&emsp;<span "
                              "style=\"color:#00E600\">PASS</span> <img src=\"Pass.png\"></b></p>"));
    EXPECT_TRUE(html.contains("<div id=\"Data_3\" style=\"display: block;\"><a name=\"Link3\">"));
    EXPECT_TRUE(html.contains("<p><img src=\"CH1_CH2_1.png\"></p>"));
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(html.contains("<script>alert(1)"));
    EXPECT_TRUE(html.contains("<td>A&amp;B</td>"));
    EXPECT_TRUE(html.contains("&lt;b&gt;T&lt;/b&gt;"));
    // The filter script reaches the sections by these ids, so the id in the section's div and the
    // one in the script have to change together.
    EXPECT_TRUE(html.contains("document.getElementById(\"Data_1\").style.display=\"block\"\r\n"));
    EXPECT_TRUE(html.contains("<script type=\"text/javascript\">\r\n/*! jQuery v3.6")) << "the library first";
}

TEST(HtmlReportWriter, EmbeddedFormTakesTheWaveformPicturesIn)
{
    QTemporaryDir dir;
    QImage complete(30, 20, QImage::Format_RGB32);
    complete.fill(Qt::red);
    // The writer is never handed this picture: it looks for Complete.png in the report folder when
    // the waveform picture is asked for, so the file must be there before Write().
    ASSERT_TRUE(complete.save(dir.filePath("Complete.png")));
    HtmlReportWriter w("T", dir.path(), dir.filePath("r.html"), true, false, 1, false, QString());
    // Cells are taken in pairs of name and value. The third has no partner and still gets an empty
    // value cell, which keeps the table's columns even.
    w.AddConfigTable(Cells({"S/W Version", "1.9.76", "Odd"}));
    ASSERT_TRUE(w.Write());
    const QString html = Read(dir.filePath("r.html"));
    EXPECT_TRUE(html.contains("<p style= \"font-size:16pt\"><b>Waveform:</b></p><img src = \"data:image/png;base64,"));
    EXPECT_TRUE(html.contains("<td><b>Odd</b></td><td></td>"));
    EXPECT_FALSE(QFile::exists(dir.filePath("Complete.png"))) << "embedded, so deleted";
    EXPECT_FALSE(QFile::exists(dir.filePath("Mirellogo.png"))) << "the embedded form writes no files";
    // The first Write() removed Complete.png, so this one finds no picture. It must still succeed
    // and leave the image out.
    ASSERT_TRUE(w.Write());
    EXPECT_FALSE(Read(dir.filePath("r.html")).contains("<b>Waveform:</b></p><img")) << "nothing left to embed";
    // A missing folder is not created; Write() reports false.
    EXPECT_FALSE(HtmlReportWriter("T", dir.path(), dir.filePath("no/such/r.html"), false, false, 1, false, QString()).Write());
}

// The page on a disk that fills up: the page of an earlier save stays byte for byte, the write
// says it failed, and nothing is left beside it.
TEST(HtmlReportWriter, APageOnAFullDiskKeepsTheOldOneAndSaysSo)
{
    const std::string old = "<html>an earlier report</html>";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        jxtest::oldFile("r.html", old),
        [](const std::string &folder) -> std::string {
            const QString dir = QString::fromStdString(folder);
            // The waveform picture is asked for but absent, which by itself does not make Write()
            // fail, as the second write in the test above shows. A false result here therefore
            // comes from the disk.
            HtmlReportWriter w("T", dir, dir + "/r.html", true, false, 1, false, QString());
            w.AddConfigTable(Cells({"S/W Version", "1.9.76", "Odd"}));
            return w.Write() ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    // Asserted before the lookup below, because at() throws when the file is gone.
    ASSERT_EQ(run.after.count("r.html"), 1u);
    EXPECT_EQ(run.after.at("r.html"), old);
    EXPECT_EQ(run.after.size(), 1u);
}

TEST(HtmlReportWriter, UserLogosBySuffix)
{
    QTemporaryDir dir;
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::green);
    // Both files hold PNG data whatever their names say, so a different outcome can come only from
    // the suffix.
    for (const char *name : {"LOGO.PNG", "logo.jpeg"})
        ASSERT_TRUE(logo.save(dir.filePath(name), "PNG"));
    // A null line means that no logo may appear in the page. The upper-case suffix is accepted and
    // ".jpeg" is left out, yet Write() succeeds in all four cases.
    const struct {
        const char *name;
        int embedded;
        const char *line;
    } cases[] = {
        {"LOGO.PNG", 0, "<br><center><img alt=\"logo\" src = \"LOGO.PNG\"></center>"},
        {"LOGO.PNG", 1, "<br><center><img alt=\"Mirellogo\" src = \"data:image/png;base64,"},
        {"logo.jpeg", 0, nullptr},
        {"logo.jpeg", 1, nullptr},
    };
    for (const auto &c : cases) {
        // The cases with the same form share a folder, so a later page replaces an earlier one.
        // Asserting Write() keeps the test from reading the page of the case before.
        const QString out = dir.filePath(QStringLiteral("out%1").arg(c.embedded));
        // The writer is made before its folder exists: the folder is needed only once Write()
        // runs.
        HtmlReportWriter w("T", out, out + "/r.html", false, false, c.embedded, true, dir.filePath(c.name));
        QDir().mkpath(out);
        ASSERT_TRUE(w.Write()) << c.name;
        const QString html = Read(out + "/r.html");
        if (c.line)
            EXPECT_TRUE(html.contains(c.line)) << c.name << c.embedded;
        else
            EXPECT_FALSE(html.contains("<br><center><img")) << c.name << c.embedded;
    }
}

} // namespace
