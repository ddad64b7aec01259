/*
 * Registers one dialog class, SD_Trigger, under two ids and gives its command widget a folder
 * source.
 */
#include "apps/scopeapp/triggers/SDTriggerDialog.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/sd/SD_Trigger.h"
#include "core/triggers/protocol/sd/SD_TrigObjWidget.h"

namespace {
constexpr int kSdEmmcTriggerId = 4101;
constexpr int kSdSdioTriggerId = 4116;
} // namespace

bool RegisterSDTriggerDialog()
{
    // The callback asks for the working folder whenever it is called, not once here.
    SD_TrigObjWidget::SetUserCommandFolder([] { return dso::WorkingFolder(); });
    const bool emmc = scopeapp::triggers::RegisterFamilyTriggerDialog<SD_Trigger>(kSdEmmcTriggerId);
    // Runs even if the eMMC registration returned false; && on the calls themselves would skip it.
    const bool sd = scopeapp::triggers::RegisterFamilyTriggerDialog<SD_Trigger>(kSdSdioTriggerId);
    return emmc && sd;
}
