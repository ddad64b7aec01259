#pragma once
// The 10BASE-T1S page of the protocol settings dialog: bus channel and threshold, the hardware
// trigger events, the address/data packet condition (edited in the packet dialog), the preamble
// count, the sample rate and the two reference positions.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class QCheckBox;
class cXBaseT1SParam;
namespace Ui {
class cXBaseT1SSetDlg;
}

class cXBaseT1SSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cXBaseT1SSetDlg(cXBaseT1SParam *param, QWidget *parent = nullptr);
    ~cXBaseT1SSetDlg() override;

    Ui::cXBaseT1SSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_gbAddrData_clicked(bool checked);
    void on_btnEventTrig_clicked();
    void on_spPreambleMax_valueChanged(int value);

private:
    // The event-word bit of each check box (bit 12 shares ckPreambleErr with bit 8).
    QCheckBox *boxOfBit(int bit) const;
    void editCondition();

    std::unique_ptr<Ui::cXBaseT1SSetDlg> ui;
    cXBaseT1SParam *m_pParam;
};
