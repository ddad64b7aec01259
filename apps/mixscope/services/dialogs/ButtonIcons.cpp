#include "apps/mixscope/services/dialogs/ButtonIcons.h"

#include <QAbstractButton>
#include <QIcon>

void DropMissingButtonIcons(QWidget *root)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // An icon made from a missing file is not null, but has no size to draw.
        if (!button->icon().isNull() && button->icon().availableSizes().isEmpty())
            button->setIcon(QIcon());
    }
}
