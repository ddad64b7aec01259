/*
 * Registers the icon resources on the first call only, guarded by a function-local static that
 * later calls merely read.
 */
#include "core/triggers/channel/ChannelTrigDialogIcons.h"

#include "core/triggers/clause/dialog/ClauseDialogIcons.h"

#include <QtGlobal>

static void InitOwnIcons() { Q_INIT_RESOURCE(ChannelTrigDialogIcons); }

void InitChannelTrigDialogIcons()
{
    static const bool once = [] {
        InitOwnIcons();
        InitClauseDialogIcons();
        return true;
    }();
    (void)once;
}
