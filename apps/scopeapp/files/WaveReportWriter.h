// A waveform window's report writer: the document of one report in ODT, HTML or PDF. A
// preparation sizes the report's picture (and makes the ODT document or the PDF printer); the
// matching write consumes it, so a write without a preparation writes nothing and fails. Each
// write goes to a sibling of its target and is put in place only when complete.
#pragma once

#include "apps/scopeapp/files/ReportInfo.h"

#include <QString>

class QFont;
class QPainter;
class QPrinter;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

class WaveReportWriter
{
public:
    WaveReportWriter() = default;
    ~WaveReportWriter();
    WaveReportWriter(const WaveReportWriter &) = delete;
    WaveReportWriter &operator=(const WaveReportWriter &) = delete;

    bool prepareOdt(ReportInfo &info);
    bool prepareHtml(ReportInfo &info);
    bool preparePdf(ReportInfo &info);
    bool writeOdt(const QString &path, const ReportInfo &info);
    // An empty path puts the document into `text` (when given) instead of a file.
    bool writeHtml(const QString &path, const ReportInfo &info, QString *text = nullptr);
    bool writePdf(const QString &path, const ReportInfo &info);
    bool isReady() const { return fReady; }

    // The HTML blocks; alignment 0 "Left", 1 "Center", 2 "Right".
    static QString htmlPicture(const QPixmap &picture, int alignment, bool tableForm);
    static QString htmlTable(int columns, const QStringList &titles, const QStringList &values, int tableAlign,
                             int titleAlign, int valueAlign);

private:
    void odtTable(QTextCursor &cursor, const QTextCharFormat &titleFormat, const QTextCharFormat &valueFormat,
                  int columns, const QStringList &titles, const QStringList &values);
    void pdfSectionTitle(QPainter &painter, const QString &title);
    bool pdfTable(QPainter &painter, int columns, const QStringList &titles, const QStringList &values,
                  const QFont &titleFont, const QFont &valueFont, bool stretchLast, bool repeatFirst);

    QPrinter *pPrinter = nullptr;
    QTextDocument *pDoc = nullptr;
    bool fReady = false;
};
