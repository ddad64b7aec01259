#pragma once
// The editor of one UART data condition: Tx or Rx, hexadecimal values or ASCII text (its own
// choice), skipping bytes after a break, and up to sixteen values typed as bit patterns of the
// line's data width. Created hidden and without a parent by its condition, which owns it.

#include "core/triggers/protocol/uart/UART_LineConditionWidget.h"

class UART_TrigObj;

class UART_TrigObjWidget : public UART_LineConditionWidget
{
    Q_OBJECT

public:
    explicit UART_TrigObjWidget(UART_TrigObj *condition, QWidget *parent = nullptr);

    QRadioButton *raHex = nullptr;
    QRadioButton *raASCII = nullptr;

public slots:
    void on_raHex_clicked();
    void on_raASCII_clicked();

protected:
    bool ShowsHex() const override;
    void ShowStoredMode(bool hex) override;

private:
    void BuildForm();
};
