#pragma once
// The logic-analyser window's transition report: one row for each sample at which the value of
// a shown signal or group label changes (or one row per sample when the capture ran on a clock
// other than the internal one), a time column first and one column per label. Only the sample
// index of each row is stored; every cell is formatted when it is asked for. The report saver
// writes it through TransitionReportWriter.
//
// Sample indexes and row numbers are 64-bit, since captures exceed 2^31 entries; rowCount stays
// Qt's int and saturates at its largest value.

#include "apps/mixscope/reports/saving/TransitionReportWriter.h"
#include "core/data/jXListRAM.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <vector>

class CaptureLists;
struct CHINFO;
struct CURSOR_INFO;
struct ReportSaveExtras;

class LaTransitionReport : public QAbstractTableModel, public TransitionReportWriter
{
    Q_OBJECT
public:
    // Result codes of an export (m_iLastError).
    static constexpr int kExportOk = 0;
    static constexpr int kExportOpenFailed = 1;
    static constexpr int kExportNothing = 2;
    static constexpr int kExportWriteFailed = 3; // the file could not be written whole; any older file is kept

    LaTransitionReport();
    ~LaTransitionReport() override;

    // The time display from environment setting 16 (0 relative, 2 sample periods, else wall
    // clock); a non-zero start (ms since 1970 UTC) or rate replaces the stored one.
    void SetTimestampBase(const qint64 *pi64CaptureStartMs, quint64 u64SampleRate);
    void Reset();
    // piLabelIdx: label-table indexes ended by -1. Both tables must outlive the report's use.
    void setData(CaptureLists *pCapture, CHINFO *pLabels, const int *piLabelIdx, qint64 i64TimeBase,
                 bool fAllSamples);
    bool IsBusy() const { return m_fBusy; }

    int64_t RowCount64() const { return m_i64RowCount; }
    // Sample shown by a row; -1 for a row outside the report.
    int64_t SampleOfRow(int64_t row) const;
    // The row whose time stamp is nearest cursor letter 'A'..'Z'; 0 for any other letter.
    int64_t FindRowByTime(const CURSOR_INFO *pCursors, char cLetter) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The report as comma-separated text; quoted cells (="...") are read by spreadsheets as text.
    bool ExportToFile(const QString &strPath, const cPASaveCSVDat &set, const ReportSaveExtras &extras, bool fQuoted,
                      double *pdProgress);
    bool ExportQuoted(const QString &fileName, const cPASaveCSVDat &options, const ReportSaveExtras &extras,
                      double *progress) override;
    bool ExportPlain(const QString &fileName, const cPASaveCSVDat &options, const ReportSaveExtras &extras,
                     double *progress) override;
    int SaveStatus() const override { return m_iLastError; }

    // The samples and columns an export takes (inclusive).
    void GetExportRange(const cPASaveCSVDat &set, const ReportSaveExtras &extras, int64_t *pi64FirstSample,
                        int64_t *pi64LastSample, int *piFirstCol, int *piLastCol) const;

    int m_iLastError = kExportOk;

private:
    uint64_t SampleCount() const;
    uint64_t TimeOf(uint64_t sample) const;
    // Sample s masked into out (bytes per sample long).
    void Masked(uint64_t s, uint8_t *out) const;
    // The value text of column c (>= 1) in sample s; null when the column carries no value.
    QString ValueText(int c, uint64_t s, bool *ok) const;
    QString RelativeTimeText(uint64_t s) const;
    int64_t SamplePeriods(uint64_t s) const;
    QString WallClockText(uint64_t s) const;
    bool LabelHasValue(const CHINFO &label) const;
    void ClearColumns();

    jXListRAM<int64_t> m_Rows;               // sample of each row (transition mode)
    CaptureLists *m_pCapture = nullptr;      // not owned
    CHINFO *m_pLabels = nullptr;             // not owned
    QStringList m_strlstHeader;
    int m_iColumnCount = 0;
    int64_t m_i64RowCount = 0;
    std::vector<int> m_ColumnLabel;          // label-table index of column 1, 2, ...
    QByteArray m_Mask;                       // channels of every shown signal or group label
    int64_t m_i64TimeBase = 0;               // ps subtracted from every shown time
    bool m_fAllSamples = false;
    bool m_fAbsTime = false;
    bool m_fSampleNo = false;
    QDateTime m_dtCaptureStart;
    uint64_t m_u64SampleRate = 200000000;    // Hz
    bool m_fBusy = false;
};
