#pragma once
// The modal capture configuration dialog of the logic analysers and mixed-signal instruments
// outside the LP4W series: channels, thresholds and hysteresis, analog input sensitivity, clock
// mode, sample rates, storage mode, memory depth, trigger position and logger folder. It edits
// its own copy of a LaCaptureConfig and, on OK, gives back one built afresh from its controls.

#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDlgBase.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QList>

#include <memory>

class QPushButton;

struct ZuvConfigForm;

class ZuvConfigDlg : public CaptureConfigDlgBase
{
    Q_OBJECT
public:
    ZuvConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent = nullptr);
    ~ZuvConfigDlg() override;

    LaCaptureConfig GetCaptureConfig() const { return m_config; }

    // "Automatically update channel labels in waveform area", kept for the whole program.
    static bool fUpdateChInfo;

public slots:
    void on_ChSelBtnClicked();
    void on_cbQuickLACh_currentIndexChanged(int index);
    void on_cbQuickDSCh_currentIndexChanged(int index);
    void on_slLAChSel_valueChanged(int position);
    void on_bnAutoThres_clicked();
    void on_bnAutoThresAdv_clicked();
    void on_ckHysteresisA_clicked();
    void on_ckHysteresisB_clicked();
    void on_bnSenseInfo_clicked();
    void on_bnHystInfo_clicked();

private:
    void BuildForm() override;
    void RetranslateUi() override;
    void SetInfoToolTips();
    void NormalizeOnOpen() override;
    void BuildControls() override;
    void LoadControlsFromConfig() override;
    void RunAutoThreshold(bool advanced);

    // The rules that keep the controls consistent.
    void FillSampleRateLists(bool forced) override;
    void UpdateChannelCountRange(bool fromControls);
    void UpdateChannelAvailability() override;
    void UpdateControlStates() override;
    LaCaptureConfig ConfigFromControls() override;
    double MixedSlotBits(const LaCaptureConfig &r) const override;

    uint32_t LogicButtonMask() const;
    uint32_t AnalogButtonMask() const;
    bool NoAnalogSelected() const { return AnalogButtonMask() == 0; }
    const QList<int32_t> &ActiveChannelCounts(bool transitional, bool streaming) const;

    std::unique_ptr<ZuvConfigForm> m_ui;
    bool fHighRateState = false;
    QList<QPushButton *> LaChannelButtons;
    QList<QPushButton *> DsChannelButtons;
};
