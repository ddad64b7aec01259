// Report exports of a logic-analyser window: the decode, customized, transition, measurement
// and timing-check reports written to files by the window's report writer, which runs on its own
// thread; the command answers as soon as the writer has started and the client follows it with
// the status query.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/remote/RemoteArguments.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/remote/RemoteFileAccess.h"

#include <QAbstractItemModel>
#include <QFileInfo>

namespace {

using namespace RemoteCommands;

// Each handler turns a client's argument list into a save record plus extras and hands both, with
// the report's model, to the window's SaveReportFile. Checks come first and the record is filled
// afterwards, so a refused command returns its code without starting a save. Row-based reports
// begin from a fresh record per command, while the timing report edits the record the window
// keeps, so settings there carry over between exports. The handlers become reachable through the
// registration function at the end, which binds them to command ids.
constexpr int kExportNotSupported = 2, kNoFileName = 1010, kExportMissingArgument = 1015, kMixedRange = 1021;

// Gives null both for a null target and for a window of another kind, so callers test the result
// once before using it.
LaSubWindow *exportWindowOf(VirtualSubWindow *target)
{
    return qobject_cast<LaSubWindow *>(target);
}

// A client may send Windows separators; paths here use "/".
QString exportPath(const QString &name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Compares the whole argument, so "-begin" matches "-BEGIN" but "-BEGINNING" does not.
bool isKeyword(const QString &arg, const char *keyword)
{
    return arg.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The record every logic-analyser export starts from.
cPASaveCSVDat freshRecord(const QString &file, int rows, int columns)
{
    cPASaveCSVDat o;
    // The defaults must come before the assignments below, which override some of them.
    o.SetDefault();
    o.strFileName = file;
    o.iTotalLines = rows;
    o.iTotalColumns = columns;
    o.iLinesPerFile = 0;
    o.fSplitFiles = false;
    // Case respected: "r.csv" is written as text.
    o.fCsvFormat = file.endsWith(QLatin1String(".CSV"));
    o.iColumnTo = -1;
    return o;
}

// The decode, customized and transition reports: rows or cursors, or a duration from the begin.
int saveRowReport(LaSubWindow *la, QAbstractItemModel *model, int missing, const QStringList &args)
{
    // The caller supplies the code for a missing report, which lets one routine serve several
    // reports. The window and model are checked here, before either is used.
    if (!la || !model)
        return missing;
    const int rows = model->rowCount();
    bool beginIsCursor = false, endIsCursor = false, endIsDuration = false, range = false;
    bool timeStamps = true, seconds = false, header = true;
    // Without options the range spans rows 0 to the row count. An unreadable value later leaves
    // its bound at this default.
    int begin = 0, end = rows;
    int64_t duration = 0;
    QString file = exportPath(args.value(0));
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool isBegin = isKeyword(arg, "-BEGIN"), isEnd = isKeyword(arg, "-END");
        // An option that needs a value but stands last is ignored. Otherwise the next argument is
        // consumed as its value whatever it looks like: in "-BEGIN -NOTS" the second word is read
        // as a bad row number and time stamps stay on.
        if ((isBegin || isEnd) && i + 1 < args.size()) {
            const QString v = args.at(++i);
            range = true;
            if (v.startsWith(QLatin1String("CURSOR"), Qt::CaseInsensitive)) {
                // A cursor bound is stored as the letter's character code, so "cursorb" gives 66
                // with the cursor flag set. The flag is what tells it apart from row 66. Without a
                // letter straight after the word, the bound is left alone.
                const QByteArray letter = v.mid(6, 1).toLatin1().toUpper();
                if (letter.size() == 1 && letter.at(0) >= 'A' && letter.at(0) <= 'Z') {
                    (isBegin ? begin : end) = letter.at(0);
                    (isBegin ? beginIsCursor : endIsCursor) = true;
                }
            } else {
                bool ok = false;
                const int n = v.trimmed().toInt(&ok);
                if (ok) {
                    (isBegin ? begin : end) = n;
                    (isBegin ? beginIsCursor : endIsCursor) = false;
                }
            }
        } else if (isKeyword(arg, "-DURATION") && i + 1 < args.size()) {
            range = true;
            bool ok = false;
            // The duration is in picoseconds. It counts as the end of the range only if it could
            // be read; otherwise the end stays a row or cursor.
            const int64_t ps = RemoteArgs::ParseDurationPs(args.at(++i), ok);
            if (ok) {
                duration = ps;
                endIsDuration = true;
            }
        } else if (isKeyword(arg, "-NOTS")) {
            timeStamps = false;
        } else if (isKeyword(arg, "-USESEC")) {
            seconds = true;
        } else if (isKeyword(arg, "-NOHEADER")) {
            header = false;
        }
    }
    // Both bounds must be of one kind, because the record has a single range kind. "-BEGIN CURSORA
    // -END 50" is refused, and so is "-BEGIN CURSORA" alone, since the end is then still a row.
    // With a duration the end bound's kind no longer matters, so a cursor begin passes.
    if (!endIsDuration && beginIsCursor != endIsCursor)
        return kMixedRange;
    // On success file is replaced by the path the check hands back, and that is the one stored in
    // the record.
    if (file.isEmpty() || !RemoteFileAccess::usablePath(file, &file))
        return kNoFileName;
    cPASaveCSVDat o = freshRecord(file, rows, model->columnCount());
    o.fSaveRange = range;
    // The range kind follows the begin bound, which the check above made equal to the end's unless
    // a duration is used. A begin at cursor A gives fRowRange false and iRangeKind 0; a begin at
    // row 10 gives true and 1.
    o.fRowRange = range && !beginIsCursor;
    o.dwOptionFlags = (timeStamps ? uint64_t(cPASaveCSVDat::kIncludeTimestamp) : uint64_t(0)) |
                      (seconds ? uint64_t(cPASaveCSVDat::kTimeInSeconds) : uint64_t(0));
    o.iRangeKind = beginIsCursor ? 0 : 1;
    o.iRangeFrom = begin;
    o.iRangeTo = end;
    ReportSaveExtras extras;
    // This points at the waveform's own cursor data rather than a copy, so it depends on the
    // window's waveform staying alive.
    extras.cursors = &la->Waveform()->CursorInfo();
    extras.noHeader = !header;
    extras.endIsDuration = endIsDuration;
    // A negative duration is raised to 0 before the conversion, where it would otherwise wrap to a
    // huge unsigned number.
    extras.duration = uint64_t(std::max<int64_t>(duration, 0));
    extras.formatFromRecord = true;
    la->SaveReportFile(model, o, extras);
    return kDone;
}

// Registered under two ids, for the decode and the customized report: both save whatever model the
// report view holds at that moment. A missing window or view becomes a null model, which
// saveRowReport answers with kNoDecodeReport.
int saveDecodeReport(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = exportWindowOf(target);
    return saveRowReport(la, la && la->ReportView() ? la->ReportView()->SourceModel() : nullptr, kNoDecodeReport, args);
}

// Differs from the decode export just in the model and in the code for a missing one; options and
// range rules are those of saveRowReport.
int saveTransitionReport(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = exportWindowOf(target);
    return saveRowReport(la, la ? la->TransitionReport() : nullptr, kNoTransitionReport, args);
}

// Takes row numbers alone as bounds, with no cursors and no duration, so there is no mixed range
// to refuse and the range kind is fixed at 1.
int saveMeasurementReport(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = exportWindowOf(target);
    QAbstractItemModel *model = la ? la->MeasReport() : nullptr;
    if (!model)
        return kNoMeasurementReport;
    const int rows = model->rowCount();
    int begin = 0, end = rows;
    bool range = false, timeStamps = true, seconds = false, header = true;
    QString file = exportPath(args.value(0));
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool isBegin = isKeyword(arg, "-BEGIN"), isEnd = isKeyword(arg, "-END");
        if ((isBegin || isEnd) && i + 1 < args.size()) {
            range = true;
            bool ok = false;
            const int n = args.at(++i).trimmed().toInt(&ok);
            if (ok)
                (isBegin ? begin : end) = n;
            else
                begin = 0;
        } else if (isKeyword(arg, "-NOTS")) {
            timeStamps = false;
        } else if (isKeyword(arg, "-USESEC")) {
            seconds = true;
        } else if (isKeyword(arg, "-NOHEADER")) {
            header = false;
        }
    }
    if (file.isEmpty() || !RemoteFileAccess::usablePath(file, &file))
        return kNoFileName;
    cPASaveCSVDat o = freshRecord(file, rows, model->columnCount());
    o.fSaveRange = range;
    o.fRowRange = range;
    o.dwOptionFlags = (timeStamps ? uint64_t(cPASaveCSVDat::kIncludeTimestamp) : uint64_t(0)) |
                      (seconds ? uint64_t(cPASaveCSVDat::kTimeInSeconds) : uint64_t(0));
    o.iRangeKind = 1;
    o.iRangeFrom = begin;
    o.iRangeTo = end;
    ReportSaveExtras extras;
    extras.cursors = &la->Waveform()->CursorInfo();
    extras.noHeader = !header;
    extras.formatFromRecord = true;
    la->SaveReportFile(model, o, extras);
    return kDone;
}

// Expects the format first and the target path second, then options that are read for HTML alone.
// For example "-html" with "C:\out\" writes C:/out/Report.html.
int saveTimingReport(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = exportWindowOf(target);
    if (!la || !la->TimingReport())
        return kNoTimingReport;
    if (args.size() < 2)
        return kExportMissingArgument;
    QString extension;
    // The format is matched without regard to case but kept in lower case, so "-CSV" yields "csv"
    // and a generated name ends in ".csv".
    for (const char *format : {"csv", "txt", "html"})
        if (args.at(0).compare(QLatin1Char('-') + QLatin1String(format), Qt::CaseInsensitive) == 0)
            extension = QLatin1String(format);
    if (extension.isEmpty())
        return kExportNotSupported;
    const bool html = extension == QLatin1String("html");
    const QString folder = exportPath(args.at(1));
    QString path = folder;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // A folder receives Report.csv, Report.txt or Report.html.
    const bool named = path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive);
    if (!named)
        path += QStringLiteral("/Report.") + extension;

