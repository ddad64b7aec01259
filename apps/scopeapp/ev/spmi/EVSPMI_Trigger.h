// The MIPI SPMI Trigger page: the command type of the packet to trigger on and bit patterns for
// the 4-bit slave address, the 16-bit register address and up to sixteen data bytes.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

class cEditValueChecker;

namespace Ui {
class EVSPMI_Trigger;
}

class EVSPMI_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVSPMI_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVSPMI_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Bit 0 register address, 1 upper register address, 2 slave address, 3..18 data 1..16.
    uint32_t errorBits() const { return m_errorBits; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_DefaultClicked() override;
    // The data entries are checked at the width of the command chosen, the width a store uses.
    void on_cbCmdType_currentIndexChanged(int iIndex);
    void on_EditValueErr(QObject *edit, bool error);

private:
    std::unique_ptr<Ui::EVSPMI_Trigger> ui;
    std::unique_ptr<cEditValueChecker> m_checker;
    uint32_t m_errorBits = 0;
    // Whether a load has given the checker its entries.
    bool m_watching = false;
};
