/*
 * Turns the overview model into quoted header and row texts, feeds them to the EV report writer,
 * then reads each page back from disk and counts the markers a correct run leaves in it. The
 * combined page is made first and must be readable before anything else happens; the uncombined
 * page follows only with a GUI application. Both pages share one folder, so picture files are
 * cleared before the first writer runs and counted after the second. The final verdict joins the
 * text check with the section and picture counts, and the same counts go into the status line.
 */
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestReports.h"

#include "core/evreport/EVHtmlReportWriter.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

// CheckSpmiReportText searches for this same title as its own literal, so a change here must be
// made there too or every page fails.
const char kSpmiReportTitle[] = "MIPI SPMI Analog EV Regression";
// Appended straight to the work folder without a separator, which is why that folder has to end
// with a slash.
const char kSpmiReportSubfolder[] = "Temp/EV/SPMI_Analog_HTML_Report";

QString SpmiCell(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

// The labels pair by position with the values AddSpmiDetailSection collects: seven come from
// overview columns 2 to 8 and the last two are the margins. With a ten-column overview both lists
// have nine entries.
QStringList SpmiDetailHeaders()
{
    return {QStringLiteral("Limit Min"), QStringLiteral("Limit Max"), QStringLiteral("Min"),
            QStringLiteral("Mean"),      QStringLiteral("Max"),       QStringLiteral("Standard Deviation"),
            QStringLiteral("Count"),     QStringLiteral("Margin Min"), QStringLiteral("Margin Max")};
}

QString SpmiConfigFields()
{
    return JoinReportFields({QStringLiteral("Protocol"), QStringLiteral("MIPI SPMI"), QStringLiteral("Input"),
                             QStringLiteral("500 MS/s simulated oscilloscope analog samples")});
}

// A page as written: false when it cannot be opened. A page the writer failed to write counts
// as unreadable, so that a page left from an earlier run is never checked in its place.
bool ReadSpmiPage(const QString &path, bool written, QString *text)
{
    // Emptied before either failure return, so the caller never sees text from an earlier read.
    text->clear();
    if (!written)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

int SpmiPictureFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("Pic_*.png")}, QDir::Files).size();
}

} // namespace

QString QuoteReportField(const QString &text)
{
    QString quoted = text;
    // Replacing the inner quotes first means a field can never contain the triple quote that
    // closes it. Commas and line breaks pass through unchanged.
    quoted.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1String("\"\"\"") + quoted + QLatin1String("\"\"\"");
}

QString JoinReportFields(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &f : fields)
        quoted << QuoteReportField(f);
    return quoted.join(QLatin1Char(','));
}