    // Values come back in the order of the keywords: 0 title, 1 user input, 2 combined. The list
    // stays empty when no options are given, and value() then answers an empty string instead of
    // failing. Parsing happens before the window's record is touched, so a bad option changes
    // nothing there.
    QStringList values;
    if (html && args.size() > 2) {
        int code = 0;
        const QStringList keywords{QStringLiteral("-TITLE"), QStringLiteral("-USERINPUT"), QStringLiteral("-COMBINED")};
        if (!RemoteArgs::ParseOptionValues(args, 2, keywords, values, code))
            return code;
    }
    // A refused name leaves the window's export record as it was.
    QString usable;
    if (!RemoteFileAccess::usablePath(path, &usable))
        return kNoFileName;
    // The page goes into the folder named, or is the name itself.
    const QString usableFolder = usable == path ? folder : named ? usable : QFileInfo(usable).path();
    // A reference to the window's own record: what is set here remains for later exports, and what
    // is not set keeps its earlier value. A csv or txt export, for instance, leaves the HTML title
    // and user text as they were.
    cPASaveCSVDat &o = la->TimingExportRecord();
    o.strFileName = usable;
    o.strHtmlFolder = usableFolder;
    o.fCsvFormat = !html;
    o.iFileType = html ? 0 : 1;
    if (html) {
        // One combined page is the default, for a missing or unrecognised value too. The true
        // forms are tested first, so "10" counts as true because it contains a 1.
        const QString combined = values.value(2);
        bool together = true;
        if (combined.contains(QLatin1String("TRUE"), Qt::CaseInsensitive) || combined.contains(QLatin1Char('1')))
            together = true;
        else if (combined.contains(QLatin1String("FALSE"), Qt::CaseInsensitive) || combined.contains(QLatin1Char('0')))
            together = false;
        o.iHtmlSaveType = together ? 1 : 0;
        o.fHtmlAllowed = true;
        const QString userText = values.value(1);
        o.fUserInfo = !userText.isEmpty();
        o.strUserInfo = userText;
        QString title = values.value(0);
        // Removes one surrounding pair of quotes. The length test keeps a lone quote, which both
        // starts and ends the text, from being taken for a pair.
        if (title.size() >= 2 && title.startsWith(QLatin1Char('"')) && title.endsWith(QLatin1Char('"')))
            title = title.mid(1, title.size() - 2);
        o.strReportTitle = title;
    }
    // Adds to the flags already in the record instead of replacing them, unlike the row exports,
    // which set the whole field.
    o.dwOptionFlags |= 0x80;
    o.iRangeKind = 1;
    if (path.isEmpty())
        return kNoFileName;
    ReportSaveExtras extras;
    extras.cursors = &la->Waveform()->CursorInfo();
    extras.formatFromRecord = true;
    la->SaveReportFile(la->TimingReport(), o, extras);
    return kDone;
}

} // namespace

void RegisterLaExportRemoteCommands()
{
    // The ids here must also appear in the list LaRemoteCommandTypes returns, which is what
    // removes them again.
    registerHandler(0x2106, saveDecodeReport);
    registerHandler(0x216A, saveDecodeReport);
    registerHandler(0x2124, saveTransitionReport);
    registerHandler(0x2144, saveMeasurementReport);
    registerHandler(0x2203, saveTimingReport);
}
