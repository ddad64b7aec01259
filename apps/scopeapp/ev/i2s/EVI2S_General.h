// The I2S General page: the bus mode, the SCK, WS and SD channels and probes, the working voltage
// and the data rate.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVI2S_General;
}

class EVI2S_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVI2S_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVI2S_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbProbe_SCK_currentIndexChanged(int iIndex);
    void on_cbProbe_WS_currentIndexChanged(int iIndex);
    void on_cbProbe_SD_currentIndexChanged(int iIndex);
    void on_cbSCK_currentIndexChanged(int index);
    void on_cbWS_currentIndexChanged(int index);
    void on_cbSD_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::EVI2S_General> ui;
};
