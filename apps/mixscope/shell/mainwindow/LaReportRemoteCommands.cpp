// Report queries and selections of a logic-analyser window: its reports read as tables (rows,
// columns, one cell, one header), the decode report chosen, the customized report's columns
// fetched and chosen, the transition report's labels, the measurement refresh and the timing
// check's settings. The interpreter has checked the window kind and the shown report already;
// each handler still checks that the report object exists.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/remote/RemoteFileAccess.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

using namespace RemoteCommands;

// Handlers find the logic-analyser window behind the target, fetch the report object they need and
// return either a reply text with kText, kDone for an action, or an error code. Table queries are
// templates over a model getter, so rows, columns, cells and headers follow the same rules for the
// different reports. The customized report is built in steps that share state held by the window:
// a column list is prepared, entries are numbered as they are selected, and applying sorts them by
// that number and starts the report. Those later steps fail with kNoColumnList while the window
// holds no list.
constexpr int kReportNotSupported = 2, kReportBadValue = 13, kReportNoArgument = 14, kOutOfRange = 1013,
              kBadIndex = 1014, kMissingArgument = 1015, kSettingsRefused = 1016, kUnknownLabel = 1020,
              kNoColumnList = 1029, kEmptyName = 1030, kNoSuchColumn = 1031, kAlreadySelected = 1032,
              kLabelOnly = 1033;

// Null for a null target or a window of another kind; the handlers turn that into their own error
// code.
LaSubWindow *reportWindowOf(VirtualSubWindow *target)
{
    return qobject_cast<LaSubWindow *>(target);
}

// The table model of each report source, null when the window holds none.
QAbstractItemModel *decodeModel(LaSubWindow &la)
{
    // The view's source model is used, so row numbers refer to that model.
    return la.ReportView() ? la.ReportView()->SourceModel() : nullptr;
}
// These getters give the reports one common signature, so that they can serve as template
// arguments below.
QAbstractItemModel *transitionModel(LaSubWindow &la) { return la.TransitionReport(); }
QAbstractItemModel *measModel(LaSubWindow &la) { return la.MeasReport(); }
QAbstractItemModel *timingModel(LaSubWindow &la) { return la.TimingReport(); }

using ModelOf = QAbstractItemModel *(*)(LaSubWindow &);

