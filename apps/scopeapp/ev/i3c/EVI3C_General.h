// The MIPI I3C General page: the SCL and SDA channels and probes, the working voltage, the speed
// mode (or a customised speed), Pure or Mixed Bus and the speed of the I2C legacy devices.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVI3C_General;
}

class EVI3C_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVI3C_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVI3C_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;
    void validateChannels();

public slots:
    void on_cbProbe_SCL_currentIndexChanged(int index);
    void on_cbProbe_SDA_currentIndexChanged(int index);
    void on_cbSCL_currentIndexChanged(int index);
    void on_cbSDA_currentIndexChanged(int index);
    void on_raSDR_clicked();
    void on_raHDRDDR_clicked();
    void on_raHDRTSL_clicked();
    void on_raHDRTSP_clicked();
    void on_raHDRBT_clicked();
    void on_raCustom_clicked();
    void on_raPureBus_toggled(bool checked);
    void on_raMixedBus_toggled(bool checked);

private:
    void fixedSpeed();

    std::unique_ptr<Ui::EVI3C_General> ui;
};
