// The MIPI SPMI Decode page: no setting. The bus has no Decode step; its form is the plain
// serial-peripheral one with empty selectors, and its overwrite row has no action.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class EVSPMI_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    EVSPMI_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *) override {}
    void SetDefaults() override {}

};