// Argument i as a whole number, -1 when missing or unreadable (which no range admits).
int indexArgument(const QStringList &args, int i)
{
    // " 12 " reads as 12, while "x" or a missing argument gives -1. A readable negative number is
    // passed through, so callers must test for below 0 and not just for -1.
    if (i >= args.size())
        return -1;
    bool ok = false;
    const int n = args.at(i).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// One instance exists per pairing of model getter and error code. The getter runs anew on each
// call, so a report replaced in between is picked up.
template <ModelOf model, int missing>
int tableRows(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    QAbstractItemModel *m = la ? model(*la) : nullptr;
    if (!m)
        return missing;
    reply = QString::number(m->rowCount());
    return kText;
}

// Follows tableRows, with the model's column count as the reply.
template <ModelOf model, int missing>
int tableColumns(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    QAbstractItemModel *m = la ? model(*la) : nullptr;
    if (!m)
        return missing;
    reply = QString::number(m->columnCount());
    return kText;
}

// Needs both row and column: with one argument, both stay -1 and cannot pass the range check.
template <ModelOf model, int missing>
int tableCell(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    const int row = args.size() >= 2 ? indexArgument(args, 0) : -1;
    const int column = args.size() >= 2 ? indexArgument(args, 1) : -1;
    QAbstractItemModel *m = la ? model(*la) : nullptr;
    if (!m)
        return missing;
    // True just for the instance made with measModel. There m came from MeasReport(), so the
    // pointer fetched below cannot be null.
    if (model == measModel) {
        // A row whose result is not computed yet would answer a placeholder text.
        const LaMeasReport *meas = la->MeasReport();
        if (meas->IsCalculating() || !meas->IsResultValid(row))
            return kBusy;
    }
    // Indices count from 0, so a table of 5 rows admits rows 0 to 4, and an empty table admits
    // none.
    if (row < 0 || row >= m->rowCount() || column < 0 || column >= m->columnCount())
        return kOutOfRange;
    // Answers the text as displayed, not the underlying value. A cell without display data gives
    // an empty reply.
    reply = m->data(m->index(row, column), Qt::DisplayRole).toString();
    return kText;
}

// Takes the column as its first argument, checked against the model's column count as for a cell.
// There is no busy check here, so measurement headers can be read while results are still being
// calculated.
template <ModelOf model, int missing>
int tableHeader(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    const int column = indexArgument(args, 0);
    QAbstractItemModel *m = la ? model(*la) : nullptr;
    if (!m)
        return missing;
    if (column < 0 || column >= m->columnCount())
        return kOutOfRange;
    reply = m->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return kText;
}

// The current decode report is known by the check mark in the window's menu: the first checked
// entry's text is the answer. No menu, an empty one or one with nothing checked gives
// kReportNotSupported.
int decodeReportName(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    QMenu *menu = la ? la->DecodeReportMenu() : nullptr;
    if (!menu || menu->actions().isEmpty())
        return kReportNotSupported;
    for (QAction *a : menu->actions())
        if (a->isChecked()) {
            reply = a->text();
            return kText;
        }
    return kReportNotSupported;
}

// Counts the decode labels of the waveform rather than the menu's entries, so it needs no menu.
int decodeReportCount(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la)
        return kNoWindow;
    reply = QString::number(GetDecodeLabelNames(*la->Waveform()).size());
    return kText;
}

// Selects by position in the decode report menu and goes through the window's own selection
// handler, with the action itself as argument.
int decodeReportSelect(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    if (args.isEmpty())
        return kMissingArgument;
    LaSubWindow *la = reportWindowOf(target);
    QMenu *menu = la ? la->DecodeReportMenu() : nullptr;
    bool ok = false;
    // Unreadable text is told apart by ok, since toInt alone would give 0, a valid position. With
    // 4 menu entries the bound below is 4 - 2, so 0 to 2 are accepted; an empty menu gives -2 and
    // refuses everything.
    const int n = args.at(0).trimmed().toInt(&ok);
    // The last entry is the customized report, which needs its columns first.
    if (!menu || !ok || n < 0 || n > menu->actions().size() - 2)
        return kBadIndex;
    la->onDecodeRptMenuSel(menu->actions().at(n));
    return kDone;
}

// ---- The customized report's columns ------------------------------------------------------

QByteArray fieldText(const char *field, size_t size)
{
    // Stops at the first zero byte or at the field's end, so a name that fills its array without a
    // terminator is not read past. The size must be that of the array itself, which is why the
    // callers below apply sizeof to the member.
    return QByteArray(field, int(qstrnlen(field, uint(size))));
}
QByteArray labelOf(const CUST_RPT_COLUMN &c) { return fieldText(c.szLabelName, sizeof c.szLabelName); }
QByteArray columnOf(const CUST_RPT_COLUMN &c) { return fieldText(c.szColumnName, sizeof c.szColumnName); }
// Tests one bit, so other bits set in iKind do not matter.
bool isLabelOnly(const CUST_RPT_COLUMN &c) { return (c.iKind & kCustColumnIsLabel) != 0; }

// First step of the customized report: builds a new list of all available columns from the
// waveform and stores it in the window for the other fetch commands.
int fetchPrepare(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la)
        return kNoWindow;
    QList<CUST_RPT_COLUMN> all = LaCustomizeRptHandler::BuildAllColumns(la->Waveform());
    // An order of -1 marks a column as not selected. Selection numbers start at 0, so the two
    // never meet.
    for (CUST_RPT_COLUMN &c : all)
        c.iOrder = -1;
    // Ownership of the list passes to the window. The counter restarts with it, because numbers
    // handed out for an earlier list mean nothing for this one.
    la->SetFetchColumns(std::make_unique<QList<CUST_RPT_COLUMN>>(std::move(all)));
    la->FetchSelectionCounter() = 0;
    return kDone;
}

