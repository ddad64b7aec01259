// The UART Decode page: the frame format (data bits, polarity, parity, stop bits), the bit order,
// the bit inversion and the report size.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVUART_Decode;
}

class EVUART_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    EVUART_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVUART_Decode() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

private:
    std::unique_ptr<Ui::EVUART_Decode> ui;
};
