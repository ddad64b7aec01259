// The window's exports: its Ethernet-frame records as PCAP or PCAPNG files, its tables and side
// lists as text or CSV files (on the busy dialog's worker thread), and the navigator's
// statistics as a small CSV file.
#include "apps/mixscope/protocol/window/PASubWindow.h"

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

PASubWindow::FreeSpaceProbe &freeSpaceProbe()
{
    static PASubWindow::FreeSpaceProbe probe;
    return probe;
}

int reportTimeMode()
{
    const QVariant v = EnvSettingValue(kEnvReportTimestamp);
    return v.isValid() && v.type() != QVariant::Bool ? v.toInt() : 1;
}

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
    WindowTextSource(PASubWindow *window, int table, int sideKind, bool advanced)
        : m_window(window), m_table(table), m_kind(sideKind), m_advanced(advanced)
    {
        m_model = window->DataModel(table);
        m_filter = window->FilterModel(table);
        m_filtering = m_filter && m_filter->IsFilterActive();
        if (sideKind >= 0 && size_t(sideKind) < window->SideListPanels().size())
            m_panel = window->SideListPanels()[size_t(sideKind)];
        if (const PAColumnTable *columns = table == 1 ? window->Session()->m_pColumns2.get()
                                                      : window->Session()->m_pColumns.get())
            for (int c = 0; c < columns->Count(); ++c)
                m_detail.append(columns->Descriptor(c).u8Data != 0);
    }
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
        return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    bool CellText(int row, int column, QString *text) override
    {
        if (m_kind >= 0) {
            if (row >= RowTotal())
                return false;
            *text = m_window->SideListCellText(m_kind, row, column, m_table);
            return true;
        }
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
    int m_kind;
    bool m_advanced;
    PADataModel *m_model = nullptr;
    PAFilterModel *m_filter = nullptr;
    bool m_filtering = false;
    cRecordList *m_panel = nullptr;
    QVector<bool> m_detail;
};

} // namespace pa_window_exports

using namespace pa_window_exports;

void PASubWindow::SetExportFreeSpaceProbe(FreeSpaceProbe probe) { freeSpaceProbe() = std::move(probe); }

cPASaveCSVDat &PASubWindow::CsvSaveDat()
{
    if (!m_pSaveDat)
        m_pSaveDat = std::make_unique<cPASaveCSVDat>();
    return *m_pSaveDat;
}

QString PASubWindow::DefaultExportName() const
{
    // The stem up to the name's first "."; the folders in front keep their dots.
    const QFileInfo info(GetFileName());
    const QString stem = info.fileName().section(QLatin1Char('.'), 0, 0);
    if (IsUntitled() || GetFileName().isEmpty() || !GetFileName().contains(QLatin1Char('/')))
        return QDir(WorkingFolder()).filePath(stem);
    return QDir(info.path()).filePath(stem);
}

void PASubWindow::ExportWarning(const QString &title, const QString &text)
{
    QString t = title, s = text;
    // The box is the GUI thread's: from the export's worker the window's blocking signal takes it there.
    if (QThread::currentThread() == thread())
        on_ShowWarning(t, s);
    else
        emit sig_ShowWarning(t, s);
}

// ---- PCAP and PCAPNG -----------------------------------------------------------------------

QByteArray PASubWindow::BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid)
{
    return ::BuildEthernetFrame(record, lastColumn, valid);
}

uint64_t PASubWindow::PcapTimestamp(uint64_t time, int table)
{
    PADataModel *m = DataModel(table);
    const int mode = reportTimeMode();
    uint64_t reference = PAReportRecord::kNoTime;
    if (mode == 3 && m && m->Store()->GetCount() > 1)
        if (const PAReportRecord *second = m->Store()->GetAt(1))
            reference = second->m_u64Time;
    const QDateTime start = m ? m->StartTime() : QDateTime();
    return PcapMicroseconds(time, mode, reference, start.isValid() ? start.toMSecsSinceEpoch() : 0);
}