// Lists each label once, in order of first appearance: entries for A, A, B and A answer "A,B".
int fetchLabelList(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    const QList<CUST_RPT_COLUMN> *columns = la ? la->FetchColumns() : nullptr;
    if (!columns)
        return kNoColumnList;
    QStringList labels;
    for (const CUST_RPT_COLUMN &c : *columns) {
        const QString name = QString::fromUtf8(labelOf(c));
        if (!labels.contains(name))
            labels << name;
    }
    reply = labels.join(QLatin1Char(','));
    return kText;
}

int fetchColumnList(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    const QList<CUST_RPT_COLUMN> *columns = la ? la->FetchColumns() : nullptr;
    if (!columns)
        return kNoColumnList;
    if (args.isEmpty())
        return kMissingArgument;
    // Labels are compared byte by byte in UTF-8, so case matters here, unlike in the transition
    // report's label search.
    const QByteArray label = args.at(0).toUtf8();
    bool labelOnlySeen = false;
    QStringList names;
    for (const CUST_RPT_COLUMN &c : *columns) {
        if (labelOf(c) != label)
            continue;
        if (isLabelOnly(c))
            labelOnlySeen = true;
        else
            names << QString::fromLatin1(columnOf(c));
    }
    // Separates a label that exists but has no columns of its own from other cases. A label not in
    // the list at all gets past this test and answers an empty text.
    if (labelOnlySeen && names.isEmpty())
        return kLabelOnly;
    reply = names.join(QLatin1Char(','));
    return kText;
}

// Undoes the selection but keeps the column list, so the client can select again without another
// prepare.
int fetchClearSelect(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    QList<CUST_RPT_COLUMN> *columns = la ? la->FetchColumns() : nullptr;
    if (!columns)
        return kNoColumnList;
    for (CUST_RPT_COLUMN &c : *columns)
        c.iOrder = -1;
    // Must go together with the reset above, so that the next selection is numbered from 0 again.
    la->FetchSelectionCounter() = 0;
    return kDone;
}

int fetchSelect(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    QList<CUST_RPT_COLUMN> *columns = la ? la->FetchColumns() : nullptr;
    if (!columns)
        return kNoColumnList;
    if (args.isEmpty())
        return kMissingArgument;
    // A reference to the window's counter: its increments outlast this call, so columns selected
    // by several commands are numbered in one sequence.
    int &counter = la->FetchSelectionCounter();
    // Selections made by earlier arguments stay when a later one fails.
    for (const QString &arg : args) {
        // Splits at the first colon, so the rest may contain more of them: "Bus:Data:Hi" means
        // label "Bus" and column "Data:Hi". An argument without a colon names a label alone.
        const int colon = arg.indexOf(QLatin1Char(':'));
        CUST_RPT_COLUMN *found = nullptr;
        if (colon < 0) {
            if (arg.isEmpty())
                return kMissingArgument;
            const QByteArray label = arg.toUtf8();
            // Takes the first entry with that label, whatever its kind; later entries of the same
            // label need the form with a colon.
            for (CUST_RPT_COLUMN &c : *columns)
                if (labelOf(c) == label) {
                    found = &c;
                    break;
                }
        } else {
            const QByteArray label = arg.left(colon).toUtf8(), column = arg.mid(colon + 1).toUtf8();
            if (label.isEmpty() || column.isEmpty())
                return kEmptyName;
            for (CUST_RPT_COLUMN &c : *columns)
                if (labelOf(c) == label && columnOf(c) == column) {
                    found = &c;
                    break;
                }
        }
        if (!found)
            return kNoSuchColumn;
        // Refuses a column chosen before, by an earlier command or earlier in this one.
        // Renumbering it would change the column order already agreed.
        if (found->iOrder != -1)
            return kAlreadySelected;
        // With the counter at 2 the column gets order 2 and the next one gets 3. Since the counter
        // moves only on success, refused arguments leave no gaps.
        found->iOrder = counter++;
    }
    return kDone;
}

