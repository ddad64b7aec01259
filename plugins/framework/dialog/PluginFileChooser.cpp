/*
 * Rewrites a '|'-separated filter into Qt's form and opens the file chooser with it through
 * modalDialogs().
 */
#include "plugins/framework/dialog/PluginFileChooser.h"

#include "core/seams/ModalDialogs.h"

#include <QStringList>

QString PluginChooserFilter(const QString &pairs)
{
    if (!pairs.contains(QLatin1Char('|')))
        return pairs;
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by whole pairs, so a leftover last part is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty())
            break; // the closing "||"
        // "Hex|*.hex;*.bin||" becomes "Hex (*.hex *.bin)". A description with a parenthesis is
        // kept unchanged, so its own patterns count, not the pair's.
        if (patterns.isEmpty() || description.contains(QLatin1Char('(')))
            filters << description;
        else
            filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QString ChoosePluginOpenFile(QWidget *parent, const QString &caption, const QString &pairs, const QString &dir)
{
    return modalDialogs().openFileName(parent, caption, dir, PluginChooserFilter(pairs));
}
