/*
 * Builds HTML test reports by joining strings and saves them, with their pictures either inside
 * the page as base64 text or as files beside it. The constructor makes the page head and places
 * the logo and the verdict icons. A summary call then fills the tables and counters, section calls
 * add the details that the summary rows link to, and one of the write functions joins the pieces
 * into a page. The summary has to come before the sections, because it sets whether the report has
 * verdicts and the sections read that. Section numbers must equal the line numbers of the summary
 * rows for the links to meet.
 */
#include "core/evreport/EVHtmlReportWriter.h"

#include "common/pictures/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE does not work inside a namespace.
static void InitEVReportResources()
{
    Q_INIT_RESOURCE(EVReportResources);
    InitPictures();
}

namespace {

const char kLogoResource[] = ":/Pic/res/Html_Mirellogo.png";
const char kPassResource[] = ":/Pic/res/Html_Pass.png";
const char kFailResource[] = ":/Pic/res/Html_Fail.png";
const char kJQueryResource[] = ":/Text/res/Text/jQuery.js";

// This text, kTitleStart and kTitleEnd belong together in that order: the first leaves a span and
// the row div open, the second closes the span and the third closes the row. The Top anchor opened
// here is the target of the Top links.
const char kBodyStart[] = "<body style= \"background-color:white;font-family:Arial, helvetica, sans-serif; "
                          "font-size:12pt\"><a name=\"Top\"><div class=\"row\"><span class=\"Right\">";
const char kTitleStart[] = "</span><center><div style=\"clear:both;line-height:1em;font-size:20pt;font-weight:bold;"
                           "color:black\">";
const char kTitleEnd[] = "</div></center></div><br><p style=\"margin:0.25em\"></p>";
const char kMeta[] = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
const char kMargin2[] = "<p style=\"margin:2.0em\"></p>";
const char kTopLink[] = "<a href=\"#Top\"><p style=\"text-align:right;color:blue\">Top</p></a>";
const char kSectionEnd[] = "<br><hr><p style=\"margin:0.25em\"></p>";

// The picture in the given format as base64 text; empty when there is nothing to encode.
QString Encode(const QImage &image, const char *format, int quality = -1)
{
    // QImage gives a null image for a file it cannot load, so a missing picture ends here.
    // writeFilterPage tests for the empty text to learn whether a picture went in.
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG the quality governs how hard the data is compressed, not how it looks, so the low
    // value 14 used by several callers shortens the text without loss. A failed save also gives
    // empty text.
    if (!image.save(&buffer, format, quality))
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

QString Suffix(const QString &name)
{
    // Takes what follows the last dot, so "a.b.PNG" gives "PNG". The case is kept, which is why
    // callers compare without regard to case.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString Join(const QString &folder, const QString &name)
{
    // Normalizing makes a trailing separator harmless: "out/" and "Pass.png" give "out/Pass.png",
    // not a doubled slash.
    return NormalizeReportPath(folder + QLatin1Char('/') + name);
}

QString N(int v)
{
    return QString::number(v);
}

} // namespace

// Reads items set between triple quotes and drops whatever stands outside them, so """A""","""B"""
// gives A and B. Six quotes in a row give one empty item. An item whose closing quotes are lacking
// is not returned.
QStringList SplitQuotedItems(const QString &text)
{
    QStringList items;
    QString current;
    bool inside = false;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            // Three quotes switch between inside and outside, and an item is stored on the way
            // out. The index then skips the other two quotes, which would otherwise be taken for
            // lone ones.
            if (i + 2 < n && text.at(i + 1) == QLatin1Char('"') && text.at(i + 2) == QLatin1Char('"')) {
                if (inside) {
                    items << current;
                    current.clear();
                }
                inside = !inside;
                i += 2;
            }
            // A quote that does not start a triple is dropped, inside an item as well as outside.
            continue;
        }
        if (inside)
            current += c;
    }
    return items;
}

// Turns backslashes into slashes and shrinks each run of slashes to one, so "a\\b//c" becomes
// "a/b/c". The pattern is static so that it is compiled once.
QString NormalizeReportPath(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression runs(QStringLiteral("/+"));
    out.replace(runs, QStringLiteral("/"));
    return out;
}

// Creates the folders level by level, since QDir::mkdir makes just one. For "/a/b" the first part
// is empty and the loop makes "/a", then "/a/b"; for "C:/out" the first part is the drive.
bool CreateFolderPath(const QString &path)
{
    const QString normal = NormalizeReportPath(path);
    const QStringList parts = normal.split(QLatin1Char('/'));
    QString built = parts.value(0);
    for (int i = 1; i < parts.size(); ++i) {
        built = NormalizeReportPath(built + QLatin1Char('/') + parts.at(i));
        if (!built.isEmpty() && !QFileInfo(built).isDir())
            QDir().mkdir(built);
    }
    // The result of each mkdir is ignored, and what counts is whether the whole path is a folder
    // in the end. An empty path passes as success.
    return normal.isEmpty() || QFileInfo(normal).isDir();
}

