/*
 * Gathers the button colours and words into one ClauseDialogLook and hands it over in a single
 * call, once all four kinds are filled in.
 */
#include "apps/scopeapp/triggers/ClauseTriggerLook.h"

#include "apps/scopeapp/tables/ClauseTriggerWords.h"
#include "core/triggers/clause/dialog/ClauseDialogLook.h"

void InstallClauseTriggerLook()
{
    ClauseDialogLook look;
    look.normal = ClauseButtonNormal();
    look.hover = ClauseButtonHover();
    look.down = ClauseButtonDown();
    look.active = ClauseButtonActive();
    for (int kind = 0; kind < 4; ++kind) {
        look.objectWords[kind] = ClauseObjectWords()[kind];
        look.settingWords[kind] = ClauseSettingWords()[kind];
    }
    SetScopeClauseLook(look);
}
