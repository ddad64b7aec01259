#pragma once
// The I2C page of the protocol settings dialog: channels, threshold, address mode, sample rate
// and the clock-stretching checks, edited in the module's parameter block.

#include "apps/mixscope/protocol/modules/common/cI2CFamilySetDlg.h"

#include <memory>

class cI2CParam;
namespace Ui {
class cI2CSetDlg;
}

class cI2CSetDlg : public cI2CFamilySetDlg
{
    Q_OBJECT
public:
    explicit cI2CSetDlg(cI2CParam *param, QWidget *parent = nullptr);
    ~cI2CSetDlg() override;

    Ui::cI2CSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

private:
    void ClearCheckBytes();

    std::unique_ptr<Ui::cI2CSetDlg> ui;
    cI2CParam *m_pParam;
};
