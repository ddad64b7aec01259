/*
 * Turns the user's command descriptions into file bytes and list texts and back. The descriptions
 * travel as a list parallel to a list of command numbers: entry i of one belongs to entry i of the
 * other, so callers pass the same number list to reading, writing and listing. Parsing and
 * formatting work on bytes alone; the two file functions wrap them with opening, the size limit
 * and the replacing save.
 */
#include "core/triggers/protocol/sd/SD_UserCommands.h"

#include <QFile>
#include <QSaveFile>

namespace jx::triggers::sd {

namespace {
constexpr qint64 kUserCommandFileLimit = 64 * 1024;
}

// The reference is to a function-local static, so it stays valid after the call. The position of a
// number is the row of its description everywhere else.
const QList<int32_t> &UserCommandNumbers(bool sd)
{
    static const QList<int32_t> sdNumbers = {1,  5,  14, 21, 22, 26, 31, 34, 35, 36, 37, 39, 40, 41, 43, 44, 45,
                                             46, 47, 48, 49, 50, 51, 52, 53, 54, 57, 58, 59, 60, 61, 62, 63};
    static const QList<int32_t> mmcNumbers = {11, 20, 22, 32, 33, 34, 37, 41, 43, 44, 45, 46,
                                              47, 48, 50, 51, 52, 57, 58, 59, 60, 61, 62, 63};
    return sd ? sdNumbers : mmcNumbers;
}

QString UserCommandFilePath(const QString &folder, bool sd)
{
    QString base = folder;
    // Every trailing slash goes, so "a//" and "a" both give "a/SD_UserDef.kzr"; the joining slash
    // is added once below.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + QLatin1String(sd ? "SD_UserDef.kzr" : "MMC_UserDef.kzr");
}

QStringList ParseUserCommands(const QByteArray &bytes, const QList<int32_t> &numbers)
{
    QStringList descriptions;
    // One empty slot per number is made first, so the result has numbers.size() entries even when
    // the loop below stops early.
    for (int i = 0; i < numbers.size(); ++i)
        descriptions.append(QString());
    const QByteArray text = bytes.left(int(kUserCommandFileLimit));
    int at = 0;
    while (at < text.size()) {
        int end = text.indexOf('\n', at);
        // The last line may lack its line feed; it then runs to the end of the text. The same
        // holds for a line cut by the size limit.
        if (end < 0)
            end = text.size();
        QByteArray line = text.mid(at, end - at);
        at = end + 1;
        // A NUL ends the line's text.
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        if (line.endsWith('\r'))
            line.chop(1);
        const int comma = line.indexOf(',');
        if (line.isEmpty() || comma < 0)
            break;
        bool ok = false;
        // Blanks around the number are allowed. A text that is no decimal number gets row -1 and
        // only that line is skipped, while the check above ends the whole reading. In the SD list
        // "5,a,b" puts "a,b" into row 1.
        const int number = line.left(comma).trimmed().toInt(&ok, 10);
        const int row = ok ? numbers.indexOf(number) : -1;
        if (row >= 0)
            descriptions[row] = QString::fromUtf8(line.mid(comma + 1));
    }
    return descriptions;
}

QByteArray FormatUserCommands(const QList<int32_t> &numbers, const QStringList &descriptions)
{
    QByteArray out;
    // A line is written for each number, described or not ("14," for an empty one), since a
    // missing comma or an empty line would end the next reading early.
    for (int i = 0; i < numbers.size(); ++i) {
        out += QByteArray::number(numbers[i]);
        out += ',';
        // A line break inside a description would end its line in the file.
        QString d = i < descriptions.size() ? descriptions[i] : QString();
        // Each break character becomes its own blank, so a CR LF pair leaves two.
        d.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        out += d.toUtf8();
        out += '\n';
    }
    return out;
}

QStringList ReadUserCommandFile(const QString &path, const QList<int32_t> &numbers)
{
    // A file that does not open goes through the parser as empty bytes, which still yields one
    // empty entry per number.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ParseUserCommands(QByteArray(), numbers);
    return ParseUserCommands(file.read(kUserCommandFileLimit), numbers);
}

bool WriteUserCommandFile(const QString &path, const QList<int32_t> &numbers, const QStringList &descriptions)
{
    // Unbuffered: a short write on a full disk shows in write()'s count, where the buffered flush
    // inside commit() would let it pass.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = FormatUserCommands(numbers, descriptions);
    // Giving up before commit() leaves the file at the path untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QStringList UserCommandEntries(const QList<int32_t> &numbers, const QStringList &descriptions)
{
    QStringList entries;
    // The shorter list sets the end. The description is inserted last, so a "%1" typed by the user
    // stays as it is. Number 60 with "Fast" gives "Cmd 60 - Fast".
    for (int i = 0; i < numbers.size() && i < descriptions.size(); ++i)
        if (!descriptions[i].isEmpty())
            entries.append(QStringLiteral("Cmd %1 - %2").arg(numbers[i]).arg(descriptions[i]));
    return entries;
}

} // namespace jx::triggers::sd
