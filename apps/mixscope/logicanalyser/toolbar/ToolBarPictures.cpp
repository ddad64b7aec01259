/*
 * Registers the toolbar's picture resources on the first call; later calls change nothing.
 */
#include "apps/mixscope/logicanalyser/toolbar/ToolBarPictures.h"

#include <QtGlobal>

static void RegisterToolBarResources()
{
    Q_INIT_RESOURCE(ToolBarPictures);
}

void InitToolBarPictures()
{
    static const bool registered = (RegisterToolBarResources(), true);
    (void)registered;
}
