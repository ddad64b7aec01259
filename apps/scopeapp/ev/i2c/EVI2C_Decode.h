// The I2C Decode page: how the decoder reads addresses (7-bit, 8-bit with the read/write bit,
// 10-bit).
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVI2C_Decode;
}

class EVI2C_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    EVI2C_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI2C_Decode() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

private:
    std::unique_ptr<Ui::EVI2C_Decode> ui;
};
