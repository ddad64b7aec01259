// The UART Trigger page: a notice only. The UART wizard has no Trigger step; the page tells
// whether the data line lies on a channel the packet trigger sees.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class QLabel;
class QWidget;

class EVUART_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVUART_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override {}

private:
    QLabel *m_triggerOff = nullptr;
};
