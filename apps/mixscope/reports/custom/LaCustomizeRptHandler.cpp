/*
 * Runs the customised report for one window and hands its result to the view. StartReport clears
 * the old result, launches a worker that fills the text, model, default widths and progress held
 * here, and starts a 100 ms timer that forwards the progress. The worker's ready signal comes back
 * queued to onCustReportReady, which joins the thread before it touches those results. The
 * selection and widths come from the settings dialog, a saved block or a caller, and a changed
 * selection drops the user's widths.
 */
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/reports/custom/CustRptColumnBlock.h"
#include "apps/mixscope/reports/custom/LaCustRptThread.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptSettingDlg.h"
#include "apps/mixscope/reports/custom/ReportColumnDiscovery.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "core/decode/LaDecodeReport.h"
#include "core/seams/ModalDialogs.h"

#include <QTimer>

const QString kCustomizedReportName = QStringLiteral("Customized Report");

namespace {

constexpr int kFlagProgress = 14;
constexpr int kFlagEnded = 6;

} // namespace

LaCustomizeRptHandler::LaCustomizeRptHandler(QObject *window)
    : QObject(window), m_pReport(std::make_unique<LaDecodeReport>()),
      m_pText(std::make_unique<MappedFile>(kTextBufferBytes)), m_pWindow(window)
{
}

LaCustomizeRptHandler::~LaCustomizeRptHandler()
{
    // The worker writes into this handler's members: it must end first.
    if (LaCustRptThread *thread = m_pThread) {
        // The stop flag only asks the worker to end, so wait() must follow before the members go.
        // Deleting the thread here also discards a deleteLater still queued for it.
        StopReport();
        thread->wait();
        delete thread;
    }
}

