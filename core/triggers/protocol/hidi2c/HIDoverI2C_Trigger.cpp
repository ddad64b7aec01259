/*
 * Sets up the dialog on the shared I2C-family base: the form is built first, its controls and a
 * clause structure over the caller's record go to the base, and the settings are exchanged before
 * m_fValid decides whether the defaults are applied.
 */
#include "core/triggers/protocol/hidi2c/HIDoverI2C_Trigger.h"

#include "core/triggers/protocol/hidi2c/HIDoverI2C_ClauseStruct.h"
#include "ui_HIDoverI2C_Trigger.h"

using namespace jx::triggers;

HIDoverI2C_Trigger::HIDoverI2C_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent,
                                       ClauseDialogLayout layout)
    : I2CFamilyTrigger(callerRecord, channelCount, parent, layout)
    , ui(std::make_unique<Ui::HIDoverI2C_Trigger>())
{
    ui->setupUi(this);
    if (layout == ClauseDialogLayout::Scope)
        UseScopeLook(ui->bnDefault, ui->bnOK, ui->bnCancel);
    SetupFamilyForm(I2CFamilyTriggerFormOf(*ui), std::make_unique<HIDoverI2C_ClauseStruct>(callerRecord), font());

    ExchangeSettings(false);
    if (!ClauseStruct()->m_fValid)
        ApplyDefaults();
    SetOkButton(clause.get(), ui->bnOK);
}

// Defined here, where the generated form class is complete; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
HIDoverI2C_Trigger::~HIDoverI2C_Trigger() = default;

HIDoverI2C_ClauseStruct *HIDoverI2C_Trigger::ClauseStruct() const
{
    return static_cast<HIDoverI2C_ClauseStruct *>(clause.get());
}

void HIDoverI2C_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    UpdatePortState();
    ResetClauses();
}
