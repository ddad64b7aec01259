#include "common/text/PathText.h"

#include <QDir>

namespace {

const QChar kSeparator = QLatin1Char('/');
const QChar kWindowsSeparator = QLatin1Char('\\');

} // namespace

QString NativePath(const QString &path)
{
    QString native = path;
    native.replace(kWindowsSeparator, kSeparator);
    return native;
}

QString PathFolder(const QString &path)
{
    const bool trailingSeparator = path.endsWith(kSeparator) || path.endsWith(kWindowsSeparator);
    QString cleaned = QDir::cleanPath(NativePath(path));
    // A root ("/", "C:/") keeps its separator through cleaning; do not double it.
    if (trailingSeparator && !cleaned.endsWith(kSeparator))
        cleaned += kSeparator;
    return cleaned;
}

QString ElidePath(const QString &path, int displayLength)
{
    const QString native = NativePath(path);
    QString head;
    QString rest = native;
    int length = displayLength;
    const int first = native.indexOf(kSeparator);
    if (first >= 0) {
        // The head (the drive or the root) is always shown; the length limits what follows it.
        head = native.left(first + 1);
        rest = native.mid(first + 1);
        length -= head.size();
    }
    if (rest.size() <= length)
        return native;

    for (;;) {
        const int next = rest.indexOf(kSeparator);
        if (next < 0) {
            // A negative length keeps the whole name, as right() does.
            return head + QLatin1String("...") + rest.right(length);
        }
        rest = rest.mid(next + 1);
        if (rest.size() <= length)
            return head + QLatin1String(".../") + rest;
    }
}

QString NormalizePath(const QString &text)
{
    return PathFolder(text);
}

QString FileNameOfPath(const QString &path)
{
    // A path with a "/" is cut at its last "/" even when a "\" follows it.
    int cut = path.lastIndexOf(kSeparator);
    if (cut < 0)
        cut = path.lastIndexOf(kWindowsSeparator);
    if (cut < 0)
        return path;
    return NormalizePath(path.mid(cut + 1));
}

QString BaseNameOfPath(const QString &path, const QString &marker)
{
    const QString fileName = FileNameOfPath(path);
    const int at = fileName.lastIndexOf(marker);
    if (at < 0)
        return fileName;
    return NormalizePath(fileName.left(at));
}

QString PathInFolder(QString folder, const QString &name)
{
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + name;
}