// Sets up the page head and the fixed pictures in one of two ways. When embedding, the logo and
// icons go into m_images as text. Otherwise they are saved into the folder under the names that
// the page refers to. Either way the report folder is created here, so the later picture saves can
// rely on it.
EVHtmlReportWriter::EVHtmlReportWriter(const QString &title, const QString &folder, const QString &pagePath,
                                       bool showWaveforms, bool embedPictures, bool useUserLogo,
                                       const QString &userLogoPath, QString *headOut)
    : m_pagePath(pagePath)
    , m_embedPictures(embedPictures)
    , m_useUserLogo(useUserLogo)
    , m_showWaveform(showWaveforms)
    , m_showOverlap(showWaveforms)
    , m_folder(folder)
{
    // Has to run before the images below are loaded, because their paths lie in these resources
    // and an unregistered one gives a null image.
    InitEVReportResources();
    const QImage logo(QString::fromLatin1(kLogoResource));
    const QImage pass(QString::fromLatin1(kPassResource));
    const QImage fail(QString::fromLatin1(kFailResource));
    HtmlPageParts &p = parts();
    if (embedPictures) {
        CreateFolderPath(folder);
        // The order in m_images is fixed: logo at 0, pass icon at 1, fail icon at 2, section
        // pictures from 3 on. passIcon, failIcon and addPictureSection look pictures up by these
        // places, so nothing may be put in between.
        m_images << Encode(logo, "png", 14);
        // The suffix decides both the encoding and the type named in the image tag. With any
        // suffix other than png or jpg the user's logo is left out of the page.
        const QString suffix = Suffix(userLogoPath);
        const bool png = suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
        const bool jpg = suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
        if (useUserLogo && (png || jpg))
            m_userLogoData = Encode(QImage(userLogoPath), png ? "png" : "jpg");
        // The arg call applies to the picture tag alone, before the title is joined on, so a title
        // that contains "%1" stays as it is.
        p.head = QLatin1String(kBodyStart) +
                 QStringLiteral("<img alt=\"Mirellogo\" float=\"Left\" src = \"data:image/png;base64,%1\">")
                     .arg(m_images.at(0)) +
                 QLatin1String(kTitleStart) + title + QLatin1String(kTitleEnd);
        if (useUserLogo && png)
            p.head += QStringLiteral("<br><center><img alt=\"Mirellogo\" src = \"data:image/png;base64,%1\"></center>")
                          .arg(m_userLogoData);
        else if (useUserLogo && jpg)
            p.head += QStringLiteral("<br><center><img alt=\"Mirellogo\" src = \"data:image/jpeg;base64,%1\"></center>")
                          .arg(m_userLogoData);
        // Must follow the logo, to land at places 1 and 2.
        m_images << Encode(pass, "png") << Encode(fail, "png");
    } else {
        p.head = QLatin1String(kBodyStart) + QStringLiteral("<img float=\"Left\" src = \"Mirellogo.png\">") +
                 QLatin1String(kTitleStart) + title + QLatin1String(kTitleEnd);
        // The page names the logo without a path, because a copy of it is saved in the report
        // folder below.
        const QString logoName = QFileInfo(NormalizeReportPath(userLogoPath)).fileName();
        if (useUserLogo) {
            const QString suffix = Suffix(logoName);
            if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 ||
                suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
                p.head += QStringLiteral("<br><center><img alt=\"logo\" src = \"%1\"></center>").arg(logoName);
        }
        CreateFolderPath(folder);
        logo.save(Join(folder, QStringLiteral("Mirellogo.png")), "PNG");
        if (useUserLogo && !logoName.isEmpty())
            QImage(userLogoPath).save(Join(folder, logoName), "PNG");
        // The names Fail.png and Pass.png are repeated in passIcon, failIcon and
        // buildDetailSection and have to change together.
        fail.save(Join(folder, QStringLiteral("Fail.png")), "PNG");
        pass.save(Join(folder, QStringLiteral("Pass.png")), "PNG");
    }
    if (headOut)
        *headOut += p.head;
}

// Takes the items in pairs of name and value, one table row for each pair. The items A, 1, B give
// the rows A | 1 and B with an empty cell.
void EVHtmlReportWriter::addTestConfig(const QString &items, QString *out)
{
    const QStringList list = SplitQuotedItems(items);
    // The table is put together in m_beside in both modes and copied to m_embedded when pictures
    // are embedded. Because it is appended to, out receives all the text gathered so far and not
    // just that of this call.
    QString &table = m_beside.configTable;
    table += QStringLiteral("<center><table class=\"Test Config Detail\" border=\"1\" cellspacing=\"1pt\"><tbody>");
    // A last name without its value still shows, beside an empty cell.
    for (int i = 0; i < list.size(); i += 2)
        table += QStringLiteral("<tr style=\"text-align:center;\"><td><b>") + list.at(i) +
                 QStringLiteral("</b></td><td>") + list.value(i + 1) + QStringLiteral("</td></tr>");
    table += QStringLiteral("</tbody></table></center>");
    if (m_embedPictures)
        m_embedded.configTable = table;
    if (out)
        *out += table;
}

// Adds a preformatted block for each call, which keeps the line breaks of the text. An empty text
// does the opposite and clears what earlier calls added, and the pages then leave the block out.
void EVHtmlReportWriter::addUserInputInfo(const QString &text, QString *out)
{
    QString &info = m_beside.userInfo;
    if (text.isEmpty())
        info.clear();
    else
        info += QStringLiteral("<p><center><font face=\"Courier New\"><table class=\"User Input Info\" border=\"1\" "
                               "cellspacing=\"1pt\"><tbody><div style=\"overflow:auto\"><tr><td><pre "
                               "style=\"color:rgb(0, 125, 0)\">") +
                text + QStringLiteral("</pre></td></tr></div></tbody></table></font></center></p>");
    if (m_embedPictures)
        m_embedded.userInfo = info;
    if (out)
        *out += info;
}

