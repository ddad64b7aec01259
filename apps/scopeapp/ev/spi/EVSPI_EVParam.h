// The SPI Validation page: the clock-frequency row, 14 timing rows and the two voltage rows of
// the SPI type, each enabled or not with its two limits, written into the SPI limit block. The
// default limits follow the clock speed and the working voltage of the General page.
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVSPI_EVParam : public EvLimitPage
{
    Q_OBJECT
public:
    EVSPI_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    // Rewrites the texts of block iMode of the page's own tables for a clock (Hz) and a working
    // voltage (µV). A clock of 0 has no period: the texts stay as they are.
    void adaptSpecTables(uint64_t clock, int64_t voltage);
    // The page's own rows of the current SPI type, as the last adaptSpecTables left them.
    QList<EV_PARAM_SPEC> frequencyRows() const { return m_freq.block(iMode); }
    QList<EV_PARAM_SPEC> timingRows() const { return m_time.block(iMode); }
    QList<EV_PARAM_SPEC> voltageRows() const { return m_volt.block(iMode); }

    uint8_t iMode = 0;
    int64_t i64Voltage = 0;
    uint64_t i64ClockFreq = 0;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(i64ClockFreq, i64Voltage); }
    QList<EV_PARAM_SPEC> specRows(int table) const override;
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    int storedKind(int table, const EV_PARAM_SPEC &row) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;

private:
    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
};
