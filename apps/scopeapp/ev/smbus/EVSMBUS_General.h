// The SMBus General page: the SCL and SDA channels and probes, the working voltage VDD, the
// SMBus version and the speed mode or a customised speed. "SMBus 2.0" offers Standard
// Mode and the customised speed only.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVSMBUS_General;
}

class EVSMBUS_General : public EVTwoLineGeneral
{
    Q_OBJECT
public:
    EVSMBUS_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVSMBUS_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_raCustom_clicked();
    void on_raHSMode_clicked();
    void on_raFastModePlus_clicked();
    void on_raFastMode_clicked();
    void on_raStandardMode_clicked();
    void on_cbCB_currentIndexChanged(int index);
    void on_cbSpecVersion_currentIndexChanged(int index);

private:
    // Fast Mode and Fast Mode + exist from SMBus 3.0 on; under 2.0 a checked one gives way to
    // Standard Mode.
    void applySpecificationRule(int version);

    std::unique_ptr<Ui::EVSMBUS_General> ui;
};