void LaCustomizeRptHandler::StartReport(WaveformViewDoor *area)
{
    m_fStopped = false;
    // A start during a run is ignored, since both runs would write to the same text, model and
    // widths. Nothing to show or no capture also ends here, before the view or toolbar is told
    // anything.
    if (m_pThread || m_selection.isEmpty() || !area || !area->GetCaptureLists() ||
        area->GetCaptureLists()->EntryCount() == 0)
        return;
    m_defaultWidths.clear();
    m_dbProgress = 0;
    // Kept in a member because the report model is later given its address, not its value.
    m_i64CaptureTime = area->GetCaptureTime();
    // The null table goes out first, so that a directly connected view lets go of the model before
    // it is emptied.
    emit sig_UpdateDecodeReport(kCustomizedReportName, nullptr, nullptr);
    // The model still points into the last run's mapping, which the new text replaces.
    m_pReport->Clear();
    m_pText->Reset();

    auto *thread = new LaCustRptThread(&m_selection, m_pText.get(), area, m_pReport.get(), &m_defaultWidths,
                                       &m_dbProgress);
    m_pThread = thread;
    // Queued, so the slot runs in this object's thread; called from the worker, its wait() would
    // be a thread waiting for itself.
    connect(thread, &LaCustRptThread::sig_CustReportReady, this, &LaCustomizeRptHandler::onCustReportReady,
            Qt::QueuedConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Direct, so the atomic stop flag is set before StopReport returns, with no event loop needed.
    connect(this, &LaCustomizeRptHandler::sig_ForceStop, thread, &LaCustRptThread::onForceStop,
            Qt::DirectConnection);
    thread->start(QThread::InheritPriority);

    // Created at the first run and reused, which keeps the timeout connected just once.
    if (!m_pProgressTimer) {
        m_pProgressTimer = new QTimer(this);
        connect(m_pProgressTimer, &QTimer::timeout, this, &LaCustomizeRptHandler::onCustReportProgressTimer);
    }
    m_pProgressTimer->start(100);
    emit sig_SetToolbarDisable(true);
}

QByteArray LaCustomizeRptHandler::ReportText() const
{
    // During a run the worker is still writing this buffer. Otherwise the text is copied up to its
    // first zero byte.
    if (m_pThread || !m_pText->View())
        return QByteArray();
    return QByteArray(m_pText->View());
}

void LaCustomizeRptHandler::StopReport()
{
    m_fStopped = true;
    emit sig_ForceStop();
}

void LaCustomizeRptHandler::onCustReportProgressTimer()
{
    // Read once, so the value tested is the value sent: 2500 units go out as 0.25.
    const double progress = m_dbProgress;
    if (progress > 0)
        emit sig_UpdateDecodeProgress(progress / 10000.0, kFlagProgress);
}

void LaCustomizeRptHandler::onCustReportReady()
{
    if (m_pProgressTimer)
        m_pProgressTimer->stop();
    if (LaCustRptThread *thread = m_pThread) {
        // The signal is queued: the worker is past its last write and about to end.
        thread->wait();
        m_pThread = nullptr;
    }
    // A stopped run leaves the view on the null table it got at the start, but the toolbar and the
    // progress end below are still signalled.
    if (!m_fStopped) {
        auto *window = dynamic_cast<AnalyserWindowDoor *>(m_pWindow);
        m_pReport->SetTimestampBase(&m_i64CaptureTime, window ? window->GetSampleRate() : 0);
        emit sig_UpdateDecodeReport(kCustomizedReportName, m_pReport.get(), ColumnWidthArray());
    }
    emit sig_SetToolbarDisable(false);
    // Flag 6 ends the operation; its value is a fraction of 1 like the timer's.
    emit sig_UpdateDecodeProgress(m_dbProgress / 10000.0, kFlagEnded);
}

void LaCustomizeRptHandler::SetColumnWidths(const QList<int32_t> &widths)
{
    m_userWidths.clear();
    // Entry 0 is the clock column, which the stored widths leave out: 90, 50, 60 is kept as 50,
    // 60.
    for (int i = 1; i < widths.size(); ++i)
        m_userWidths << widths[i];
}

int32_t *LaCustomizeRptHandler::ColumnWidthArray()
{
    const int n = m_defaultWidths.size();
    m_pWidthArray = std::make_unique<int32_t[]>(size_t(n) + 1);
    // User widths count only if there is one for each column of the last run; otherwise the
    // defaults apply. They are scaled down by 1.1 and truncated, so 120 becomes 109.
    const bool user = m_userWidths.size() == n;
    for (int i = 0; i < n; ++i)
        m_pWidthArray[size_t(i)] = user ? int32_t(double(m_userWidths[i]) / 1.1) : m_defaultWidths[i];
    m_pWidthArray[size_t(n)] = 0;
    return m_pWidthArray.get();
}

void LaCustomizeRptHandler::SaveColumns(jXDataStream &stream) const
{
    WriteColumnBlock(stream, m_selection, m_userWidths);
}

bool LaCustomizeRptHandler::LoadColumns(jXDataStream &stream, int32_t version)
{
    m_selection.clear();
    return ReadColumnBlock(stream, version, &m_selection, &m_userWidths);
}

// Takes over just the columns with an order of 0 or more. BuildAllColumns gives -1 throughout, so
// a caller must number the ones it wants first.
void LaCustomizeRptHandler::SetColumns(const QList<CUST_RPT_COLUMN> &columns)
{
    m_userWidths.clear();
    m_selection.clear();
    for (const CUST_RPT_COLUMN &c : columns)
        if (c.iOrder >= 0)
            m_selection << c;
}

bool LaCustomizeRptHandler::EditColumns(WaveformViewDoor *area, QWidget *parent)
{
    auto *dialog = new LaCustomizeRptSettingDlg(area, parent);
    dialog->SetColumns(m_selection);
    if (modalDialogs().execDialog(*dialog) != QDialog::Accepted) {
        delete dialog;
        return false;
    }
    // Needed here as well, because StartReport returns before its own signal when the new
    // selection is empty.
    emit sig_UpdateDecodeReport(kCustomizedReportName, nullptr, nullptr);
    const QList<CUST_RPT_COLUMN> chosen = dialog->GetColumns();
    bool same = chosen.size() == m_selection.size();
    for (int i = 0; same && i < chosen.size(); ++i)
        same = SameColumn(chosen[i], m_selection[i]);
    // Widths match columns by position, so another choice or order makes them meaningless. An
    // unchanged selection keeps them, and the report is run again either way.
    if (!same)
        m_userWidths.clear();
    m_selection = chosen;
    StartReport(area);
    delete dialog;
    return true;
}

QList<CUST_RPT_COLUMN> LaCustomizeRptHandler::BuildAllColumns(WaveformViewDoor *area)
{
    QList<CUST_RPT_COLUMN> out;
    if (!area)
        return out;
    const CHINFO *table = area->LabelTable();
    for (const DiscoveredLabel &entry : DiscoverReportColumns(area)) {
        const CHINFO &label = table[entry.label];
        CUST_RPT_COLUMN c = MakeEmptyColumn();
        std::memcpy(c.szLabelName, label.szName, sizeof c.szLabelName);
        std::memcpy(c.szDecodeName, label.szDecodeName, sizeof c.szDecodeName);
        c.iOrder = -1;
        if (!entry.decode) {
            c.iKind = kCustColumnIsLabel;
            std::memcpy(c.szColumnName, label.szName, sizeof c.szColumnName);
            out << c;
            continue;
        }
        c.iKind = 0;
        // One record serves all titles of the label; just the column name changes before each copy
        // is appended.
        for (const QString &title : entry.titles) {
            StoreColumnText(c.szColumnName, title.toLatin1());
            out << c;
        }
    }
    return out;
}
