#pragma once
// The timing-check report: a table model with one row per rule of a configuration file, in
// timing-check mode (timing and level measurements on one or two labels, with limits) or in
// H/W strap mode (a label sampled at another label's edge, against a design value). It turns
// the rules into measurement requests for the measurement worker, one second after anything
// that may change a result, and shows the values and verdicts that come back.

#include "apps/mixscope/reports/timingcheck/TimingCheckItem.h"
#include "apps/mixscope/reports/timingcheck/TimingCheckSettings.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <memory>
#include <vector>

class CaptureLists;
class QImage;
class WaveformViewDoor;
struct HtmlReportOptions;
class LaMeasDataSource;
class jXDataStream;
struct LA_RUNTIME_MEAS_VAR;

// The untranslated title of a column in either mode (empty past the columns).
const char *TimingTableTitle(bool hwStrap, int column);

class LaTimingMeasReport : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kProjectVersion = 262;
    static constexpr int kRecalcDelayMs = 1000;
    // The user roles of data: a cell's measured position (ps) and the two label indexes.
    static constexpr int kPositionRole = Qt::UserRole + 2;
    static constexpr int kLabelIndexRole = Qt::UserRole + 3;

    explicit LaTimingMeasReport(QObject *parent = nullptr);
    ~LaTimingMeasReport() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool IsCalculating() const { return m_fCalculating; }
    bool IsHwStrapMode() const { return m_fHwStrapMode; }

    // What is measured: the capture lists and the window's analog records and trigger time.
    void SetDataSource(CaptureLists *lists, LaMeasDataSource *source);
    void SetLabels(LPCHINFO labels, int count, const CURSOR_INFO *cursors);
    void StartCalcTimer();
    void MarkAllUncomputed();
    void RegisterCapture(bool newCapture, const QString &serialNumber, const QString &modelName);

    bool LoadConfigFile(const QString &path, QString *errorText);
    bool LoadConfigJson(const QByteArray &json, QString *errorText);
    QList<SettingSection> SelectSections(bool interactive);
    bool ApplyConfig(const QList<SettingSection> &sections, int *errorCode, const QString &fileName);
    QString GetConfigFileName() const { return m_strConfigFileName; }
    QString GetConfigName() const;
    bool IsAllPass() const;
    int FindLabelIndex(const QString &name) const;

    // The table as CSV: the header block (capture time in ms since the epoch, 0 unknown), the
    // titles, a line per row and the applied settings; progress (may be null) grows by one
    // row's share per row. Sets saveError.
    bool SaveCsvFile(const QString &path, int64_t captureTimeMs, double *progress);
    // The waveform picture of row `row` drawn by view for the HTML report, with the report's
    // per-check windows; noResult: the row shows no result. False without label A.
    bool RenderCheckSnapshot(QImage *picture, HtmlReportOptions options, int row, bool *noResult,
                             const WaveformViewDoor &view) const;

    bool SaveToStream(jXDataStream &stream) const;
    bool LoadFromStream(jXDataStream &stream);

    // State the CSV file, the pictures and the tests read.
    const QList<TimingCheckItem> &Checks() const { return m_checks; }
    const TimingCheckMark *Marks() const { return m_marks.empty() ? nullptr : m_marks.data(); }
    // The caption of row's picture (the HTML report sets it before it asks for the picture).
    void SetCaption(int row, const QString &caption)
    {
        if (row >= 0 && size_t(row) < m_marks.size())
            m_marks[size_t(row)].caption = caption;
    }
    const LA_RUNTIME_MEAS_VAR *Results(int *count) const;
    const QList<SettingSection> &AppliedSections() const { return m_appliedSections; }
    const QList<SettingSection> &LoadedSections() const { return m_loadedSections; }
    QString SerialNumbers() const { return m_strSerialNumbers; }
    QString ModelNames() const { return m_strModelNames; }
    int ConfigRowCount() const { return m_iConfigRowCount; }
    const QTimer &RecalcTimer() const { return m_recalcTimer; }
    int saveError = 0; // the last CSV save: 0 written, 1 not opened, 2 no rows

signals:
    void sigForceStop();

public slots:
    void StartCalcThread();
    void onCalcFinished(LA_RUNTIME_MEAS_VAR *pRunTimeVar, int iMeasCount);

private:
    bool HasResult(int row) const;
    bool HasValidResult(int row) const;
    const LA_RUNTIME_MEAS_VAR *ResultOf(int row) const;
    bool TypeInMode(int type) const;
    QString DisplayText(int row, int column) const;
    QString RuleText(int row, bool b) const;
    QVariant Foreground(int row, int column) const;
    QVariant Background(int row, int column) const;
    int LabelChannel(const QString &name) const;
    void FreeResults();

    CaptureLists *m_pLists = nullptr;
    LaMeasDataSource *m_pSource = nullptr;
    bool m_fCalculating = false;
    QTimer m_recalcTimer;
    LPCHINFO m_pLabels = nullptr;
    int m_iLabelCount = 0;
    const CURSOR_INFO *m_pCursors = nullptr;
    std::vector<CHINFO> m_calcLabels;
    std::unique_ptr<CURSOR_INFO> m_pCalcCursors;
    QString m_strConfigFileName = QStringLiteral("TimingCheckFile");
    QList<TimingCheckItem> m_checks;
    QList<SettingSection> m_appliedSections;
    QList<SettingSection> m_loadedSections;
    QString m_strSerialNumbers;
    QString m_strModelNames;
    LA_RUNTIME_MEAS_VAR *m_pResults = nullptr;
    int m_iResultCount = 0;
    std::vector<TimingCheckMark> m_marks;
    int m_iConfigRowCount = 0;
    bool m_fHwStrapMode = false;
};
