// The I2S Decode page: the bit order and the number of data bits per word.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class QComboBox;
class QSpinBox;

class EVI2S_Decode : public EVPromptedDecode
{
    Q_OBJECT
public:
    EVI2S_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

private:
    QComboBox *m_bitOrder = nullptr;
    QSpinBox *m_dataBits = nullptr;
};