// Opens the summary tables, writes the header row and adds one row for each line that has items.
// The tables are left open on purpose: the three build functions that call this each append their
// own ending.
void EVHtmlReportWriter::startSummary(bool hasVerdict, bool filtered, const QString &headers, const QString &rows,
                                      int linkColumn)
{
    // Set before the rows are added, because addSummaryRow reads it. The section functions read it
    // later, so a section added before the summary would go by the old value.
    m_hasVerdict = hasVerdict;
    HtmlPageParts &p = parts();
    p.allTable += m_embedPictures
                      ? QStringLiteral("<div id=\"All\" ><table border=\"1\"cellspacing=\"1pt\"><tbody><tr>")
                      : QStringLiteral("<div id=\"All\" ><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    // The verdict tables start hidden. The script from buildFilterScript shows them by the same
    // ids: Pass, Fail and None.
    const auto start = [](const char *id) {
        return QStringLiteral("<div id=\"%1\" style=\"display:none\"><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>")
            .arg(QLatin1String(id));
    };
    if (filtered) {
        p.passTable += start("Pass");
        p.failTable += start("Fail");
        p.noneTable += start("None");
    }
    QString clean = headers;
    // Headers may arrive spread over several lines, so the line breaks are removed before the
    // names are split.
    clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // This extra first column matches the number cell that addSummaryRow puts in front of the
    // items.
    QString headerRow = QStringLiteral("<th style=\"background-color:grey;\">Index</th>");
    for (const QString &h : SplitQuotedItems(clean))
        headerRow += QStringLiteral("<th style=\"background-color:grey;\">") + h + QStringLiteral("</th>");
    headerRow += QStringLiteral("</tr>");
    p.allTable += headerRow;
    if (filtered) {
        p.passTable += headerRow;
        p.failTable += headerRow;
        p.noneTable += headerRow;
    }
    const QStringList lines = rows.split(QLatin1Char('\n'));
    for (int k = 0; k < lines.size(); ++k) {
        QString line = lines.at(k);
        line.remove(QLatin1Char('\r'));
        const QStringList items = SplitQuotedItems(line);
        // A line without items (the empty text, a trailing line break) is no row.
        if (!items.isEmpty())
            addSummaryRow(items, k, linkColumn);
    }
}

// Fills the All table and the three verdict tables, then closes all four. It is the summary that
// suits writeFilterPage, whose selection switches between these tables.
void EVHtmlReportWriter::buildFilteredSummary(const QString &headers, const QString &rows, bool hasVerdict,
                                              int linkColumn)
{
    startSummary(hasVerdict, true, headers, rows, linkColumn);
    HtmlPageParts &p = parts();
    const QString end = QStringLiteral("</tbody></table><br><br><hr></div>");
    p.allTable += end;
    p.passTable += end;
    p.failTable += end;
    p.noneTable += end;
}

// Opens and closes the All table alone. addSummaryRow still adds its rows to the verdict tables,
// but writeOverviewPage does not put those on its page.
void EVHtmlReportWriter::buildSummary(const QString &headers, const QString &rows, bool hasVerdict, int linkColumn)
{
    startSummary(hasVerdict, false, headers, rows, linkColumn);
    parts().allTable += QStringLiteral("</tbody></table><br><br><hr>");
}

void EVHtmlReportWriter::buildDetailSummary(const QString &headers, const QString &rows, bool hasVerdict,
                                            int linkColumn, QString *tableOut)
{
    startSummary(hasVerdict, false, headers, rows, linkColumn);
    parts().allTable += QStringLiteral("</tbody></table><br><br><hr></div>");
    // Hands over the finished All table, which the caller can pass to writeDetailPage as the
    // summary.
    if (tableOut)
        *tableOut += parts().allTable;
}

// Gives the image tag for a pass. The choice of a leading space matters for the file form alone;
// the embedded form has one either way. Looking up place 1 with value() gives an empty string if
// it is lacking, where at() would fail.
QString EVHtmlReportWriter::passIcon(bool spaced) const
{
    if (m_embedPictures)
        return QStringLiteral(" <img src = \"data:image/png;base64,%1\">").arg(m_images.value(1));
    return spaced ? QStringLiteral(" <img src=\"Pass.png\">") : QStringLiteral("<img src=\"Pass.png\">");
}

QString EVHtmlReportWriter::failIcon(bool spaced) const
{
    // The fail icon is at place 2 of m_images.
    if (m_embedPictures)
        return QStringLiteral(" <img src = \"data:image/png;base64,%1\">").arg(m_images.value(2));
    return spaced ? QStringLiteral(" <img src=\"Fail.png\">") : QStringLiteral("<img src=\"Fail.png\">");
}

// Builds the cells once and then adds them to two tables with different row starts. The last item
// is the verdict if the report has verdicts and is otherwise an ordinary cell. This also keeps the
// counters that overviewResults prints.
void EVHtmlReportWriter::addSummaryRow(const QStringList &items, int index, int linkColumn)
{
    const int n = items.size();
    if (n < 1)
        return;
    const QString link = QStringLiteral("<a href=\"#Link") + N(index) + QStringLiteral("\">");
    QString cells = QStringLiteral("<td>") + N(index + 1) + QStringLiteral("</td>");
    // Stops before the last item, which is handled below because it may need a colour and an icon.
    for (int j = 0; j < n - 1; ++j) {
        if (j == linkColumn)
            cells += QStringLiteral("<td>") + link + items.at(j) + QStringLiteral("</a></td>");
        else
            cells += QStringLiteral("<td>") + items.at(j) + QStringLiteral("</td>");
    }
    const QString &last = items.at(n - 1);
    // Stays None both for an unknown verdict and for a report without verdicts, so those rows go
    // to the None table.
    enum { Pass, Fail, None } verdict = None;
    if (m_hasVerdict) {
        if (last.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0) {
            cells += QStringLiteral("<td class=\"passfail\" style=\"background-color:#FFBFBF\">") + failIcon(false);
            ++m_failCount;
            verdict = Fail;
        } else if (last.compare(QLatin1String("pass"), Qt::CaseInsensitive) == 0) {
            cells += QStringLiteral("<td class=\"passfail\" style=\"background-color:#BFFFBF\">") + passIcon(false);
            ++m_passCount;
            verdict = Pass;
        } else {
            cells += QStringLiteral("<td class=\"passfail\">");
            ++m_noneCount;
        }
    } else {
        cells += QStringLiteral("<td>");
    }
    // The opening td was written in the branches above, so just the content and the closing tag
    // are added. The link test is repeated because the loop did not reach this column.
    cells += linkColumn == n - 1 ? link + last + QStringLiteral("</a></td>") : last + QStringLiteral("</td>");
    ++m_totalCount;
    cells += QStringLiteral("</tr>");
    const auto style = [](int k) {
        return k % 2 ? QStringLiteral("<tr style=\"background-color:#FFF\">")
                     : QStringLiteral("<tr style=\"background-color:#CCC\">");
    };
    HtmlPageParts &p = parts();
    // The All table is striped by line number and each verdict table by its own count, so that its
    // colours alternate whatever rows went elsewhere. With pass, fail, pass the two pass rows have
    // the counts 1 and 2 and get #FFF and #CCC.
    p.allTable += style(index) + cells;
    if (verdict == Pass)
        p.passTable += style(m_passCount) + cells;
    else if (verdict == Fail)
        p.failTable += style(m_failCount) + cells;
    else
        p.noneTable += style(m_noneCount) + cells;
}

// Writes the script behind the display selection, together with the jQuery text it needs. It lists
// the section ids by name, so it must run after the last section was added; writeFilterPage
// therefore calls it at the start of writing.
void EVHtmlReportWriter::buildFilterScript()
{
    HtmlPageParts &p = parts();
    // Cleared first, so a resource that cannot be opened leaves the text empty and not that of an
    // earlier run.
    p.jQueryText.clear();
    QFile js(QString::fromLatin1(kJQueryResource));
    if (js.open(QIODevice::ReadOnly))
        p.jQueryText = QString::fromUtf8(js.readAll());
    QStringList s;
    // Writes one statement without a semicolon. The pieces are later joined with line breaks, and
    // JavaScript ends each statement there, so the separator cannot become a space.
    const auto show = [&s](const QString &id, const char *display) {
        s << QStringLiteral("document.getElementById(\"%1\").style.display=\"%2\"").arg(id, QLatin1String(display));
    };
    s << QStringLiteral("<script type=\"text/javascript\">") << QStringLiteral("$(\"#sel\").change(function(){")
      << QStringLiteral("switch (parseInt($(this).val())){");
    // The case numbers are the values of the select options in writeFilterPage: 0 for All, 1 for
    // Pass, 2 for Fail and 3 for None.
    s << QStringLiteral("case 0:");
    show(QStringLiteral("All"), "table");
    show(QStringLiteral("Pass"), "none");
    show(QStringLiteral("Fail"), "none");
    show(QStringLiteral("None"), "none");
    for (const QString &id : m_sectionIds)
        show(id, "block");
    s << QStringLiteral("break;");
    // Both arrays follow the order of the options, shifted by one: index 1 is Fail in each and
    // becomes case 2.
    const QStringList *lists[] = {&m_passIds, &m_failIds, &m_noneIds};
    const char *tables[] = {"Pass", "Fail", "None"};
    for (int c = 0; c < 3; ++c) {
        s << QStringLiteral("case %1:").arg(c + 1);
        show(QStringLiteral("All"), "none");
        for (int t = 0; t < 3; ++t)
            show(QLatin1String(tables[t]), t == c ? "table" : "none");
        // First hides every section and then shows those with the chosen verdict, so the order
        // matters. If Data_0 passed and Data_1 failed, case 2 sets both to none and then Data_1 to
        // block.
        for (const QString &id : m_sectionIds)
            show(id, "none");
        for (const QString &id : *lists[c])
            show(id, "block");
        s << QStringLiteral("break;");
    }
    s << QStringLiteral("}") << QStringLiteral("});") << QStringLiteral("</script>");
    p.script = s.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Prints the counters kept by addSummaryRow, so it is right once the summary is built. Rows whose
// verdict is neither pass nor fail appear in the total alone: five rows with three passes and one
// fail print 5, 3 and 1.
QString EVHtmlReportWriter::overviewResults() const
{
    QString r = QStringLiteral("<p style= \"font-size:16pt\"><b>Overview Results:</b></p>"
                               "<table><tr><td><b>Total:</b></td><td><b>") +
                N(m_totalCount) + QStringLiteral("</b></td></tr>");
    if (m_hasVerdict)
        r += QStringLiteral("<tr><td><b>Pass:</b></td><td><b>") + N(m_passCount) +
             QStringLiteral("</b></td></tr><tr><td><b>Fail:</b></td><td><b>") + N(m_failCount) +
             QStringLiteral("</b></td></tr></table>");
    else
        r += QStringLiteral("</table>");
    return r;
}

// The folder of the path has to exist, as nothing here creates it.
bool EVHtmlReportWriter::writePage(const QString &path, const QString &text) const
{
    // A page that cannot be written whole leaves any older page as it was.
    QSaveFile file(path);
    // Text mode writes each line break in the form of the platform.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = text.toUtf8();
    // After a short write the new content is given up and commit is not reached. QSaveFile
    // replaces the old page in commit, whose result tells whether that worked.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Writes the page with the display selection. The filtered summary and all sections have to be in
// place first. If the page cannot be written, false is returned and the waveform pictures stay on
// disk.
bool EVHtmlReportWriter::writeFilterPage()
{
    // Comes first because the jQuery text opens the page and the script closes it.
    buildFilterScript();
    const HtmlPageParts &p = parts();
    QString page = p.jQueryText + QLatin1String(kMeta) + QStringLiteral("<html>") + p.head + p.configTable;
    if (!p.userInfo.isEmpty())
        page += p.userInfo;
    // These two pictures are expected in the report folder under these names before the page is
    // written.
    const QString complete = Join(m_folder, QStringLiteral("Complete.png"));
    const QString overlap = Join(m_folder, QStringLiteral("Overlap.png"));
    bool completeIn = false, overlapIn = false;
    // Beside the page the pictures are merely named, without a test that the files exist.
    if (!m_embedPictures) {
        page += QLatin1String(kMargin2);
        if (m_showWaveform)
            page += QStringLiteral("<p style= \"font-size:16pt\"><b>Waveform:</b></p><img src=\"Complete.png\">") +
                    QLatin1String(kMargin2);
        if (m_showOverlap)
            page += QStringLiteral("<p style= \"font-size:16pt\"><b>Overlap Waveform:</b></p><img "
                                   "src=\"Overlap.png\">") +
                    QLatin1String(kMargin2);
    } else {
        if (m_showWaveform)
            page += QLatin1String(kMargin2) + QStringLiteral("<p style= \"font-size:16pt\"><b>Waveform:</b></p>");
        // A missing or unreadable file gives empty text. Then no image tag is written and the file
        // is not marked for removal; the same holds for the overlap picture below.
        const QString c = Encode(QImage(complete), "png", 14);
        if (!c.isEmpty()) {
            page += QStringLiteral("<img src = \"data:image/png;base64,%1\">").arg(c);
            completeIn = true;
        }
        if (m_showOverlap)
            page += QLatin1String(kMargin2) +
                    QStringLiteral("<p style= \"font-size:16pt\"><b>Overlap Waveform:</b></p>");
        const QString o = Encode(QImage(overlap), "png");
        if (!o.isEmpty()) {
            page += QStringLiteral("<img src = \"data:image/png;base64,%1\">").arg(o);
            overlapIn = true;
        }
        page += QLatin1String(kMargin2);
    }
    page += overviewResults();
    page += QLatin1String(kMargin2) + QLatin1String(kMargin2) +
            QStringLiteral("<div id=\"Select\"><b style= \"font-size:16pt\">Select Display:</b><br/><p "
                           "style=\"margin:1.0em\"></p><select id=\"sel\" style= \"font-size:14pt\" ><option "
                           "value=\"0\">All</option><option value=\"1\">Pass</option><option "
                           "value=\"2\">Fail</option><option value=\"3\">None</option></select><p></p></div>");
    // The order on the page is the four tables, then the sections, then the script. The script has
    // to come after the select element, because it attaches its handler as soon as it is read.
    page += p.allTable + QStringLiteral("</a>") + p.passTable + QStringLiteral("</a>") + p.failTable +
            QStringLiteral("</a>") + p.noneTable + QStringLiteral("</a>");
    page += p.sections + QStringLiteral("</body>") + p.script + QStringLiteral("</html>");
    if (!writePage(NormalizeReportPath(m_pagePath), page))
        return false;
    // The files are removed once the page holding them is saved, and just those that were really
    // embedded, so a failed write loses no picture.
    if (completeIn)
        QFile::remove(complete);
    if (overlapIn)
        QFile::remove(overlap);
    return true;
}

// Writes the page without a selection or a script. Its details come from m_parameterSections,
// filled by addParameterSection, and not from the sections that addSection and addPictureSection
// collect.
bool EVHtmlReportWriter::writeOverviewPage()
{
    const HtmlPageParts &p = parts();
    QString page = QLatin1String(kMeta) + QStringLiteral("<html>") + p.head + p.configTable;
    if (!p.userInfo.isEmpty())
        page += p.userInfo;
    page += QLatin1String(kMargin2) + overviewResults() + QLatin1String(kMargin2) + QLatin1String(kMargin2) +
            p.allTable;
    if (m_embedPictures)
        page += QStringLiteral("</div>");
    page += m_parameterSections + QStringLiteral("</body>") + QStringLiteral("</html>");
    return writePage(m_pagePath, page);
}

// Joins pieces that the caller has kept, such as the head from the constructor, the table from
// buildDetailSummary and the texts returned by buildDetailSection. The counts alone come from this
// object.
bool EVHtmlReportWriter::writeDetailPage(const QString &head, const QString &config, const QString &userInfo,
                                         const QString &summary, const QString &sections)
{
    QString page = QLatin1String(kMeta) + QStringLiteral("<html>") + head + config;
    if (!userInfo.isEmpty())
        page += userInfo;
    page += QLatin1String(kMargin2) + overviewResults() + QLatin1String(kMargin2) + QLatin1String(kMargin2) +
            summary + QStringLiteral("</a>") + sections + QStringLiteral("</body>") + QStringLiteral("</html>");
    return writePage(m_pagePath, page);
}

// The verdict is compared without regard to case but printed as given. Anything other than pass or
// fail is printed in grey and has no icon.
QString EVHtmlReportWriter::verdictLine(const QString &name, const QString &verdict) const
{
    QString r = QStringLiteral("<p><b>") + name + QStringLiteral(" - Test Result:&emsp;");
    if (verdict.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0)
        r += QStringLiteral("<span style=\"color:#00E600\">") + verdict + QStringLiteral("</span>") + passIcon(true);
    else if (verdict.compare(QLatin1String("FAIL"), Qt::CaseInsensitive) == 0)
        r += QStringLiteral("<span style=\"color:red\">") + verdict + QStringLiteral("</span>") + failIcon(true);
    else
        r += QStringLiteral("<span style=\"color:grey\">") + verdict + QStringLiteral("</span>");
    return r + QStringLiteral("</b></p>");
}

namespace {

// The label lines of a power-sequence section, pairs from `start`; a last label without value is left out.
QString LabelLines(const QStringList &items, int start)
{
    // With verdicts the callers start at 2, because items 0 and 1 are the name and the verdict.
    // The items Rail, PASS, Rise, 5 then give one line, "Rise" followed by "5".
    QString r;
    for (int i = start; i + 1 < items.size(); i += 2)
        r += QStringLiteral("<p><b>") + items.at(i) + QStringLiteral("</b>") + items.at(i + 1) +
             QStringLiteral("</p>");
    return r;
}

// Writes a header row and a single row of values, and leaves the table body and the table open.
// Both callers add the closing tags.
QString ValuesTable(const QStringList &headers, const QStringList &values)
{
    QString r = QStringLiteral("<table class=\"DetailTable\" border=\"1\" cellspacing=\"0pt\"><tbody><tr "
                               "style=\"background-color:grey;\">");
    for (const QString &h : headers)
        r += QStringLiteral("<td><b>") + h + QStringLiteral("</b></td>");
    r += QStringLiteral("</tr><tr>");
    for (const QString &v : values)
        r += QStringLiteral("<td>") + v + QStringLiteral("</td>");
    return r + QStringLiteral("</tr>");
}

} // namespace

// Adds one detail block with an id for the script and an anchor for the summary link. The first
// item is the name and the second the verdict if the report has verdicts, and the rest are label
// pairs.
void EVHtmlReportWriter::addSection(int index, const QString &itemLines, const QStringList &headers,
                                    const QStringList &values)
{
    const QString id = QStringLiteral("Data_") + N(index);
    m_sectionIds << id;
    HtmlPageParts &p = parts();
    p.sections += QStringLiteral("<div id=\"") + id + QStringLiteral("\" style=\"display: block;\">") +
                  QStringLiteral("<a name=\"Link") + N(index) + QStringLiteral("\">");
    const QStringList items = SplitQuotedItems(itemLines);
    if (m_hasVerdict) {
        // Upper case lets the comparisons below be exact. A missing second item reads as empty
        // text and puts the section among those without a verdict.
        const QString verdict = items.value(1).toUpper();
        p.sections += verdictLine(items.value(0), verdict);
        (verdict == QLatin1String("PASS") ? m_passIds : verdict == QLatin1String("FAIL") ? m_failIds : m_noneIds)
            << id;
    }
    p.sections += LabelLines(items, m_hasVerdict ? 2 : 0) + ValuesTable(headers, values);
    p.sections += QStringLiteral("</tbody></table>") + QLatin1String(kMargin2) + QLatin1String(kTopLink) +
                  QLatin1String(kSectionEnd) + QStringLiteral("</div>");
}

// Does the work of addSection and appends pictures below the table. They are stored first, as text
// or as files, and the tags are written afterwards from the stored entries.
void EVHtmlReportWriter::addPictureSection(int index, const QString &itemLines, const QStringList &headers,
                                           const QStringList &values, int count, const QList<QImage> &pictures)
{
    const QStringList items = SplitQuotedItems(itemLines);
    // Limits the number to what is there: a count of 5 with 3 pictures shows 3, and a negative
    // count shows none.
    const int shown = qBound(0, count, pictures.size());
    // m_pictureCount runs on over all sections, so its rise above this value is the number of
    // pictures in this one.
    const int first = m_pictureCount;
    // Beside the page, each picture keeps the name it was written under, so later sections
    // never point at an earlier section's file.
    QStringList names;
    if (m_embedPictures) {
        for (int k = 0; k < shown; ++k) {
            // A picture that cannot be encoded still takes a place, as empty text, so the later
            // places stay in step with the cursor used below.
            m_images << Encode(pictures.at(k), "png", 14);
            ++m_pictureCount;
        }
    } else {
        const QString base = uniquePictureName(items.value(0));
        for (int k = 0; k < shown; ++k) {
            // The first picture takes the base name and the others get a number. For an item named
            // "Rail 1/2" the files are "Rail 1_2.jpg", "Rail 1_2_1.jpg" and so on.
            const QString name = k == 0 ? base : uniquePictureName(base);
            pictures.at(k).save(Join(m_folder, name + QStringLiteral(".jpg")), "JPG");
            names << name;
            ++m_pictureCount;
        }
    }
    const QString id = QStringLiteral("Data_") + N(index);
    m_sectionIds << id;
    HtmlPageParts &p = parts();
    p.sections += QStringLiteral("<div id=\"") + id + QStringLiteral("\">") + QStringLiteral("<a name=\"Link") +
                  N(index) + QStringLiteral("\">");
    if (m_hasVerdict) {
        const QString verdict = items.value(1).toUpper();
        p.sections += verdictLine(items.value(0), verdict);
        (verdict == QLatin1String("PASS") ? m_passIds : verdict == QLatin1String("FAIL") ? m_failIds : m_noneIds)
            << id;
    }
    p.sections += LabelLines(items, m_hasVerdict ? 2 : 0) + ValuesTable(headers, values) +
                  QStringLiteral("</tbody></table>");
    for (int k = 0; k < m_pictureCount - first; ++k) {
        // The first three places in m_images hold the logo and the icons, hence the 3. The cursor
        // runs on between sections: if the first shows two pictures it reads places 3 and 4, and
        // the next starts at 5.
        if (m_embedPictures)
            p.sections += QStringLiteral(" <img src = \"data:image/png;base64,%1\">")
                              .arg(m_images.value(3 + m_pictureCursor++));
        else
            p.sections += QStringLiteral("<p><img src=\"") + names.at(k) + QStringLiteral(".jpg\"></p>");
    }
    p.sections += QLatin1String(kTopLink) + QLatin1String(kSectionEnd) + QStringLiteral("</div>");
}

// Turns a text into a file name without a suffix that this object has not given out yet. If A and
// A_1 are taken, A becomes A_2. Files left in the folder by earlier reports are not looked at, so
// they may be overwritten.
QString EVHtmlReportWriter::uniquePictureName(const QString &text)
{
    QString result = text;
    // These characters are not allowed in Windows file names, and the slashes would also point
    // into another folder.
    for (const QChar c : QStringLiteral("/\\?:*\"><|"))
        result.replace(c, QLatin1Char('_'));
    QString candidate = result;
    for (int i = 1; m_usedPictureNames.contains(candidate); ++i)
        candidate = result + QLatin1Char('_') + N(i);
    m_usedPictureNames << candidate;
    return candidate;
}

// Adds the block for one measured parameter to m_parameterSections: a heading with the verdict,
// one row of values and, if a minimum and a maximum were found, the histogram with both pictures.
// The value ranges and the counts are parallel lists of quoted items.
void EVHtmlReportWriter::addParameterSection(int index, int verdict, int minRow, int maxRow, int minTestIndex,
                                             int maxTestIndex, const QString &valueRanges,
                                             const QString &occurrenceCounts, const QString &description,
                                             const QStringList &values, const QStringList &headers,
                                             const QString &name, const QImage &minPicture,
                                             const QImage &maxPicture, const QImage &histogramPicture)
{
    // The index is filled in before the name is joined on, so a percent sign in the name has no
    // effect.
    QString h = QStringLiteral("<div style=\"font-size:20px;\"><a name=\"Link%1\"><p><b>").arg(index) + name +
                QStringLiteral(" - Test Result:&emsp;");
    // The verdict comes as a number here: 1 is pass, 2 is fail and 3 prints dashes. Any other
    // number prints no verdict.
    if (verdict == 1)
        h += QStringLiteral("<span style=\"color:#00E600;\">Pass</span>");
    else if (verdict == 2)
        h += QStringLiteral("<span style=\"color:red;\">Fail</span>");
    else if (verdict == 3)
        h += QStringLiteral("<span style=\"color:grey;\">---</span>");
    h += QStringLiteral("<br>Description: ") + description + QStringLiteral("</b></p></div>");
    h += QStringLiteral("<table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    for (const QString &head : headers)
        h += QStringLiteral("<th style=\"background-color:grey;\">") + head + QStringLiteral("</th>");
    h += QStringLiteral("</tr><tr style=\"background-color:#FFF\">");
    for (const QString &v : values)
        h += QStringLiteral("<td>") + v + QStringLiteral("</td>");
    h += QStringLiteral("</tr></tbody></table>");
    const QStringList ranges = SplitQuotedItems(valueRanges);
    const QStringList counts = SplitQuotedItems(occurrenceCounts);
    // Rows are counted from 0 and shown from 1, so a minRow of 6 reads "Row: 7", in line with the
    // Index column of the summary. The test indexes are shown as they come.
    const QString minMaxHead =
        QStringLiteral("<tbody><tr><th align=\"left\"  style=\"border-right:0px; font-size:20px; "
                       "padding-left:5px;padding-right:5px;\">Min</th><td align=\"right\" style=\"border-left:0px;  "
                       "font-size:18px; padding-left:5px;padding-right:5px;\">Detail Report Row: %1, Test Index: "
                       "%2</td><th align=\"left\"  style=\"border-right:0px; font-size:20px; "
                       "padding-left:5px;padding-right:5px;\">Max</th><td align=\"right\" style=\"border-left:0px;  "
                       "font-size:18px; padding-left:5px;padding-right:5px;\">Detail Report Row: %3, Test Index: "
                       "%4</td></tr>")
            .arg(minRow + 1)
            .arg(minTestIndex)
            .arg(maxRow + 1)
            .arg(maxTestIndex);
    const QString histHead = QStringLiteral("<table border=\"1\" cellspacing=\"1pt\"><tbody><tr><th colspan=\"3\" "
                                            "style=\"background-color:#EEE; font-size:20px;\">Histogram</th></tr>");
    // A histogram bin without its count shows an empty count cell.
    if (m_embedPictures) {
        const QString hist = Encode(histogramPicture, "png", 14);
        const QString mn = Encode(minPicture, "png", 14);
        const QString mx = Encode(maxPicture, "png", 14);
        m_parameterSections += h;
        // A negative row stands for no minimum or no maximum. The heading and the values are then
        // shown without histogram and pictures.
        if (minRow >= 0 && maxRow >= 0) {
            const char th[] = "<th style=\"background-color:#000; font-size:12px; color: white;  "
                              "padding-left:5px;padding-right:5px;\">";
            const char td[] = "<td style=\"background-color:#000; font-size:12px; color: white;  "
                              "padding-left:5px;padding-right:5px;\">";
            // The picture cell spans the title row of the bins and one row for each bin, so 10
            // ranges need a rowspan of 11. The numbered markers may stand in any order, because
            // arg fills the lowest number first.
            m_parameterSections += histHead +
                                   QStringLiteral("<tr><td rowspan=\"%2\"><img src=\"data:image/png;base64,%1\"></td>")
                                       .arg(hist)
                                       .arg(ranges.size() + 1) +
                                   QLatin1String(th) + QStringLiteral(" Value Range </th>") + QLatin1String(th) +
                                   QStringLiteral(" Occurance Count </th></tr>");
            for (int i = 0; i < ranges.size(); ++i)
                m_parameterSections += QStringLiteral("<tr>") + QLatin1String(td) + ranges.at(i) +
                                       QStringLiteral("</td>") + QLatin1String(td) + counts.value(i) +
                                       QStringLiteral("</td></tr>");
            m_parameterSections += QStringLiteral("</tbody></table>") +
                                   QStringLiteral("<table border=\"1\"cellspacing=\"1pt\">") + minMaxHead +
                                   QStringLiteral("<tr><td colspan = \"2\"><img src=\"data:image/png;base64,%1\"></td>"
                                                  "<td colspan = \"2\"><img src=\"data:image/png;base64,%2\"></td></tr>"
                                                  "</tbody></table>")
                                       .arg(mn, mx);
        }
    } else {
        // Files and tags depend on the same condition, so the page names the pictures just when
        // they were to be saved. Both pictures must be there as well as both rows.
        const bool found = !minPicture.isNull() && !maxPicture.isNull() && minRow >= 0 && maxRow >= 0;
        // The index keeps the files of different parameters apart, as in Pic_3_Min.png, so each
        // parameter in a report needs its own.
        const QString minName = QStringLiteral("Pic_%1_Min.png").arg(index);
        const QString maxName = QStringLiteral("Pic_%1_Max.png").arg(index);
        const QString histName = QStringLiteral("Pic_%1_Hist.png").arg(index);
        if (found) {
            minPicture.save(Join(m_folder, minName), "PNG", 14);
            maxPicture.save(Join(m_folder, maxName), "PNG", 14);
            histogramPicture.save(Join(m_folder, histName), "PNG", 14);
        }
        m_parameterSections += h;
        if (found) {
            const char th[] = "<th style=\"background-color:#000; font-size:12px; color: white; "
                              "padding-left:5px;padding-right:5px\">";
            m_parameterSections += histHead +
                                   QStringLiteral("<tr><td rowspan=\"%2\"><img src=\"%1\"></td>")
                                       .arg(histName)
                                       .arg(ranges.size() + 1) +
                                   QLatin1String(th) + QStringLiteral(" Value Range </th>") + QLatin1String(th) +
                                   QStringLiteral(" Occurance Count </th></tr>");
            for (int i = 0; i < ranges.size(); ++i)
                m_parameterSections +=
                    QStringLiteral("<tr><td style=\"background-color:#000; font-size:12px; color: white;  "
                                   "padding-left:5px;padding-right:5px;\">") +
                    ranges.at(i) +
                    QStringLiteral("</td><td style=\"background-color:#000; font-size:12px; color: white; "
                                   "padding-left:5px;padding-right:5px;\">") +
                    counts.value(i) + QStringLiteral("</td></tr>");
            m_parameterSections += QStringLiteral("</tbody></table>") +
                                   QStringLiteral("<table border=\"1\" cellspacing=\"1pt\">") + minMaxHead +
                                   QStringLiteral("<tr><td colspan = \"2\"><img src=\"%1\"></td><td colspan = "
                                                  "\"2\"><img src=\"%2\"></td></tr></tbody></table>")
                                       .arg(minName, maxName);
        }
    }
    // Closes the Link anchor that the heading opened. This ending is written in both modes, with
    // or without pictures.
    m_parameterSections += QStringLiteral("<br></a><p style=\"text-align:right;color:blue\">") +
                           QStringLiteral("<a href=\"#Top\">Top</a></p>") + QLatin1String(kSectionEnd);
}

// Returns the block for one frame instead of storing it, so the caller has to collect the texts
// and pass them to writeDetailPage. It still has effects of its own: it adds the id to
// m_sectionIds and, when not embedding, saves the picture files.
QString EVHtmlReportWriter::buildDetailSection(const QStringList &headers, const QString &rows, const QString &name,
                                               const QString &result, int testCount, int errorCount, int index,
                                               int pictureKey, int waveIndex, int frameIndex,
                                               const QList<QImage> &pictures)
{
    // baseNames gets an entry for each picture in both modes, since the anchors below use it.
    // encoded is filled when embedding and must not be read otherwise.
    QStringList baseNames, encoded;
    for (int k = 0; k < pictures.size(); ++k) {
        // The four numbers make up the name, so the first picture for key 2, wave 0 and frame 5 is
        // Pic_2_0_5_0. A repeated combination would overwrite the earlier file.
        const QString base = QStringLiteral("Pic_%1_%2_%3_%4").arg(pictureKey).arg(waveIndex).arg(frameIndex).arg(k);
        baseNames << base;
        if (m_embedPictures)
            encoded << Encode(pictures.at(k), "png", 14);
        else
            pictures.at(k).save(m_folder + QLatin1Char('/') + base + QStringLiteral(".png"), "PNG", 14);
    }
    const QString id = QStringLiteral("Data_") + N(index);
    m_sectionIds << id;
    QString r = QStringLiteral("<div id=\"") + id + QStringLiteral("\">") + QStringLiteral("<a name=\"Link") +
                N(index) + QStringLiteral("\">");
    if (m_hasVerdict)
        r += verdictLine(name, result);
    r += QStringLiteral("<p><b>Total Error:&emsp;") + N(errorCount) + QLatin1Char('/') + N(testCount) +
         QStringLiteral("</b></p>") + QStringLiteral("<p><b>Wave Index:&emsp;") + N(waveIndex) +
         QStringLiteral("</b></p>") + QStringLiteral("<p><b>Frame Index:&emsp;") + N(frameIndex) +
         QStringLiteral("</b></p>");
    r += QStringLiteral("<table class=\"DetailTable\" border=\"1\" cellspacing=\"0pt\"><tbody><tr "
                        "style=\"background-color:grey;\">");
    for (const QString &h : headers)
        r += QStringLiteral("<td><b>") + h + QStringLiteral("</b></td>");
    r += QStringLiteral("</tr><tr>");
    QString text = rows;
    text.remove(QLatin1Char('\r'));
    // The verdict is looked for in the column of the last header but one: with 6 headers that is j
    // = 4. With fewer than two headers the value is negative and no column matches.
    const int verdictAt = headers.size() - 2;
    // Counts the rows that are printed, not the lines, so the stripes alternate even when lines
    // without items lie in between.
    int m = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList items = SplitQuotedItems(line);
        // A line without items is no row.
        if (items.isEmpty())
            continue;
        r += m % 2 ? QStringLiteral("<tr style=\"background-color:#FFF\">")
                   : QStringLiteral("<tr style=\"background-color:#CCC\">");
        ++m;
        // Runs up to the last item but one, so a line with 6 items gives 5 cells.
        for (int j = 0; j + 1 < items.size(); ++j) {
            const QString &item = items.at(j);
            if (j != verdictAt) {
                r += QStringLiteral("<td>") + item + QStringLiteral("</td>");
                continue;
            }
            const bool fail = item.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0;
            const bool pass = item.compare(QLatin1String("pass"), Qt::CaseInsensitive) == 0;
            if (m_embedPictures) {
                if (fail)
                    r += QStringLiteral("<td class=\"passfail\" style=\"background-color:#FFBFBF\">") + item +
                         failIcon(true) + QStringLiteral("</td>");
                else if (pass)
                    r += QStringLiteral("<td class=\"passfail\" style=\"background-color:#BFFFBF\">") + item +
                         passIcon(true) + QStringLiteral("</td>");
                else
                    r += QStringLiteral("<td class=\"passfail\">") + item + QStringLiteral("</td>");
            } else {
                if (fail)
                    r += QStringLiteral("<td class=\"passfail\" style=\"background-color:#FFBFBF\"><img "
                                        "src=\"Fail.png\">");
                else if (pass)
                    r += QStringLiteral("<td class=\"passfail\" style=\"background-color:#BFFFBF\"><img "
                                        "src=\"Pass.png\">");
                else
                    r += QStringLiteral("<td class=\"passfail\">");
            }
        }
    }
    r += QStringLiteral("</tr></tbody></table>");
    for (int k = 0; k < baseNames.size(); ++k) {
        // Each picture has an anchor made from its base name, so other parts of the page can link
        // to it. The index shown starts at 1.
        r += QStringLiteral("<p><b><a name=\"Link") + baseNames.at(k) + QStringLiteral("\">Reference Index:&emsp;") +
             N(k + 1) + QStringLiteral("</b></p>");
        r += m_embedPictures ? QStringLiteral("<p><img src=\"data:image/png;base64,") + encoded.at(k) +
                                   QStringLiteral("\"></p>")
                             : QStringLiteral("<p><img src=\"") + baseNames.at(k) + QStringLiteral(".png\"></p>");
        // This Top link leads back to the start of this section, not to the top of the page.
        r += QStringLiteral("<a href=\"#Link") + N(index) +
             QStringLiteral("\"><p style=\"text-align:right;color:blue\">Top</p></a>") + QLatin1String(kSectionEnd);
    }
    return r;
}
