// The power-sequence test of operation mode 2: checks the order and timing of supply rails and
// control signals on each acquisition against the "[TimingCheck]" specs of its settings list,
// measured by the measurement engine both programs share, and keeps the verdicts, per-spec
// statistics and every acquisition's spec results for the models, the waveform view and the
// result blob.
#pragma once

#include "libs/scopeapi/core/PowerSeqProc.h"
#include "libs/scopeapi/powerseq/PowerSeqRecords.h"

#include <memory>

class TrigParam_Edge;

class PowerSeqTest final : public PowerSeqProc
{
    Q_OBJECT
public:
    static constexpr qint32 kBlobMagic = 0x50536571; // "PSeq"
    static constexpr qint64 kBlobVersion = 20240624;
    static constexpr int kSpecColumns = 11;
    static constexpr int64_t kMinPulsePs = 10000;

    PowerSeqTest();
    ~PowerSeqTest() override;

    // False, with the settings as they were, for a "[TimingCheck]" section of fewer than 11
    // columns: its rows could not be read.
    bool SetSettings(const QList<PowerSeqSetting> &settings) override;
    bool ApplyToCtrlPanel(CtrlPanelParam &param) override;
    bool Analyse(WAVE_DATA *wave, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    qint32 GetTestCount() override { return m_testCount; }
    qint32 GetTestFailCount() override { return m_failCount; }
    QStandardItemModel *GetOverviewModel(int flavour) override;
    // The detail table of an acquisition (-1 the last); the empty 1 x 3 model out of range.
    QAbstractItemModel *GetDetailModel(int acquisition) override;
    bool GetParamRecords(int acquisition, int secondIndex, int spec, QList<EV_PARAM_RECORD> *out) override;
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SaveHtmlReport(QString) override { return false; }
    QByteArray SaveToMEVFile() override;
    // False, with nothing changed, for another magic or version, a cut blob or a count that the
    // bytes left cannot hold. Keeps the test and fail counts.
    bool LoadFromMEVFile(QByteArray blob) override;
    bool ClearResult() override;

    const QList<PowerSeqOverviewRecord> &Overview() const { return m_overview; }
    const QList<PowerSeqSpecCount> &SpecCounts() const { return m_specCounts; }
    const QList<PowerSeqSpecList> &Acquisitions() const { return m_acquisitions; }
    TrigParam_Edge &EdgeTrigger() const { return *m_edge; }

    static qint32 FindChannelByLabel(const CtrlPanelParam &param, const QString &label);
    static QString FormatSpecLimit(int code, double x);
    static PowerSeqSpecList ParsePowerSeqSpecs(const QList<PowerSeqSetting> &settings);
    static bool ParseThresholdRule(const QVariant &cell, qint32 &kind, double &value);

private:
    QList<PowerSeqSetting> m_settings;
    std::shared_ptr<TrigParam_Edge> m_edge;
    QList<PowerSeqOverviewRecord> m_overview;
    QList<PowerSeqSpecCount> m_specCounts;
    QList<PowerSeqSpecList> m_acquisitions;
    qint32 m_testCount = 0;
    qint32 m_failCount = 0;
};
