#pragma once
// The MIPI SPMI page of the protocol settings dialog: the SCLK and SDATA channels, the
// threshold, the trigger on one SPMI packet (edited in the SPMI trigger family's packet
// dialog) and on the bus errors, arbitration off, the bus time-out and the SPMI version.

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireSetDlg.h"

#include <QString>

#include <memory>

class cSPMIParam;
namespace Ui {
class cSPMISetDlg;
}

class cSPMISetDlg : public cMipiTwoWireSetDlg
{
    Q_OBJECT
public:
    explicit cSPMISetDlg(cSPMIParam *param, QWidget *parent = nullptr);
    ~cSPMISetDlg() override;

    Ui::cSPMISetDlg *Form() const { return ui.get(); }

    // The time-out text of a slider value in 5 ns steps.
    static QString BusTimeoutText(int value);
    void EditPacketCondition();
    void UpdateBusTimeoutLabel();

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_ckSPMIpacket_clicked(bool checked);
    void on_bnSPMIpacket_clicked();
    void on_slBusTimeout_valueChanged(int value);

private:
    std::unique_ptr<Ui::cSPMISetDlg> ui;
    cSPMIParam *m_pParam;
};
