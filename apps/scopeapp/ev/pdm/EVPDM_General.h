// The PDM General page: the CLK and DATA channels and probes, the working voltage and the PDM
// clock speed.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVPDM_General;
}

class EVPDM_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVPDM_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVPDM_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbProbe_SCL_currentIndexChanged(int index);
    void on_cbProbe_SDA_currentIndexChanged(int index);
    void on_cbSCL_currentIndexChanged(int index);
    void on_cbSDA_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::EVPDM_General> ui;
};
