// The I2C Validation page: the clock-frequency row, 22 timing rows and 16 voltage rows of the
// I2C standard, each enabled or not with its two limits, written into the I2C limit block. The
// default limits follow the speed mode, the supply voltage, the bus capacitance and the
// analysed nodes chosen on the General page.
#pragma once

#include "apps/scopeapp/ev/EvSlotLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EVI2C_EVParam;
}

class EVI2C_EVParam : public EvSlotLimitPage
{
    Q_OBJECT
public:
    EVI2C_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI2C_EVParam() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;

    // The page's own copy of the standard's rows for a speed mode, as updateSpecTables leaves
    // them (before the target names are put in).
    void updateSpecTables(int mode, int64_t workingVoltage, bool clockStretch, double capacitance);
    QList<EV_PARAM_SPEC> frequencyRows(int mode) const { return m_freq.block(mode); }
    QList<EV_PARAM_SPEC> timingRows(int mode) const;
    QList<EV_PARAM_SPEC> voltageRows(int mode) const { return m_volt.block(mode); }

protected:
    void adaptRows() override;
    QList<EV_PARAM_SPEC> shownRows(int group) const override;
    EVLimitSlot limitSlot(int group, int row) const override;

private:
    std::unique_ptr<Ui::EVI2C_EVParam> ui;
    uint8_t m_speedMode = 0;
    uint8_t m_analysisTarget = 0;
    uint8_t m_targetAddress = 0;
    int64_t m_workingVoltage = 3300000;
    bool m_clockStretch = true;
    double m_capacitance = 100.0;
    bool m_targetsChanged = false;
};
