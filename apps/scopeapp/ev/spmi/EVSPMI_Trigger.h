// The MIPI SPMI Trigger page: the command type of the packet to trigger on and bit patterns for
// the 4-bit slave address, the 16-bit register address and up to sixteen data bytes. Error bits:
// 0 register address, 1 upper register address, 2 slave address, 3..18 data 1..16.
#pragma once

#include "apps/scopeapp/ev/EvMipiTriggerPage.h"

#include <memory>

namespace Ui {
class EVSPMI_Trigger;
}

class EVSPMI_Trigger : public EvMipiTriggerPage
{
    Q_OBJECT
public:
    EVSPMI_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVSPMI_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    // The data entries are checked at the width of the command chosen, the width a store uses.
    void on_cbCmdType_currentIndexChanged(int iIndex);

private:
    std::unique_ptr<Ui::EVSPMI_Trigger> ui;
    // Whether a load has given the checker its entries.
    bool m_watching = false;
};
