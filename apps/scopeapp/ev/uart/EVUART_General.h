// The UART General page: the data line's channel and probe, the working high and low voltages,
// the sample rate and the baud rate.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVUART_General;
}

class EVUART_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVUART_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVUART_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbProbe_Data_currentIndexChanged(int index);
    void on_cbData_currentIndexChanged(int index);
    void on_spWorkVoltage_High_valueChanged(double value);
    void on_spWorkVoltage_Low_valueChanged(double value);
    void on_ckAuto_toggled(bool checked);

private:
    std::unique_ptr<Ui::EVUART_General> ui;
};
