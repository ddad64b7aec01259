// The UART Validation page: the baud-rate tolerance and the measured baud rate in one group, the
// five timing rows and the four voltage rows, written into the UART limit block. The defaults
// follow the working voltages and the baud rate of the General page; while the user's limits do
// not apply, the measured-baud limits follow the tolerance.
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>

class EVUART_EVParam : public EvLimitPage
{
    Q_OBJECT
public:
    EVUART_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Rewrites the working rows' texts for the working voltages (µV) and a baud rate (bit/s).
    void adaptSpecTables(int64_t high, int64_t low, int64_t baud);
    QList<EV_PARAM_SPEC> lstTimeRows, lstVoltRows, lstTolRows, lstBaudRows;

    int64_t i64VoltLow = 0;
    int64_t i64VoltHigh = 0;
    int64_t i64BaudRate = 0;

public slots:
    void on_btnOverwrite_clicked() override;

protected:
    void readBusParameters(VirtualEVStruct *data) override;
    void adaptSpecTables() override;
    bool adaptOnLoad() const override { return true; }
    QList<EV_PARAM_SPEC> specRows(int table) const override;
    bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const override;
    int storedKind(int table, const EV_PARAM_SPEC &row) const override;
    bool customSpec(VirtualEVStruct *data) const override;
    void setCustomSpec(VirtualEVStruct *data, bool custom) override;
    QList<EV_PARAM_SPEC> storedRows(VirtualEVStruct *data, int table) const override;
    bool showsStoredLimits(VirtualEVStruct *data, int table) const override;
    void tablesFilled() override;
    void tablesFitted() override;

private:
    void refill();
};
