// The electrical-validation commands under EV: settings import and export, run control, stop
// conditions, browsing the stored acquisitions, the three kinds of report tables; and the
// validation part of the JSON exchange.
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "core/remote/RemoteFileAccess.h"

#include <QAbstractItemModel>

namespace scopeapp {

namespace {

using namespace RemoteResult;

// Every command first needs the main window in validation mode, most then the active window.
bool windowInEvMode(RemoteInterpreter &in)
{
    // The mode of the settings counts only while a window is active.
    return in.host().hasActiveWindow() && in.host().ctrlParam().IsEVMode();
}

// Answers 0 when the command may go on, which lets handlers return any other value directly. The
// main window is tested first, so kNotEvWindow implies that the main window itself is in
// validation mode.
int evChecks(RemoteInterpreter &in)
{
    if (!in.host().evMode())
        return kNotAvailable;
    return windowInEvMode(in) ? 0 : kNotEvWindow;
}

// Settings are not replaced under a stopped validation window: its results belong to them.
bool importRefused(RemoteInterpreter &in)
{
    // All three conditions are needed. A running validation, a window in another mode or no active
    // window at all does not block the import.
    const CtrlPanelParam p = in.host().ctrlParam();
    return in.host().hasActiveWindow() && p.IsEVMode() && !p.IsEVRunning();
}

// Parameter words and file types are matched without regard to case.
bool is(const QString &text, const char *word) { return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

// Used for page, row, column and entry numbers, which the callers then test against a table or
// list. Where a word that is no number must be refused, ReadWholeNumber is used instead.
int number(const QString &text) { return remote::AtoiLatin1(text); }

// A report table written to a CSV file; a path the client may not use is refused as a failed write.
int exportTable(const QString &path, const QAbstractItemModel *model)
{
    QString file;
    // The path check runs first and fills in the file name, so the table is written only to a path
    // that was accepted. A refused path and a failed write give the same answer.
    return RemoteFileAccess::usablePath(path, &file) && ExportModelCsv(file, model) ? kDone : kFile;
}

// New validation settings: into the window, the window into EV mode, the run flags set, the
// old results cleared and the report tabs rebuilt by the next acquisition.
int applyEvSettings(RemoteInterpreter &in, const EV_SETTINGS &settings)
{
    // This comes first because it can fail. When it does, the mode, the run flags and the old
    // results are all still untouched.
    if (!in.host().setEvSettings(settings))
        return kEvLoad;
    in.host().setWorkMode(1);
    // The copy is taken after the work mode is set. With an older copy, storing it back would undo
    // anything that call changed in the settings.
    CtrlPanelParam p = in.host().ctrlParam();
    // The flags of both changes are joined, so a single notice covers them.
    const uint32_t flags = p.SetValidationMode(0) | p.SetEVRun(true);
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), 0);
    in.host().clearEvResults();
    in.host().setEvSettingsChanged();
    return kDone;
}

// ---- settings ------------------------------------------------------------------------------

int evImport(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    // Only the main window's mode is required here, not the active window's, because
    // applyEvSettings itself puts the window into validation mode.
    if (!in.host().evMode())
        return kNotAvailable;
    if (para.size() < 2)
        return kParameter;
    if (importRefused(in))
        return kEvBusy;
    const QString &type = para.at(0);
    // Opening a MOW file works without an instrument, while loading validation settings needs one.
    // Without an instrument an unknown type is therefore answered with kNotAvailable, and with one
    // it reaches kUnsupported.
    if (!is(type, "MOW") && !in.host().realInstrumentOpen())
        return kNotAvailable;
    if (is(type, "MOW"))
        return remote::ImportFile(in, para);
    // The file is loaded into a copy of the current settings. If loading fails, the copy is
    // dropped and the settings in use stay as they were.
    EV_SETTINGS settings = in.host().evSettings();
    QString file;
    if (is(type, "MEV")) {
        // A refused path is answered like a file that cannot be loaded, so the client cannot tell
        // the two apart.
        if (!RemoteFileAccess::usablePath(para.at(1), &file) || !in.host().loadEvSettingsFile(file, settings))
            return kEvLoad;
        return applyEvSettings(in, settings);
    }
    if (is(type, "JSON")) {
        if (!RemoteFileAccess::usablePath(para.at(1), &file) || !in.host().loadEvSettingsJsonFile(file, settings))
            return kEvLoad;
        return applyEvSettings(in, settings);
    }
    return kUnsupported;
}

// Unlike the import, this needs the active window in validation mode as well, since it is the
// state of that window that is written.
int evExport(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (para.size() < 2)
        return kParameter;
    const QString &type = para.at(0);
    // The parameters are passed on unchanged, so the type and path keep the places ExportFile
    // expects.
    if (is(type, "MOW"))
        return remote::ExportFile(in, para);
    QString file;
    if (is(type, "HTML")) {
        // The path is checked before the shared request is changed, so a refusal leaves nothing to
        // clean up.
        if (!RemoteFileAccess::usablePath(para.at(1), &file))
            return kFile;
        RemoteFileRequest &request = in.host().remoteFileRequest();
        // saveHtmlReport receives no arguments, so the file name and the remote mark have to stand
        // in the request before the call.
        request.bRemoteRequest = true;
        request.strRemoteFile = file;
        in.host().saveHtmlReport();
        RemoteFileRequest &after = in.host().remoteFileRequest();
        // The mark and the name are taken back at once. Left in place, they would make a later
        // save by the user look like a remote one.
        after.bRemoteRequest = false;
        after.strRemoteFile.clear();
        return kDone;
    }
    if (is(type, "MEV"))
        return RemoteFileAccess::usablePath(para.at(1), &file) && in.host().saveEvSettingsFile(file, in.host().evSettings())
                   ? kDone
                   : kUnsupported;
    return kUnsupported;
}

// ---- run control ---------------------------------------------------------------------------

template <RemoteEvOperation Operation, bool Instrument>
int runControl(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    // The table below sets this parameter for the analysis and the free run, which need an open
    // instrument. Stop, clear and exit work without one.
    if (Instrument && !in.host().realInstrumentOpen())
        return kNotAvailable;
    if (Operation == RemoteEvOperation::Analysis) {
        // The analysis asks nothing while a remote request stands.
        in.host().remoteFileRequest().bRemoteRequest = true;
        in.host().evOperation(Operation);
        // The mark covers just this one call and is cleared afterwards, so operations the user
        // starts later can ask their questions again.
        in.host().remoteFileRequest().bRemoteRequest = false;
    } else {
        in.host().evOperation(Operation);
    }
    return kDone;
}

int acquisitionCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().evTestCount());
    return kText;
}

int failCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().evFailCount());
    return kText;
}

// One body serves both stop conditions, and the template argument picks the control. ENABLE and
// DISABLE switch the condition, a whole number sets its limit, and neither touches the other here,
// so a client sends two commands to set a limit and switch it on.
template <RemoteEvControl Control>
int stopCondition(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (para.isEmpty())
        return kParameter;
    int n = 0;
    if (is(para.first(), "ENABLE"))
        in.host().setEvControlChecked(Control, true);
    else if (is(para.first(), "DISABLE"))
        in.host().setEvControlChecked(Control, false);
    else if (remote::ReadWholeNumber(para.first(), &n))
        in.host().setEvControlValue(Control, n);
    else
        return kParameter;
    return kDone;
}

// Replies with the limit alone. Whether the condition is switched on does not show in the answer.
template <RemoteEvControl Control>
int stopConditionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().evControlValue(Control));
    return kText;
}

// Gives the maximum of the browse control, which a client can ask for before it sends a number to
// browse.
int browseCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().evBrowseMaximum());
    return kText;
}

// FIRST and LAST are operations of their own. Any other word must read as a whole number, and
// otherwise the command is refused with nothing moved.
int browse(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (para.isEmpty())
        return kParameter;
    int n = 0;
    if (is(para.first(), "FIRST")) {
        in.host().evOperation(RemoteEvOperation::BrowseFirst);
    } else if (is(para.first(), "LAST")) {
        in.host().evOperation(RemoteEvOperation::BrowseLast);
    } else if (remote::ReadWholeNumber(para.first(), &n)) {
        // The operation carries no number, so the value has to be in the control before
        // BrowseEdited is run.
        in.host().setEvControlValue(RemoteEvControl::Browse, n);
        in.host().evOperation(RemoteEvOperation::BrowseEdited);
    } else {
        return kParameter;
    }
    return kDone;
}

