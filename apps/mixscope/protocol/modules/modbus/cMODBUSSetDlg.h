#pragma once
// The Modbus page of the protocol settings: the Tx and Rx lines (analyser channels or the
// instrument's RS-485 port) with the baud rate, the threshold, and the serial options: mode,
// polarity, data bits, parity, the RS-485 interface and the direction timeout of single-line
// captures (enabled only where requests and responses share one line).

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cMODBUSParam;
namespace Ui {
class cMODBUSSetDlg;
}

class cMODBUSSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cMODBUSSetDlg(cMODBUSParam *param, QWidget *parent = nullptr);
    ~cMODBUSSetDlg() override;

    Ui::cMODBUSSetDlg *Form() const { return ui.get(); }
    void SetTimeoutEnabled(bool on);

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_leTimeOut_textChanged(const QString &text);
    void on_LAPortSelect();
    void on_ExtPortSelect();
    void on_cbInterface_currentIndexChanged(int index);
    void on_SpinValueChanged();

private:
    bool hasPort() const;

    std::unique_ptr<Ui::cMODBUSSetDlg> ui;
    cMODBUSParam *m_pParam;
    int32_t m_iDelimiter1 = 0, m_iDelimiter2 = 0;
};
