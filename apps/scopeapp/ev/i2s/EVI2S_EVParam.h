// The I2S Validation page: the SCK frequency row, the ten shown timing rows and the two voltage
// rows, written into the I2S limit block. While the settings are the defaults, the limits follow
// the data rate of the General page.
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVI2S_EVParam : public EvLimitPage
{
    Q_OBJECT
public:
    EVI2S_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    // Rewrites the page's own rows for a bus clock (Hz). A clock of 0 has no period: the texts
    // stay as they are.
    void adaptSpecTables(int64_t clock);
    QList<EV_PARAM_SPEC> frequencyRows() const { return m_freq.block(0); }
    QList<EV_PARAM_SPEC> timingRows() const { return m_time.block(0); }
    QList<EV_PARAM_SPEC> voltageRows() const { return m_volt.block(0); }

    int64_t workingVoltage = 0;
    int64_t busClock = 0;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(busClock); }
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
