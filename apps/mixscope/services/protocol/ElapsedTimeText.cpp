/*
 * Cuts the duration to whole seconds before splitting it: 3725999 ms is 3725 s, shown as 01:02:05.
 */
#include "apps/mixscope/services/protocol/ElapsedTimeText.h"

QString ElapsedTimeText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
