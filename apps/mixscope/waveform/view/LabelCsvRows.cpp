/*
 * Turns the bytes of a label CSV file into rows, checks a row and builds a label from it.
 * SplitCsvLabelRows comes first, CheckCsvRow judges a row and ParseCsvRow reads a row that passed;
 * the three share no state. The check works by marking characters: CheckChannelPart fills a flag
 * array as long as the channel part, and CheckCsvRow turns the flags into red text and fails the
 * row if one is set. ParseCsvRow does not repeat the checks.
 */
#include "apps/mixscope/waveform/view/LabelCsvRows.h"

#include "core/decode/DecoderCatalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxChannel = 127;

// Characters above 127 count when Unicode classes them as numbers, so a full-width digit passes.
// Some of these have no digit value; CheckChannelPart takes those as 0.
bool IsCsvDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() > 127 && c.isNumber());
}

QString Red(const QString &text)
{
    return QStringLiteral("<font color = Red>%1</font>").arg(text);
}

QString Big(const QString &text)
{
    return QStringLiteral("<font size = 12>%1</font>").arg(text);
}

enum class Form { None, List, Quoted, Range };

// The mark that comes first decides: 7..4 is a Range, and so is 7.4, whose lone dot
// CheckChannelPart then marks. An empty part, as in the row "name,", has no form and passes.
Form FormOf(const QString &p)
{
    const int dot = p.indexOf(QLatin1Char('.')), quote = p.indexOf(QLatin1Char('"'));
    if (dot < 0 && quote < 0)
        return p.isEmpty() ? Form::None : Form::List;
    if (quote < 0 || (dot >= 0 && dot < quote))
        return Form::Range;
    return Form::Quoted;
}

// Marks, in bad (indexed like p), the characters of the channel part p that break its form.
void CheckChannelPart(const QString &p, const QString &secondField, std::vector<bool> &bad)
{
    const Form form = FormOf(p);
    if (form == Form::None)
        return;
    // Once stop is set, the remaining characters other than commas are marked. In the list "1, 2"
    // the blank after the comma sets it, so the blank and the 2 turn red while the comma stays
    // plain.
    bool stop = secondField.isEmpty();
    if (form == Form::Quoted) {
        const int q1 = p.indexOf(QLatin1Char('"'));
        stop = p.indexOf(QLatin1Char('"'), q1 + 1) == q1 + 1;
    }
    const int secondFieldDots = secondField.count(QLatin1Char('.'));
    const int firstComma = p.indexOf(QLatin1Char(','));
    // p starts at the second field, so its first comma ends that field. In 1,5..7 the second field
    // has no dots and the third starts at index 2; at index 4 the range is found out of place, and
    // the 7 is marked.
    const int thirdFieldStart = firstComma < 0 ? -1 : firstComma + 1;
    int dots = 0, quotes = 0;
    for (int j = 0; j < p.size(); ++j) {
        const QChar c = p[j];
        const bool hasNext = j + 1 < p.size();
        const QChar next = hasNext ? p[j + 1] : QChar();
        if (c == QLatin1Char('\n'))
            continue;
        if (form == Form::Range) {
            if (c == QLatin1Char('.'))
                ++dots;
            if (dots >= 3)
                stop = true;
            if (dots == 1 && !(hasNext && next == QLatin1Char('.')))
                stop = true;
            if (p[0] == QLatin1Char('.'))
                stop = true;
        }
        if (stop) {
            if (c != QLatin1Char(','))
                bad[size_t(j)] = true;
            continue;
        }
        switch (form) {
        case Form::List:
            if (!IsCsvDigit(c) && c != QLatin1Char(','))
                bad[size_t(j)] = true;
            if (c == QLatin1Char(',') && hasNext && !IsCsvDigit(next))
                stop = true;
            break;
        case Form::Quoted:
            if (c != QLatin1Char('"') && c != QLatin1Char(',') && !IsCsvDigit(c))
                bad[size_t(j)] = true;
            if (c == QLatin1Char('"') && ++quotes == 2)
                stop = true;
            break;
        case Form::Range:
            if (c != QLatin1Char(',') && c != QLatin1Char(' ') && c != QLatin1Char('.') && !IsCsvDigit(c))
                bad[size_t(j)] = true;
            // After the range only commas may follow.
            if (dots == 2 && hasNext && !IsCsvDigit(next))
                stop = true;
            // The range must be the second field.
            if (secondFieldDots != 2 && thirdFieldStart >= 0 && j >= thirdFieldStart + 2 && hasNext &&
                next != QLatin1Char('.'))
                stop = true;
            if (c == QLatin1Char('.') && dots == 1 && (j == 0 || !IsCsvDigit(p[j - 1]))) {
                bad[size_t(j)] = true;
                stop = true;
            }
            if (c == QLatin1Char('.') && dots == 2 && j > 0 && p[j - 1] == QLatin1Char('.') &&
                !(hasNext && IsCsvDigit(next))) {
                bad[size_t(j)] = true;
                bad[size_t(j - 1)] = true;
            }
            break;
        case Form::None:
            break;
        }
    }
    // A channel number above 127 is wrong as a whole.
    for (int j = 0; j < p.size();) {
        if (!IsCsvDigit(p[j])) {
            ++j;
            continue;
        }
        // The cap keeps a long run of digits from overflowing the int: 100000 times 10 plus a
        // digit still fits, and a capped value stays above 127.
        int end = j, value = 0;
        for (; end < p.size() && IsCsvDigit(p[end]); ++end)
            value = std::min(value * 10 + std::max(p[end].digitValue(), 0), 100000);
        if (value > kMaxChannel)
            std::fill(bad.begin() + j, bad.begin() + end, true);
        j = end;
    }
}

} // namespace

