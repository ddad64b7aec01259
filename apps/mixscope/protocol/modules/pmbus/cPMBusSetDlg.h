#pragma once
// The PMBus page of the protocol settings dialog: channels, threshold, address mode, PEC
// checking and the clock-stretching checks, edited in the module's parameter block.

#include "apps/mixscope/protocol/modules/common/cI2CFamilySetDlg.h"

#include <memory>

class cPMBusParam;
namespace Ui {
class cPMBusSetDlg;
}

class cPMBusSetDlg : public cI2CFamilySetDlg
{
    Q_OBJECT
public:
    explicit cPMBusSetDlg(cPMBusParam *param, QWidget *parent = nullptr);
    ~cPMBusSetDlg() override;

    Ui::cPMBusSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

private:
    void ClearCheckBytes();

    std::unique_ptr<Ui::cPMBusSetDlg> ui;
    cPMBusParam *m_pParam;
};
