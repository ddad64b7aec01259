#include "common/text/TextElide.h"

QString ElideText(const QString &text, int length)
{
    if (length >= text.size())
        return text;
    // QString::left() of a negative count would keep the whole text.
    return text.left(length < 0 ? 0 : length) + QLatin1String("...");
}
