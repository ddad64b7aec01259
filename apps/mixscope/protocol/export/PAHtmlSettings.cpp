/*
 * Loads the HTML report settings file into a cPASaveCSVDat and its HtmlOptions, and produces the
 * default file to start from. Loading restores defaults, decodes the bytes as UTF-8, splits them
 * at CR LF and lets Loader walk the lines, where a header decides how the lines after it are read.
 * Values go straight into the record, so an error code ends the walk with the earlier values
 * already stored. ParseTimePs serves both the draw range and the test items, and
 * HtmlSettingsMessage turns the code into texts for a message box.
 */
#include "apps/mixscope/protocol/export/PAHtmlSettings.h"

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cmath>

namespace {

const char kQuotes[] = "\"\"\"";

// Removes U+0020 only; a tab beside a keyword stays and makes the comparison fail.
QString noSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// Fields count from 1, and a missing one gives an empty text, so callers need no length check. A
// value cannot hold a comma: the title line "Rails, cold" is read as "Rails".
QString field(const QString &line, int n)
{
    return line.split(QLatin1Char(',')).value(n - 1);
}

// An empty line still counts as one field, because split() keeps empty parts.
int fieldCount(const QString &line) { return line.split(QLatin1Char(',')).size(); }

bool same(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A header's name, or a null text for a line that is not one.
QString headerName(const QString &line)
{
    // Only the part before the first comma matters, so "[ AllWaveform.DrawSize ],," still gives
    // "AllWaveform.DrawSize".
    const QString head = noSpaces(line.section(QLatin1Char(','), 0, 0));
    if (head.size() < 2 || !head.startsWith(QLatin1Char('[')) || !head.endsWith(QLatin1Char(']')))
        return QString();
    return head.mid(1, head.size() - 2);
}

// Text ending in one of the units: "ps", "ns", "us" and "ms" all end in "s".
bool hasTimeUnit(const QString &text, Qt::CaseSensitivity cs) { return text.endsWith(QLatin1Char('s'), cs); }

// The first value that no longer fits in uint64_t. Converting it or anything larger would be
// undefined, so scaledTime refuses from here up.
constexpr long double kTwoTo64 = 18446744073709551616.0L;

} // namespace

QString DefaultHtmlSettingsPath()
{
    // The parts are simply joined, so WorkingFolder() has to supply the separator between them;
    // the replacements below reduce a doubled one to a single one.
    QString path = WorkingFolder() + QStringLiteral("DefaultHtmlSettings.csv");
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return path;
}

QByteArray DefaultHtmlSettingsBytes()
{
    const QByteArray stars(33, '*');
    // The line ends inside this block are lone LFs, so the loader's split at CR LF keeps it as one
    // value line.
    const QByteArray info = QByteArray(kQuotes) + "/" + stars + "/\n\n\tDevice: Mirel ZUV\n\tModel :\n\tTest Time:\n\n/" +
                            stars + "/" + kQuotes;
    // The loader has to accept these values: as they stand, the file loads back with
    // kHtmlSettingsOk. "Uncombined" passes because the type is compared without regard to case,
    // and the size is width before height.
    const QByteArray lines[] = {"[ReportTitle]",
                                "Power Sequence Report",
                                ";",
                                "[ImportUserLogo]",
                                "",
                                ";",
                                "[UserInput]",
                                info,
                                ";",
                                "[SaveHtmlType]",
                                "Uncombined",
                                ";",
                                "[OpenHtmlReport]",
                                "0",
                                ";",
                                "[AllWaveform.Enable]",
                                "True",
                                ";",
                                "[AllWaveform.RefWaveformCenter]",
                                "TriggerPosition",
                                ";",
                                "[AllWaveform.DrawTimeRange]",
                                "Begin,End",
                                ";",
                                "[AllWaveform.DrawSize]",
                                "900,40",
                                ";",
                                "[AllWaveform.ShowSelectLabel]",
                                "#Default,false",
                                ";",
                                "[TestItem.DrawTimeRange]",
                                "#Default,#Default,#Default",
                                ";"};
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

bool WriteDefaultHtmlSettingsFile(const QString &path)
{
    // Unbuffered: a short write on a full disk shows in write()'s count, while the buffered
    // flush inside commit() would let it pass as a success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = DefaultHtmlSettingsBytes();
    // On a short count commit() is not reached, and QSaveFile drops its temporary file when
    // destroyed, which leaves the target untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}

namespace {

// The text without its unit, read as a decimal number, times scale, rounded.
uint64_t scaledTime(QString text, const char *unit, long double scale, bool *ok)
{
    bool number = false;
    const double v = text.remove(QLatin1String(unit), Qt::CaseInsensitive).toDouble(&number);
    if (!number || std::isnan(v))
        return 0;
    // Adding one half before floor() rounds to the nearest: "1.2346ns" becomes 1234.6, then
    // 1235.1, then 1235 ps.
    const long double ps = std::floor(static_cast<long double>(v) * scale + 0.5L);
    if (ps < 0 || ps >= kTwoTo64) {
        if (ok)
            *ok = false;
        return 0;
    }
    return uint64_t(ps);
}

} // namespace

uint64_t ParseTimePs(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    const auto has = [&](const char *unit) { return text.contains(QLatin1String(unit), Qt::CaseInsensitive); };
    // The two-letter units come before "s" because they all contain it. "1.5us" loses "us" and
    // gives 1.5 * 1e6 = 1500000 ps; testing "s" first would leave "1.5u", which is not a number.
    if (has("ms"))
        return scaledTime(text, "ms", 1e9L, ok);
    if (has("us"))
        return scaledTime(text, "us", 1e6L, ok);
    if (has("ns"))
        return scaledTime(text, "ns", 1e3L, ok);
    if (has("ps")) {
        // Picoseconds are read as an integer, since a double cannot hold every count above 2^53
        // exactly. A fraction such as "1.5ps" fails the integer read and gives 0 with *ok still
        // true.
        const QString count = QString(text).remove(QLatin1String("ps"), Qt::CaseInsensitive);
        bool number = false;
        const qulonglong v = count.toULongLong(&number);
        if (number)
            return v;
        // Digits that do not fit, or a negative count, are refused rather than read as 0.
        static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
        if (integer.match(count).hasMatch() && ok)
            *ok = false;
        return 0;
    }
    if (has("s"))
        return scaledTime(text, "s", 1e12L, ok);
    return 0;
}

namespace {

// One draw-range end: the keyword, or a time with a unit; false for anything else.
bool rangeEnd(const QString &text, const char *keyword, bool &given, uint64_t &ps)
{
    if (same(text, keyword)) {
        // The keyword leaves ps alone, so ps holds a time from the file only when given is true.
        given = false;
        return true;
    }
    if (!hasTimeUnit(text, Qt::CaseInsensitive))
        return false;
    bool ok = false;
    given = true;
    // ps is overwritten even when the time is refused, so the caller must go by the result.
    ps = ParseTimePs(text, &ok);
    return ok;
}

// A test item's begin or end; false for a text that is neither time (exact-case unit), keyword
// nor "#Default".
bool itemEnd(const QString &text, const char *keyword, bool &isKeyword, bool &set, uint64_t &ps)
{
    // The final "s" must be lower case here: "10NS" is a valid end of the draw range but not of a
    // test item.
    if (hasTimeUnit(text, Qt::CaseSensitive)) {
        bool ok = false;
        set = true;
        ps = ParseTimePs(text, &ok);
        // Zero is refused too, which also catches a text such as "abcs" that ends like a unit but
        // holds no number.
        return ok && ps != 0;
    }
    // The keyword sets both flags, while "#Default" below leaves both false. A true set therefore
    // does not mean that ps holds a time; isKeyword has to be checked as well.
    if (same(text, keyword)) {
        isKeyword = true;
        set = true;
        return true;
    }
    if (same(text, "#Default")) {
        set = false;
        return true;
    }
    return false;
}

// One pass over the lines of a settings file. It keeps references only, so the lines and the
// record must outlive it, and m_o is the record's own HtmlOptions. Labels and test items are
// appended, so the options have to be reset before Run().
class Loader
{
public:
    Loader(const QStringList &lines, cPASaveCSVDat &dat) : m_lines(lines), m_dat(dat), m_o(dat.HtmlOptions) {}

    int Run()
    {
        int i = 0;
        while (i < m_lines.size()) {
            const QString name = headerName(m_lines[i]);
            if (name.isNull()) {
                ++i;
                continue;
            }
            // By default the header and its value line are both skipped, so a title such as
            // "[Draft]" is not taken for a header. Section() changes next where a section is
            // longer or has no usable value, but never below i + 1, which keeps the loop moving
            // forward.
            int next = i + 2;
            const int code = Section(name, i, next);
            if (code)
                return code;
            i = next;
        }
        return kHtmlSettingsOk;
    }

private:
    QString Line(int i) const { return m_lines.value(i); }

    // Splits the name at its first dot and picks the section without regard to case; gives 0 or
    // the error code. For an unknown name only the header is skipped, and Run() then searches the
    // following lines for the next header.
    int Section(const QString &name, int header, int &next)
    {
        const QString first = name.section(QLatin1Char('.'), 0, 0);
        const QString second = name.contains(QLatin1Char('.')) ? name.section(QLatin1Char('.'), 1) : QString();
        const QString value = Line(header + 1);
        // A section whose value line is its terminator has no value.
        const bool noValue = value == QLatin1String(";");
        if (same(first, "ReportTitle")) {
            m_dat.strReportTitle = field(value, 1);
        } else if (same(first, "UserInput")) {
            const int open = value.indexOf(QLatin1String(kQuotes));
            if (open < 0) {
                // Without opening quotes the line is not consumed, since it may itself be the next
                // header.
                next = header + 1;
                return 0;
            }
            const int close = value.indexOf(QLatin1String(kQuotes), open + 3);
            // For """abc""" open is 0 and close is 6, so 6 - 0 - 3 = 3 characters are taken.
            // Without closing quotes the rest of the line is used.
            m_dat.strUserInfo = close < 0 ? value.mid(open + 3) : value.mid(open + 3, close - open - 3);
            m_dat.fUserInfo = true;
        } else if (same(first, "ImportUserLogo")) {
            m_dat.strUserImage = field(value, 1);
            m_dat.fUserImage = !m_dat.strUserImage.isEmpty();
        } else if (same(first, "SaveHtmlType")) {
            const QString type = field(value, 1);
            if (same(type, "Combined"))
                m_dat.iHtmlSaveType = 1;
            else if (same(type, "UnCombined"))
                m_dat.iHtmlSaveType = 0;
            else
                return kHtmlSaveTypeError;
        } else if (same(first, "OpenHtmlReport")) {
            // An exact match: " 1" and "true" both leave the report unopened.
            m_dat.fOpenReport = field(value, 1) == QLatin1String("1");
        } else if (same(first, "AllWaveform")) {
            if (same(second, "Enable")) {
                // The record and the options each keep this flag, and both are set together. A
                // bare terminator leaves them as they were.
                if (!noValue)
                    m_dat.fAllWaveform = m_o.fAllWaveform = same(noSpaces(field(value, 1)), "true");
            } else if (same(second, "RefWaveformCenter")) {
                if (!noValue) {
                    m_o.strRefCenter = noSpaces(field(value, 1));
                    m_o.fRefCenterGiven = true;
                }
            } else if (same(second, "DrawTimeRange")) {
                return DrawTimeRange(value);
            } else if (same(second, "DrawSize")) {
                return DrawSize(value);
            } else if (same(second, "ShowSelectLabel")) {
                next = Labels(header + 1);
            } else {
                next = header + 1;
            }
        } else if (same(first, "TestItem")) {
            if (same(second, "DrawTimeRange"))
                return TestItems(header + 1, next);
            next = header + 1;
        }
        return 0;
    }

    // "Begin,20ms" leaves fBeginGiven false and sets fEndGiven with u64End = 20000000000.
    // fRangeGiven is set before the texts are checked, so it stays true after an error.
    int DrawTimeRange(const QString &value)
    {
        m_o.fRangeGiven = true;
        if (!rangeEnd(noSpaces(field(value, 1)), "Begin", m_o.fBeginGiven, m_o.u64Begin) ||
            !rangeEnd(noSpaces(field(value, 2)), "End", m_o.fEndGiven, m_o.u64End))
            return kHtmlTimeRangeError;
        if ((m_o.fEndGiven && m_o.u64End == 0) || (m_o.fBeginGiven && m_o.u64Begin == 0))
            return kHtmlTimeRangeError;
        return 0;
    }

    // toInt() gives 0 for a text that is not a number, so the lower limit of 1 refuses that as
    // well. After a bad height the width remains stored with fWidthGiven true, and only fSizeGiven
    // tells that the pair is incomplete.
    int DrawSize(const QString &value)
    {
        const int width = noSpaces(field(value, 1)).toInt();
        if (width < 1 || width > 2999) {
            m_o.fSizeGiven = m_o.fWidthGiven = false;
            return kHtmlWidthError;
        }
        m_o.u32Width = uint32_t(width);
        m_o.fWidthGiven = m_o.fSizeGiven = true;
        const int height = noSpaces(field(value, 2)).toInt();
        if (height < 1 || height > 199) {
            m_o.fSizeGiven = m_o.fHeightGiven = false;
            return kHtmlHeightError;
        }
        m_o.u32Height = uint32_t(height);
        m_o.fHeightGiven = true;
        return 0;
    }

    // Lines from i to the terminator; gives the line after it.
    int Labels(int i)
    {
        // Kept across lines, so a line with a label alone takes the last flag: "A,true" followed
        // by "B" shows both.
        QString flag;
        for (; i < m_lines.size(); ++i) {
            const QString &line = m_lines[i];
            const QString label = noSpaces(field(line, 1));
            if (fieldCount(line) >= 2)
                flag = noSpaces(field(line, 2));
            if (label == QLatin1String(";"))
                return i + 1;
            // Skipping before either append keeps labels and labelShown the same length.
            if (label.isEmpty() || flag.isEmpty())
                continue;
            if (same(label, "#default")) {
                m_o.labels.append(QStringLiteral("#Default"));
                m_o.fDefaultLabel = true;
            } else {
                m_o.labels.append(label);
            }
            m_o.labelShown.append(same(flag, "true"));
            m_o.fLabelsGiven = true;
        }
        return i;
    }

    // Begin and end carry over to shorter lines: "T1,1us,2us" followed by "T2" gives both items
    // the same range. n counts the first line and then the lines with three or more fields, and it
    // goes into the error code, so a bad second full line gives 8002.
    int TestItems(int i, int &next)
    {
        QString begin, end;
        int n = 0;
        for (; i < m_lines.size(); ++i) {
            const QString &line = m_lines[i];
            const bool full = fieldCount(line) >= 3;
            if (n == 0 || full)
                ++n;
            const QString label = noSpaces(field(line, 1));
            if (full) {
                begin = noSpaces(field(line, 2));
                end = noSpaces(field(line, 3));
            }
            if (label == QLatin1String(";"))
                break;
            // Lines without a label still make an item once times are known; lines before the
            // first usable times do not.
            if (begin.isEmpty() || end.isEmpty())
                continue;
            TestItemTimeRange item;
            item.strLabel = label;
            if (same(label, "#Default"))
                m_o.fDefaultTestItem = true;
            if (!itemEnd(begin, "Begin", item.fBeginIsKeyword, item.fBeginSet, item.u64Begin) ||
                !itemEnd(end, "End", item.fEndIsKeyword, item.fEndSet, item.u64End))
                return kHtmlTestItemError + n;
            m_o.testItems.append(item);
            m_o.fTestItemsGiven = true;
        }
        next = i + 1;
        return 0;
    }

    const QStringList &m_lines;
    cPASaveCSVDat &m_dat;
    HtmlReportOptions &m_o;
};

} // namespace

int LoadHtmlSettingsBytes(const QByteArray &bytes, cPASaveCSVDat &dat)
{
    dat.HtmlOptions.ResetAll();
    // The logo, fOpenReport and the record's own fAllWaveform are not reset here; they keep their
    // values unless the file has their sections.
    dat.strReportTitle = QStringLiteral("Power Sequence Report");
    dat.strUserInfo.clear();
    dat.fUserInfo = false;
    dat.iHtmlSaveType = 0;
    // The text ends at the first NUL byte, and whatever follows it is ignored.
    const int nul = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    return Loader(lines, dat).Run();
}

int LoadHtmlSettingsFile(const QString &path, cPASaveCSVDat &dat)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dat.HtmlOptions.ResetAll();
        return kHtmlFileMissing;
    }
    return LoadHtmlSettingsBytes(file.readAll(), dat);
}

PAHtmlSettingsMessage HtmlSettingsMessage(int code)
{
    // Since the text arrives here as a variable, QT_TRANSLATE_NOOP at the calls is what lets Qt's
    // lupdate find the strings; its context must match the one used here.
    const auto translated = [](const char *text) { return QCoreApplication::translate("cPASaveCSV", text); };
    // The upper limit keeps codes 9002 to 9004 out of this branch. Code 8012 gives 8012 % 1000 =
    // 12, the index shown.
    if (code >= kHtmlTestItemError && code < kHtmlTestItemError + 1000) {
        const int n = code % 1000;
        return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input(Index: %1)")).arg(n), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "[MEASUREMENT] Input Error(Index: %1)")).arg(n)};
    }
    switch (code) {
    case kHtmlSaveTypeError: return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input")), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Html Save Type Format Error."))};
    case kHtmlFileMissing: return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input")), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "File Not Exist!"))};
    case kHtmlTimeRangeError: return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input")), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid input timestamp format."))};
    case kHtmlHeightError: return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input")), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid height value(70~200)!"))};
    case kHtmlWidthError: return {translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid Input")), translated(QT_TRANSLATE_NOOP("cPASaveCSV", "Invalid weight value(500~3000)!"))};
    default: return {};
    }
}
