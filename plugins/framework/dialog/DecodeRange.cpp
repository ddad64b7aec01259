/*
 * Builds seven entries, the caller's text at index 0 and the cursors at 1 to 6.
 */
#include "plugins/framework/dialog/DecodeRange.h"

#include <QObject>

QStringList DecodeRangeItems(const QString &first)
{
    return {first, QObject::tr("Cursor Trigger(T)"), QObject::tr("Cursor A"), QObject::tr("Cursor B"),
            QObject::tr("Cursor C"), QObject::tr("Cursor D"), QObject::tr("Cursor E")};
}
