#pragma once
// The MDIO page of the protocol settings dialog: the MDC and MDIO channels, the threshold, the
// sampling rate, the preamble length and the turnaround-error bypass, edited in the module's
// parameter block.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cMDIOParam;
namespace Ui {
class cMDIOSetDlg;
}

class cMDIOSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cMDIOSetDlg(cMDIOParam *param, QWidget *parent = nullptr);
    ~cMDIOSetDlg() override;

    Ui::cMDIOSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cMDIOSetDlg> ui;
    cMDIOParam *m_pParam;
};
