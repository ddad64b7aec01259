/*
 * Registers BissC_Trigger under id 4097 through the family template, which also makes JxSpinBox
 * its channel picker.
 */
#include "apps/scopeapp/triggers/BissCTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/bissc/BissC_Trigger.h"

namespace {
constexpr int kBissCTriggerId = 4097;
}

bool RegisterBissCTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<BissC_Trigger>(kBissCTriggerId);
}
