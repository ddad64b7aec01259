#pragma once
// The BiSS-C page of the protocol settings dialog: the analyser channels of the MA and SLO
// lines, the logic threshold and the serial data length of the single-cycle data.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cBissCParam;
namespace Ui {
class cBissCSetDlg;
}

class cBissCSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cBissCSetDlg(cBissCParam *param, QWidget *parent = nullptr);
    ~cBissCSetDlg() override;

    Ui::cBissCSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cBissCSetDlg> ui;
    cBissCParam *m_pParam;
};
