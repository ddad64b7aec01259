/*
 * Finds one option's value in a decoder stack text by plain splitting.
 */
#include "testing/recorded/RecordedTable.h"

#include <QStringList>

QString SigrokOption(const std::string &decoder, const char *key, const QString &fallback)
{
    const QString name = QString::fromLatin1(key);
    // The first colon-separated piece is the decoder's name, so mid(1) drops it: "spi:cs=CS"
    // leaves "cs=CS".
    for (const QString &stage : QString::fromStdString(decoder).split(QLatin1Char(',')))
        for (const QString &option : stage.split(QLatin1Char(':')).mid(1)) {
            const int eq = option.indexOf(QLatin1Char('='));
            if (eq > 0 && option.left(eq) == name)
                return option.mid(eq + 1);
        }
    return fallback;
}
