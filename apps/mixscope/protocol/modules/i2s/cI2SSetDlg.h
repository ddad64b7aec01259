#pragma once
// The I2S page of the protocol settings dialog: the CLK, WS and Data channels, the threshold,
// the framing mode, the clock edge, the data bits and the capture speed, edited in the module's
// parameter block.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cI2SParam;
namespace Ui {
class cI2SSetDlg;
}

class cI2SSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cI2SSetDlg(cI2SParam *param, QWidget *parent = nullptr);
    ~cI2SSetDlg() override;

    Ui::cI2SSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cI2SSetDlg> ui;
    cI2SParam *m_pParam;
};
