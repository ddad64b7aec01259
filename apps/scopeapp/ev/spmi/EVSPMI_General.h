// The MIPI SPMI General page: the SCLK and SDATA channels and probes, the working voltage VDD,
// the device speed, the protocol version and the analysis scope (the tested signals and the
// target slave address the reports keep to).
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVSPMI_General;
}

class EVSPMI_General : public EVTwoLineGeneral
{
    Q_OBJECT
public:
    EVSPMI_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVSPMI_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbAddressFilterType_currentIndexChanged(int index);
    void on_ckAddressFilter_toggled(bool checked);

protected:
    // SCLK and SDATA on one channel count as one more error.
    int lineErrors() const override;

private:
    std::unique_ptr<Ui::EVSPMI_General> ui;
};
