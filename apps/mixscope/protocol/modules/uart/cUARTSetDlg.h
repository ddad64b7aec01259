#pragma once
// The UART page of the protocol settings dialog: the Tx and Rx channels (or the RS-485 port),
// the baud rate and threshold, the character format, the line-wrap rule and the data pattern
// that starts a new record, edited in the module's parameter block.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cUARTParam;
namespace Ui {
class cUARTSetDlg;
}

class cUARTSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cUARTSetDlg(cUARTParam *param, QWidget *parent = nullptr);
    ~cUARTSetDlg() override;

    Ui::cUARTSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_horizontalSlider_valueChanged(int value);

public:
    // Connected explicitly in the constructor (their names match no signal of the form).
    void on_lineEdit_Changed(const QString &text);
    void on_lineEdit_2_Changed(const QString &text);
    void on_checkBox_Checked(bool checked);
    void on_groupBox_2_Checked(bool checked);
    void on_m_cb_DBits_Index_Checked(int index);

private:
    bool hasPort() const;
    // Hex digits of a pattern byte for the data-bits index shown.
    int digits() const;
    void keepHex(QLineEdit *edit, const QString &text);

    std::unique_ptr<Ui::cUARTSetDlg> ui;
    cUARTParam *m_pParam;
};
