// The automation library itself behind the acquisition worker's interface: the core is made by
// ordinal over the program's own controller, renderer and analysis facade (so the library drives
// the instruments the program has open instead of opening them again), and the validation
// calls are the library's plain exports.
#pragma once

#include "apps/scopeapp/acquisition/AcqPorts.h"

class ScopeApiPort final : public AcqAutomation
{
    bool m_coreMade = false;  // CreateCore succeeded (the core then lives as long as the library)

public:
    bool CreateCore(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, const QString &folder) override;
    bool SetOPMode(int mode) override;
    bool EV_SetSettings(const char *standard, const EV_SETTINGS *settings) override;
    int LastError() override;
    void EV_StartAnalysis() override;
    void EV_StartFreeAcquisition() override;
    void EV_ForceStop() override;
    void EV_ClearResult() override;
    int EV_GetAcquisitionStatus() override;
    uint64_t EV_GetTestCount() override;
    uint64_t EV_GetTestFailCount() override;
    bool PS_SetSettings(const QList<PowerSeqItem> &list) override;
    void PS_StartAnalysis() override;
    void PS_StartFreeAcquisition() override;
    void PS_ForceStop() override;
    void PS_ClearResult() override;
    int PS_GetAcquisitionStatus() override;
    uint64_t PS_GetTestCount() override;
    uint64_t PS_GetTestFailCount() override;
    WAVE_DATA *GetWaveData() override;
    void ShutdownDevice() override;
    bool CoreCtrlParam(CtrlPanelParam *out) override;
    QAbstractItemModel *ReportModel(int which, int argument) override;
    QStringList ReportList() override;
    bool AnalyseWaveData(WAVE_DATA *wave, bool analyse, bool keep) override;
    bool LoadResultBlob(const QByteArray &blob) override;
    QByteArray SaveResultBlob(int kind) override;
    void TrimToAcqCount(uint32_t count) override;
    QString WorkingDirectory() override;
    bool ParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out) override;
    bool ParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence) override;
    QPixmap Histogram(int row, int width, int height, const QStringList &texts, EV_HISTOGRAM_INFO *out) override;
};
