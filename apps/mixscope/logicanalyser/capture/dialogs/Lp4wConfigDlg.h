#pragma once
// The modal capture configuration dialog of the LP4W mixed-signal series: a digital channel
// count, thresholds with the Schmitt-circuit option, 32 analog channel buttons whose faces show
// each channel's settings and open the analog channel popup, clock mode, sample rates and
// storage. It edits its own copy of a LaCaptureConfig and its analog channel block.

#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDlgBase.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QColor>
#include <QList>
#include <QPixmap>

#include <memory>

class CtrlPanelParam;
class QComboBox;
class QPushButton;

struct Lp4wConfigForm;

// Memory a series capture occupies against the raw data it streams.
double SeriesCalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                          bool transitional);

// The twelve volts/div steps of the series inputs (10 V to 2 mV) with their offset limits and
// tenth steps, as the analog channel popup works on them.
void FillSeriesVoltDivLists(CtrlPanelParam &param);

// Colour of analog channel k: the 16 channel colours repeat over the 32 channels.
QColor SeriesChannelColor(int k);

class Lp4wConfigDlg : public CaptureConfigDlgBase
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

signals:
    void sig_CloseChSetting();

public slots:
    void on_DsChSelBtnClicked();
    void on_slLAChSel_valueChanged(int value);
    void on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);
    void on_cbQuickDSCh_currentIndexChanged(int index);
    void on_ckSchmitt_clicked();

private:
    void BuildForm() override;
    void RetranslateUi() override;
    void NormalizeOnOpen() override;
    void BuildControls() override;
    void LoadControlsFromConfig() override;
    void FillSampleRateLists(bool forced) override;
    void UpdateChannelAvailability() override;
    void UpdateControlStates() override;
    LaCaptureConfig ConfigFromControls() override;
    double MixedSlotBits(const LaCaptureConfig &r) const override;
    void UpdateChannelCountRange(bool fromControls);
    int32_t CountAtSlider() const;

    std::unique_ptr<Lp4wConfigForm> m_ui;
    LP4W_DSO_CH_CFG dsoChCfg = {};
    bool fNoAnalogAsync = false;
    QList<int32_t> mixedChCounts, activeChCounts;
    QList<QPushButton *> DsChannelButtons;
};

// Puts the series dialog behind the capture controller's door; the program calls it once at
// start-up.
void RegisterSeriesConfigDialog();
