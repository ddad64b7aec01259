// The window's exports: its Ethernet-frame records as PCAP or PCAPNG files, its tables and side
// lists as text or CSV files (on the busy dialog's worker thread), and the navigator's
// statistics as a small CSV file.
#include "apps/mixscope/protocol/window/PaExportPart.h"

#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/protocol/WaitStopHost.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/export/PaPacketFiles.h"
#include "apps/mixscope/protocol/export/PaTextExport.h"
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/protocol/lists/cRecTableView.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "common/text/PathText.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QTableView>
#include <QThread>

namespace pa_window_exports {

constexpr uint32_t kGmiiPortId = 0x210041a;   // frames are in its second table ("[GMII]")
constexpr int kEnvReportTimestamp = 16;        // "Display Report Timestamp Information"
constexpr int kShownNameLength = 32;

// One probe shared by all windows, created empty on first use. It is returned by reference so that
// SetExportFreeSpaceProbe can replace it.
PASubWindow::FreeSpaceProbe &freeSpaceProbe()
{
    static PASubWindow::FreeSpaceProbe probe;
    return probe;
}

// A missing setting gives mode 1. A bool is refused too, since toInt would turn it into 0 or 1 and
// it would pass for a real mode.
int reportTimeMode()
{
    const QVariant v = EnvSettingValue(kEnvReportTimestamp);
    return v.isValid() && v.type() != QVariant::Bool ? v.toInt() : 1;
}

// Indexed by the side list kind, so the order must match the window's panels: on_SaveRptList
// treats kind 2 as the statistics list, which is the third name here. The macro only marks the
// texts for translation; ShowExportProgress translates them when it shows them.
const char *const kSideListNames[] = {QT_TRANSLATE_NOOP("PASubWindow", "Search List"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Trigger List"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Statistics List"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Bookmark List"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Pie"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Histogram"),
                                      QT_TRANSLATE_NOOP("PASubWindow", "Measurement List")};

// The rows of one text export: a record table (through its filter) or a side list.
class WindowTextSource final : public PaTextExportSource
{
public:
    // Looks up the models once and notes whether the filter is active, so one export keeps to one
    // way of numbering rows. A negative sideKind selects the record table. A kind beyond the
    // panels leaves m_panel null, which RowTotal reports as zero rows.
    WindowTextSource(PASubWindow *window, int table, int sideKind, bool advanced)
        : m_window(window), m_table(table), m_kind(sideKind), m_advanced(advanced)
    {
        m_model = window->DataModel(table);
        m_filter = window->FilterModel(table);
        m_filtering = m_filter && m_filter->IsFilterActive();
        if (sideKind >= 0 && size_t(sideKind) < window->SideListPanels().size())
            m_panel = window->SideListPanels()[size_t(sideKind)];
        // Marks the columns whose descriptor has a nonzero u8Data, the ones an advanced report
        // reads through the detail role. Without a column table the list stays empty and CellText
        // uses the display text throughout.
        if (const PAColumnTable *columns = table == 1 ? window->Session()->m_pColumns2.get()
                                                      : window->Session()->m_pColumns.get())
            for (int c = 0; c < columns->Count(); ++c)
                m_detail.append(columns->Descriptor(c).u8Data != 0);
    }
    // Counts what the export can list: panel rows, filtered rows or stored records. RunCsvExport
    // writes nothing when this is zero, and that also covers a missing panel or model.
    int RowTotal() const
    {
        if (m_kind >= 0)
            return m_panel ? m_panel->Count() : 0;
        if (m_filtering)
            return m_filter->rowCount();
        return m_model ? m_model->rowCount() : 0;
    }
    QString HeaderText(int column) override
    {
        if (m_kind >= 0)
            return m_panel ? m_panel->ColumnTitle(column) : QString();
        // Uses m_model without a test, so the caller must first have seen a positive RowTotal.
        return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Returns false for a position outside the source and leaves *text untouched.
    bool CellText(int row, int column, QString *text) override
    {
        if (m_kind >= 0) {
            if (row >= RowTotal())
                return false;
            *text = m_window->SideListCellText(m_kind, row, column, m_table);
            return true;
        }
        // With an active filter, row counts the listed records and has to be mapped to its place
        // in the store. If the filter lists records 4, 9 and 12, row 1 reads record 9. A negative
        // mapping is rejected below, before the index is narrowed to int.
        const int64_t record = m_filtering ? m_filter->MapToSource(int64_t(row)) : row;
        if (record < 0 || record >= m_model->rowCount() || column >= m_model->columnCount())
            return false;
        // The time column is column 0; cell columns follow their descriptors.
        const bool detail = m_advanced && column < m_detail.size() && m_detail[column];
        *text = m_model->data(m_model->index(int(record), column), detail ? PADataModel::kDetailRole : Qt::DisplayRole)
                    .toString();
        return true;
    }

private:
    PASubWindow *m_window;
    int m_table;
    // Side list kind, or negative for the record table.
    int m_kind;
    bool m_advanced;
    PADataModel *m_model = nullptr;
    PAFilterModel *m_filter = nullptr;
    // Taken at construction; a filter switched on or off later does not change this source.
    bool m_filtering = false;
    cRecordList *m_panel = nullptr;
    QVector<bool> m_detail;
};

} // namespace pa_window_exports

using namespace pa_window_exports;

// Passing an empty probe brings back TextExportFreeBytes as the source of the free space.
void PaExportPart::SetExportFreeSpaceProbe(PASubWindow::FreeSpaceProbe probe) { freeSpaceProbe() = std::move(probe); }

// Created on first use and then kept by the window, so the options accepted in one save are
// offered again in the next.
cPASaveCSVDat &PaExportPart::CsvSaveDat()
{
    if (!win.m_pSaveDat)
        win.m_pSaveDat = std::make_unique<cPASaveCSVDat>();
    return *win.m_pSaveDat;
}

QString PaExportPart::DefaultExportName() const
{
    // The stem up to the name's first "."; the folders in front keep their dots.
    const QFileInfo info(win.GetFileName());
    // Only the file name is cut: "/data/run.1/trace.a.b" gives the stem "trace" and, for a titled
    // window, the result "/data/run.1/trace".
    const QString stem = info.fileName().section(QLatin1Char('.'), 0, 0);
    // A name without a slash carries no folder of its own, so it goes to the working folder just
    // as an untitled window's does.
    if (win.IsUntitled() || win.GetFileName().isEmpty() || !win.GetFileName().contains(QLatin1Char('/')))
        return QDir(WorkingFolder()).filePath(stem);
    return QDir(info.path()).filePath(stem);
}

void PaExportPart::ExportWarning(const QString &title, const QString &text)
{
    QString t = title, s = text;
    // The box is the GUI thread's: from the export's worker the window's blocking signal takes it there.
    if (QThread::currentThread() == win.thread())
        win.on_ShowWarning(t, s);
    else
        emit win.sig_ShowWarning(t, s);
}

// ---- PCAP and PCAPNG -----------------------------------------------------------------------

QByteArray PaExportPart::BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid)
{
    // The leading :: picks the free function. Without it the call would find this member and
    // recurse without end.
    return ::BuildEthernetFrame(record, lastColumn, valid);
}

// Converts a single time with the rule that WritePacketExport applies to a whole file. Both must
// treat the mode, the reference and the start time alike, or the same record would get two
// different timestamps.
uint64_t PaExportPart::PcapTimestamp(uint64_t time, int table)
{
    PADataModel *m = win.DataModel(table);
    const int mode = reportTimeMode();
    uint64_t reference = PAReportRecord::kNoTime;
    // Mode 3 takes the time of the second record, index 1, as its reference. With fewer than two
    // records the reference stays kNoTime.
    if (mode == 3 && m && m->Store()->GetCount() > 1)
        if (const PAReportRecord *second = m->Store()->GetAt(1))
            reference = second->m_u64Time;
    const QDateTime start = m ? m->StartTime() : QDateTime();
    return PcapMicroseconds(time, mode, reference, start.isValid() ? start.toMSecsSinceEpoch() : 0);
}

// Writes the listed records that form a valid Ethernet frame, in list order. Returns false when
// the current table is neither 0 nor 1, when there is no model or store, or when WritePacketFile
// fails. Records that form no frame are left out and do not count as a failure.
bool PaExportPart::WritePacketExport(const QString &fileName, PacketFileFormat format)
{
    const int t = uint32_t(win.ProtocolId()) == kGmiiPortId ? 1 : win.m_iCurrentTable;
    if (t != 0 && t != 1)
        return false;
    PADataModel *m = win.m_pModel[size_t(t)];
    if (!m || !m->Store())
        return false;
    PAFilterModel *f = win.m_pFilter[size_t(t)];
    PARecordStore *store = m->Store();
    const bool filtering = f && f->IsFilterActive();
    // The number of rows to walk, which is smaller than the stored count when a filter hides
    // records. The stored count is still needed to check the mapped positions.
    const int64_t listed = filtering ? int64_t(f->rowCount()) : int64_t(store->GetCount());
    const int64_t stored = int64_t(store->GetCount());
    const int lastColumn = m->columnCount(QModelIndex()) - 1;

    // The time rule is read once for the whole file.
    const int mode = reportTimeMode();
    uint64_t reference = PAReportRecord::kNoTime;
    if (mode == 3 && stored > 1)
        if (const PAReportRecord *second = store->GetAt(1))
            reference = second->m_u64Time;
    const QDateTime start = m->StartTime();
    const int64_t startMs = start.isValid() ? start.toMSecsSinceEpoch() : 0;

    int64_t i = 0;
    // WritePacketFile pulls frames through this callback, one for each true result, until it
    // returns false. The position i lives outside the lambda, so each call resumes where the last
    // one stopped. With five listed records of which 1 and 3 give no frame, three calls deliver 0,
    // 2 and 4 and the fourth ends the file. The captures are references to locals, so the callback
    // must not be kept after this function returns.
    const PcapFrameSource next = [&](PcapFrame &frame) {
        while (i < listed) {
            const int64_t at = filtering ? f->MapToSource(i) : i;
            // Advanced before the checks, because each continue below would otherwise test the
            // same row forever.
            ++i;
            if (at < 0 || at >= stored)
                continue;
            const PAReportRecord *p = store->GetAt(uint64_t(at));
            if (!p)
                continue;
            // Works on a copy, so the frame and its time come from the same values whatever
            // becomes of the store's pointer.
            const PAReportRecord record = *p;
            bool valid = false;
            QByteArray bytes = ::BuildEthernetFrame(record, lastColumn, &valid);
            if (!valid || bytes.isEmpty())
                continue;
            frame.bytes = std::move(bytes);
            frame.timeUs = PcapMicroseconds(record.m_u64Time, mode, reference, startMs);
            return true;
        }
        return false;
    };
    const bool ok = WritePacketFile(fileName, format, next);
    // Done after the last read and on failure as well as success.
    store->ReleaseReader();
    return ok;
}

bool PaExportPart::WritePcapFile(const QString &fileName) { return win.WritePacketExport(fileName, PacketFileFormat::Pcap); }

bool PaExportPart::WritePcapngFile(const QString &fileName)
{
    return win.WritePacketExport(fileName, PacketFileFormat::Pcapng);
}

void PaExportPart::on_SavePCAP()
{
    if (!PAProtocolSession::HasPcapSupport(win.m_pSession.get())) {
        QMessageBox box(QMessageBox::Warning, PASubWindow::tr("Save as PCAP"),
                        PASubWindow::tr("Save as PCAP is only supported for protocols with PCAP support."), QMessageBox::Ok, &win);
        modalDialogs().execMessageBox(box);
        return;
    }
    // An empty window ends here without a message, before a file name is asked for.
    if (!win.HasRecords())
        return;
    // Passed to the dialog by pointer, so that it can hand back the filter the user picked, which
    // then helps to decide the format.
    QString filter = PASubWindow::tr("PCAP files (*.pcap)");
    QString name = modalDialogs().saveFileName(&win, PASubWindow::tr("Save as PCAP/PCAPNG"), win.DefaultExportName() + QStringLiteral(".pcap"),
                                               PASubWindow::tr("PCAP files (*.pcap);;PCAPNG files (*.pcapng)"), &filter);
    if (name.isEmpty())
        return;
    // Takes the name by pointer and may change it, so it has to run before the name is used for
    // writing.
    const PacketFileFormat format = PacketFileFormatFor(&name, filter);
    const bool ok = format == PacketFileFormat::Pcapng ? win.WritePcapngFile(name) : win.WritePcapFile(name);
    if (!ok) {
        QMessageBox box(QMessageBox::Warning, PASubWindow::tr("Save as PCAP/PCAPNG"), PASubWindow::tr("Failed to save packet file!"),
                        QMessageBox::Ok, &win);
        modalDialogs().execMessageBox(box);
    }
}

// ---- Text and CSV --------------------------------------------------------------------------

void PaExportPart::on_SaveCSV()
{
    // Masking the table number with 1 keeps the index within the two models and filters.
    const int t = win.m_iCurrentTable;
    PADataModel *m = win.m_pModel[size_t(t & 1)];
    PAFilterModel *f = win.m_pFilter[size_t(t & 1)];
    if (!m)
        return;
    const int rows = f && f->IsFilterActive() ? f->rowCount() : m->rowCount();
    // Column 0 is counted without a test; the count then grows up to the first column of width
    // zero. Widths set for columns 1 to 4 and zero for column 5 give 5 columns.
    int columns = 1;
    while (win.m_pSession->ColumnWidth(columns, t == 1) != 0)
        ++columns;
    if (rows <= 0)
        return;
    // Refers to the window's kept options. The totals and the proposed name are refreshed on each
    // call, while choices such as the CSV format carry over and decide the extension.
    cPASaveCSVDat &dat = win.CsvSaveDat();
    dat.iTotalLines = rows;
    dat.iTotalColumns = columns;
    dat.strFileName = win.DefaultExportName() + (dat.fCsvFormat ? QStringLiteral(".CSV") : QStringLiteral(".TXT"));
    cPASaveCSV dialog(dat, &win);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    dat = dialog.SaveDat;
    if (!dat.strFileName.isEmpty())
        win.StartCsvExport(dat);
}

void PaExportPart::on_SaveRptList(int iType, cPASaveCSVDat SaveDat)
{
    // Must be set before StartCsvExport, since RunCsvExport reads it to choose between a side list
    // and the record table. StartCsvExport sets it back to -1.
    win.m_iSideListExport = iType;
    // The statistics list is rebuilt from the current selection, and its records are taken once
    // so that the saved rows do not move under the save.
    if (win.m_pSideLists) {
        if (iType == 2)
            win.m_pSideLists->UpdateStatisticsListCounts();
        win.m_pSideLists->BeginListReport(iType);
    }
    win.StartCsvExport(SaveDat);
    // Ends the report only after StartCsvExport has returned, so the records taken by
    // BeginListReport last for the whole save.
    if (win.m_pSideLists)
        win.m_pSideLists->EndListReport();
}

void PaExportPart::StartCsvExport(const cPASaveCSVDat &SaveDat)
{
    // Cleared first, or a cancel left from an earlier export would stop this one at once.
    win.m_fExportCancel = false;
    // The table's cells are written whole and on one line while the export runs; the view's
    // settings come back afterwards.
    PADataModel *m = win.m_pModel[size_t(win.m_fSharedStore ? 0 : win.m_iCurrentTable & 1)];
    const int bytesPerCell = m ? m->BytesPerCell() : 0;
    const bool lineBreak = m ? m->LineBreak() : false;
    if (m) {
        m->SetLineBreak(false);
        m->SetBytesPerCell(0);
    }
    // Null when the main window is absent or is no WaitStopHost. The export then runs directly on
    // the calling thread, with no busy dialog and no progress messages.
    win.m_pExportHost = dynamic_cast<WaitStopHost *>(win.MainWindow());
    if (win.m_pExportHost) {
        PAWaitStopDlg wait(&win);
        wait.SetReportSave(win.m_pExportHost, &win, SaveDat);
        wait.SetTitleText(PASubWindow::tr(" - Save CSV file"));
        // Blocks until the dialog closes, so the model's settings are not put back while rows are
        // still being written.
        modalDialogs().execDialog(wait);
    } else {
        win.RunCsvExport(SaveDat);
    }
    win.m_pExportHost = nullptr;
    if (m) {
        m->SetBytesPerCell(bytesPerCell);
        m->SetLineBreak(lineBreak);
    }
    // on_SaveCSV does not set this field, so a kind left here would make the next table export
    // save a side list.
    win.m_iSideListExport = -1;
}

// Builds a message such as "Process 200 lines,  Bookmark List" for 200 rows of side list 3.
// Without a host the text is dropped.
void PaExportPart::ShowExportProgress(int lines, bool withFile)
{
    QString text = withFile ? PASubWindow::tr("Process %1 lines\n  Save to %2").arg(lines).arg(ElidePath(win.GetFileName(), kShownNameLength))
                            : PASubWindow::tr("Process %1 lines").arg(lines);
    // The division gives the number of names, so -1 for a table export and kinds beyond the names
    // add nothing.
    if (win.m_iSideListExport >= 0 && win.m_iSideListExport < int(sizeof kSideListNames / sizeof kSideListNames[0]))
        text += QStringLiteral(",  %1").arg(PASubWindow::tr(kSideListNames[win.m_iSideListExport]));
    if (win.m_pExportHost)
        emit win.m_pExportHost->waitStopSignals()->sig_OnSetMsg2(text);
}

// Prefers the model attached to the view, so callers get the rows as the view lists them; the
// window's own model serves when there is no view or it has no model.
QAbstractItemModel *PaExportPart::RecordModel() const
{
    const int t = win.m_fSharedStore ? 0 : (win.m_iCurrentTable & 1);
    if (QTableView *view = win.Table(t); view && view->model())
        return view->model();
    return win.m_pModel[size_t(t)];
}

// Gives an empty string for an unknown kind or a panel without a model, so the caller cannot tell
// that from an empty cell.
QString PaExportPart::SideListCellText(int kind, int row, int column, int table)
{
    (void)table; // each panel answers for the table it shows
    if (kind < 0 || size_t(kind) >= win.m_panels.size())
        return QString();
    cRecordList *panel = win.m_panels[size_t(kind)];
    QAbstractItemModel *model = panel->TableView() ? panel->TableView()->model() : nullptr;
    if (!model)
        return QString();
    // The list's cells come from the window's answer to the list; that runs on the GUI thread.
    QString text;
    const auto read = [&] { text = model->data(model->index(row, column), Qt::DisplayRole).toString(); };
    // The thread test is needed because a blocking queued call to one's own thread would deadlock.
    // The blocking form also keeps text and model alive for the lambda, which captures them by
    // reference.
    if (QThread::currentThread() == win.thread())
        read();
    else
        QMetaObject::invokeMethod(&win, read, Qt::BlockingQueuedConnection);
    return text;
}

// Turns the save options into a row range, a column range and a part size, then writes one file
// per part. It may run on the busy dialog's worker thread, so warnings and side list cells go
// through helpers that switch to the window's thread.
void PaExportPart::RunCsvExport(const cPASaveCSVDat &SaveDat)
{
    if (win.m_pExportHost)
        emit win.m_pExportHost->waitStopSignals()->sig_OnFileProcStart(false, SaveDat.strFileName);
    const int table = win.m_fSharedStore ? 0 : (win.m_iCurrentTable & 1);
    WindowTextSource source(&win, table, win.m_iSideListExport, SaveDat.fAdvancedReport);

    const int C = win.m_iSideListExport >= 0 && size_t(win.m_iSideListExport) < win.m_panels.size()
                      ? win.m_panels[size_t(win.m_iSideListExport)]->ColumnCount()
                      : (win.DataModel(win.m_iCurrentTable) ? win.DataModel(win.m_iCurrentTable)->columnCount() : 0);
    // Takes all columns unless one after column 0 has width zero; the last column is then the one
    // before it. With C = 8 and width zero at column 5, L is 4.
    int L = C - 1;
    for (int c = 1; c < C; ++c)
        if (win.m_pSession->ColumnWidth(c, win.m_iCurrentTable == 1) == 0) {
            L = c - 1;
            break;
        }

    int firstRow = 0, lastRow = SaveDat.iTotalLines - 1, firstColumn = 0, lastColumn = L;
    int perFile = 0;
    // Splitting takes precedence over a range and covers all the lines. At least one line per file
    // is forced, because a perFile of 0 means a single file in the loop below.
    if (SaveDat.fSplitFiles) {
        perFile = qMax(1, int(SaveDat.iLinesPerFile));
    } else if (SaveDat.fSaveRange) {
        if (SaveDat.fRowRange) {
            firstRow = SaveDat.iRangeFrom;
            lastRow = SaveDat.iRangeTo;
        } else {
            // A range of columns alone takes the source's row count at this moment, not the total
            // stored in the options.
            lastRow = source.RowTotal() - 1;
        }
        if (SaveDat.fColumnRange) {
            firstColumn = SaveDat.iColumnFrom;
            lastColumn = SaveDat.iColumnTo;
        }
    }
    PaTextPartOptions o;
    o.csv = SaveDat.fCsvFormat;
    o.separateTimestamp = SaveDat.fSeparateTimestamp;
    o.firstColumn = qMax(0, firstColumn);
    // Both ends are inclusive, so columns 2 to 5 give a count of 4. A last column before the first
    // gives 0, not a negative count.
    o.columnCount = qMax(0, lastColumn - o.firstColumn + 1);
    // -1 stands for no limit on the bytes of a column.
    o.limit = SaveDat.fLimitColumnBytes ? int(SaveDat.dwColumnByteLimit) : -1;
    // Read through an atomic, because the export may run on another thread than the one that
    // requests the cancel.
    o.cancelled = [this] { return win.m_fExportCancel.load(); };
    // The busy dialog's bar shows the main window's progress value.
    std::atomic<int> *shown = win.MainWindow() ? win.MainWindow()->progressValue() : nullptr;
    const auto setProgress = [this, shown](int value) {
        win.SetProgress(value);
        if (shown)
            shown->store(value);
    };
    o.progress = [this, setProgress](int progress, int rows) {
        setProgress(progress);
        win.ShowExportProgress(rows, false);
    };
    // The first row no longer written. A saved range of 10 to 19 gives 20 and so 10 rows; without
    // a range the end is capped at iTotalLines.
    const int rowEnd = qMin(lastRow + 1, SaveDat.fSaveRange ? lastRow + 1 : SaveDat.iTotalLines);
    const QString title = PASubWindow::tr("Save to TXT/CSV file");
    const bool noRows = source.RowTotal() <= 0;

    // Each pass writes one part. With 1000 lines and 300 per file, the parts start at rows 0, 300,
    // 600 and 900, and the last holds 100 rows. A source without rows creates no file.
    for (int part = 0, first = qMax(0, firstRow); !noRows && first < rowEnd; ++part) {
        const QString name = SaveDat.fSplitFiles ? SaveDat.SplitFileName(part) : SaveDat.strFileName;
        const int count = perFile > 0 ? qMin(perFile, rowEnd - first) : rowEnd - first;
        o.firstRow = first;
        o.rowCount = count;
        // The callback below refers to this copy, which lives for one pass only, so freeBytes is
        // set anew for each part and must not be called between parts.
        const PASubWindow::FreeSpaceProbe probe = freeSpaceProbe();
        o.freeBytes = [&probe, name] { return probe ? probe(name) : TextExportFreeBytes(name); };
        // QSaveFile writes to a temporary file and replaces the target on commit, so an existing
        // file stays intact if the write fails.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            // A part that cannot be opened is reported and the loop goes on to the next one,
            // whereas a failed write or commit ends the whole export.
            win.ExportWarning(title, PASubWindow::tr("Failed to open file!"));
        } else {
            setProgress(0);
            const PaTextPartResult result = WriteTextExportPart(&file, source, o);
            if (result == PaTextPartResult::WriteFailed) {
                file.cancelWriting();
                win.ExportWarning(title, PASubWindow::tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
                break;
            }
            // Also reached after a cancel or a low disk, so the rows written up to then are kept
            // as a shorter file.
            if (!file.commit()) {
                win.ExportWarning(title, PASubWindow::tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
                break;
            }
            setProgress(10000);
            if (result == PaTextPartResult::LowDisk)
                win.ExportWarning(title, PASubWindow::tr("Less than 10 MB free on the disk: %1 was cut short.")
                                         .arg(QDir::toNativeSeparators(name)));
            if (result == PaTextPartResult::Cancelled)
                break;
        }
        if (perFile <= 0)
            break;
        first += perFile;
    }

    // Reached from each way out of the loop, breaks included, so the readers of both models are
    // released even after a failure.
    for (PADataModel *m : win.m_pModel)
        if (m && m->Store())
            m->Store()->ReleaseReader();
    // Sent last, and also when no rows were written, so that the host which was told of the start
    // hears of the end as well.
    if (win.m_pExportHost)
        emit win.m_pExportHost->waitStopSignals()->sig_ForceStop();
}

// ---- Navigator statistics ------------------------------------------------------------------

void PaExportPart::on_NavSaveBtnClicked()
{
    const QString name = modalDialogs().saveFileName(&win, PASubWindow::tr("Save CSV file"), win.m_strNavSaveFile,
                                                     PASubWindow::tr("CSV files (*.CSV)"));
    if (name.isEmpty())
        return;
    // Remembered as the next proposal even if there turns out to be nothing to save.
    win.m_strNavSaveFile = name;
    QList<PAStatItem> *list = win.m_pSession ? win.m_pSession->GetStatData(win.m_iCurrentTable) : nullptr;
    // A list of one item or none is treated as empty and writes no file.
    if (!list || list->size() <= 1)
        return;
    QByteArray text;
    NavSaveTxtProc(text, QString(), 0, list->size(), list);
    QSaveFile file(name);
    // The steps run in order and stop at the first failure. An incomplete write never reaches
    // commit, so a file already there under that name is not replaced.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    if (!ok)
        win.ExportWarning(PASubWindow::tr("Save CSV file"), PASubWindow::tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
}
