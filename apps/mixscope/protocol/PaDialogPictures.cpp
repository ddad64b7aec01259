/*
 * Registers the dialogs' picture resource once, however often it is asked for.
 */
#include "apps/mixscope/protocol/PaDialogPictures.h"

#include <QtGlobal>

static void RegisterPaDialogPictures()
{
    Q_INIT_RESOURCE(PaDialogs);
}

void InitPaDialogPictures()
{
    static const bool registered = (RegisterPaDialogPictures(), true);
    (void)registered;
}
