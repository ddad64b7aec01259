/*
 * Builds one report from a ReportInfo in three formats that share the same section rules: a mask
 * bit for each of the first entries, and the kDecode mask for all entries from kFirstDecodeEntry
 * on. A preparation gives info.pixReport its size, the caller paints it, and the matching write
 * puts title, date, version, picture and sections together. fReady is shared by the three formats;
 * the ODT and PDF writes also need the document or printer their own preparation made. HTML is
 * built as one string, ODT through a text cursor, and PDF by moving a painter's origin down the
 * page.
 */
#include "apps/scopeapp/files/WaveReportWriter.h"

#include "apps/scopeapp/files/SiblingFile.h"
#include "common/pictures/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextStream>
#include <QTextTable>

#include <cmath>

namespace {

const char *const kAlign[] = {"Left", "Center", "Right"};

// An index outside 0 to 2 falls back to "Left", so the result can go into mark-up without
// escaping.
QString alignWord(int index) { return QLatin1String(index >= 0 && index <= 2 ? kAlign[index] : kAlign[0]); }

// Decoded data and user labels land in the cells: they must not become mark-up.
QString esc(const QString &text) { return text.toHtmlEscaped(); }

QFont arial(int points, int weight, bool italic = false)
{
    QFont font(QStringLiteral("Arial"), points, weight, italic);
    return font;
}

QTextCharFormat charFormat(int points, int weight, bool italic = false, bool underline = false)
{
    QTextCharFormat format;
    format.setFont(arial(points, weight, italic));
    // The underline must follow setFont, which copies the font's own underline state (off) into
    // the format.
    format.setFontUnderline(underline);
    return format;
}

// The summaries always give a column; a hand-made record may not.
int atLeastOne(int columns) { return columns < 1 ? 1 : columns; }

// Puts the origin at (32, 16) of the page, wherever it was. A new page does not reset the
// painter's transform, so the old offset is taken out: at dy 700 the shift is 16 - 700 = -684,
// which lands on 16. This holds while the painter is only translated, never scaled or rotated.
void home(QPainter &painter)
{
    const QTransform t = painter.transform();
    painter.translate(32 - t.dx(), 16 - t.dy());
}

} // namespace

// A preparation that no write followed still owns its printer or document here; otherwise the
// pointers are null and the deletes do nothing.
WaveReportWriter::~WaveReportWriter()
{
    delete pPrinter;
    delete pDoc;
}

// Sizes the picture from the page width: B4 is 709 points wide, so the picture is 709 - 164 = 545
// by 420. Its pixels are undefined until the caller paints them, which must happen before
// writeOdt.
bool WaveReportWriter::prepareOdt(ReportInfo &info)
{
    // A second preparation without a write in between reuses the document, which is still empty
    // because only writeOdt fills it.
    if (!pDoc)
        pDoc = new QTextDocument();
    const QSizeF page = QPageSize(QPageSize::B4).size(QPageSize::Point);
    pDoc->setPageSize(page);
    info.pixReport = QPixmap(int(std::lround(page.width())) - 164, 420);
    fReady = true;
    return true;
}

bool WaveReportWriter::prepareHtml(ReportInfo &info)
{
    info.pixReport = QPixmap(1280, 720);
    fReady = true;
    return true;
}

bool WaveReportWriter::preparePdf(ReportInfo &info)
{
    if (!pPrinter)
        pPrinter = new QPrinter(QPrinter::ScreenResolution);
    // Page size and orientation must be set before pageRect is asked, since the picture is sized
    // from the resulting landscape rectangle.
    pPrinter->setPageSize(QPageSize(QPageSize::A4));
    pPrinter->setPageOrientation(QPageLayout::Landscape);
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    const QRectF page = pPrinter->pageRect(QPrinter::DevicePixel);
    // The width leaves 32 pixels on either side, matching the origin writePdf starts from. The
    // height is cut as well because writePdf draws three text rows above the picture on the same
    // page.
    info.pixReport = QPixmap(int(page.width()) - 64, int(page.height()) - 122);
    fReady = true;
    return true;
}

