#pragma once
// The modal capture configuration dialog of the logic analysers and mixed-signal instruments
// outside the LP4W series: channels, thresholds and hysteresis, analog input sensitivity, clock
// mode, sample rates, storage mode, memory depth, trigger position and logger folder. It edits
// its own copy of a LaCaptureConfig and, on OK, gives back one built afresh from its controls.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace ConfigDlgParts {
class ThresholdGroup;
}
struct ZuvConfigForm;

class ZuvConfigDlg : public QDialog
{
    Q_OBJECT
public:
    ZuvConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent = nullptr);
    ~ZuvConfigDlg() override;

    LaCaptureConfig GetCaptureConfig() const { return m_config; }

    // "Automatically update channel labels in waveform area", kept for the whole program.
    static bool fUpdateChInfo;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_ChSelBtnClicked();
    void on_slThresGrp1_valueChanged(int position);
    void on_slThresGrp2_valueChanged(int position);
    void on_spThresGrp1_valueChanged(double volts);
    void on_spThresGrp2_valueChanged(double volts);
    void on_cbQuickLACh_currentIndexChanged(int index);
    void on_cbQuickDSCh_currentIndexChanged(int index);
    void on_slMemory_valueChanged(int position);
    void on_cbQuickThres_currentIndexChanged(int index);
    void on_cbLA_SR_currentIndexChanged(int index);
    void on_cbDS_SR_currentIndexChanged(int index);
    void on_WorkModeChanged();
    void on_ClkModeChanged(QAction *action);
    void on_ExtClkUnitChanged(int index);
    void on_slLAChSel_valueChanged(int position);
    void on_bnAutoThres_clicked();
    void on_bnAutoThresAdv_clicked();
    void on_ckHysteresisA_clicked();
    void on_ckHysteresisB_clicked();
    void on_bnBrowseLoggerDir_clicked();
    void on_bnSenseInfo_clicked();
    void on_bnHystInfo_clicked();
    void on_bnStreamRAMInfo_clicked();
    void on_bnStreamHDDInfo_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void SetInfoToolTips();
    void NormalizeOnOpen();
    void BuildControls();
    void LoadControlsFromConfig();
    void FillDiskFreeSpace();

    // The rules that keep the controls consistent.
    void FillSampleRateLists(bool forced);
    void UpdateChannelCountRange(bool fromControls);
    void UpdateChannelAvailability();
    void UpdateControlStates();
    void UpdateMemoryInfo();
    LaCaptureConfig ConfigFromControls();
    void RunAutoThreshold(bool advanced);

    uint32_t LogicButtonMask() const;
    uint32_t AnalogButtonMask() const;
    bool NoAnalogSelected() const { return AnalogButtonMask() == 0; }
    bool Streaming() const;
    const QList<int32_t> &ActiveChannelCounts(bool transitional, bool streaming) const;
    static qint64 CurrentValue(const class QComboBox *box, qint64 none);

    std::unique_ptr<ZuvConfigForm> m_ui;
    std::unique_ptr<ConfigDlgParts::ThresholdGroup> m_thres;
    LaCaptureConfig m_config;
    bool reentryGuard = false;
    int32_t iTrigType = 0;
    bool fAnalogTrig = false;
    int32_t iClkMode = 0;
    uint32_t iMemoryMBEdit = 0;
    uint32_t uSavedDsoSel = 0;
    bool fHighRateState = false;
    bool fSyncState = false;
    bool fThresDiffer = false;
    QMenu *clockModeMenu = nullptr;
    QList<int32_t> normalChCounts;
    QList<int32_t> transChCounts;
    QList<QPushButton *> LaChannelButtons;
    QList<QPushButton *> DsChannelButtons;
};
