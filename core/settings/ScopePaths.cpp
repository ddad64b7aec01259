/*
 * Rewrites path texts into the "/" form and builds the product folder from them. PathDirectory
 * sends the folder part through PathWithSlash, so what PathReplaceSuffix returns has a cleaned
 * folder too. ProductDocumentsFolder also creates folders on disk.
 */
#include "core/settings/ScopePaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace dso {

QString BackslashPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression runs(QStringLiteral("/{2,}"));
    p.replace(runs, QStringLiteral("/"));
    return p;
}

QString NativeAbsolutePath(const QString &path)
{
    // The "\" are turned first: a path beginning with one would otherwise count as relative and
    // land below the working folder.
    return BackslashPath(QDir::current().absoluteFilePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

QString PathDirectory(const QString &path)
{
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return QString();
    return PathWithSlash(path.left(cut + 1));
}

QString PathReplaceSuffix(const QString &path, const QString &newSuffix)
{
    QString name = PathFileName(path);
    // Only the last "." counts: "report.old.csv" with ".html" gives "report.old.html".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return PathDirectory(path) + name + newSuffix;
}

QString ProductDocumentsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    QString base = BackslashPath(documents);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Level by level, as a caller's later file operation reports what could not be made.
    for (const QString &folder : {base, base + QStringLiteral("Mirel/"), base + QStringLiteral("Mirel/ZD5T/")})
        QDir().mkdir(folder);
    return base + QStringLiteral("Mirel/ZD5T/");
}

QString ElideText(const QString &text, int n)
{
    // The "::" picks the shared helper, as a plain call would also find this function itself.
    if (text.size() > n)
        return ::ElideText(text, n);
    return PathWithSlash(text);
}

} // namespace dso
