/*
 * Registers DUZ3_Trigger under id 4124 through the family template and passes the registration's
 * result back.
 */
#include "apps/scopeapp/triggers/DUZ3TriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/duz3/DUZ3_Trigger.h"

namespace {
constexpr int kDuz3TriggerId = 4124;
}

bool RegisterDUZ3TriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<DUZ3_Trigger>(kDuz3TriggerId);
}
