// The SMBus Validation page: the SCL frequency row, the twelve timing rows and the two voltage
// rows of the speed mode, written into the SMBus limit block. The defaults follow the speed mode,
// the SMBus version and the working voltage of the General page.
#pragma once

#include "apps/scopeapp/ev/EvThreeGroupLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVSMBUS_EVParam : public EvThreeGroupLimitPage
{
    Q_OBJECT
public:
    EVSMBUS_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Rewrites the page's own rows of the speed mode's block for the version and working voltage.
    void adaptSpecTables(int64_t voltage, int speed, int version);
    // The block of the page's rows: the speed mode's, Customized Speed's being the fifth.
    int block() const { return speedMode <= 2 ? speedMode : 4; }

    int64_t workingVoltage = 3300000;
    uint8_t speedMode = 0;
    uint8_t specVersion = 3;

public slots:
    void on_btnOverwrite_clicked() override;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(workingVoltage, speedMode, specVersion); }
    bool adaptOnLoad() const override { return true; }
    int rowSet(int /*table*/) const override { return block(); }
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;
};