// ---- HTML.

QString WaveReportWriter::htmlPicture(const QPixmap &picture, int alignment, bool tableForm)
{
    // The picture is encoded as PNG in memory and embedded as base64, so the report stays a single
    // file with no image beside it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.toImage().save(&buffer, "PNG");
    const QString base64 = QString::fromLatin1(png.toBase64());
    if (tableForm)
        return QStringLiteral("<div align=\"%1\"><table><tbody><tr><td>").arg(alignWord(alignment)) +
               QStringLiteral("<img alt=\"Waveform\" src = \"data:image/png;base64,%1\">").arg(base64) +
               QStringLiteral("</td></tr></tbody></table></div>");
    return QStringLiteral("<div align=\"%1\"><p><img alt=\"Waveform\" src = \"data:image/png;base64,%2\"></p></div>")
        .arg(alignWord(alignment), base64);
}

QString WaveReportWriter::htmlTable(int columns, const QStringList &titles, const QStringList &values, int tableAlign,
                                    int titleAlign, int valueAlign)
{
    // Equal counts give alternating rows: 5 titles and 5 values in 3 columns become 3 titles, 3
    // values, 2 titles, 2 values. Fewer titles than values give one title row, then value rows as
    // wide as the title list, whatever `columns` says. More titles than values, or values without
    // titles, give an empty table.
    const int c = atLeastOne(columns);
    // The alignment is filled in before any cell text is appended, so a "%1" inside a label or
    // value is never taken for a placeholder.
    const QString titleOpen = QStringLiteral("<td><div align=\"%1\"><b>").arg(alignWord(titleAlign));
    const QString valueOpen = QStringLiteral("<td><div align=\"%1\">").arg(alignWord(valueAlign));
    auto titleCell = [&](const QString &t) { return titleOpen + esc(t) + QLatin1String("</b></div></td>"); };
    auto valueCell = [&](const QString &v) { return valueOpen + esc(v) + QLatin1String("</div></td>"); };
    QString html = QStringLiteral("<div align=\"%1\"><table width=\"100%\" frame=\"void\" style=\"table-layout:fixed\"><tbody>")
                       .arg(alignWord(tableAlign));
    if (titles.size() == values.size()) {
        // Both indexes advance by the same steps because the lists are equally long, so each value
        // row sits under its own titles.
        int t = 0, v = 0;
        while (t < titles.size() && v < values.size()) {
            html += QLatin1String("<tr>");
            for (int k = 0; k < c && t < titles.size(); ++k)
                html += titleCell(titles[t++]);
            html += QLatin1String("</tr><tr>");
            for (int k = 0; k < c && v < values.size(); ++k)
                html += valueCell(values[v++]);
            html += QLatin1String("</tr>");
        }
    } else if (titles.size() < values.size() && !titles.isEmpty()) {
        html += QLatin1String("<tr>");
        for (const QString &t : titles)
            html += titleCell(t);
        html += QLatin1String("</tr>");
        int v = 0;
        // The last row may be short: 3 titles and 7 values give rows of 3, 3 and 1.
        while (v < values.size()) {
            html += QLatin1String("<tr>");
            for (int k = 0; k < titles.size() && v < values.size(); ++k)
                html += valueCell(values[v++]);
            html += QLatin1String("</tr>");
        }
    }
    html += QLatin1String("</tbody></table></div>");
    return html;
}

