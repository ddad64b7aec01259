// The MIPI RFFE Decode page: empty. The bus has no Decode step; its working voltage and read
// operation are taken on the General page.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class EVRFFE_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    EVRFFE_Decode(VirtualEVStruct *data, QWidget *parent = nullptr) : VirtualDecodeSettings_EV(data, parent)
    {
        setObjectName(QStringLiteral("EVRFFE_Decode"));
    }

    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *) override {}
    void SetDefaults() override {}

};
