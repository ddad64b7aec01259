// The protocol-analyser window's remote commands: start and stop through its tool bar, its record
// table (or the side list being saved) read as a table, and its CSV export, which runs under the
// window's waiting dialog and answers once the file is written.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "core/remote/RemoteFileAccess.h"

#include <QAbstractItemModel>

namespace {

using namespace RemoteCommands;

constexpr int kPaCaptureRunning = 1011, kPaNoCapture = 1012, kPaOutOfRange = 1013, kPaMissingArgument = 1015,
              kPaNoFileName = 1010;

// The cast gives null both when no window is open and when the target is another kind of window,
// so the handlers below answer kNotProtocolAnalyser in either case.
PASubWindow *paOf(VirtualSubWindow *target)
{
    return qobject_cast<PASubWindow *>(target);
}

int paStart(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    PASubWindow *pa = paOf(target);
    if (!pa)
        return kNotProtocolAnalyser;
    if (pa->IsCaptureRunning())
        return kPaCaptureRunning;
    // The command goes out as the tool bar's own signal, so a remote start takes the same route as
    // a click on the button. kDone tells only that the signal was emitted, not that a capture has
    // begun.
    emit pa->ToolBar()->sig_bnStartCapture_clicked();
    return kDone;
}

int paStop(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    PASubWindow *pa = paOf(target);
    if (!pa)
        return kNotProtocolAnalyser;
    if (!pa->IsCaptureRunning())
        return kPaNoCapture;
    emit pa->ToolBar()->sig_bnStopCapture_clicked(false);
    return kDone;
}

// The table a query reads: a side list gives its record count for rows and columns alike.
struct PaTable
{
    int sideList = -1;
    QAbstractItemModel *model = nullptr;
    int rows = 0, columns = 0;
};

// Callers pick their source by sideList: zero or more means the side list, and model stays null;
// -1 means the record model, which may itself be null and then counts as an empty table.
PaTable tableOf(PASubWindow &pa)
{
    PaTable t;
    t.sideList = pa.SelectedSideList();
    if (t.sideList >= 0 && pa.SideLists()) {
        t.rows = t.columns = pa.SideLists()->SideListRowCount(t.sideList);
    } else {
        // An index selected while the window has no side-list object is dropped here, so that
        // callers do not take the side-list branch for it.
        t.sideList = -1;
        t.model = pa.RecordModel();
        t.rows = t.model ? t.model->rowCount() : 0;
        t.columns = t.model ? t.model->columnCount() : 0;
    }
    return t;
}

template <bool rows>
int paCount(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    PASubWindow *pa = paOf(target);
    if (!pa)
        return kNotProtocolAnalyser;
    const PaTable t = tableOf(*pa);
    reply = QString::number(rows ? t.rows : t.columns);
    return kText;
}

int paData(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply)
{
    PASubWindow *pa = paOf(target);
    if (!pa)
        return kNotProtocolAnalyser;
    if (args.size() < 2)
        return kPaMissingArgument;
    bool rowOk = false, columnOk = false;
    const int row = args.at(0).trimmed().toInt(&rowOk), column = args.at(1).trimmed().toInt(&columnOk);
    const PaTable t = tableOf(*pa);
    // This check also guards the model: a null model gives zero rows, so no index passes and the
    // dereference below is not reached. With 5 rows, 0 to 4 are accepted.
    if (!rowOk || !columnOk || row < 0 || row >= t.rows || column < 0 || column >= t.columns)
        return kPaOutOfRange;
    if (t.sideList >= 0)
        reply = pa->SideListCellText(t.sideList, row, column, pa->CurrentTable());
    else
        reply = t.model->data(t.model->index(row, column), Qt::DisplayRole).toString();
    return kText;
}

// The first argument is the file name and the rest are keywords, which may come in any order and
// letter case. Unknown words are passed over without an error.
int paSave(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    PASubWindow *pa = paOf(target);
    if (!pa)
        return kNotProtocolAnalyser;
    const PaTable t = tableOf(*pa);
    // First row, last row, first column and last column, as they stand when the client names none:
    // a table of 100 rows and 8 columns starts as 1, 99, 8, 8.
    int range[4] = {1, t.rows - 1, t.columns, t.columns};
    bool rangeRead[4] = {};
    int split = 0;
    bool splitSet = false, rangeSet = false, advanced = false, byDuration = false;
    QString file = args.value(0);
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto is = [](const QString &a, const char *k) { return a.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (is(arg, "-SAVEALL")) {
            // Order counts here: this cancels a split or range given earlier in the list, while
            // one that follows still takes effect.
            splitSet = rangeSet = false;
        } else if (is(arg, "-SAVESPLIT")) {
            if (i + 1 < args.size()) {
                bool ok = false;
                const int n = args.at(i + 1).trimmed().toInt(&ok);
                if (ok) {
                    split = n;
                    splitSet = true;
                }
            }
        } else if (is(arg, "-SAVERANGE")) {
            // The values read here are still looked at as keywords afterwards.
            for (int k = 0; k < 4 && i + 1 + k < args.size(); ++k) {
                bool ok = false;
                const int n = args.at(i + 1 + k).trimmed().toInt(&ok);
                // An unreadable value keeps its default but still uses up its position:
                // "-SAVERANGE 5 x 2 3" on 100 rows gives rows 5 to 99 and columns 2 to 3.
                if (ok) {
                    range[k] = n;
                    rangeRead[k] = true;
                    rangeSet = true;
                }
            }
        } else if (is(arg, "-ADVRPT")) {
            advanced = true;
        } else if (is(arg, "-SPLITDUR")) {
            byDuration = true;
        }
    }
    if (file.isEmpty() || !RemoteFileAccess::usablePath(file, &file))
        return kPaNoFileName;
    // The options are a local copy reset to defaults, so settings left from an earlier export do
    // not leak into this one, and the changes below stay out of the window's own record.
    cPASaveCSVDat o = pa->CsvSaveDat();
    o.SetDefault();
    o.iTotalLines = t.rows;
    o.iTotalColumns = t.columns;
    o.strFileName = file;
    o.iLinesPerFile = split;
    // A split of zero or fewer lines counts as no split, even though the option was given.
    o.fSplitFiles = splitSet && split > 0;
    o.fSaveRange = rangeSet;
    o.fRowRange = rangeRead[0] || rangeRead[1];
    // Columns are cut only where the client named them.
    o.fColumnRange = rangeRead[2] || rangeRead[3];
    o.fCsvFormat = file.endsWith(QLatin1String(".CSV"));
    o.fAdvancedReport = advanced;
    // The export's record has no split by duration: the option is read and has no effect.
    (void)byDuration;
    o.iRangeKind = 1;
    o.iRangeFrom = range[0];
    o.iRangeTo = range[1];
    o.iColumnFrom = range[2];
    o.iColumnTo = range[3];
    if (t.sideList >= 0)
        pa->on_SaveRptList(t.sideList, o);
    else
        pa->StartCsvExport(o);
    return kDone;
}

} // namespace

void RegisterPaRemoteCommands()
{
    // The registry holds one handler per type, so registering again replaces the earlier one. The
    // two counts share a template: 0x3101 answers rows and 0x3102 columns.
    registerHandler(0x3001, paStart);
    registerHandler(0x3002, paStop);
    registerHandler(0x3101, paCount<true>);
    registerHandler(0x3102, paCount<false>);
    registerHandler(0x3103, paSave);
    registerHandler(0x3104, paData);
}
