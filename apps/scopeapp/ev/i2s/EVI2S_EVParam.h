// The I2S Validation page: the SCK frequency row, the ten shown timing rows and the two voltage
// rows, written into the I2S limit block. While the settings are the defaults, the limits follow
// the data rate of the General page.
#pragma once

#include "apps/scopeapp/ev/EvThreeGroupLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVI2S_EVParam : public EvThreeGroupLimitPage
{
    Q_OBJECT
public:
    EVI2S_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    // Rewrites the page's own rows for a bus clock (Hz). A clock of 0 has no period: the texts
    // stay as they are.
    void adaptSpecTables(int64_t clock);

    int64_t workingVoltage = 0;
    int64_t busClock = 0;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(busClock); }
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;
};