// Last step: passes the selected columns to the customized report and starts it. The window's list
// and selection are only read, so more columns can be selected and applied again.
int fetchApply(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    const QList<CUST_RPT_COLUMN> *columns = la ? la->FetchColumns() : nullptr;
    // A list that is not null implies a window, so la can be used in the second test.
    if (!columns || !la->CustomReport())
        return kNoColumnList;
    // The report's columns follow the order in which they were chosen.
    QList<CUST_RPT_COLUMN> chosen;
    for (const CUST_RPT_COLUMN &c : *columns)
        if (c.iOrder >= 0)
            chosen << c;
    // The list is in build order, not in order of choice: entries found with orders 2, 0, 1 are
    // rearranged to 0, 1, 2.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const CUST_RPT_COLUMN &a, const CUST_RPT_COLUMN &b) { return a.iOrder < b.iOrder; });
    // The columns have to be in place before the report is started from the waveform.
    la->CustomReport()->SetColumns(chosen);
    la->CustomReport()->StartReport(la->Waveform());
    return kDone;
}

// ---- The transition report ----------------------------------------------------------------

int transitionSelect(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la)
        return kNoWindow;
    WaveformArea &view = *la->Waveform();
    // Label indices are collected first and shown in one call at the end, so a bad name part way
    // through cannot leave half a selection.
    QVector<int> labels;
    // "-ALL" is recognised in first place alone and takes the index of each label in the table;
    // further arguments are then not looked at.
    if (!args.isEmpty() && args.at(0).compare(QLatin1String("-ALL"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < view.LabelCount(); ++i)
            labels << i;
    } else {
        // The first argument is not a label name.
        for (int a = 1; a < args.size(); ++a) {
            // Names are matched without regard to case and the first match in the table wins. An
            // index still at -1 after the search means the name is unknown.
            int index = -1;
            for (int i = 0; i < view.LabelCount(); ++i)
                if (QString::fromUtf8(view.LabelTable()[i].szName, int(qstrnlen(view.LabelTable()[i].szName, sizeof view.LabelTable()[i].szName)))
                        .compare(args.at(a), Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            if (index < 0)
                return kUnknownLabel; // the report keeps what it showed
            labels << index;
        }
    }
    if (!la->ShowTransitionReportOf(labels))
        return kReportNotSupported;
    return kDone;
}

int transitionCursorRow(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    // The row search belongs to LaTransitionReport, so the cast yields null for a missing report
    // and for a model of another type alike.
    auto *report = la ? dynamic_cast<LaTransitionReport *>(la->TransitionReport()) : nullptr;
    if (!report)
        return kNoTransitionReport;
    if (args.isEmpty())
        return kReportNoArgument;
    const QByteArray text = args.at(0).toLatin1().toUpper();
    // Accepts the letter with or without the word: "cursorb" reads position 6 and "b" position 0,
    // both giving 'B'. "CURSOR" alone has nothing at position 6, so the letter becomes zero and is
    // refused.
    const int at = text.startsWith("CURSOR") ? 6 : 0;
    const char letter = at < text.size() ? text.at(at) : '\0';
    if (letter < 'A' || letter > 'Z')
        return kReportBadValue;
    reply = QString::number(report->FindRowByTime(&la->Waveform()->CursorInfo(), letter));
    return kText;
}

// Runs the window's own click handler for the measurement report. While the results are being
// calculated, the measurement cell query answers kBusy, so a client can repeat that query until it
// gets a value.
int measurementRefresh(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la)
        return kNoWindow;
    la->on_tbMeasRpt_clicked();
    return kDone;
}

// ---- The timing check -----------------------------------------------------------------------

int timingTestResult(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la || !la->TimingReport())
        return kNoTimingReport;
    reply = la->TimingReport()->IsAllPass() ? QStringLiteral("Pass") : QStringLiteral("Fail");
    return kText;
}