bool WaveReportWriter::writeHtml(const QString &path, const ReportInfo &info, QString *text)
{
    if (!fReady)
        return false;
    QString html = QStringLiteral("<!DOCTYPE html>") +
                   QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") +
                   QStringLiteral("<html>");
    html += QStringLiteral("<body style= \"background-color:white;font-family:Arial, helvetica, sans-serif; "
                           "font-size:12pt\"><a name=\"Top\"><div class=\"row\"><span class=\"Right\"></span><center>"
                           "<div style=\"clear:both;line-height:1em;font-size:20pt;font-weight:bold;color:black\">") +
            esc(info.strTitle) + QStringLiteral("</div></center></div><br><p style=\"margin:0.25em\"></p>");
    html += QStringLiteral("<div align=\"right\"><p>") + esc(info.strDate) + QLatin1Char(' ') + esc(info.strTime) +
            QStringLiteral("</p></div>");
    html += QStringLiteral("<div align=\"right\"><p>DSO Version: ") + esc(info.strVersion) + QStringLiteral("</p></div>");
    html += htmlPicture(info.pixReport, 1, true);
    // value(k) yields an empty title, 0 columns or an empty list when an entry is missing, so
    // lists of unequal length cannot be indexed out of range.
    auto section = [&](int k) {
        html += QStringLiteral("<div Align = \"left\"><p style=\"margin:0.25em\"><b><i>") +
                esc(info.slSectionTitle.value(k)) + QStringLiteral("</i></b></p></div>");
        html += htmlTable(info.lstColumns.value(k), info.lstItemTitles.value(k), info.lstItemValues.value(k), 0, 1, 1);
    };
    for (int k = 0; k < ReportInfo::kFirstDecodeEntry; ++k)
        if (info.iSectionMask & (1 << k))
            section(k);
    // The length of lstColumns decides how many decode entries are written; the other lists are
    // only looked up by the same index.
    if ((info.iSectionMask & ReportInfo::kDecode) && info.lstColumns.size() > ReportInfo::kFirstDecodeEntry)
        for (int i = ReportInfo::kFirstDecodeEntry; i < info.lstColumns.size(); ++i)
            section(i);
    html += QStringLiteral("</body></html>");

    // Cleared before the file is touched, so a write that fails later also needs a new
    // preparation.
    fReady = false;
    // Without a path the result is success even if the caller passed no `text` to receive the
    // document.
    if (path.isEmpty()) {
        if (text)
            *text = html;
        return true;
    }
    SiblingFile sibling(path);
    QFile file;
    // DontCloseHandle leaves the descriptor with the sibling, so closing the QFile does not close
    // it before place() runs.
    if (sibling.fd() < 0 || !file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    bool ok;
    {
        // The scope ends the text stream before the file is flushed and closed. Its buffered text
        // goes to the file first, and the status is read after that flush so that a late write
        // error counts.
        QTextStream stream(&file);
        // The codec must be set before the first output and must match the charset named in the
        // meta element.
        stream.setCodec("UTF-8");
        stream << html;
        stream.flush();
        ok = stream.status() == QTextStream::Ok;
    }
    // flush() stands first so that it runs even when the stream already failed.
    ok = file.flush() && ok;
    file.close();
    // place() is reached only if every earlier step succeeded; otherwise the target is not
    // replaced.
    return ok && sibling.place();
}

// ---- ODT.

void WaveReportWriter::odtTable(QTextCursor &cursor, const QTextCharFormat &titleFormat,
                                const QTextCharFormat &valueFormat, int columns, const QStringList &titles,
                                const QStringList &values)
{
    // Nothing is inserted and the cursor stays put when a list is empty or titles outnumber
    // values; the section title written by the caller then stands alone.
    if (titles.isEmpty() || values.isEmpty() || titles.size() > values.size())
        return;
    const int c = atLeastOne(columns);
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tableFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextBlockFormat cellBlock;
    cellBlock.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const int lenT = titles.size(), lenV = values.size();
    // Value rows rounded up, title rows rounded up, and one spacer row. With 5 titles, 5 values
    // and 3 columns that is 2 + 2 + 1 = 5; with 4 titles, 8 values and 4 columns it is 2 + 1 + 1 =
    // 4.
    const int rows = (lenV + c - 1) / c + lenT / c + (lenT % c > 0 ? 1 : 0) + 1;
    QTextTable *table = cursor.insertTable(rows, c, tableFormat);
    auto put = [&](int row, int column, const QString &text, const QTextCharFormat &format) {
        QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
        cell.setBlockFormat(cellBlock);
        cell.insertText(text, format);
    };
    if (lenT == lenV) {
        int t = 0, v = 0;
        // Block b uses row 2b for titles and row 2b + 1 for the values below them.
        for (int b = 0; t < lenT; ++b) {
            for (int k = 0; k < c && t < lenT; ++k)
                put(2 * b, k, titles[t++], titleFormat);
            for (int k = 0; k < c && v < lenV; ++k)
                put(2 * b + 1, k, values[v++], valueFormat);
        }
    } else {
        for (int k = 0; k < c && k < lenT; ++k)
            put(0, k, titles[k], titleFormat);
        // Row 0 holds the titles, so with 4 columns value 5 goes to row 1 + 5 / 4 = 2, column 1.
        for (int v = 0; v < lenV; ++v)
            put(1 + v / c, v % c, values[v], valueFormat);
    }
    // The last row becomes a spacer below the table.
    table->mergeCells(rows - 1, 0, 1, c);
    QTextCursor spacer = table->cellAt(rows - 1, 0).firstCursorPosition();
    spacer.insertImage(QImage(QStringLiteral(":/Pic/res/Blank.png")));
    // insertTable moved the cursor into the first cell; without this step the next section would
    // be written inside the table.
    cursor.movePosition(QTextCursor::End);
}

// Fills the prepared document from top to bottom with one cursor, then writes and deletes it. A
// refusal for want of a preparation changes nothing, while any later failure still uses the
// document up.
bool WaveReportWriter::writeOdt(const QString &path, const ReportInfo &info)
{
    if (!fReady || !pDoc)
        return false;
    InitPictures();
    QTextCursor cursor(pDoc);
    cursor.movePosition(QTextCursor::Start);

    QTextBlockFormat titleBlock = cursor.blockFormat();
    titleBlock.setAlignment(Qt::AlignHCenter);
    const QTextCharFormat titleChar = charFormat(16, QFont::Bold, false, true);
    QTextBlockFormat dateBlock;
    dateBlock.setAlignment(Qt::AlignRight);
    const QTextCharFormat dateChar = charFormat(12, QFont::Normal);
    QTextBlockFormat sectionBlock = cursor.blockFormat();
    sectionBlock.setAlignment(Qt::AlignLeft);
    const QTextCharFormat sectionChar = charFormat(12, QFont::Bold, true);
    const QTextCharFormat tableTitle = charFormat(12, QFont::Bold), tableValue = charFormat(12, QFont::Normal);
    const QTextCharFormat decodeTitle = charFormat(10, QFont::Bold), decodeValue = charFormat(10, QFont::Normal);

    cursor.setBlockCharFormat(titleChar);
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(info.strTitle, titleChar);
    cursor.insertBlock();
    cursor.setBlockFormat(dateBlock);
    cursor.setBlockCharFormat(dateChar);
    cursor.insertText(info.strDate + QLatin1Char(' ') + info.strTime, dateChar);
    // insertBlock carries the current block and character formats over, so the version line is
    // right-aligned like the date without setting them again.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("DSO Version: ") + info.strVersion, dateChar);
    cursor.insertBlock();

    QTextTableFormat pictureFrame;
    pictureFrame.setBorder(0);
    pictureFrame.setMargin(0);
    QTextTable *pictureTable = cursor.insertTable(1, 1, pictureFrame);
    QTextCursor cell = pictureTable->cellAt(0, 0).firstCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cell.setBlockFormat(centred);
    // The picture is inserted as an image resource of the document, so it is saved with the
    // report.
    cell.insertImage(info.pixReport.toImage());
    // Leaves the picture's cell, so that the sections start in a block of their own below it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();

    // Sets the formats afresh each time, because the block reached after a table or the picture
    // still carries other ones. insertText takes plain text, so no escaping is needed here.
    auto section = [&](int k, const QTextCharFormat &ft, const QTextCharFormat &fv) {
        cursor.setBlockFormat(sectionBlock);
        cursor.setBlockCharFormat(sectionChar);
        cursor.insertText(info.slSectionTitle.value(k), sectionChar);
        cursor.insertBlock();
        odtTable(cursor, ft, fv, info.lstColumns.value(k), info.lstItemTitles.value(k), info.lstItemValues.value(k));
    };
    for (int k = 0; k < ReportInfo::kFirstDecodeEntry; ++k)
        if (info.iSectionMask & (1 << k))
            section(k, tableTitle, tableValue);
    if ((info.iSectionMask & ReportInfo::kDecode) && info.lstColumns.size() > ReportInfo::kFirstDecodeEntry)
        for (int i = ReportInfo::kFirstDecodeEntry; i < info.lstColumns.size(); ++i)
            section(i, decodeTitle, decodeValue);
    cursor.movePosition(QTextCursor::End);

    bool ok = false;
    {
        SiblingFile sibling(path);
        QFile file;
        if (sibling.fd() >= 0 && file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            // The format is named because the writer gets a device and has no file suffix to
            // derive it from.
            QTextDocumentWriter writer(&file, "odf");
            ok = writer.write(pDoc);
            ok = file.flush() && ok;
            file.close();
            ok = ok && sibling.place();
        }
    }
    // prepareOdt keeps an existing document, so a filled one must go or the next report would be
    // appended to this one.
    fReady = false;
    delete pDoc;
    pDoc = nullptr;
    // The writer's answer decides: a report that never reached the disk is a failed save.
    return ok;
}

// ---- PDF.

void WaveReportWriter::pdfSectionTitle(QPainter &painter, const QString &title)
{
    // The title box starts 4 pixels down and is 30 high; moving the origin by 38 leaves 4 more
    // before the table's top line.
    QFont font(QStringLiteral("Arial"), 12);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(0, 4, painter.viewport().width() - 64, 30), Qt::AlignLeft | Qt::TextWordWrap, title);
    painter.translate(0, 38);
}