// ---- showing a detail record ---------------------------------------------------------------

// The stored acquisition's view again: the timebase and channels of the automation library's
// settings.
int resetView(RemoteInterpreter &in)
{
    // Starts from the window's own settings and overwrites only the fields below, so everything
    // else in the window, such as its cursors and layout, is kept.
    CtrlPanelParam s = in.host().ctrlParam();
    const CtrlPanelParam r = in.host().automationCtrlParam();
    // Runs over every channel the settings can hold, not just those in use, so the two sets agree
    // completely in these fields.
    for (int c = 0; c < CtrlPanelParam::kChannels; ++c) {
        s.i64VoltDiv[c] = r.i64VoltDiv[c];
        s.dbPosition[c] = r.dbPosition[c];
        s.i64ChannelWord[c] = r.i64ChannelWord[c];
    }
    s.i64TimeDiv = r.i64TimeDiv;
    s.i64SampleRate = r.i64SampleRate;
    s.i64HorzPos = r.i64HorzPos;
    in.host().setCtrlParam(s);
    // The value -1 has every bit set, so the notice reports all changes at once instead of
    // collecting flags for each field.
    in.host().visaUpdate(-1, 0);
    in.host().redrawWindow();
    return kDone;
}

// Leads from a report row to the signal behind it: the row's key names an acquisition and a
// parameter, these give a list of records, and the index picks the one to zoom to.
int showRecord(RemoteInterpreter &in, int page, int row, int index)
{
    // Checked against the report before any key is read: a row of no page has no key.
    if (page < 0 || page >= in.host().detailPageCount())
        return kIndex;
    const QAbstractItemModel *model = in.host().detailPageModel(page);
    // The lower bound of the index is tested here, before the acquisition is loaded. Its upper
    // bound is known only once the records are there and is tested after that.
    if (!model || row < 0 || row >= model->rowCount() || index < 0)
        return kIndex;
    const RemoteRowKey key = in.host().detailRowKey(page, row);
    QList<RemoteEvRecord> records;
    if (!in.host().loadEvAcquisition(key.acquisition, page, key.parameter, &records))
        return kParameter;
    if (index >= records.size())
        return kIndex;
    // The browse control and the reload use the same acquisition number, so the number shown and
    // the data shown belong together.
    in.host().setEvControlValue(RemoteEvControl::Browse, key.acquisition);
    in.host().reloadEvBrowse(key.acquisition);
    // All records of the row are handed over, and the index chooses only the time range: index 2
    // zooms to the third record.
    in.host().setDetailRecords(records);
    in.host().zoomToTimeRange(records.at(index).start, records.at(index).end);
    in.host().redrawWindow();
    return kDone;
}

// Takes page, row and record index, each counted from 0, so the parameters 1, 4, 0 show the first
// record of the fifth row on the second page. RESET needs no further parameters.
int view(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (!para.isEmpty() && is(para.first(), "RESET"))
        return resetView(in);
    if (para.size() < 3)
        return kParameter;
    return showRecord(in, number(para.at(0)), number(para.at(1)), number(para.at(2)));
}

// Differs from view only in that the page is the one currently shown. When no valid page is shown,
// showRecord catches it and answers kIndex.
int detailView(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (!para.isEmpty() && is(para.first(), "RESET"))
        return resetView(in);
    if (para.size() < 2)
        return kParameter;
    return showRecord(in, in.host().currentDetailPage(), number(para.at(0)), number(para.at(1)));
}

// ---- report tables -------------------------------------------------------------------------

QString cell(const QAbstractItemModel *m, int row, int column)
{
    // Reads the text the table displays. An index outside the table would give an empty string, so
    // callers check the position first in order to answer with an error.
    return m->index(row, column).data(Qt::DisplayRole).toString();
}