// Requires an existing timing report before it looks at the argument, so a missing report is
// answered first even when the file name is missing too.
int timingLoadSetting(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la || !la->TimingReport())
        return kNoTimingReport;
    if (args.isEmpty())
        return kMissingArgument;
    // Clients may send Windows paths: the folders are read as "/" paths.
    QString file = args.at(0);
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path handed back replaces the client's and is the one loaded. A refused path never
    // reaches the loader.
    if (!RemoteFileAccess::usablePath(file, &file))
        return kSettingsRefused;
    // The loader's own result code goes to the client unchanged.
    return la->LoadTimingSettingsFile(file);
}

int timingLoadResult(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = reportWindowOf(target);
    if (!la || !la->TimingReport())
        return kNoTimingReport;
    reply = la->TimingLoadResult();
    return kText;
}

} // namespace

// Binds the handlers to their command ids. The export commands of the same report families are
// registered separately, and ids added here belong in the LaRemoteCommandTypes list as well.
void RegisterLaReportRemoteCommands()
{
    registerHandler(0x2101, decodeReportName);
    registerHandler(0x2102, decodeReportCount);
    registerHandler(0x2103, tableRows<decodeModel, kNoDecodeReport>);
    registerHandler(0x2104, tableColumns<decodeModel, kNoDecodeReport>);
    registerHandler(0x2105, tableCell<decodeModel, kNoDecodeReport>);
    registerHandler(0x2107, decodeReportSelect);
    // The customized report is read through the same view as the decode report, so its ids reuse
    // the decode instances and also answer kNoDecodeReport when there is no model.
    registerHandler(0x2167, tableRows<decodeModel, kNoDecodeReport>);
    registerHandler(0x2168, tableColumns<decodeModel, kNoDecodeReport>);
    registerHandler(0x2169, tableCell<decodeModel, kNoDecodeReport>);
    registerHandler(0x216B, tableHeader<decodeModel, kNoDecodeReport>);
    registerHandler(0x2161, fetchPrepare);
    registerHandler(0x2162, fetchLabelList);
    registerHandler(0x2163, fetchColumnList);
    registerHandler(0x2164, fetchClearSelect);
    registerHandler(0x2165, fetchSelect);
    registerHandler(0x2166, fetchApply);
    registerHandler(0x2121, tableRows<transitionModel, kNoTransitionReport>);
    registerHandler(0x2122, tableColumns<transitionModel, kNoTransitionReport>);
    registerHandler(0x2123, tableCell<transitionModel, kNoTransitionReport>);
    registerHandler(0x2126, tableHeader<transitionModel, kNoTransitionReport>);
    registerHandler(0x2127, transitionCursorRow);
    registerHandler(0x2125, transitionSelect);
    registerHandler(0x2141, tableRows<measModel, kNoMeasurementReport>);
    registerHandler(0x2142, tableColumns<measModel, kNoMeasurementReport>);
    registerHandler(0x2143, tableCell<measModel, kNoMeasurementReport>);
    registerHandler(0x2146, tableHeader<measModel, kNoMeasurementReport>);
    registerHandler(0x2145, measurementRefresh);
    registerHandler(0x2201, tableRows<timingModel, kNoTimingReport>);
    registerHandler(0x2202, tableColumns<timingModel, kNoTimingReport>);
    registerHandler(0x2204, tableCell<timingModel, kNoTimingReport>);
    registerHandler(0x2208, tableHeader<timingModel, kNoTimingReport>);
    registerHandler(0x2205, timingTestResult);
    registerHandler(0x2206, timingLoadSetting);
    registerHandler(0x2207, timingLoadResult);
}
