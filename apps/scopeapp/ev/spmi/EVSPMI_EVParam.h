// The MIPI SPMI Validation page: the SCLK frequency row, the seven timing rows and the two
// voltage rows of the device type (High or Low Speed), written into the MIPI SPMI limit block.
// While the settings are the defaults, the voltage limits follow the working voltage VDD.
#pragma once

#include "apps/scopeapp/ev/EvThreeGroupLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVSPMI_EVParam : public EvThreeGroupLimitPage
{
    Q_OBJECT
public:
    EVSPMI_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    // Rewrites the voltage texts of the device type's set in the page's own rows for a working
    // voltage (µV).
    void adaptSpecTables(int64_t voltage);

    int64_t workingVoltage = 1800000;
    uint8_t lowSpeedDevice = 0; // the row set: 0 High Speed, 1 Low Speed

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(workingVoltage); }
    int rowSet(int) const override { return lowSpeedDevice; }
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;
};
