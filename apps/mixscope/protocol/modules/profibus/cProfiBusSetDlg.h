#pragma once
// The PROFIBUS page of the protocol settings: the bus line (an analyser channel with its
// threshold, or the instrument's RS-485 port), the baud rate and the level of the start bit.
// The capture's sample rate is ten times the baud rate.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cProfiBusParam;
namespace Ui {
class cProfiBusSetDlg;
}

class cProfiBusSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cProfiBusSetDlg(cProfiBusParam *param, QWidget *parent = nullptr);
    ~cProfiBusSetDlg() override;

    Ui::cProfiBusSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    bool hasPort() const;

    std::unique_ptr<Ui::cProfiBusSetDlg> ui;
    cProfiBusParam *m_pParam;
};
