#include "apps/scopeapp/dialogs/UserFont.h"

QFont UserFont(int)
{
    return QFont(QStringLiteral("Arial"), 10);
}
