// The SPI General page: the SPI type, the channel and probe of each line, the working voltage,
// the clock speed and the two pairs of reference levels.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVSPI_General;
}

class EVSPI_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVSPI_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVSPI_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbType_currentIndexChanged(int iIndex);
    void on_cbProbe_SCL_currentIndexChanged(int iIndex);
    void on_cbProbe_CS_currentIndexChanged(int iIndex);
    void on_cbProbe_SDI_currentIndexChanged(int iIndex);
    void on_cbProbe_SDO_currentIndexChanged(int iIndex);
    void on_cbSCL_currentIndexChanged(int index);
    void on_cbCS_currentIndexChanged(int index);
    void on_cbSDI_currentIndexChanged(int index);
    void on_cbSDO_currentIndexChanged(int index);

private:
    void reportValidity();

    std::unique_ptr<Ui::EVSPI_General> ui;
};
