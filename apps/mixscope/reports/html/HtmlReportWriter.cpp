/*
 * Builds an HTML test report as strings and writes it as one page. The constructor settles how
 * pictures travel: saved in the report folder and named in the page, or held in the page as base64
 * text. The summary and detail calls append finished markup to member strings, which Document()
 * joins and Write() stores. AddSummaryTable() sets the verdict flag that AddDetail() and
 * Document() read, so it has to come before the detail sections. In embedded mode m_encoded holds
 * the logo, the pass icon and the fail icon in entries 0 to 2, and the detail pictures from entry
 * 3 on.
 */
#include "apps/mixscope/reports/html/HtmlReportWriter.h"

#include "common/pictures/Pictures.h"
#include "core/seams/Desktop.h"
#include "platform/files/PlaceFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

// Stays outside the unnamed namespace: the Qt macro declares a function where it is used, and
// inside a namespace that declaration would name another symbol than the one the resource compiler
// defines.
static void InitHtmlReportResources()
{
    Q_INIT_RESOURCE(HtmlReportResources);
    InitPictures();
}

namespace {

// Leaves the title's div open, so the title text must follow directly and then kTitleEnd. The
// anchor named Top is where the link at the foot of each detail section leads.
const char kBodySeparate[] =
    "<body style= \"background-color:white;font-family:Arial, helvetica, sans-serif; font-size:12pt\"><a name=\"Top\">"
    "<div class=\"row\"><span class=\"Right\"><img float=\"Left\" src = \"Mirellogo.png\"></span><center><div "
    "style=\"clear:both;line-height:1em;font-size:20pt;font-weight:bold;color:black\">";
// The same opening with the logo in the page; %1 takes its base64 text.
const char kBodyEmbedded[] =
    "<body style= \"background-color:white;font-family:Arial, helvetica, sans-serif; font-size:12pt\"><a name=\"Top\">"
    "<div class=\"row\"><span class=\"Right\"><img alt=\"Mirellogo\" float=\"Left\" src = "
    "\"data:image/png;base64,%1\"></span><center><div "
    "style=\"clear:both;line-height:1em;font-size:20pt;font-weight:bold;color:black\">";
// Closes the title's div, the centring and the row that both body openings leave open.
const char kTitleEnd[] = "</div></center></div><br><p style=\"margin:0.25em\"></p>";
const char kSpace[] = "<p style=\"margin:2.0em\"></p>";

// Quotes are escaped along with angle brackets and ampersands, so the result also fits inside a
// double-quoted attribute such as the src of a picture.
QString Esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Encodes in the given format, which is PNG unless the caller names another. A null image gives an
// empty string.
QString Base64Png(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull())
        image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

// Registers the resources before each load, as a path beginning with a colon can't be found until
// then.
QImage Resource(const char *path)
{
    InitHtmlReportResources();
    return QImage(QString::fromLatin1(path));
}

// Gives the text after the last dot without the dot and with its case kept: logo.PNG gives PNG. A
// path without a dot gives an empty string.
QString Suffix(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString RowOpening(bool grey)
{
    return grey ? QStringLiteral("<tr style=\"background-color:#CCC\">") : QStringLiteral("<tr style=\"background-color:#FFF\">");
}

} // namespace

HtmlReportWriter::HtmlReportWriter(const QString &title, const QString &reportFolder, const QString &reportFile,
                                   bool waveformPicture, bool overlapPicture, int embedded, bool userLogo,
                                   const QString &userLogoPath)
    : m_strReportFile(reportFile), m_fEmbedded(embedded != 0), m_fUserLogo(userLogo), m_fWaveform(waveformPicture),
      m_fOverlap(overlapPicture), m_strReportFolder(reportFolder)
{
    // Lower case lets LOGO.PNG match the comparisons below.
    const QString suffix = Suffix(userLogoPath).toLower();
    if (!m_fEmbedded) {
        m_strTitle = QLatin1String(kBodySeparate) + Esc(title) + QLatin1String(kTitleEnd);
        // Backslashes become slashes first, because QFileInfo splits at backslashes only on
        // Windows. C:\pics\logo.png thus gives logo.png everywhere.
        const QString logoName = QFileInfo(QString(userLogoPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (userLogo && (suffix == QLatin1String("png") || suffix == QLatin1String("jpg")))
            m_strTitle += QStringLiteral("<br><center><img alt=\"logo\" src = \"%1\"></center>").arg(Esc(logoName));
        // The folder must exist before the pictures are saved, since QImage::save() creates none.
        QDir().mkpath(reportFolder);
        const QString folder = reportFolder + QLatin1Char('/');
        Resource(":/image/res/Html_Mirellogo.png").save(folder + QStringLiteral("Mirellogo.png"), "PNG");
        if (userLogo && !logoName.isEmpty())
            QImage(userLogoPath).save(folder + logoName, "PNG");
        Resource(":/icon/res/Html_Fail.png").save(folder + QStringLiteral("Fail.png"), "PNG");
        Resource(":/icon/res/Html_Pass.png").save(folder + QStringLiteral("Pass.png"), "PNG");
        return;
    }
    // Has to be the first entry: the body opening below takes entry 0.
    m_encoded << Base64Png(Resource(":/image/res/Html_Mirellogo.png"));
    if (userLogo) {
        const QImage logo(userLogoPath);
        // Any other suffix leaves the data empty, and the title then gets no logo tag either.
        if (suffix == QLatin1String("png"))
            m_strUserLogoData = Base64Png(logo);
        else if (suffix == QLatin1String("jpg"))
            m_strUserLogoData = Base64Png(logo, "JPG");
    }
    // The title is joined on after arg() has run, so a %1 within the title stays as typed.
    m_strTitle = QString::fromLatin1(kBodyEmbedded).arg(m_encoded[0]) + Esc(title) + QLatin1String(kTitleEnd);
    if (userLogo && suffix == QLatin1String("png"))
        m_strTitle += QStringLiteral("<br><center><img alt=\"Mirellogo\" src = \"data:image/png;base64,%1\"></center>")
                          .arg(m_strUserLogoData);
    else if (userLogo && suffix == QLatin1String("jpg"))
        m_strTitle += QStringLiteral("<br><center><img alt=\"Mirellogo\" src = \"data:image/jpeg;base64,%1\"></center>")
                          .arg(m_strUserLogoData);
    // Pass goes to entry 1 and fail to entry 2, where Icon() looks for them. Nothing may be added
    // in between, as the detail pictures are counted from entry 3.
    m_encoded << Base64Png(Resource(":/icon/res/Html_Pass.png")) << Base64Png(Resource(":/icon/res/Html_Fail.png"));
}

// Takes the text between each pair of triple quotes and skips whatever stands between cells, so
// """a""","""b""" gives a and b. Six quotes in a row give an empty cell, which keeps its place in
// the list.
QStringList HtmlReportWriter::ParseCellList(const QString &text)
{
    QStringList cells;
    const QString triple = QStringLiteral("\"\"\"");
    int at = 0;
    while (true) {
        const int open = text.indexOf(triple, at);
        if (open < 0)
            break;
        const int close = text.indexOf(triple, open + 3);
        if (close < 0)
            break; // an unclosed cell is dropped
        // Quotes left within a cell are dropped: """"a""" is read as a quote and an a, and gives
        // a.
        cells << text.mid(open + 3, close - open - 3).remove(QLatin1Char('"'));
        at = close + 3;
    }
    return cells;
}

// Turns a title into a file name that no earlier section of this report uses. Characters that
// Windows forbids in file names become underscores, and a number is added on a clash: a/b gives
// a_b, a later a:b gives a_b_1 and a third gives a_b_2.
QString HtmlReportWriter::MakeUniqueName(const QString &text)
{
    QString base = text;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('?'), QLatin1Char(':'), QLatin1Char('*'),
                          QLatin1Char('"'), QLatin1Char('>'), QLatin1Char('<'), QLatin1Char('|')})
        base.replace(c, QLatin1Char('_'));
    QString candidate = base;
    for (int k = 1; m_pictureNames.contains(candidate); ++k)
        candidate = base + QLatin1Char('_') + QString::number(k);
    // Recorded in its final form, so that later clashes are checked against the names really given
    // out.
    m_pictureNames << candidate;
    return candidate;
}

// Reads the list as label and value in turn, one table row for each pair. Each call appends a
// table of its own.
void HtmlReportWriter::AddConfigTable(const QString &list)
{
    const QStringList cells = ParseCellList(list);
    m_strConfig += QStringLiteral("<center><table class=\"Test Config Detail\" border=\"1\" cellspacing=\"1pt\"><tbody>");
    // A label without its value gets an empty value.
    for (int i = 0; i < cells.size(); i += 2)
        m_strConfig += QStringLiteral("<tr style=\"text-align:center;\"><td><b>") + Esc(cells[i]) +
                       QStringLiteral("</b></td><td>") + Esc(cells.value(i + 1)) + QStringLiteral("</td></tr>");
    m_strConfig += QStringLiteral("</tbody></table></center>");
}

// Each text adds a further block, while an empty text removes all blocks added so far. The pre
// element keeps the line breaks and spacing of the input.
void HtmlReportWriter::AddUserInputInfo(const QString &text)
{
    if (text.isEmpty()) {
        m_strUserInput.clear();
        return;
    }
    m_strUserInput += QStringLiteral("<p><center><font face=\"Courier New\"><table class=\"User Input Info\" border=\"1\" "
                                     "cellspacing\"1pt\"><tbody><div style=\"overflow:auto\"><tr><td><pre "
                                     "style=\"color:rgb(0, 125, 0)\">") +
                      Esc(text) + QStringLiteral("</pre></td></tr></div></tbody></table></font></center></p>");
}

QString HtmlReportWriter::Icon(bool pass, bool leadingBlank) const
{
    // The embedded form has its leading blank built in, so leadingBlank matters only for the icon
    // files.
    if (m_fEmbedded)
        return QStringLiteral(" <img src = \"data:image/png;base64,%1\">").arg(m_encoded.value(pass ? 1 : 2));
    const QString tag = pass ? QStringLiteral("<img src=\"Pass.png\">") : QStringLiteral("<img src=\"Fail.png\">");
    return leadingBlank ? QLatin1Char(' ') + tag : tag;
}

// Starts the four tables that the page's selector switches between; only All is visible at first.
// Call it once for a report, as the tables start afresh here while the row counters run on.
// linkColumn counts the caller's cells from 0, without the Index column added in front.
void HtmlReportWriter::AddSummaryTable(const QString &header, const QString &data, bool verdict, int linkColumn)
{
    // Set before any row is added, because AddSummaryRow() sorts the rows by it.
    m_fVerdict = verdict;
    m_strAll = m_fEmbedded ? QStringLiteral("<div id=\"All\" ><table border=\"1\"cellspacing=\"1pt\"><tbody><tr>")
                           : QStringLiteral("<div id=\"All\" ><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    m_strPass = QStringLiteral("<div id=\"Pass\" style=\"display:none\"><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    m_strFail = QStringLiteral("<div id=\"Fail\" style=\"display:none\"><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    m_strNone = QStringLiteral("<div id=\"None\" style=\"display:none\"><table border=\"1\" cellspacing=\"1pt\"><tbody><tr>");
    QString h = header;
    h.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QString row = QStringLiteral("<th style=\"background-color:grey;\">Index</th>");
    for (const QString &cell : ParseCellList(h))
        row += QStringLiteral("<th style=\"background-color:grey;\">") + Esc(cell) + QStringLiteral("</th>");
    row += QStringLiteral("</tr>");
    // All four tables get the same titles, as a row is written with the same cells wherever it
    // goes.
    for (QString *t : {&m_strAll, &m_strPass, &m_strFail, &m_strNone})
        *t += row;
    const QStringList lines = data.split(QLatin1Char('\n'));
    // The line's position i becomes the row's number and link target. An empty line adds no row
    // but still uses up its number.
    for (int i = 0; i < lines.size(); ++i)
        AddSummaryRow(ParseCellList(QString(lines[i]).remove(QLatin1Char('\r'))), i, linkColumn);
    for (QString *t : {&m_strAll, &m_strPass, &m_strFail, &m_strNone})
        *t += QStringLiteral("</tbody></table><br><br><hr></div>");
}

void HtmlReportWriter::AddSummaryRow(const QStringList &given, int row, int linkColumn)
{
    // A line without cells (the empty data of a report without items) adds no row.
    if (given.isEmpty())
        return;
    const QStringList cells = given;
    // Shaded by the line's position; the second table that takes this row shades by its own
    // counter. For that reason body leaves out the opening tag of the row.
    m_strAll += RowOpening(row % 2 == 0);
    QString body = QStringLiteral("<td>") + QString::number(row + 1) + QStringLiteral("</td>");
    // Closes the table cell without opening it, since the last cell's opening tag depends on the
    // verdict. The link leads to the anchor that AddDetail() names with its index, so the caller
    // must give a detail section the zero-based line number of its summary row. A linkColumn that
    // matches no cell, such as -1, gives no link.
    const auto wrap = [&](int k, const QString &cell) {
        return k == linkColumn ? QStringLiteral("<a href=\"#Link%1\">").arg(row) + Esc(cell) + QStringLiteral("</a></td>")
                               : Esc(cell) + QStringLiteral("</td>");
    };
    // The last cell carries the verdict and is handled apart. It exists, because an empty list has
    // returned above.
    const int last = int(cells.size()) - 1;
    for (int k = 0; k < last; ++k)
        body += QStringLiteral("<td>") + wrap(k, cells[k]);
    enum { None, Pass, Fail } category = None;
    const QString &cell = cells[last];
    if (m_fVerdict) {
        if (cell.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0) {
            body += QStringLiteral("<td class=\"passfail\" style=\"background-color:#FFBFBF\">") + Icon(false, false);
            ++m_iFailRows;
            category = Fail;
        } else if (cell.compare(QLatin1String("pass"), Qt::CaseInsensitive) == 0) {
            body += QStringLiteral("<td class=\"passfail\" style=\"background-color:#BFFFBF\">") + Icon(true, false);
            ++m_iPassRows;
            category = Pass;
        } else {
            // Missing cells count as empty.
            const bool noLimits = cells.value(2) == QLatin1String("---") && cells.value(3) == QLatin1String("---");
            // Neither pass nor fail. A row with --- in both its third and fourth cell keeps a
            // plain verdict cell; any other is coloured to stand out.
            body += noLimits ? QStringLiteral("<td class=\"passfail\">")
                             : QStringLiteral("<td class=\"passfail\" style=\"background-color:#FFBD7B\">");
            ++m_iNoneRows;
        }
        body += wrap(last, cell);
    } else {
        body += QStringLiteral("<td>") + wrap(last, cell);
    }
    ++m_iTotalRows;
    body += QStringLiteral("</tr>");
    m_strAll += body;
    // Without verdicts the category stays None, so the rows go to the None table.
    QString *table = category == Pass ? &m_strPass : category == Fail ? &m_strFail : &m_strNone;
    // The counter already includes this row, so with verdicts the first row of such a table has
    // count 1 and is white, and the second is grey.
    const int counter = category == Pass ? m_iPassRows : category == Fail ? m_iFailRows : (m_fVerdict ? m_iNoneRows : 0);
    *table += RowOpening(counter % 2 == 0) + body;
}

// Appends one detail section: title lines, a table with one row of titles and one of data, then
// the pictures. With verdicts the title list begins with name and result, and label and value
// pairs follow; without them it is pairs throughout.
void HtmlReportWriter::AddDetail(int index, const QString &titleList, const QString &header, const QString &data,
                                 int count, const QImage *pictures, bool withPictures)
{
    const QStringList title = ParseCellList(titleList);
    QString pictureName;
    if (withPictures) {
        if (!m_fEmbedded) {
            // The picture tag near the end uses this same name with .png added, so the two must
            // change together.
            pictureName = MakeUniqueName(title.value(0));
            for (int i = 0; i < count; ++i) {
                if (pictures)
                    pictures[i].save(m_strReportFolder + QLatin1Char('/') + pictureName + QStringLiteral(".png"), "PNG");
                ++m_iPicturesAdded;
            }
        } else {
            for (int i = 0; i < count; ++i) {
                // An entry is added even when there is no image to encode, because the placing
                // loop below moves on by one entry for each counted picture.
                m_encoded << Base64Png(pictures ? pictures[i] : QImage());
                ++m_iPicturesAdded;
            }
        }
    }
    // The page's selector shows and hides sections by this id, so index must differ from section
    // to section.
    const QString id = QStringLiteral("Data_%1").arg(index);
    m_allIds << id;
    m_strDetails += withPictures ? QStringLiteral("<div id=\"%1\">").arg(id)
                                 : QStringLiteral("<div id=\"%1\" style=\"display: block;\">").arg(id);
    // The target of the link in the summary row with the same number.
    m_strDetails += QStringLiteral("<a name=\"Link%1\">").arg(index);
    int first = 0;
    if (m_fVerdict) {
        // Upper case makes the comparison ignore case and is also what the page shows. A missing
        // result is empty and ends up in the group for None.
        const QString result = title.value(1).toUpper();
        m_strDetails += QStringLiteral("<p><b>") + Esc(title.value(0)) + QStringLiteral(" - Test Result:&emsp;");
        if (result == QLatin1String("PASS")) {
            m_strDetails += QStringLiteral("<span style=\"color:#00E600\">") + Esc(result) + QStringLiteral("</span>") +
                            Icon(true, true);
            m_passIds << id;
        } else if (result == QLatin1String("FAIL")) {
            m_strDetails += QStringLiteral("<span style=\"color:red\">") + Esc(result) + QStringLiteral("</span>") +
                            Icon(false, true);
            m_failIds << id;
        } else {
            m_strDetails += QStringLiteral("<span style=\"color:grey\">") + Esc(result) + QStringLiteral("</span>");
            m_otherIds << id;
        }
        m_strDetails += QStringLiteral("</b></p>");
        // Name and result are written already, so the pairs begin at the third entry.
        first = 2;
    }
    // An odd title list leaves its last label without a value: an empty one.
    for (int i = first; i < title.size(); i += 2)
        m_strDetails += QStringLiteral("<p><b>") + Esc(title[i]) + QStringLiteral("</b>") + Esc(title.value(i + 1)) +
                        QStringLiteral("</p>");
    m_strDetails += QStringLiteral("<table class=\"DetailTable\" border=\"1\" cellspacing=\"0pt\"><tbody><tr "
                                   "style=\"background-color:grey;\">");
    for (const QString &cell : ParseCellList(header))
        m_strDetails += QStringLiteral("<td><b>") + Esc(cell) + QStringLiteral("</b></td>");
    m_strDetails += QStringLiteral("</tr><tr>");
    for (const QString &cell : ParseCellList(data))
        m_strDetails += QStringLiteral("<td>") + Esc(cell) + QStringLiteral("</td>");
    m_strDetails += QStringLiteral("</tr></tbody></table>");
    if (!withPictures) {
        m_strDetails += QLatin1String(kSpace);
    } else if (m_fEmbedded) {
        // m_iPicturesPlaced runs on over all sections. If the first has two pictures and the next
        // has one, they take entries 3 and 4 and then entry 5. Sections are therefore placed in
        // the order in which their pictures were encoded.
        for (int i = 0; i < count; ++i)
            m_strDetails += QStringLiteral(" <img src = \"data:image/png;base64,%1\">").arg(m_encoded.value(3 + m_iPicturesPlaced++));
    } else if (count > 0) {
        m_strDetails += QStringLiteral("<p><img src=\"") + Esc(pictureName) + QStringLiteral(".png\"></p>");
    }
    m_strDetails += QStringLiteral("<a href=\"#Top\"><p style=\"text-align:right;color:blue\">Top</p></a>"
                                   "<br><hr><p style=\"margin:0.25em\"></p></div>");
}

void HtmlReportWriter::AddDetailSection(int index, const QString &title, const QString &header, const QString &data,
                                        int count, const QImage *pictures)
{
    AddDetail(index, title, header, data, count, pictures, true);
}

// For a section without pictures: AddDetail() then touches neither the files nor m_encoded and
// leaves a space where the pictures would be.
void HtmlReportWriter::AddDetailSectionNoPicture(int index, const QString &title, const QString &header,
                                                 const QString &data)
{
    AddDetail(index, title, header, data, 0, nullptr, false);
}

// Writes a jQuery handler that runs when the selection changes. Each of its four cases sets the
// display of all four summary tables and of every detail section, so the result doesn't depend on
// what was shown before.
QString HtmlReportWriter::BuildFilterScript()
{
    const auto show = [](const QString &id, const char *how) {
        return QStringLiteral("document.getElementById(\"%1\").style.display=\"%2\"\n").arg(id, QLatin1String(how));
    };
    QString s = QStringLiteral("<script type=\"text/javascript\">\n$(\"#sel\").change(function(){\nswitch "
                               "(parseInt($(this).val())){\n");
    // The order of both arrays must match the option values in Document(): 0 All, 1 Pass, 2 Fail,
    // 3 None.
    const char *const tables[4] = {"All", "Pass", "Fail", "None"};
    const QStringList *lists[4] = {&m_allIds, &m_passIds, &m_failIds, &m_otherIds};
    for (int c = 0; c < 4; ++c) {
        s += QStringLiteral("case %1:\n").arg(c);
        for (int t = 0; t < 4; ++t)
            s += show(QLatin1String(tables[t]), t == c ? "table" : "none");
        if (c == 0) {
            for (const QString &id : m_allIds)
                s += show(id, "block");
        } else {
            // Hides all sections first and then shows the chosen ones, as the later assignment
            // wins. With Data_0 passed and Data_1 failed, the Fail case hides both and brings back
            // Data_1.
            for (const QString &id : m_allIds)
                s += show(id, "none");
            for (const QString &id : *lists[c])
                s += show(id, "block");
        }
        s += QStringLiteral("break;\n");
    }
    s += QStringLiteral("}\n});\n</script>\n");
    return s;
}

// Joins the parts in page order without changing any member. The embedded flag decides whether the
// waveform pictures are named or read in, and should match the mode given to the constructor,
// which shaped the other parts.
QString HtmlReportWriter::Document(bool embedded)
{
    InitHtmlReportResources();
    QString library;
    // The filter script calls $, so the library has to come before it. The text goes in as read,
    // and if the resource can't be opened it is left out.
    QFile js(QStringLiteral(":/Text/res/Text/jQuery.js"));
    if (js.open(QIODevice::ReadOnly | QIODevice::Text))
        library = QString::fromUtf8(js.readAll());
    QString d = library;
    d += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    d += QStringLiteral("<html>") + m_strTitle + m_strConfig + m_strUserInput;
    const QString waveform = QStringLiteral("<p style= \"font-size:16pt\"><b>Waveform:</b></p>");
    const QString overlap = QStringLiteral("<p style= \"font-size:16pt\"><b>Overlap Waveform:</b></p>");
    const QString overview = QStringLiteral("<p style= \"font-size:16pt\"><b>Overview Results:</b></p>");
    const QString folder = m_strReportFolder + QLatin1Char('/');
    if (!embedded) {
        d += QLatin1String(kSpace);
        // Only the file name is given, so the browser looks for the picture beside the page.
        if (m_fWaveform)
            d += waveform + QStringLiteral("<img src=\"Complete.png\">") + QLatin1String(kSpace);
        if (m_fOverlap)
            d += overlap + QStringLiteral("<img src=\"Overlap.png\">") + QLatin1String(kSpace);
        d += overview;
    } else {
        for (int k = 0; k < 2; ++k) {
            const bool asked = k == 0 ? m_fWaveform : m_fOverlap;
            if (asked)
                d += QLatin1String(kSpace) + (k == 0 ? waveform : overlap);
            // The pictures are read here, so they must be in the report folder before the page is
            // built. The heading depends on the flag, the picture only on whether its file can be
            // loaded.
            const QString file = folder + (k == 0 ? QStringLiteral("Complete.png") : QStringLiteral("Overlap.png"));
            const QImage picture(file);
            const QString data = picture.isNull() ? QString() : Base64Png(picture);
            if (!data.isEmpty())
                d += QStringLiteral("<img src = \"data:image/png;base64,%1\">").arg(data);
        }
        d += QLatin1String(kSpace) + overview;
    }
    d += QStringLiteral("<table><tr><td><b>Total:</b></td><td><b>%1</b></td></tr>").arg(m_iTotalRows);
    // Both branches close the table opened above; pass and fail counts appear only with verdicts.
    if (m_fVerdict)
        d += QStringLiteral("<tr><td><b>Pass:</b></td><td><b>%1</b></td></tr><tr><td><b>Fail:</b></td><td><b>%2</b></td>"
                            "</tr></table>")
                 .arg(m_iPassRows)
                 .arg(m_iFailRows);
    else
        d += QStringLiteral("</table>");
    d += QLatin1String(kSpace) + QLatin1String(kSpace);
    // The option values are the case numbers in BuildFilterScript(), and the id sel is what its
    // handler is bound to.
    d += QStringLiteral("<div id=\"Select\"><b style= \"font-size:16pt\">Select Display:</b><br/><p "
                        "style=\"margin:1.0em\"></p><select id=\"sel\" style= \"font-size:14pt\" ><option "
                        "value=\"0\">All</option><option value=\"1\">Pass</option><option "
                        "value=\"2\">Fail</option><option value=\"3\">None</option></select><p></p></div>");
    d += m_strAll + QStringLiteral("</a>") + m_strPass + QStringLiteral("</a>") + m_strFail + QStringLiteral("</a>") +
         m_strNone + QStringLiteral("</a>");
    // The script follows the body because it runs as soon as the browser reads it, and the
    // selector must exist by then for the handler to be attached.
    d += m_strDetails + QStringLiteral("</body>") + BuildFilterScript() + QStringLiteral("</html>");
    return d;
}

bool HtmlReportWriter::Write()
{
    const QString document = Document(m_fEmbedded);
    QByteArray bytes = document.toUtf8();
    // Done on the encoded bytes: in UTF-8 a line feed byte is never part of a longer character, so
    // no text is damaged.
    bytes.replace("\n", "\r\n");
    // Beside the page and put in its place, so that a failed write leaves an earlier page whole.
    std::string error;
    const bool written =
        jxfiles::writeWholeFile(m_strReportFile.toStdString(), bytes.constData(), size_t(bytes.size()), error);
    // Only after a successful write, so that the pictures are still there for another try if it
    // fails.
    if (m_fEmbedded && written) {
        // The embedded pictures are in the page now; their files are not needed.
        for (const char *name : {"Complete.png", "Overlap.png"}) {
            const QString path = m_strReportFolder + QLatin1Char('/') + QLatin1String(name);
            // A file that doesn't load as an image was not put in the page and is left alone.
            if (!QImage(path).isNull())
                QFile::remove(path);
        }
    }
    // The caller learns only whether the write succeeded; the error text stays here.
    return written;
}

// Opens the file at the report path, so Write() has to have succeeded before.
bool HtmlReportWriter::OpenInBrowser() const
{
    return desktop().openUrl(QUrl::fromLocalFile(m_strReportFile));
}
