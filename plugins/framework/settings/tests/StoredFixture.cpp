/*
 * Joins fixture paths and reads fixtures back in file order, so callers can compare lines by
 * index.
 */
#include "plugins/framework/settings/tests/StoredFixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

QString StoredFixturePath(const QString &folder, const char *plugin, const char *suffix)
{
    return QDir(folder).filePath(QString::fromLatin1(plugin) + QString::fromLatin1(suffix));
}

std::vector<std::string> ReadStoredFixture(const QString &path)
{
    std::vector<std::string> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Only '#' in the first column marks a comment; an indented '#' or a line of blanks is
        // kept as data.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.push_back(line.toStdString());
    }
    return lines;
}
