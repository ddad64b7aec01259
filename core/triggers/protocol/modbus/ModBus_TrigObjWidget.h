#pragma once
// The editor of one Modbus condition: Tx or Rx, skipping characters after a break, and up to
// sixteen characters, typed as text in ASCII mode or as bit patterns of the line's character
// width in RTU mode (the dialog's mode picks the view for all eight editors), in rows of four
// shown as far as the data size reaches. Created hidden and without a parent by its condition,
// which owns it.

#include "core/triggers/protocol/uart/UART_LineConditionWidget.h"

class ModBus_TrigObj;
class QFrame;

class ModBus_TrigObjWidget : public UART_LineConditionWidget
{
    Q_OBJECT

public:
    explicit ModBus_TrigObjWidget(ModBus_TrigObj *condition, QWidget *parent = nullptr);

    void SetHexView(bool hex);
    bool HexView() const { return m_fHexView; }

    QFrame *frData[4] = {};

protected:
    bool ShowsHex() const override { return m_fHexView; }
    void ShowRows(int last) override;

private:
    void BuildForm();

    bool m_fHexView = false;
};
