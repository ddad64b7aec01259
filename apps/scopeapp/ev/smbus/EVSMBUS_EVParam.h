// The SMBus Validation page: the SCL frequency row, the twelve timing rows and the two voltage
// rows of the speed mode, written into the SMBus limit block. The defaults follow the speed mode,
// the SMBus version and the working voltage of the General page.
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVSMBUS_EVParam : public EvLimitPage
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
    QList<EV_PARAM_SPEC> specRows(int table) const override;
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    int storedKind(int table, const EV_PARAM_SPEC &row) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;
    bool storeClearsAllMasks() const override { return true; }

private:
    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
};
