#pragma once
// The SMBus page of the protocol settings dialog: channels, threshold, addressing, PEC checking
// and the clock-stretching checks, edited in the module's parameter block.

#include "apps/mixscope/protocol/modules/common/cI2CFamilySetDlg.h"

#include <memory>

class cSMBusParam;
namespace Ui {
class cSMBusSetDlg;
}

class cSMBusSetDlg : public cI2CFamilySetDlg
{
    Q_OBJECT
public:
    explicit cSMBusSetDlg(cSMBusParam *param, QWidget *parent = nullptr);
    ~cSMBusSetDlg() override;

    Ui::cSMBusSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

private:
    std::unique_ptr<Ui::cSMBusSetDlg> ui;
    cSMBusParam *m_pParam;
};
