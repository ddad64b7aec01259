#pragma once
// The modal capture configuration dialog of the LP4W mixed-signal series: a digital channel
// count, thresholds with the Schmitt-circuit option, 32 analog channel buttons whose faces show
// each channel's settings and open the analog channel popup, clock mode, sample rates and
// storage. It edits its own copy of a LaCaptureConfig and its analog channel block.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPixmap>

#include <memory>

class CtrlPanelParam;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;

namespace ConfigDlgParts {
class ThresholdGroup;
}
struct Lp4wConfigForm;

// Memory a series capture occupies against the raw data it streams.
double SeriesCalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                          bool transitional);

// The twelve volts/div steps of the series inputs (10 V to 2 mV) with their offset limits and
// tenth steps, as the analog channel popup works on them.
void FillSeriesVoltDivLists(CtrlPanelParam &param);

// Colour of analog channel k: the 16 channel colours repeat over the 32 channels.
QColor SeriesChannelColor(int k);

class Lp4wConfigDlg : public QDialog
{
    Q_OBJECT
public:
    Lp4wConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent = nullptr);
    ~Lp4wConfigDlg() override;

    // The record with the edited analog channel block.
    LaCaptureConfig GetCaptureConfig() const;

    // "Automatically update channel labels in waveform area" of the series dialogs, kept for
    // the whole program apart from the other configuration dialog's.
    static bool fUpdateChInfo;
    static bool UpdateChInfo() { return fUpdateChInfo; }

    // Face of analog button k: number box, scale over offset, "BW" over "AC"/"DC".
    static QPixmap DrawAnalogChannelFace(const QFont &font, int k, const QColor &color, const QString &upper,
                                         const QString &lower, bool bandwidthLimit, bool acCoupling, bool selected,
                                         bool enabled);
    void SetDigitalChannelBarFormat(int count);
    void UpdateStorageControls();

signals:
    void sig_CloseChSetting();

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_DsChSelBtnClicked();
    void on_slThresGrp1_valueChanged(int value);
    void on_slThresGrp2_valueChanged(int value);
    void on_spThresGrp1_valueChanged(double arg1);
    void on_spThresGrp2_valueChanged(double arg1);
    void on_slMemory_valueChanged(int value);
    void on_cbQuickThres_currentIndexChanged(int index);
    void on_cbLA_SR_currentIndexChanged(int index);
    void on_cbDS_SR_currentIndexChanged(int index);
    void on_WorkModeChanged();
    void on_ClkModeChanged(QAction *pAction);
    void on_ExtClkUnitChanged(int iIndex);
    void on_slLAChSel_valueChanged(int value);
    void on_bnBrowseLoggerDir_clicked();
    void on_bnStreamRAMInfo_clicked();
    void on_bnStreamHDDInfo_clicked();
    void on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);
    void on_cbQuickDSCh_currentIndexChanged(int index);
    void on_ckSchmitt_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void SetInfoToolTips();
    void BuildControls();
    void LoadControlsFromConfig();
    void FillDiskFreeSpace();
    void FillSampleRateLists(bool forced);
    void UpdateChannelCountRange(bool fromControls);
    void UpdateChannelAvailability();
    void UpdateMemoryInfo();
    LaCaptureConfig ConfigFromControls();
    bool Streaming() const;
    int32_t CountAtSlider() const;

    std::unique_ptr<Lp4wConfigForm> m_ui;
    std::unique_ptr<ConfigDlgParts::ThresholdGroup> m_thres;
    LaCaptureConfig m_config;
    LP4W_DSO_CH_CFG dsoChCfg = {};
    bool reentryGuard = false;
    int32_t iTrigType = 0;
    bool fAnalogTrig = false;
    int32_t iClkMode = 0;
    uint32_t iMemoryMBEdit = 0;
    bool fThresDiffer = false;
    bool fSyncState = false;
    bool fNoAnalogAsync = false;
    uint32_t uSavedDsoSel = 0;
    QList<int32_t> mixedChCounts, normalChCounts, transChCounts, activeChCounts;
    QMenu *clockModeMenu = nullptr;
    QList<QPushButton *> DsChannelButtons;
};

// Puts the series dialog behind the capture controller's door; the program calls it once at
// start-up.
void RegisterSeriesConfigDialog();
