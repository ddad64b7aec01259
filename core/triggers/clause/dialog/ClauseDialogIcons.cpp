/*
 * Registers the dialogs' compiled-in pictures with Qt once, however often InitClauseDialogIcons is
 * called.
 */
#include "core/triggers/clause/dialog/ClauseDialogIcons.h"

#include <QtGlobal>

static void RegisterClauseDialogIcons()
{
    Q_INIT_RESOURCE(ClauseDialogIcons);
}

void InitClauseDialogIcons()
{
    static const bool registered = (RegisterClauseDialogIcons(), true);
    (void)registered;
}
