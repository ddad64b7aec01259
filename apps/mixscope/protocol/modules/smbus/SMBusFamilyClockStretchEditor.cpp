/*
 * Registers with the door a lambda that picks the dialog's clause structure by bus kind: PMBus for
 * kPMBus, SMBus for every other value. Until this has run the door holds an empty function.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchEditor.h"

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchEditing.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"

void InstallSMBusFamilyClockStretchEditor()
{
    SetSMBusFamilyClockStretchEditor([](I2CClockStretchValues &values, int kind, QWidget *parent) {
        return kind == SMBusFamilyBus::kPMBus ? EditI2CFamilyClockStretch<PMBus_ClauseStruct>(values, kind, parent)
                                              : EditI2CFamilyClockStretch<SMBus_ClauseStruct>(values, kind, parent);
    });
}
