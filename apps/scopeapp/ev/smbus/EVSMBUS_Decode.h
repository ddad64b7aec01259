// The SMBus Decode page: 7-bit or 8-bit addressing and the protocol options the reports decode
// (PEC, MCTP, Smart Battery, Serial Presence Detect with its memory type).
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class EVSMBUS_Decode : public EVPromptedDecode
{
    Q_OBJECT
public:
    EVSMBUS_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

private:
    QRadioButton *m_7bit = nullptr;
    QRadioButton *m_8bit = nullptr;
    QCheckBox *m_clockStretch = nullptr;
    QCheckBox *m_pec = nullptr;
    QCheckBox *m_mctp = nullptr;
    QCheckBox *m_sbs = nullptr;
    QCheckBox *m_spd = nullptr;
    QComboBox *m_spdMode = nullptr;
};

// The overwrite row the SMBus Decode and Trigger pages carry: a notice and two buttons without
// an action.
QWidget *SMBusOverwriteRow(QWidget *page, const char *context);
