/*
 * Installs a lambda that runs the shared clock-stretching dialog on an I2C clause structure and
 * passes on whether the user accepted.
 */
#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchEditor.h"

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchEditing.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"

void InstallI2CClockStretchEditor()
{
    SetI2CClockStretchEditor([](I2CClockStretchValues &values, QWidget *parent) {
        return EditI2CFamilyClockStretch<I2C_ClauseStruct>(values, cSetClkStretchingDlg::kBusI2C, parent);
    });
}
