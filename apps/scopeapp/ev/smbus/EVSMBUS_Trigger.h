// The SMBus Trigger page: an address field and a read/write choice that nothing stores. The SMBus
// wizard has no Trigger step; the page tells whether the lines lie on the channels the packet
// trigger sees.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class QLabel;

class EVSMBUS_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVSMBUS_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override {}

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_edAddress_textChanged(const QString &) {}

private:
    QLabel *m_triggerOff = nullptr;
    QLabel *m_address = nullptr;
};