// Draws a ruled table at the origin and leaves the origin below it. Titles that do not fit side by
// side continue in further blocks underneath, each with its title row and the matching values.
// With repeatFirst, later blocks show the first column again, so that a row can still be
// recognised. Returns false, drawing nothing, without titles or with fewer values than titles. It
// breaks pages through pPrinter, so the painter must be active on that printer.
bool WaveReportWriter::pdfTable(QPainter &painter, int columns, const QStringList &titles, const QStringList &values,
                                const QFont &titleFont, const QFont &valueFont, bool stretchLast, bool repeatFirst)
{
    const int lenT = titles.size(), lenV = values.size();
    if (lenV < lenT || lenT == 0)
        return false;
    const int c = atLeastOne(columns);
    // At most 10 columns share the width; the remaining titles go to further blocks.
    const int C = c < 10 ? c : 10;
    const double G = painter.viewport().width() - 64;
    const double colWidth = G / C;
    const int Gi = int(G);
    // Blocks needed, rounded up. The repeated column takes one place in each block after the
    // first: 10 titles in 5 columns need 2 blocks, but with repetition 5 + 4 = 9 is not enough,
    // and (1 + 10 + 4) / 5 gives 3.
    int B = (lenT + C - 1) / C;
    if (repeatFirst && B > 1)
        B = (B - 1 + lenT + C - 1) / C;
    // Rows per block including the title row. When titles are split over blocks, a record is lenT
    // values long: 12 titles and 24 values in 5 columns give 2 + 1 = 3 rows.
    const int R = (C < lenT ? (lenV + lenT - 1) / lenT : (lenV + C - 1) / C) + 1;
    // Measured against the painter's device, because the printer's resolution may differ from the
    // screen's.
    const int h = QFontMetrics(valueFont, painter.device()).height();
    const int pitch = h + 8;
    const int viewportHeight = painter.viewport().height();

    for (int i = 0; i < B; ++i) {
        // The number of repeated columns in this block; C - f is then how many new columns each
        // later block adds.
        const int f = repeatFirst && i >= 1 ? 1 : 0;
        // Remembers the block's top. The restore in closeBlock returns here, so every save needs
        // exactly one closeBlock.
        painter.save();
        double top = painter.transform().dy();
        painter.drawLine(0, 0, Gi, 0);
        int titleCounter = 0, valueCounter = 0;
        // Draws the vertical lines once the height is known: the distance between the current
        // origin and the saved top. It ends with the origin back at that top and returns the
        // height, so the caller decides where to go next.
        auto closeBlock = [&]() {
            const double Y = painter.transform().dy();
            painter.restore();
            painter.save();
            top = painter.transform().dy();
            const int length = int(Y - top);
            for (int m = 0; m < C; ++m) {
                // With stretchLast, lines to the left of columns without a title are left out, so
                // the last filled column reaches the right border.
                if (!stretchLast || (C - f) * i + m < lenT)
                    painter.drawLine(0, 0, 0, length);
                painter.translate(colWidth, 0);
            }
            painter.drawLine(0, 0, 0, length);
            painter.restore();
            return length;
        };
        for (int k = 0; k < R; ++k) {
            // Tested before a row is drawn, so no row is split, and 16 pixels stay free at the
            // bottom. The piece so far is closed on the old page; on the new one a fresh save and
            // top line begin the next piece, and k goes on without repeating the titles.
            if (painter.transform().dy() + h + 8 > viewportHeight - 16) {
                closeBlock();
                pPrinter->newPage();
                home(painter);
                painter.save();
                top = painter.transform().dy();
                painter.drawLine(0, 0, Gi, 0);
            }
            painter.setFont(k == 0 ? titleFont : valueFont);
            painter.save();
            int S = 0;
            for (int j = 0; j < C; ++j) {
                QString text;
                if (k == 0) {
                    if (j == 0 && repeatFirst) {
                        text = titles.value(titleCounter++);
                    } else {
                        // titleCounter restarts in each block. With 5 columns and repetition,
                        // block 1 shows title 0 and then 1 + 4 * 1 = 5, 6, 7 and 8.
                        const int index = titleCounter + (C - f) * i;
                        if (index < lenT) {
                            text = titles[index];
                            ++titleCounter;
                        }
                    }
                } else if (C >= lenT) {
                    // All titles fit in one block here, so the values are simply taken in order, C
                    // to a row.
                    if (valueCounter < lenV)
                        text = values[valueCounter++];
                } else if (j == 0 && repeatFirst) {
                    // The first value of record k - 1, shown again in front of this block's
                    // columns.
                    text = values.value(lenT * (k - 1));
                } else {
                    // n is the title's index and lenT * (k - 1) the start of the record. With 12
                    // titles, 5 columns and repetition, block 1, row 2, cell 1 gives n = 5 and
                    // index 17. The n < lenT test keeps surplus cells empty instead of running
                    // into the next record.
                    const int n = j + (C - f) * i;
                    const int index = n + lenT * (k - 1);
                    if (n < lenT && index < lenV)
                        text = values[index];
                }
                QRect rect(4, 4, int(colWidth - 8), h);
                if (stretchLast && j + i * C == lenT)
                    rect = QRect(4, 4, int(G - S), h);
                painter.drawText(rect, Qt::AlignLeft | Qt::TextWordWrap, text);
                painter.translate(colWidth, 0);
                S = int(S + colWidth);
            }
            painter.restore();
            painter.drawLine(0, pitch, Gi, pitch);
            painter.translate(0, pitch);
        }
        // closeBlock returns to the top of the last piece, so its height is added to get below the
        // table again.
        const int length = closeBlock();
        painter.translate(0, length);
        if (i + 1 < B)
            painter.translate(0, 16);
    }
    return true;
}