QString header(const QAbstractItemModel *m, int column)
{
    return m->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Negative values count as outside. Callers rely on this when they compute a column from the right
// edge, which goes below 0 in a table with too few columns.
bool inside(const QAbstractItemModel *m, int row, int column)
{
    return row >= 0 && row < m->rowCount() && column >= 0 && column < m->columnCount();
}

// The overview table, or the code of the first check that fails.
struct Table
{
    // The model is non-null whenever the code is 0, so callers test only the code before they use
    // the table.
    int code = 0;
    const QAbstractItemModel *model = nullptr;
};

// Includes the mode checks, so the overview handlers call nothing else first. Once the modes are
// right, a missing report gives kNoReport.
Table overview(RemoteInterpreter &in)
{
    if (const int code = evChecks(in))
        return {code, nullptr};
    const QAbstractItemModel *m = in.host().overviewModel();
    return m ? Table{0, m} : Table{kNoReport, nullptr};
}

int overviewRows(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    reply = QString::number(t.model->rowCount());
    return kText;
}

int overviewColumns(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    reply = QString::number(t.model->columnCount());
    return kText;
}

// The report is checked before the parameters, so without a report the client gets kNoReport even
// if it also left out the column.
int overviewName(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    if (para.isEmpty())
        return kParameter;
    const int column = number(para.first());
    if (column < 0 || column >= t.model->columnCount())
        return kIndex;
    reply = header(t.model, column);
    return kText;
}

// The row comes first and then the column, both counted from 0 and without the header line.
int overviewData(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    if (para.size() < 2)
        return kParameter;
    const int row = number(para.at(0)), column = number(para.at(1));
    if (!inside(t.model, row, column))
        return kIndex;
    reply = cell(t.model, row, column);
    return kText;
}

// The last column holds the verdict. With a row number that row's text is returned as it stands;
// without one, the whole table is reduced to a single verdict.
int overviewPassFail(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    const int last = t.model->columnCount() - 1;
    if (!para.isEmpty()) {
        const int row = number(para.first());
        if (!inside(t.model, row, last))
            return kIndex;
        reply = cell(t.model, row, last);
        return kText;
    }
    // The first row that failed or was not tested decides; otherwise everything passed.
    reply = QStringLiteral("Pass");
    // The test of the last column guards a table without columns. The search stops at the first
    // match, so rows reading Pass, ---, Fail give "---", and without rows the reply stays Pass.
    for (int row = 0; last >= 0 && row < t.model->rowCount(); ++row) {
        const QString text = cell(t.model, row, last);
        if (text == QLatin1String("Fail") || text == QLatin1String("---")) {
            reply = text;
            break;
        }
    }
    return kText;
}

// Shared by the overview and the detail pages, which both keep the count in the last column but
// one: column 3 of 5. In a table of one column the result is -1, which inside refuses.
int testCountOf(const QAbstractItemModel *m, const QStringList &para, QString &reply)
{
    if (para.isEmpty())
        return kParameter;
    const int row = number(para.first());
    if (!inside(m, row, m->columnCount() - 2))
        return kIndex;
    reply = cell(m, row, m->columnCount() - 2);
    return kText;
}

int overviewTestCount(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    return testCountOf(t.model, para, reply);
}

int overviewExport(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    const Table t = overview(in);
    if (t.code)
        return t.code;
    if (para.isEmpty())
        return kParameter;
    // The copy is owned here and lives until the handler returns, which is long enough because
    // exportTable is done with it by then.
    const std::unique_ptr<QAbstractItemModel> copy = in.host().overviewPlainCopy();
    return exportTable(para.first(), copy.get());
}

// The current detail page: its index and table, or null when there is none.
struct Page
{
    // The index is kept beside the model because the pass and fail lists and the plain copy are
    // requested by page number.
    int index = -1;
    const QAbstractItemModel *model = nullptr;
};

// A page number outside the report gives index -1 and no model. The model is the part callers must
// test, since it is what they read from.
Page currentPage(RemoteInterpreter &in)
{
    const int page = in.host().currentDetailPage();
    if (page < 0 || page >= in.host().detailPageCount())
        return {};
    return {page, in.host().detailPageModel(page)};
}

int detailPageCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().detailPageCount());
    return kText;
}

int detailPage(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (para.isEmpty())
        return kParameter;
    const int page = number(para.first());
    // Detail commands answer a page or cell outside the report with kChannel, where the overview
    // commands use kIndex. Clients see these codes, so the difference matters when code is shared
    // between them.
    if (page < 0 || page >= in.host().detailPageCount())
        return kChannel;
    // Tested after the page number, so a wrong page is reported first.
    if (!in.host().overviewModel())
        return kNotEvWindow;
    in.host().showDetailPage(page);
    return kDone;
}

