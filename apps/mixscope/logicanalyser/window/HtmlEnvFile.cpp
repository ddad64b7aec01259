/*
 * Reads and writes the report options as a small text file of key lines and value lines. Reading
 * starts from defaults and then overwrites what the file supplies, so a partial file still gives
 * complete settings. Writing first asks the refusal check whether the values would survive being
 * read back, then replaces the file in one step. Reader, writer and refusal check share the same
 * key and quote rules, so a change to the format has to be made in all three.
 */
#include "apps/mixscope/logicanalyser/window/HtmlEnvFile.h"

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "core/settings/SystemConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("[HtmlReportTitle]");
const QString kInfoEnable = QStringLiteral("[HtmlUserInfoEnable]");
const QString kInfoDetail = QStringLiteral("[HtmlUserInfoDetail]");
const QString kWaveformAll = QStringLiteral("[HtmlWaveformAll]");
const QString kInputEnable = QStringLiteral("[HtmlUserInputEnable]");
const QString kInputDir = QStringLiteral("[HtmlUserInputDir]");
const QString kHtmlOnly = QStringLiteral("[HtmlOnly]");
const QString kQuotes = QStringLiteral("\"\"\"");

QString DefaultInputPath()
{
    const QString documents = resolveDocumentFolder();
    return documents + QStringLiteral("/Mirel/ZUV/DefaultHtmlSettings.csv");
}

void SetDefaults(cPASaveCSVDat &o)
{
    o.strReportTitle = QStringLiteral("Power Sequence Report");
    o.fUserInfo = false;
    o.strUserInfo.clear();
    o.fAllWaveform = false;
    o.fUseSettingsFile = false;
    o.strSettingsFile = DefaultInputPath();
    o.iHtmlSaveType = 0;
}

} // namespace

QString HtmlEnvFilePath()
{
    const QString documents = resolveDocumentFolder();
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Mirel/ZUV/UserEnv_Html.kzr");
}

bool ReadHtmlEnvFile(const QString &path, cPASaveCSVDat &o)
{
    // Set before the file is opened, so the early return below also leaves usable options. Keys
    // absent from the file keep these values too.
    SetDefaults(o);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // Where each line starts in the text, for the detail that is looked for from its key on.
    QVector<int> starts(lines.size());
    // Measured before the carriage returns are cut, so the offsets still match the uncut text:
    // "ab\r\ncd" gives starts 0 and 4. Each step adds one for the line feed that split removed.
    for (int i = 0, at = 0; i < lines.size(); at += lines[i].size() + 1, ++i)
        starts[i] = at;
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Text that is not a number gives 0, so a damaged switch reads as off.
    auto number = [](const QString &s) { return s.trimmed().toInt(nullptr, 10); };
    // A known key moves on by two lines, an unknown line by one. A stray line therefore does not
    // put the later keys and values out of step.
    for (int i = 0; i < lines.size();) {
        const QString &key = lines[i];
        const bool hasValue = i + 1 < lines.size();
        const QString value = hasValue ? lines[i + 1] : QString();
        if (key == kInfoDetail) {
            // The detail may span lines: it is the text between the first two """ after its
            // key (a title before it may hold quotes). Quotes the detail ends with run into the
            // closing ones: the closing three are the last of the run.
            const int open = text.indexOf(kQuotes, starts[i] + key.size());
            int close = open < 0 ? -1 : text.indexOf(kQuotes, open + 3);
            // A detail ending in a quote, such as say "hi", is stored with four quotes at its end.
            // The search finds the first of them and one step moves close to the second, so the
            // detail keeps its own quote.
            while (close >= 0 && close + 3 < text.size() && text[close + 3] == QLatin1Char('"'))
                ++close;
            if (close >= 0) {
                o.strUserInfo = text.mid(open + 3, close - open - 3);
                // Past the detail's own lines, so that a key-like line inside it is not read.
                const int before = text.left(close + 3).count(QLatin1Char('\n'));
                i = std::max(i + 1, before + 1);
            } else {
                // Without a complete pair of quotes the default detail stays, and only the key
                // line is skipped, so later keys are still found.
                ++i;
            }
            continue;
        }
        // A key on the very last line has nothing after it and is ignored. If a line feed follows
        // the key, split yields an empty last line, which counts as an empty value.
        if (!hasValue) {
            ++i;
            continue;
        }
        if (key == kTitle)
            o.strReportTitle = value;
        else if (key == kInfoEnable)
            o.fUserInfo = number(value) != 0;
        else if (key == kWaveformAll)
            o.fAllWaveform = number(value) != 0;
        else if (key == kInputEnable)
            o.fUseSettingsFile = number(value) != 0;
        else if (key == kInputDir)
            o.strSettingsFile = value;
        else if (key == kHtmlOnly)
            o.iHtmlSaveType = number(value);
        else {
            ++i;
            continue;
        }
        i += 2;
    }
    // True means that the file was opened, not that it held a known key.
    return true;
}

// Tests the title first, then the detail, then the path, and returns the message for the first
// problem only. Line breaks are allowed in the detail because its quotes mark where it ends.
QString HtmlEnvFileRefusal(const cPASaveCSVDat &o)
{
    // A one-line value ends at its line feed, and a carriage return before that is read as the
    // line end of a file written with both.
    auto oneLine = [](const QString &v) { return !v.contains(QLatin1Char('\n')) && !v.endsWith(QLatin1Char('\r')); };
    if (o.strReportTitle.contains(kQuotes))
        return QCoreApplication::translate(
            "HtmlEnvFile", "The report title may not hold \"\"\", which encloses the user information in the settings file.");
    if (!oneLine(o.strReportTitle))
        return QCoreApplication::translate("HtmlEnvFile", "The report title may not hold a line break.");
    if (o.strUserInfo.contains(kQuotes))
        return QCoreApplication::translate("HtmlEnvFile",
                                           "The user information may not hold \"\"\", which encloses it in the settings file.");
    if (!oneLine(o.strSettingsFile))
        return QCoreApplication::translate("HtmlEnvFile", "The user input file's path may not hold a line break.");
    return QString();
}

bool WriteHtmlEnvFile(const QString &path, const cPASaveCSVDat &o, QString *refusal)
{
    // An empty path fails without touching refusal, so a caller that wants to tell the two
    // failures apart must start with an empty string there.
    if (path.isEmpty())
        return false;
    const QString refused = HtmlEnvFileRefusal(o);
    if (!refused.isEmpty()) {
        if (refusal)
            *refusal = refused;
        return false;
    }
    QString text;
    auto add = [&text](const QString &key, const QString &value) {
        text += key + QLatin1Char('\n') + value + QLatin1Char('\n');
    };
    add(kTitle, o.strReportTitle);
    add(kInfoEnable, QString::number(o.fUserInfo ? 1 : 0));
    // The opening quotes come directly on the line after the key, and the reader finds the detail
    // by these quotes rather than by its line.
    add(kInfoDetail, kQuotes + o.strUserInfo + kQuotes);
    add(kWaveformAll, QString::number(o.fAllWaveform ? 1 : 0));
    add(kInputEnable, QString::number(o.fUseSettingsFile ? 1 : 0));
    add(kInputDir, o.strSettingsFile);
    add(kHtmlOnly, QString::number(o.iHtmlSaveType));
    // QSaveFile collects the data in a temporary file and puts it in place on commit, so a failure
    // before that leaves the earlier settings as they were.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString CutFileExtension(const QString &path)
{
    // Both separators count, whatever the platform. In "C:\my.dir\run" the last dot lies before
    // the last backslash, so the path stays whole, while "run.tar.gz" loses only ".gz".
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.left(dot) : path;
}
