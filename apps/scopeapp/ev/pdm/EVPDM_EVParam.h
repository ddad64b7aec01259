// The PDM Validation page: the clock-frequency row, the timing rows of the latch mode and the
// four voltage rows, written into the PDM limit block. The defaults follow the working voltage,
// the clock and the mode of the General and Decode pages.
#pragma once

#include "apps/scopeapp/ev/EvThreeGroupLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVPDM_EVParam : public EvThreeGroupLimitPage
{
    Q_OBJECT
public:
    EVPDM_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Rewrites the page's own rows for a working voltage (µV, 0 or less: 3.3 V) and a clock
    // (Hz) in the timing set of the mode. A clock of 0 has no period: the timing texts stay.
    void adaptSpecTables(int64_t voltage, int64_t clock);

    int64_t workingVoltage = 0;
    int64_t busClock = 0;
    uint8_t timeSet = 0;

public slots:
    void on_btnOverwrite_clicked() override;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(workingVoltage, busClock); }
    bool adaptOnLoad() const override { return true; }
    int rowSet(int table) const override { return table == kTableTime ? set() : 0; }
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;

private:
    // A mode without a set (a file may carry one) shows the latch-on-rise set.
    int set() const { return timeSet < 3 ? timeSet : 0; }
};
