#pragma once
// One run of the customised report: decodes every decode label a column needs once more with a
// handler of its own, walks the capture for the channel and bus columns, and merges all of it by
// clock into one report text in the plug-ins' line format, which the handler's report model then
// shows like any decode report.

#include "apps/mixscope/reports/custom/CustRptColumn.h"

#include <QColor>
#include <QList>
#include <QThread>
#include <QVector>

#include <atomic>

class LaDecodeReport;
class MappedFile;
class WaveformViewDoor;

class LaCustRptThread : public QThread
{
    Q_OBJECT
public:
    // progress: units of 1/10000 of the run, read by the handler's timer.
    LaCustRptThread(const QList<CUST_RPT_COLUMN> *selection, MappedFile *output, WaveformViewDoor *area,
                    LaDecodeReport *report, QVector<int32_t> *defaultWidths, std::atomic<double> *progress);
    ~LaCustRptThread() override;

    // The palette the last run wrote into the title line.
    const QList<QColor> &Palette() const { return m_palette; }

signals:
    void sig_CustReportReady();

public slots:
    void onForceStop() { m_fStop = true; }

protected:
    void run() override;

private:
    const QList<CUST_RPT_COLUMN> *m_pSelection;
    MappedFile *m_pOutput;
    WaveformViewDoor *m_pArea;
    LaDecodeReport *m_pReport;
    std::atomic<double> *m_pProgress;
    std::atomic<bool> m_fStop{false};
    QList<QColor> m_palette;
    QVector<int32_t> *m_pDefaultWidths;
};
