#pragma once
// The SVID page of the protocol settings dialog: the SClk, SData and Alert channels, the sample
// rate, the threshold, the trigger on parity and stop errors and on one SVID packet (edited in
// the SVID trigger family's packet dialog), and the regulator set-up: a single regulator with
// its PWM spec and slew rates, or a PWM spec per bus address. The two supply-voltage windows
// have their controls on the page, kept hidden.

#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <QString>
#include <QStringList>

#include <memory>

class MultipleVRTableView;
namespace Ui {
class cSVIDSetDlg;
}

class cSVIDSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cSVIDSetDlg(cSVIDParam *param, QWidget *parent = nullptr);
    ~cSVIDSetDlg() override;

    Ui::cSVIDSetDlg *Form() const { return ui.get(); }
    MultipleVRTableView *VrModel() const { return m_pVrModel; }

    static QStringList FastSlewRates(int spec);
    static QStringList SlowSlewRates();
    // "CMD:Any" or "CMD:" and the command pattern of a stored packet condition.
    static QString PacketConditionText(const uint8_t *condition);
    // "2.7 V - 3.6 V" of a window in 10 mV units.
    static QString VoltWindowText(int low, int high);

    // 1: the working array and the table from the block; 0: both into the block.
    void ExchangeVrTable(int direction);
    void UpdateEnables();
    void EditPacketCondition();
    void EditVoltWindow(int window, int maximum, int minimum, int defaultHigh, int defaultLow);

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_bnSVIDpacket_clicked();
    void on_bnVccRange1_clicked();
    void on_bnVccRange2_clicked();
    void on_cbFastSlewRate_currentIndexChanged(int index);
    void on_ckRangeVCC1_clicked(bool checked);
    void on_ckRangeVCC2_clicked(bool checked);
    void on_ckSVIDpacket_clicked(bool checked);
    void on_cbPWMSpec_currentIndexChanged(int index);
    void on_rdMultipleVR_clicked();
    void on_rdSingleVR_clicked();

private:
    std::unique_ptr<Ui::cSVIDSetDlg> ui;
    cSVIDParam *m_pParam;
    MultipleVRTableView *m_pVrModel = nullptr;
    int32_t m_specs[SVIDParamBlock::kAddresses] = {};
};