QImage MakeSelfTestPicture(const QString &caption, const QColor &colour)
{
    QImage picture(180, 100, QImage::Format_ARGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the given width and height, so 178 by 98
    // reaches column 178 and row 98 and stays inside the 180 x 100 image.
    painter.drawRect(0, 0, 178, 98);
    painter.drawText(picture.rect(), Qt::AlignHCenter | Qt::AlignVCenter, caption);
    painter.end();
    return picture;
}

// Works purely by text search, without parsing the HTML. The totals are fixed at ten parameters,
// all passing, so an overview of another size, or with one failed row, is rejected even if the
// page shows it faithfully.
bool CheckSpmiReportText(const QString &text, const QAbstractItemModel *overview)
{
    for (const char *needed : {"MIPI SPMI Analog EV Regression", "25.000 MHz", "SCLK Frequency",
                               "SDATA Output Valid Time", "Total:</b></td><td><b>10", "Pass:</b></td><td><b>10"})
        if (!text.contains(QLatin1String(needed)))
            return false;
    // Opening tags are matched without their closing bracket so that tags with attributes count as
    // well; a difference points to a table or row left open.
    if (text.count(QLatin1String("<table")) != text.count(QLatin1String("</table>")) ||
        text.count(QLatin1String("<tr")) != text.count(QLatin1String("</tr>")))
        return false;
    if (text.count(QLatin1String("<body")) != 1 || text.count(QLatin1String("</body>")) != 1)
        return false;
    // A page with this reading fails even if everything else matches; the console test plants it
    // in a cell to force a failure.
    if (text.contains(QLatin1String("69.313 KHz")))
        return false;
    // Names are searched as they stand, markup included, for example "t<sub>D</sub>", so the
    // writer must not escape them. Without a model this step is skipped.
    if (overview)
        for (int r = 0; r < overview->rowCount(); ++r)
            if (!text.contains(SpmiCell(overview, r, 0)))
                return false;
    return true;
}

void AddSpmiDetailSection(EVHtmlReportWriter &writer, const QAbstractItemModel *overview)
{
    if (!overview)
        return;
    const int cols = overview->columnCount();
    const QStringList headers = SpmiDetailHeaders();
    for (int r = 0; r < overview->rowCount(); ++r) {
        QStringList values;
        // Takes the columns between the description and the result: with ten columns, c runs from
        // 2 to 8 and gives seven values.
        if (cols > 3)
            for (int c = 2; c <= cols - 2; ++c)
                values << SpmiCell(overview, r, c);
        // The overview has no margin columns, so placeholders fill the two margin headers and keep
        // values and headers the same length.
        values << QStringLiteral("---") << QStringLiteral("---");
        const QString last = cols > 0 ? SpmiCell(overview, r, cols - 1) : QString();
        // Codes the result as 1 for pass, 2 for fail and 3 for any other text, including an empty
        // cell. Case is ignored because the model spells it "Pass".
        const int verdict = last.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0   ? 1
                            : last.compare(QLatin1String("FAIL"), Qt::CaseInsensitive) == 0 ? 2
                                                                                            : 3;
        const QString name = SpmiCell(overview, r, 0);
        const QImage histogram = MakeSelfTestPicture(name + QStringLiteral(" Histogram"), QColor(210, 255, 190));
        const QImage maximum = MakeSelfTestPicture(name + QStringLiteral(" Max"), QColor(255, 220, 180));
        const QImage minimum = MakeSelfTestPicture(name + QStringLiteral(" Min"), QColor(180, 220, 255));
        writer.addParameterSection(r, verdict, r, r, 1, 1, QuoteReportField(SpmiCell(overview, r, 4)),
                                   QuoteReportField(SpmiCell(overview, r, 8)), SpmiCell(overview, r, 1), values,
                                   headers, name, minimum, maximum, histogram);
    }
}

bool WriteSpmiSelfTestReports(const QAbstractItemModel *overview, const QString &workFolder, QString *pagePath,
                              QString *status)
{
    if (!overview || overview->rowCount() <= 0)
        return false;
    // The cast gives null for a plain QCoreApplication or no application at all. Drawing captions
    // needs the GUI application's fonts, so this flag decides whether any picture is made.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    const QString folder = workFolder + QLatin1String(kSpmiReportSubfolder);
    if (!QDir().mkpath(folder))
        return false;
    // Pictures left by an earlier run would be counted by SpmiPictureFiles and break the exact
    // comparison with three per row.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("Pic_*.png")}, QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + name);

    const int rows = overview->rowCount();
    const int cols = overview->columnCount();
    QStringList headers;
    for (int c = 0; c < cols; ++c)
        headers << overview->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Both margins go in at the same index, Margin Max first, so Margin Min pushes it right. For
    // ten columns the index is 9, and the order ends Margin Min, Margin Max, Result.
    const int marginAt = std::max(0, int(headers.size()) - 1);
    headers.insert(marginAt, QStringLiteral("Margin Max"));
    headers.insert(marginAt, QStringLiteral("Margin Min"));
    QStringList rowTexts;
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int c = 0; c < cols; ++c)
            fields << SpmiCell(overview, r, c);
        // Mirrors the header insertion so that each row has as many fields as the header, twelve
        // for a ten-column model.
        const int at = std::max(0, int(fields.size()) - 1);
        fields.insert(at, QStringLiteral("---"));
        fields.insert(at, QStringLiteral("---"));
        rowTexts << JoinReportFields(fields);
    }
    const QString headerText = JoinReportFields(headers);
    const QString rowText = rowTexts.join(QLatin1String("\r\n"));
    const QString title = QLatin1String(kSpmiReportTitle);

    const QString combinedPath = folder + QStringLiteral("/SPMI_Analog_HTML_Report_Combined.html");
    bool combinedWritten = false;
    {
        EVHtmlReportWriter writer(title, folder, combinedPath, false, true, false, QString());
        writer.addTestConfig(SpmiConfigFields());
        writer.buildSummary(headerText, rowText, true, 1);
        if (gui)
            AddSpmiDetailSection(writer, overview);
        combinedWritten = writer.writeOverviewPage();
    }
    QString combined;
    // Returns before either output is touched; a content failure further down still fills both.
    if (!ReadSpmiPage(combinedPath, combinedWritten, &combined))
        return false;
    const bool contentOk = CheckSpmiReportText(combined, overview);

    bool result = false;
    // Stays true without a GUI, so the status then reports uncombined_ok=1 although that page was
    // not attempted; html_full=0 tells the two cases apart.
    bool uncombinedOk = true;
    int detailSections = 0, embeddedImages = 0, pictureFiles = 0;
    if (!gui) {
        result = contentOk;
    } else {
        detailSections = combined.count(QLatin1String("Test Result:&emsp;"));
        embeddedImages = combined.count(QLatin1String("data:image/png;base64,"));
        // For ten rows this expects 10 sections, 20 "Detail Report Row:" texts and 41 embedded
        // images. That is more than the three pictures per row handed over by
        // AddSpmiDetailSection, so a change in what the writer embeds itself shows up here.
        const bool combinedOk = contentOk && detailSections == rows &&
                                combined.count(QLatin1String("Description: ")) == rows &&
                                combined.count(QLatin1String("Histogram</th>")) == rows &&
                                combined.count(QLatin1String("Detail Report Row:")) == 2 * rows &&
                                embeddedImages == 4 * rows + 1;

        const QString uncombinedPath = folder + QStringLiteral("/SPMI_Analog_HTML_Report_Uncombined.html");
        bool uncombinedWritten = false;
        {
            // Same input as the combined page except for the fifth argument, which is false here;
            // the checks below then expect pictures as files instead of embedded data.
            EVHtmlReportWriter writer(title, folder, uncombinedPath, false, false, false, QString());
            writer.addTestConfig(SpmiConfigFields());
            writer.buildSummary(headerText, rowText, true, 1);
            AddSpmiDetailSection(writer, overview);
            uncombinedWritten = writer.writeOverviewPage();
        }
        QString uncombined;
        const bool opened = ReadSpmiPage(uncombinedPath, uncombinedWritten, &uncombined);
        pictureFiles = SpmiPictureFiles(folder);
        // Each row has a minimum, a maximum and a histogram, so ten rows need 30 mentions of
        // "Pic_" in the page and 30 files in the folder.
        uncombinedOk = opened && CheckSpmiReportText(uncombined, overview) &&
                       uncombined.count(QLatin1String("Test Result:&emsp;")) == rows &&
                       uncombined.count(QLatin1String("Pic_")) == 3 * rows && pictureFiles == 3 * rows;
        result = combinedOk && uncombinedOk;
    }

    if (pagePath)
        *pagePath = QDir::toNativeSeparators(combinedPath);
    // html_bytes is the size of the text as read in text mode and encoded again, so carriage
    // returns dropped on reading are not included.
    if (status)
        *status = QStringLiteral("html_ok=%1 html_full=%2 html_bytes=%3 html_items=%4 detail_sections=%5 "
                                 "embedded_images=%6 external_images=%7 uncombined_ok=%8")
                      .arg(result ? 1 : 0)
                      .arg(gui ? 1 : 0)
                      .arg(combined.toUtf8().size())
                      .arg(rows)
                      .arg(detailSections)
                      .arg(embeddedImages)
                      .arg(pictureFiles)
                      .arg(uncombinedOk ? 1 : 0);
    return result;
}
