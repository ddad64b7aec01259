#pragma once
// The LIN page of the protocol settings dialog: channel, bit rate, threshold, idle level,
// checksum kind and LIN version.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cLINParam;
namespace Ui {
class cLINSetDlg;
}

class cLINSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cLINSetDlg(cLINParam *param, QWidget *parent = nullptr);
    ~cLINSetDlg() override;

    Ui::cLINSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cLINSetDlg> ui;
    cLINParam *m_pParam;
};
