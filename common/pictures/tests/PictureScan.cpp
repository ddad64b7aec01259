/*
 * Finds resource picture names in source text with regular expressions and maps a name to the SVG
 * it is drawn from. ScanTree walks the folders and hands each file's text to ScanText, which sorts
 * the matches into whole names and names built from parts. Whole names go through CleanName, so
 * two spellings of one path compare equal. SourceOf and ResourceOf mirror each other, so a change
 * to the endings in one needs its match in the other.
 */
#include "common/pictures/tests/PictureScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace picture_scan {

namespace {

const QRegularExpression &PictureSuffix()
{
    static const QRegularExpression re(QStringLiteral("\\.(png|bmp|ico|cur|jpe?g|gif|svg)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// "%1" matches the first half of the expression, "%s" or "%-3d" the second. A bare percent sign,
// as in "50%.png", matches neither, so that name counts as whole.
bool IsBuilt(const QString &name)
{
    static const QRegularExpression format(QStringLiteral("%[0-9]|%[-0 #+]*[0-9]*[dixXsu]"));
    return format.match(name).hasMatch();
}

int LineOf(const QString &text, int offset) { return text.leftRef(offset).count(QLatin1Char('\n')) + 1; }

// The three patterns run one after the other, so results come by pattern first and by position
// second. A quoted url(":/x/Y.png") in a style sheet matches two of them and is entered twice.
void ScanText(const QString &text, const QString &file, ScanResult &out)
{
    // A quoted literal that starts a resource path, a style sheet's url(...), a form's
    // <normaloff>/<pixmap>/<iconset> text.
    static const QRegularExpression quoted(QStringLiteral("\"(:/*[A-Za-z][^\"\\n]*)\"(\\s*\\)?\\s*\\+)?"));
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?(:/*[A-Za-z][^)'\"\\n]*)"));
    static const QRegularExpression element(QStringLiteral(">(:/*[A-Za-z][^<\\n]*)<"));
    for (const QRegularExpression *re : {&quoted, &url, &element}) {
        auto it = re->globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString name = m.captured(1).trimmed();
            const QString where = file + QLatin1Char(':') + QString::number(LineOf(text, m.capturedStart(1)));
            const bool concatenated = re == &quoted && !m.captured(2).isEmpty();
            const bool picture = PictureSuffix().match(name).hasMatch();
            // A literal followed by "+" counts without a picture ending, since the ending may come
            // with the added part. The slash test drops texts such as ":Name", which the pattern
            // also lets through.
            if (concatenated && name.contains(QLatin1Char('/')))
                out.built.push_back({name, where});
            else if (picture && IsBuilt(name))
                out.built.push_back({name, where});
            else if (picture)
                out.pictures.push_back({CleanName(name), where});
        }
    }
}

} // namespace

// Drops the first character unchecked, so the name must start with ':'. "://icon//res/X.png"
// becomes "///icon//res/X.png", which cleanPath reduces to "/icon/res/X.png".
QString CleanName(const QString &name)
{
    QString path = name.mid(1); // past the ':'
    path = QDir::cleanPath(QLatin1Char('/') + path);
    return QLatin1Char(':') + path;
}

QString SourceOf(const QString &resource)
{
    QString path = CleanName(resource).mid(2);
    if (path.endsWith(QLatin1String(".png")))
        path.chop(4);
    return path + QLatin1String(".svg");
}

QString ResourceOf(const QString &source)
{
    QString path = source;
    // Cut unchecked, so the path must end in these four characters.
    path.chop(4); // ".svg"
    static const QRegularExpression kept(QStringLiteral("\\.(png|bmp|ico|cur)$"), QRegularExpression::CaseInsensitiveOption);
    if (!kept.match(path).hasMatch())
        path += QLatin1String(".png");
    return QLatin1String(":/") + path;
}

QSize DeclaredSize(const QString &svgFile)
{
    QFile file(svgFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.read(64 * 1024));
    static const QRegularExpression root(QStringLiteral("<svg\\b[^>]*>"));
    const QString tag = root.match(text).captured(0);
    // The leading \s keeps "stroke-width" from matching. Whole numbers with or without px are
    // taken; "16.5", "10mm" or "100%" lead to an invalid size.
    static const QRegularExpression width(QStringLiteral("\\swidth=\"([0-9]+)(px)?\""));
    static const QRegularExpression height(QStringLiteral("\\sheight=\"([0-9]+)(px)?\""));
    const auto w = width.match(tag);
    const auto h = height.match(tag);
    if (!w.hasMatch() || !h.hasMatch())
        return {};
    return QSize(w.captured(1).toInt(), h.captured(1).toInt());
}

ScanResult ScanTree(const QString &root, const std::vector<QString> &tops)
{
    ScanResult out;
    const QStringList filters = {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"),
                                 QStringLiteral("*.qss"), QStringLiteral("*.css")};
    const QDir base(root);
    for (const QString &top : tops) {
        QDirIterator it(root + QLatin1Char('/') + top, filters, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // QDirIterator promises no order; sorting keeps the results in the same order from run to
        // run.
        files.sort();
        for (const QString &path : files) {
            const QString relative = base.relativeFilePath(path);
            // Tested on the path below root, so a root that itself lies in a tests folder, like
            // the fixture of the scan's own test, is still read.
            if (relative.contains(QLatin1String("/tests/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ScanText(QString::fromUtf8(file.readAll()), relative, out);
        }
    }
    return out;
}

} // namespace picture_scan