// Refers to the page currently shown, so a client picks the page with detailPage before it asks
// for rows, columns or cells.
int detailRows(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    reply = QString::number(p.model->rowCount());
    return kText;
}

int detailColumns(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    reply = QString::number(p.model->columnCount());
    return kText;
}

int detailName(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    // The order of answers is mode, report, parameter, range. A client that leaves out the column
    // on a missing report therefore gets kNoReport.
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    if (para.isEmpty())
        return kParameter;
    const int column = number(para.first());
    if (column < 0 || column >= p.model->columnCount())
        return kChannel;
    reply = header(p.model, column);
    return kText;
}

int detailData(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    if (para.size() < 2)
        return kParameter;
    const int row = number(para.at(0)), column = number(para.at(1));
    if (!inside(p.model, row, column))
        return kChannel;
    reply = cell(p.model, row, column);
    return kText;
}

// With an entry number, the reply is that entry's verdict; without one, it is the page's. If the
// passes are 1 and 2 and the only fail is 3, entry 3 gives Fail, entry 4 gives "---", and the page
// as a whole gives Fail.
int detailPassFail(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    const QList<int> fails = in.host().detailFailList(p.index);
    const QList<int> passes = in.host().detailPassList(p.index);
    if (!para.isEmpty()) {
        const int entry = number(para.first());
        // No range check is needed: a number found in neither list is simply answered as not
        // tested.
        reply = passes.contains(entry) ? QStringLiteral("Pass") : fails.contains(entry) ? QStringLiteral("Fail")
                                                                                         : QStringLiteral("---");
    } else {
        // A single fail outweighs any number of passes. "---" remains for a page where both lists
        // are empty.
        reply = !fails.isEmpty() ? QStringLiteral("Fail") : !passes.isEmpty() ? QStringLiteral("Pass")
                                                                              : QStringLiteral("---");
    }
    return kText;
}

int detailTestCount(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Page p = currentPage(in);
    if (!p.model)
        return kNotEvWindow;
    // The null check above has to come first, because testCountOf uses the model at once.
    return testCountOf(p.model, para, reply);
}

int detailExport(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    // The parameter is checked before the page here, so a missing path is reported even when no
    // page is shown.
    if (para.isEmpty())
        return kParameter;
    const Page p = currentPage(in);
    if (!p.model)
        return kNoReport;
    const std::unique_ptr<QAbstractItemModel> copy = in.host().detailPagePlainCopy(p.index);
    return exportTable(para.first(), copy.get());
}

int decodePageCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    reply = QString::number(in.host().decodePageCount());
    return kText;
}

// Pages are counted from 0, so the highest valid number is one less than the answer of
// decodePageCount.
int decodePage(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (const int code = evChecks(in))
        return code;
    if (para.isEmpty())
        return kParameter;
    const int page = number(para.first());
    if (page < 0 || page >= in.host().decodePageCount())
        return kChannel;
    in.host().showDecodePage(page);
    return kDone;
}

// The first decode report table, whichever decode tab is shown.
Table decodeTable(RemoteInterpreter &in)
{
    // Unlike overview, this does not check the modes, so each decode handler has to do that before
    // it calls.
    const QAbstractItemModel *m = in.host().decodeReportModel();
    return m ? Table{0, m} : Table{kNoReport, nullptr};
}

int decodeRows(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Table t = decodeTable(in);
    if (t.code)
        return t.code;
    reply = QString::number(t.model->rowCount());
    return kText;
}

int decodeColumns(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    const Table t = decodeTable(in);
    if (t.code)
        return t.code;
    reply = QString::number(t.model->columnCount());
    return kText;
}

int decodeName(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    // The decode commands check their parameters before the table, the reverse of the overview
    // commands. Without a report, a missing column is still answered with kParameter.
    if (para.isEmpty())
        return kParameter;
    const Table t = decodeTable(in);
    if (t.code)
        return t.code;
    const int column = number(para.first());
    if (column < 0 || column >= t.model->columnCount())
        return kIndex;
    reply = header(t.model, column);
    return kText;
}