// The first page takes the heading and the picture, and the tables start on the second. The
// printer is used up whether or not the save succeeds.
bool WaveReportWriter::writePdf(const QString &path, const ReportInfo &info)
{
    if (!fReady || !pPrinter)
        return false;
    InitPictures();
    bool ok = false;
    SiblingFile sibling(path);
    if (sibling.fd() >= 0) {
        // The printer opens its output by name rather than through the descriptor, and the name
        // must be set before the painter begins.
        pPrinter->setOutputFileName(sibling.siblingPath());
        const int W = int(pPrinter->pageRect(QPrinter::DevicePixel).width()) - 64;
        QPainter painter;
        if (painter.begin(pPrinter)) {
            painter.setPen(Qt::black);
            painter.translate(32, 16);
            painter.drawPixmap(QRect(0, 0, 120, 64), QPixmap(QStringLiteral(":/Pic/res/MirelLogo.png")));
            const QFont titleFont = arial(16, QFont::Bold);
            painter.setFont(titleFont);
            const int h16 = QFontMetrics(titleFont, pPrinter).height();
            // The origin has not moved since the logo was drawn, so the title shares its row; from
            // here each row moves the origin down by its own height.
            painter.drawText(QRect(0, 0, W, h16 + 10), Qt::AlignHCenter | Qt::AlignVCenter, info.strTitle);
            painter.translate(0, h16 + 10);
            const QFont textFont = arial(12, QFont::Normal);
            painter.setFont(textFont);
            const int h12 = QFontMetrics(textFont, pPrinter).height();
            painter.drawText(QRect(0, 0, W, h12 + 10), Qt::AlignRight | Qt::AlignVCenter,
                             info.strDate + QLatin1Char(' ') + info.strTime);
            painter.translate(0, h12 + 10);
            painter.drawText(QRect(0, 0, W, h12 + 10), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("DSO Version: ") + info.strVersion);
            painter.translate(0, h12 + 10);
            painter.drawPixmap(0, 0, info.pixReport);
            painter.translate(0, info.pixReport.height());
            pPrinter->newPage();
            home(painter);
            for (int k = 0; k < ReportInfo::kFirstDecodeEntry; ++k) {
                if (!(info.iSectionMask & (1 << k)))
                    continue;
                pdfSectionTitle(painter, info.slSectionTitle.value(k));
                pdfTable(painter, info.lstColumns.value(k), info.lstItemTitles.value(k), info.lstItemValues.value(k),
                         arial(12, QFont::Bold), arial(12, QFont::Normal), false, false);
                painter.translate(0, 32);
            }
            if ((info.iSectionMask & ReportInfo::kDecode) && info.lstColumns.size() > ReportInfo::kFirstDecodeEntry) {
                for (int i = ReportInfo::kFirstDecodeEntry; i < info.lstColumns.size(); ++i) {
                    // Every decode entry starts on a new page in the smaller font, with its first
                    // column repeated and its last one stretched.
                    pPrinter->newPage();
                    home(painter);
                    pdfSectionTitle(painter, info.slSectionTitle.value(i));
                    pdfTable(painter, info.lstColumns.value(i), info.lstItemTitles.value(i), info.lstItemValues.value(i),
                             arial(10, QFont::Bold), arial(10, QFont::Normal), true, true);
                    painter.translate(0, 32);
                }
            }
            // end() completes the PDF, so it must come before place(); its result decides whether
            // the target is replaced.
            ok = painter.end();
            ok = ok && sibling.place();
        }
    }
    // The painter is already gone at this point, so the printer can be deleted; the next
    // preparation makes a new one.
    fReady = false;
    delete pPrinter;
    pPrinter = nullptr;
    // A printer whose file could not be made drew nothing: that is a failed save.
    return ok;
}
