/*
 * Turns decoded records into lines of hex text and back, and compares the two sides. Writing goes
 * from a record to a line, from lines to the whole text, and from there to disk; reading splits
 * the text, passes over blank and "#" lines and stops at the first line it cannot parse. The
 * comparison takes the result of the read as it is, so a failed read becomes the failure message.
 * One function builds the line for both the file and the messages, so a change of format there has
 * to be matched in the reader.
 */
#include "testing/recorded/ExpectedRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <string>

namespace {

// Labels stay on their line: control characters are written as \xNN.
QString printable(const QString &label)
{
    QString out;
    for (const QChar ch : label) {
        // The backslash is escaped along with the control characters, so that a literal \x0a in a
        // label can be told from a line break: the first is written \x5cx0a, the second \x0a.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || ch == QLatin1Char('\\'))
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

bool parseHex(const QString &token, int64_t *value)
{
    // The sign is taken off first and the digits are read as an unsigned magnitude. Bounding that
    // by INT64_MAX keeps the conversion and the negation in range; *value is left alone on
    // failure.
    const bool negative = token.startsWith(QLatin1Char('-'));
    bool ok = false;
    const qulonglong magnitude = (negative ? token.mid(1) : token).toULongLong(&ok, 16);
    if (!ok || magnitude > qulonglong(INT64_MAX))
        return false;
    *value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

} // namespace

QString ExpectedRecordLine(const Record &record, const QString &label)
{
    const int64_t pos = record.second;
    // The minus goes in front of the padded magnitude, so -1 gives -00000001. Eight digits are a
    // minimum: a larger position makes the line longer.
    QString line = pos < 0 ? QStringLiteral("-%1").arg(qulonglong(-pos), 8, 16, QLatin1Char('0'))
                           : QStringLiteral("%1").arg(qulonglong(pos), 8, 16, QLatin1Char('0'));
    line += QStringLiteral(" %1").arg(record.first, 8, 16, QLatin1Char('0'));
    if (!label.isEmpty())
        line += QLatin1Char(' ') + printable(label);
    return line;
}

QByteArray FormatExpectedRecords(const QStringList &header, const LabelledRecords &records)
{
    QString text;
    for (const QString &h : header)
        text += QStringLiteral("# ") + h + QLatin1Char('\n');
    for (size_t i = 0; i < records.records.size(); ++i)
        text += ExpectedRecordLine(records.records[i], i < records.labels.size() ? records.labels[i] : QString()) +
                QLatin1Char('\n');
    return text.toUtf8();
}

bool WriteExpectedRecords(const QString &path, const QByteArray &text, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot make the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    // QSaveFile replaces the target at commit, so a failed open or write leaves an earlier file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

ExpectedRecords ReadExpectedRecords(const QString &path)
{
    ExpectedRecords out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("no expected records at %1 (write them with JX_RECORDED_WRITE=1)").arg(path);
        return out;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty parts are kept: a second space between position and code makes an empty token,
        // which parseHex refuses, while runs of spaces inside a label survive the join below.
        const QStringList parts = line.split(QLatin1Char(' '));
        int64_t position = 0, code = 0;
        // The code is read as 64 bits and then bounded, so the cast to uint32_t below drops no
        // bits: 100000000 is refused.
        if (parts.size() < 2 || !parseHex(parts[0], &position) || !parseHex(parts[1], &code) || code < 0 ||
            code > int64_t(UINT32_MAX)) {
            out.error =
                QStringLiteral("%1:%2: not \"position code [label]\" in hex: %3").arg(path).arg(n + 1).arg(line);
            return out;
        }
        out.records.records.emplace_back(uint32_t(code), position);
        out.records.labels.push_back(parts.mid(2).join(QLatin1Char(' ')));
    }
    out.ok = true;
    return out;
}

::testing::AssertionResult SameRecords(const ExpectedRecords &expected, const LabelledRecords &decoded,
                                       const QString &expectedPath)
{
    if (!expected.ok)
        return ::testing::AssertionFailure() << expected.error.toStdString();
    const std::vector<Record> &want = expected.records.records, &got = decoded.records;
    auto line = [](const LabelledRecords &r, size_t i) {
        return i < r.records.size() ? ExpectedRecordLine(r.records[i], i < r.labels.size() ? r.labels[i] : QString())
                                    : QStringLiteral("(none)");
    };
    // FirstDifferences tests the lengths before it calls the lambda, so both elements exist there.
    // With 3 expected and 2 decoded that otherwise agree, index 2 alone is listed and its decoded
    // line reads "(none)".
    const std::vector<size_t> differing =
        FirstDifferences(want.size(), got.size(), [&](size_t i) { return want[i] == got[i]; });
    if (differing.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << got.size() << " records decoded, " << want.size() << " expected in " << expectedPath.toStdString()
            << "\nfirst differing records:";
    for (size_t i : differing) {
        const std::string index = "#" + std::to_string(i);
        failure << "\n  " << index << " expected " << line(expected.records, i).toStdString() << "\n  "
                << std::string(index.size(), ' ') << " decoded  " << line(decoded, i).toStdString();
    }
    failure << "\nIf the change is intended, rewrite the file with JX_RECORDED_WRITE=1 (testing/recorded/README.md).";
    return failure;
}