QStringList SplitCsvLabelRows(const QByteArray &bytes)
{
    QStringList rows;
    int pos = 0;
    while (pos < bytes.size()) {
        const int lf = bytes.indexOf('\n', pos);
        QByteArray line = lf < 0 ? bytes.mid(pos) : bytes.mid(pos, lf - pos + 1);
        pos = lf < 0 ? bytes.size() : lf + 1;
        const int cr = line.indexOf('\r');
        // The line feed goes too, as it stands behind the carriage return. A file that ends its
        // lines with carriage returns alone is one line here and yields at most the text before
        // the first.
        if (cr >= 0)
            line.truncate(cr);
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        const QString row = QString::fromUtf8(line);
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

bool CheckCsvRow(const QString &rowIn, QString *report)
{
    if (rowIn == QLatin1String("\n"))
        return true;
    QString row = rowIn;
    if (row.endsWith(QLatin1Char('\n')))
        row.chop(1);
    const QStringList fields = row.split(QLatin1Char(','));
    if (fields.size() < 2) {
        // Both texts go in through one arg call, so a %2 inside the row is not taken for the
        // second place.
        if (report)
            *report = QStringLiteral("<font size = 12>%1</font><br><br>%2")
                          .arg(Red(rowIn.toHtmlEscaped()),
                               QCoreApplication::translate(
                                   "WaveformArea",
                                   "CSV format error, unable to find valid label name and channel settings!"));
        return false;
    }
    const int base = row.indexOf(QLatin1Char(',')) + 1;
    std::vector<bool> bad(size_t(row.size()), false);
    std::vector<bool> badPart(size_t(row.size() - base), false);
    CheckChannelPart(row.mid(base), fields[1], badPart);
    std::copy(badPart.begin(), badPart.end(), bad.begin() + base);
    QString text;
    bool ok = true;
    // Runs over rowIn rather than row, so a final line feed stays in the report; it lies past the
    // flags and is not looked up. The report is filled for a row that passes as well.
    for (int i = 0; i < rowIn.size(); ++i) {
        const QString c = QString(rowIn[i]).toHtmlEscaped();
        if (i < row.size() && bad[size_t(i)]) {
            text += Red(c);
            ok = false;
        } else {
            text += c;
        }
    }
    if (report)
        *report = Big(text);
    return ok;
}

CHINFO ParseCsvRow(const QString &rowIn, int colour, int height)
{
    QString row = rowIn;
    while (row.endsWith(QLatin1Char('\n')) || row.endsWith(QLatin1Char('\r')))
        row.chop(1);
    CHINFO label;
    const int comma = row.indexOf(QLatin1Char(','));
    // One byte of the field is kept for the NUL. The copy below does not write it, so it relies on
    // a new CHINFO having a zeroed name.
    const QByteArray name = Utf8Cut(comma < 0 ? row : row.left(comma), int(sizeof label.szName) - 1);
    std::memcpy(label.szName, name.constData(), size_t(name.size()));
    label.uiColor = uint32_t(10 + colour);
    label.iHeight = height;
    label.iDecodeIndex = 0;
    label.uiFlags = kChFlagUserDefined;
    // rest keeps the comma before the channels, so after splitting, element 0 is empty and the
    // channels start at element 1.
    QString rest = comma < 0 ? QString() : row.mid(comma);
    std::vector<int32_t> channels;
    bool single = false;
    if (!rest.contains(QLatin1String(".."))) {
        rest.remove(QLatin1Char('"'));
        static const QRegularExpression notChannelText(QStringLiteral("[^a-zA-Z\\d\\s]"));
        const QStringList parts = rest.split(QLatin1Char(','));
        for (int k = 1; k < parts.size(); ++k) {
            const QString cleaned = QString(parts[k]).remove(notChannelText).trimmed();
            if (!cleaned.isEmpty())
                channels.push_back(cleaned.toInt());
        }
    } else {
        // The ends may stand in either order: 7..4 and 4..7 both give 4, 5, 6, 7.
        const QStringList halves = rest.split(QLatin1Char(',')).value(1).split(QLatin1String(".."));
        const int a = halves.value(0).trimmed().toInt(), b = halves.value(1).trimmed().toInt();
        for (int ch = std::min(a, b); ch <= std::max(a, b); ++ch)
            channels.push_back(ch);
        single = a == b;
    }
    // No channel, one channel or a range such as 3..3 makes a signal; two or more channels make a
    // group.
    label.iType = channels.size() < 2 || single ? kLabelSignal : kLabelGroup;
    label.SetChannels(channels.data(), int32_t(channels.size()));
    return label;
}
