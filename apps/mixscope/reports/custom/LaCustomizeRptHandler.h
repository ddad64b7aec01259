#pragma once
// The customised report of one logic-analyser window: its column selection, the report model and
// text file a run fills, the column widths, the settings dialog, runs of the worker with their
// progress, the hand-over to the report view, and the selection block of the window's section.

#include "apps/mixscope/reports/custom/CustRptColumn.h"
#include "apps/mixscope/reports/custom/LaCustRptThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class LaDecodeReport;
class MappedFile;
class QAbstractTableModel;
class QTimer;
class QWidget;
class WaveformViewDoor;
class jXDataStream;

class LaCustomizeRptHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int32_t kTextBufferBytes = 4194304;

    explicit LaCustomizeRptHandler(QObject *window);
    ~LaCustomizeRptHandler() override;

    bool EditColumns(WaveformViewDoor *area, QWidget *parent);
    void StartReport(WaveformViewDoor *area);
    void StopReport();
    bool HasColumns() const { return !m_selection.isEmpty(); }
    void SetColumnWidths(const QList<int32_t> &widths);
    // One entry per column after the clock, then 0; kept until the next call.
    int32_t *ColumnWidthArray();
    void SaveColumns(jXDataStream &stream) const;
    // False, with an empty selection, for a damaged block (negative or impossible counts).
    bool LoadColumns(jXDataStream &stream, int32_t version);
    static QList<CUST_RPT_COLUMN> BuildAllColumns(WaveformViewDoor *area);
    void SetColumns(const QList<CUST_RPT_COLUMN> &columns);

    const QList<CUST_RPT_COLUMN> &Columns() const { return m_selection; }
    const QVector<int32_t> &DefaultWidths() const { return m_defaultWidths; }
    const QVector<int32_t> &UserWidths() const { return m_userWidths; }
    LaDecodeReport *Report() const { return m_pReport.get(); }
    bool IsRunning() const { return m_pThread != nullptr; }
    bool IsStopped() const { return m_fStopped; }
    double Progress() const { return m_dbProgress; }
    // The text of the last run (empty before one, or while one runs).
    QByteArray ReportText() const;

signals:
    void sig_ForceStop();
    void sig_UpdateDecodeReport(QString strReportName, QAbstractTableModel *pTable, int *);
    void sig_UpdateDecodeProgress(double dbProgress, int iFlag);
    void sig_SetToolbarDisable(bool fDisable);

public slots:
    void onCustReportReady();
    void onCustReportProgressTimer();

private:
    QList<CUST_RPT_COLUMN> m_selection;
    QVector<int32_t> m_defaultWidths;
    QVector<int32_t> m_userWidths;
    std::unique_ptr<LaDecodeReport> m_pReport;
    std::unique_ptr<MappedFile> m_pText;
    std::unique_ptr<int32_t[]> m_pWidthArray;
    std::atomic<double> m_dbProgress{0};
    bool m_fStopped = false;
    QTimer *m_pProgressTimer = nullptr;
    int64_t m_i64CaptureTime = 0;
    QObject *m_pWindow;
    QPointer<LaCustRptThread> m_pThread;
};

extern const QString kCustomizedReportName;
