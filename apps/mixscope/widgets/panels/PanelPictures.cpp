#include "apps/mixscope/widgets/panels/PanelPictures.h"

#include <QtGlobal>

static void RegisterPanelResources()
{
    Q_INIT_RESOURCE(LaPanels);
}

void InitPanelPictures()
{
    static const bool registered = (RegisterPanelResources(), true);
    (void)registered;
}

QFont ArialFont(int points)
{
    QFont font(QStringLiteral("Arial"));
    if (points > 0)
        font.setPointSize(points);
    return font;
}
