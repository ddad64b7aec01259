/*
 * Ties SPI_Trigger to id 4121 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SPITriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/spi/SPI_Trigger.h"

namespace {
constexpr int kSpiTriggerId = 4121;
}

bool RegisterSPITriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SPI_Trigger>(kSpiTriggerId);
}
