#pragma once
// The table model of one decode label's report. The text belongs to the decode host (a view of
// the plug-in's mapping or the host's own buffer); the model keeps one pointer per line and
// parses a cell when a view asks for it. Column 0 is the row's time stamp, shown relative to the
// trigger, as the time of day or as a sample number (environment setting 16).

#include "core/decode/DecodeReportSave.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <vector>

class LaDecodeReport : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ClockRole = Qt::UserRole + 1; // 257
    static constexpr int TimeRole = Qt::UserRole + 2;  // 258

    LaDecodeReport();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // text: NUL-terminated; prefixed: lines carry colour prefixes; keep: parse without writing.
    void SetReportData(char *text, bool prefixed, int64_t psPerClock, int64_t origin, bool keep);
    void SetReportData(const char *text, bool prefixed, int64_t psPerClock, int64_t origin, bool keep);
    void Clear();
    // start: ms since the epoch (null or 0 keeps it); rate 0 keeps it.
    void SetTimestampBase(const int64_t *start, int64_t rate);
    int32_t FindRowByTime(uint64_t t) const;

    // The cell text and the row's clock, as the savers read them.
    QString CellText(int row, int column) const;
    int64_t RowClock(int row) const;
    const QStringList &ColumnTitles() const { return m_titles; }

    // Saving (LaDecodeReportSave.cpp): the rows a save writes, and the text and CSV forms. A
    // writer sets the save status: 0 written, 1 the file failed, 2 nothing to save. progress
    // (may be null) is the fraction written, read by the window while a save thread writes.
    void ComputeRowRange(const DecodeReportSaveOptions &options, int32_t *first, int32_t *last) const;
    bool SaveAsText(const QString &fileName, const DecodeReportSaveOptions &options, std::atomic<double> *progress);
    bool SaveAsCsv(const QString &fileName, const DecodeReportSaveOptions &options, std::atomic<double> *progress);

    // The time column's text of a time in ps from the origin; null: the analyser's time, time of
    // day or sample number.
    using TimeTextFn = QString (*)(double ps);
    void SetTimeText(TimeTextFn fn) { m_pfnTimeText = fn; }

    int32_t m_iSaveStatus = 0;
    bool m_fTimestampTitle = true;

private:
    void parse(char *text, bool prefixed, bool keep);
    // Start of the text after the colour prefix of a line.
    static const char *textStart(const char *line);
    // A row's time in ps (its clock times the clock's length).
    int64_t rowTime(int row) const;
    void cellColours(int row, int column, QColor *text, QColor *fill) const;
    bool save(const QString &fileName, const DecodeReportSaveOptions &options, std::atomic<double> *progress,
              bool csv);
    QString saveTimestamp(int row, const DecodeReportSaveOptions &options) const;

    QColor m_colours[32];
    const char *m_pText = nullptr;
    std::vector<const char *> m_rows;
    QStringList m_titles;
    QByteArray m_titleLine;
    int32_t m_iRows = 0;
    int32_t m_iColumns = 0;
    int64_t m_i64PsPerClock = 1000;
    int64_t m_i64Origin = 0;
    bool m_fTimeOfDay = false;
    bool m_fSampleMode = false;
    QDateTime m_captureStart;
    int64_t m_i64SampleRate = 200000000;
    TimeTextFn m_pfnTimeText = nullptr;
};

// The time-of-day text of a report row: time "hh:mm:ss.zzz.uuu.nnn" and, on the first row or
// where the day changes, the date " (Mon-dd-yyyy)".
void FormatReportTimestamp(const QDateTime &start, uint64_t t, uint64_t previous, bool first, QString *date,
                           QString *time);
