// The MIPI I3C Validation page: three frequency rows, 52 timing rows in three groups (towards
// I2C legacy devices, open drain, push-pull) and two voltage rows, written into the I3C limit
// block. The default limits follow the speed mode, the working voltage and the presence of
// legacy devices (with their speed) chosen on the General page.
#pragma once

#include "apps/scopeapp/ev/EvSlotLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EVI3C_EVParam;
}

class EVI3C_EVParam : public EvSlotLimitPage
{
    Q_OBJECT
public:
    enum Group { kGroupFreq, kGroupLegacy, kGroupOpenDrain, kGroupPushPull, kGroupVolt };

    EVI3C_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI3C_EVParam() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;

    void updateSpecTables(int mode, int64_t workingVoltage, bool mixedBus, bool fastModePlus);
    QList<EV_PARAM_SPEC> groupRows(int group, int mode) const;
    // The first timing row of a timing group.
    static int firstTimingRow(int group);

protected:
    void adaptRows() override;
    QList<EV_PARAM_SPEC> shownRows(int group) const override;
    EVLimitSlot limitSlot(int group, int row) const override;

private:
    std::unique_ptr<Ui::EVI3C_EVParam> ui;
    uint8_t m_speedMode = 0;
    int64_t m_workingVoltage = 1800000;
    bool m_mixedBus = false;
    bool m_fastModePlus = false;
};