int decodeData(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &reply)
{
    if (const int code = evChecks(in))
        return code;
    if (para.size() < 2)
        return kParameter;
    const Table t = decodeTable(in);
    if (t.code)
        return t.code;
    const int row = number(para.at(0)), column = number(para.at(1));
    if (!inside(t.model, row, column))
        return kIndex;
    reply = cell(t.model, row, column);
    return kText;
}

int decodeExport(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    // The two tests of evChecks are written out separately because the parameter check sits
    // between them: a missing path is reported before a window in the wrong mode.
    if (!in.host().evMode())
        return kNotAvailable;
    if (para.isEmpty())
        return kParameter;
    if (!windowInEvMode(in))
        return kNotEvWindow;
    const Table t = decodeTable(in);
    if (t.code)
        return t.code;
    // The table itself is written, without the plain copy that the overview and detail exports
    // make.
    return exportTable(para.first(), t.model);
}

// Ties a handler id of the command tree to its function, which may be an instance of a template.
struct Entry
{
    uint32_t id;
    RemoteHandler handler;
};

using Op = RemoteEvOperation;
using Ctl = RemoteEvControl;

// The template arguments are fixed here for each id. The flag of runControl says whether the
// operation needs an open instrument, and a stop condition and its query must name the same
// control.
const Entry kHandlers[] = {
    {4501, evImport},
    {4502, evExport},
    {4503, runControl<Op::Exit, false>},
    {4504, acquisitionCount},
    {4505, failCount},
    {4506, stopCondition<Ctl::AcquireStop>},
    {4507, stopConditionQuery<Ctl::AcquireStop>},
    {4508, stopCondition<Ctl::FailStop>},
    {4509, stopConditionQuery<Ctl::FailStop>},
    {4510, runControl<Op::Analysis, true>},
    {4511, runControl<Op::FreeRun, true>},
    {4512, runControl<Op::Stop, false>},
    {4513, runControl<Op::Clear, false>},
    {4514, browseCount},
    {4515, browse},
    {4516, view},
    {4517, overviewRows},
    {4518, overviewColumns},
    {4519, overviewName},
    {4520, overviewData},
    {4521, overviewPassFail},
    {4522, overviewTestCount},
    {4523, overviewExport},
    {4524, detailPageCount},
    {4525, detailPage},
    {4526, detailRows},
    {4527, detailColumns},
    {4528, detailName},
    {4529, detailData},
    {4530, detailPassFail},
    {4531, detailTestCount},
    {4532, detailView},
    {4533, detailExport},
    {4534, decodePageCount},
    {4535, decodePage},
    {4536, decodeRows},
    {4537, decodeColumns},
    {4538, decodeName},
    {4539, decodeData},
    {4540, decodeExport},
};

} // namespace

namespace remote {

// Does the work of the JSON import with a document already in memory, so there is no path to
// check. It refuses a stopped validation window in the same way and ends in the same
// applyEvSettings.
int EvJsonUpload(RemoteInterpreter &in, const QByteArray &document)
{
    if (!in.host().evMode())
        return kNotAvailable;
    if (importRefused(in))
        return kEvBusy;
    // The document is read into a copy, so one that fails to load leaves the current settings
    // untouched.
    EV_SETTINGS settings = in.host().evSettings();
    if (!in.host().loadEvSettingsJson(document, settings))
        return kEvLoad;
    return applyEvSettings(in, settings);
}

// Needs only the main window in validation mode, so the settings can be fetched whatever window is
// active.
int EvJsonDownload(RemoteInterpreter &in, qint64 maximum, QByteArray &document)
{
    if (!in.host().evMode())
        return kNotAvailable;
    // The size limit is handed to the writer. An empty result is the sign of failure, and the
    // caller's document has then already been overwritten with it.
    document = in.host().saveEvSettingsJson(in.host().evSettings(), maximum);
    return document.isEmpty() ? kNotAvailable : kDone;
}

} // namespace remote

// Adds every row of the table under its id. The JSON functions are not among them, because they
// are called directly and not through a command word.
void RegisterEvCommands(RemoteHandlerRegistry &registry)
{
    for (const Entry &e : kHandlers)
        registry.add(e.id, e.handler);
}

} // namespace scopeapp
