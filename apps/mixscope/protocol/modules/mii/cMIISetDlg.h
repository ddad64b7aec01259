#pragma once
// The MII / RMII / RGMII page of the protocol settings dialog: interface mode, clock choices,
// the analyser channel of each signal, sample rate, simplex (one direction) capture, trigger-on
// selections with a custom packet trigger, and the threshold. The mode, rate and simplex rules
// keep the form consistent: which boxes are enabled, relabelled or checkable per mode, the
// channel ranges per rate, and the simplex lock at 2 GHz.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <QSpinBox>

#include <cstdint>
#include <memory>

class cMIIParam;
namespace Ui {
class cMIISetDlg;
}

class cMIISetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cMIISetDlg(cMIIParam *param, QWidget *parent = nullptr);
    ~cMIISetDlg() override;

    Ui::cMIISetDlg *Form() const { return ui.get(); }
    // The usable channel count the rate rules computed (stored by SettingOK).
    int UsableChannels() const { return m_iUsableChannels; }

    void UpdateSimplexRadios();
    void UpdateSimplexForRate(int mode);
    void ApplyRateLimits();
    void ApplyInterfaceMode(int mode);
    void OpenCustomTrigger();

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_cbSampleRate_currentIndexChanged(int index);
    void on_bnCustTrigger_clicked();
    void on_ckCustTrigger_clicked();
    void on_cbMIIMode_currentIndexChanged(int index);
    void on_bnQuick_clicked();
    void on_rbTX_clicked(bool checked);
    void on_rbRX_clicked(bool checked);
    void on_ckFilter_clicked(bool checked);

private:
    int64_t currentRate() const;
    int currentMode() const;
    void setAllRanges(int maximum);
    QSpinBox *const *txBoxes() const { return m_tx; }
    QSpinBox *const *rxBoxes() const { return m_rx; }

    std::unique_ptr<Ui::cMIISetDlg> ui;
    cMIIParam *m_pParam;
    int32_t QuickSignalCounts[3][2] = {{8, 7}, {4, 4}, {6, 6}};
    QSpinBox *QuickSignalOrder[23] = {};
    uint8_t UpdatingMode = 0;
    QSpinBox *m_tx[12] = {};       // CLK, D0-D3, EN, ER, COL, D4-D7
    QSpinBox *m_rx[11] = {};       // CLK, D0-D3, DV, ER, D4-D7
    QSpinBox *m_map[23] = {};      // in the block's channel-map order
    int m_iUsableChannels = 16;
};
