/*
 * Registers a creator for DALI_Trigger under id 4099. It calls the protocol registry directly
 * instead of the family template, so no channel picker factory is set here.
 */
#include "apps/scopeapp/triggers/DALITriggerDialog.h"

#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/protocol/dali/DALI_Trigger.h"

namespace {
constexpr int kDALITriggerId = 4099;
}

bool RegisterDALITriggerDialog()
{
    return scopeapp::triggers::RegisterProtocolTriggerDialog(
        kDALITriggerId, [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualClauseTrig_UI *>(
                new DALI_Trigger(record, value, channelCount, parent, ClauseDialogLayout::Scope));
        });
}
