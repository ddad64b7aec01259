// The MIPI RFFE Validation page: the clock-frequency row, the full-speed and the half-speed data
// response (HSDR) timing rows and the two voltage rows of the frequency range, written into the
// MIPI RFFE limit block. Which timing rows are shown follows the test point and the read
// operation; the voltage defaults follow the I/O voltage.
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVRFFE_EVParam : public EvLimitPage
{
    Q_OBJECT
public:
    EVRFFE_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    // Rewrites block iMode of the page's own tables: the voltage texts for an I/O voltage (µV)
    // and which timing rows are enabled and shown for the test point and read operation.
    void adaptSpecTables(int64_t voltage, bool bom, bool syncRead);
    QList<EV_PARAM_SPEC> timingRows() const { return m_time.block(block()); }
    QList<EV_PARAM_SPEC> voltageRows() const { return m_volt.block(block()); }

    uint8_t iMode = 0;
    bool fSyncRead = false;
    bool fBOM = true;
    int64_t i64Voltage = 0;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override { adaptSpecTables(i64Voltage, fBOM, fSyncRead); }
    bool adaptOnLoad() const override { return true; }
    QList<EV_PARAM_SPEC> specRows(int table) const override;
    int slotOf(int table, int position) const override;
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    int storedKind(int table, const EV_PARAM_SPEC &row) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;

private:
    // The block of the tables the page shows: a range without one shows range 0.
    int block() const { return iMode < 4 ? iMode : 0; }

    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
};
