#pragma once
// The SPI page of the protocol settings dialog: the CLK, CS, SDI and SDO channels, the
// threshold, clock latch, data bits, bit order, chip-select polarity, sample rate and word wrap,
// edited in the module's parameter block. The idle-time controls are built but kept hidden.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cSPIParam;
namespace Ui {
class cSPISetDlg;
}

class cSPISetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cSPISetDlg(cSPIParam *param, QWidget *parent = nullptr);
    ~cSPISetDlg() override;

    Ui::cSPISetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    // The slider position of a stored idle time in ns.
    int GetIdleValue(int iValue);
    // 1 (ns) for an idle time of at most 1000 ns, else 0 (us).
    int GetIdleUnit(int iValue);
    // The idle time the controls show, in ns.
    int IdleValue();
    void on_m_btnIdleUnit_clicked();
    void on_m_SL_Idle_valueChanged(int value);

private:
    std::unique_ptr<Ui::cSPISetDlg> ui;
    cSPIParam *m_pParam;
};