bool PASubWindow::WritePacketExport(const QString &fileName, PacketFileFormat format)
{
    const int t = uint32_t(ProtocolId()) == kGmiiPortId ? 1 : m_iCurrentTable;
    if (t != 0 && t != 1)
        return false;
    PADataModel *m = m_pModel[size_t(t)];
    if (!m || !m->Store())
        return false;
    PAFilterModel *f = m_pFilter[size_t(t)];
    PARecordStore *store = m->Store();
    const bool filtering = f && f->IsFilterActive();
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
    const PcapFrameSource next = [&](PcapFrame &frame) {
        while (i < listed) {
            const int64_t at = filtering ? f->MapToSource(i) : i;
            ++i;
            if (at < 0 || at >= stored)
                continue;
            const PAReportRecord *p = store->GetAt(uint64_t(at));
            if (!p)
                continue;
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
    store->ReleaseReader();
    return ok;
}

bool PASubWindow::WritePcapFile(const QString &fileName) { return WritePacketExport(fileName, PacketFileFormat::Pcap); }

bool PASubWindow::WritePcapngFile(const QString &fileName)
{
    return WritePacketExport(fileName, PacketFileFormat::Pcapng);
}

void PASubWindow::on_SavePCAP()
{
    if (!PAProtocolSession::HasPcapSupport(m_pSession.get())) {
        QMessageBox box(QMessageBox::Warning, tr("Save as PCAP"),
                        tr("Save as PCAP is only supported for protocols with PCAP support."), QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
        return;
    }
    if (!HasRecords())
        return;
    QString filter = tr("PCAP files (*.pcap)");
    QString name = modalDialogs().saveFileName(this, tr("Save as PCAP/PCAPNG"), DefaultExportName() + QStringLiteral(".pcap"),
                                               tr("PCAP files (*.pcap);;PCAPNG files (*.pcapng)"), &filter);
    if (name.isEmpty())
        return;
    const PacketFileFormat format = PacketFileFormatFor(&name, filter);
    const bool ok = format == PacketFileFormat::Pcapng ? WritePcapngFile(name) : WritePcapFile(name);
    if (!ok) {
        QMessageBox box(QMessageBox::Warning, tr("Save as PCAP/PCAPNG"), tr("Failed to save packet file!"),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    }
}

// ---- Text and CSV --------------------------------------------------------------------------

void PASubWindow::on_SaveCSV()
{
    const int t = m_iCurrentTable;
    PADataModel *m = m_pModel[size_t(t & 1)];
    PAFilterModel *f = m_pFilter[size_t(t & 1)];
    if (!m)
        return;
    const int rows = f && f->IsFilterActive() ? f->rowCount() : m->rowCount();
    int columns = 1;
    while (m_pSession->ColumnWidth(columns, t == 1) != 0)
        ++columns;
    if (rows <= 0)
        return;
    cPASaveCSVDat &dat = CsvSaveDat();
    dat.iTotalLines = rows;
    dat.iTotalColumns = columns;
    dat.strFileName = DefaultExportName() + (dat.fCsvFormat ? QStringLiteral(".CSV") : QStringLiteral(".TXT"));
    cPASaveCSV dialog(dat, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    dat = dialog.SaveDat;
    if (!dat.strFileName.isEmpty())
        StartCsvExport(dat);
}

void PASubWindow::on_SaveRptList(int iType, cPASaveCSVDat SaveDat)
{
    m_iSideListExport = iType;
    // The statistics list is rebuilt from the current selection, and its records are taken once
    // so that the saved rows do not move under the save.
    if (m_pSideLists) {
        if (iType == 2)
            m_pSideLists->UpdateStatisticsListCounts();
        m_pSideLists->BeginListReport(iType);
    }
    StartCsvExport(SaveDat);
    if (m_pSideLists)
        m_pSideLists->EndListReport();
}

void PASubWindow::StartCsvExport(const cPASaveCSVDat &SaveDat)
{
    m_fExportCancel = false;
    // The table's cells are written whole and on one line while the export runs; the view's
    // settings come back afterwards.
    PADataModel *m = m_pModel[size_t(m_fSharedStore ? 0 : m_iCurrentTable & 1)];
    const int bytesPerCell = m ? m->BytesPerCell() : 0;
    const bool lineBreak = m ? m->LineBreak() : false;
    if (m) {
        m->SetLineBreak(false);
        m->SetBytesPerCell(0);
    }
    m_pExportHost = dynamic_cast<WaitStopHost *>(MainWindow());
    if (m_pExportHost) {
        PAWaitStopDlg wait(this);
        wait.SetReportSave(m_pExportHost, this, SaveDat);
        wait.SetTitleText(tr(" - Save CSV file"));
        modalDialogs().execDialog(wait);
    } else {
        RunCsvExport(SaveDat);
    }
    m_pExportHost = nullptr;
    if (m) {
        m->SetBytesPerCell(bytesPerCell);
        m->SetLineBreak(lineBreak);
    }
    m_iSideListExport = -1;
}

void PASubWindow::ShowExportProgress(int lines, bool withFile)
{
    QString text = withFile ? tr("Process %1 lines\n  Save to %2").arg(lines).arg(ElidePath(GetFileName(), kShownNameLength))
                            : tr("Process %1 lines").arg(lines);
    if (m_iSideListExport >= 0 && m_iSideListExport < int(sizeof kSideListNames / sizeof kSideListNames[0]))
        text += QStringLiteral(",  %1").arg(tr(kSideListNames[m_iSideListExport]));
    if (m_pExportHost)
        emit m_pExportHost->waitStopSignals()->sig_OnSetMsg2(text);
}

QAbstractItemModel *PASubWindow::RecordModel() const
{
    const int t = m_fSharedStore ? 0 : (m_iCurrentTable & 1);
    if (QTableView *view = Table(t); view && view->model())
        return view->model();
    return m_pModel[size_t(t)];
}

QString PASubWindow::SideListCellText(int kind, int row, int column, int table)
{
    (void)table; // each panel answers for the table it shows
    if (kind < 0 || size_t(kind) >= m_panels.size())
        return QString();
    cRecordList *panel = m_panels[size_t(kind)];
    QAbstractItemModel *model = panel->TableView() ? panel->TableView()->model() : nullptr;
    if (!model)
        return QString();
    // The list's cells come from the window's answer to the list; that runs on the GUI thread.
    QString text;
    const auto read = [&] { text = model->data(model->index(row, column), Qt::DisplayRole).toString(); };
    if (QThread::currentThread() == thread())
        read();
    else
        QMetaObject::invokeMethod(this, read, Qt::BlockingQueuedConnection);
    return text;
}

void PASubWindow::RunCsvExport(const cPASaveCSVDat &SaveDat)
{
    if (m_pExportHost)
        emit m_pExportHost->waitStopSignals()->sig_OnFileProcStart(false, SaveDat.strFileName);
    const int table = m_fSharedStore ? 0 : (m_iCurrentTable & 1);
    WindowTextSource source(this, table, m_iSideListExport, SaveDat.fAdvancedReport);

    const int C = m_iSideListExport >= 0 && size_t(m_iSideListExport) < m_panels.size()
                      ? m_panels[size_t(m_iSideListExport)]->ColumnCount()
                      : (DataModel(m_iCurrentTable) ? DataModel(m_iCurrentTable)->columnCount() : 0);
    int L = C - 1;
    for (int c = 1; c < C; ++c)
        if (m_pSession->ColumnWidth(c, m_iCurrentTable == 1) == 0) {
            L = c - 1;
            break;
        }

    int firstRow = 0, lastRow = SaveDat.iTotalLines - 1, firstColumn = 0, lastColumn = L;
    int perFile = 0;
    if (SaveDat.fSplitFiles) {
        perFile = qMax(1, int(SaveDat.iLinesPerFile));
    } else if (SaveDat.fSaveRange) {
        if (SaveDat.fRowRange) {
            firstRow = SaveDat.iRangeFrom;
            lastRow = SaveDat.iRangeTo;
        } else {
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
    o.columnCount = qMax(0, lastColumn - o.firstColumn + 1);
    o.limit = SaveDat.fLimitColumnBytes ? int(SaveDat.dwColumnByteLimit) : -1;
    o.cancelled = [this] { return m_fExportCancel.load(); };
    // The busy dialog's bar shows the main window's progress value.
    std::atomic<int> *shown = MainWindow() ? MainWindow()->progressValue() : nullptr;
    const auto setProgress = [this, shown](int value) {
        SetProgress(value);
        if (shown)
            shown->store(value);
    };
    o.progress = [this, setProgress](int progress, int rows) {
        setProgress(progress);
        ShowExportProgress(rows, false);
    };
    const int rowEnd = qMin(lastRow + 1, SaveDat.fSaveRange ? lastRow + 1 : SaveDat.iTotalLines);
    const QString title = tr("Save to TXT/CSV file");
    const bool noRows = source.RowTotal() <= 0;

    for (int part = 0, first = qMax(0, firstRow); !noRows && first < rowEnd; ++part) {
        const QString name = SaveDat.fSplitFiles ? SaveDat.SplitFileName(part) : SaveDat.strFileName;
        const int count = perFile > 0 ? qMin(perFile, rowEnd - first) : rowEnd - first;
        o.firstRow = first;
        o.rowCount = count;
        const FreeSpaceProbe probe = freeSpaceProbe();
        o.freeBytes = [&probe, name] { return probe ? probe(name) : TextExportFreeBytes(name); };
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            ExportWarning(title, tr("Failed to open file!"));
        } else {
            setProgress(0);
            const PaTextPartResult result = WriteTextExportPart(&file, source, o);
            if (result == PaTextPartResult::WriteFailed) {
                file.cancelWriting();
                ExportWarning(title, tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
                break;
            }
            if (!file.commit()) {
                ExportWarning(title, tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
                break;
            }
            setProgress(10000);
            if (result == PaTextPartResult::LowDisk)
                ExportWarning(title, tr("Less than 10 MB free on the disk: %1 was cut short.")
                                         .arg(QDir::toNativeSeparators(name)));
            if (result == PaTextPartResult::Cancelled)
                break;
        }
        if (perFile <= 0)
            break;
        first += perFile;
    }

    for (PADataModel *m : m_pModel)
        if (m && m->Store())
            m->Store()->ReleaseReader();
    if (m_pExportHost)
        emit m_pExportHost->waitStopSignals()->sig_ForceStop();
}

// ---- Navigator statistics ------------------------------------------------------------------

void PASubWindow::on_NavSaveBtnClicked()
{
    const QString name = modalDialogs().saveFileName(this, tr("Save CSV file"), m_strNavSaveFile,
                                                     tr("CSV files (*.CSV)"));
    if (name.isEmpty())
        return;
    m_strNavSaveFile = name;
    QList<PAStatItem> *list = m_pSession ? m_pSession->GetStatData(m_iCurrentTable) : nullptr;
    if (!list || list->size() <= 1)
        return;
    QByteArray text;
    NavSaveTxtProc(text, QString(), 0, list->size(), list);
    QSaveFile file(name);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    if (!ok)
        ExportWarning(tr("Save CSV file"), tr("Failed to write %1!").arg(QDir::toNativeSeparators(name)));
}
