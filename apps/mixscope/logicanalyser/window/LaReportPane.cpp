// The report pane of the logic-analyser window: the transition and decode report menus, the
// customised report, keeping the report view and the waveform in step, go-to and saving the
// shown report on the save thread.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"

#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/logicanalyser/window/HtmlEnvFile.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "core/data/CaptureLists.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

constexpr int kTimeRole = Qt::UserRole + 2;  // a row's time stamp (qint64)
constexpr int kMarksRole = Qt::UserRole + 3; // a timing-report cell's marks (int32 values)
constexpr int kEnvRowNumbers = 7;
constexpr int kEnvPlainTime = 16;
constexpr int kSaveProgressMs = 200;

// A function-local static is built on first use, so a maker can be registered during another
// file's static initialisation without depending on the order of initialisation.
TransitionReportMaker &TransitionMaker()
{
    static TransitionReportMaker maker;
    return maker;
}

TransitionReportReset &TransitionReset()
{
    static TransitionReportReset reset;
    return reset;
}

TransitionReportReset &TransitionTimeModeRefresh()
{
    static TransitionReportReset refresh;
    return refresh;
}

// Gives false when the cell is invalid, holds no time or holds something that is not a number.
// Callers may use *t only after true, since a failed conversion also writes to it.
bool ReadTime(const QModelIndex &index, qint64 *t)
{
    const QVariant v = index.data(kTimeRole);
    if (!index.isValid() || !v.isValid())
        return false;
    bool ok = false;
    *t = v.toLongLong(&ok);
    return ok;
}

} // namespace

// The hooks are plain shared slots without a lock, and the getters return references to the live
// slot. An empty function is a valid state: the window tests the maker and the reset before
// calling them.
void SetTransitionReportMaker(TransitionReportMaker maker) { TransitionMaker() = std::move(maker); }
const TransitionReportMaker &GetTransitionReportMaker() { return TransitionMaker(); }
void SetTransitionReportReset(TransitionReportReset reset) { TransitionReset() = std::move(reset); }
const TransitionReportReset &GetTransitionReportReset() { return TransitionReset(); }
void SetTransitionReportTimeModeRefresh(TransitionReportReset refresh) { TransitionTimeModeRefresh() = std::move(refresh); }
const TransitionReportReset &GetTransitionReportTimeModeRefresh() { return TransitionTimeModeRefresh(); }

// Can be called from another thread: the call is then posted to the window's own thread, so the
// report model is touched only there. Having the window as context drops the posted call if the
// window is destroyed first.
void LaSubWindow::ResetTransitionReport()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { ResetTransitionReport(); }, Qt::QueuedConnection);
        return;
    }
    const TransitionReportReset &reset = GetTransitionReportReset();
    if (m_pTransReport && reset)
        reset(m_pTransReport);
}

// Merges bursts of requests into one fill: the first sets the pending flag and queues the work,
// and later ones return until that work has begun. Only a transition report that is the current
// kind is refilled.
void LaSubWindow::RefillTransitionReportLater()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { RefillTransitionReportLater(); }, Qt::QueuedConnection);
        return;
    }
    if (m_iReportKind != 1 || !m_pTransReport || m_fTransRefillPending)
        return;
    m_fTransRefillPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the checks and the fill, so that a request arriving during them can
            // queue another round and an early return does not block later requests.
            m_fTransRefillPending = false;
            const CaptureLists *lists = m_pWaveArea->GetCaptureLists();
            // A capture, the glitch filter or a save of the report owns the report meanwhile:
            // it is filled when they end, or when the user chooses it again.
            if (m_iReportKind != 1 || !m_pTransReport || m_fCaptureRunning || m_fSWFilterRunning
                || (m_pSaveThread && m_pSaveThread->isRunning()) || !lists || lists->EntryCount() == 0)
                return;
            // The menu's check marks hold the current choice. The fill is quiet, because the user
            // did not ask for it and should see no hint if no maker is registered.
            ShowTransitionReport(!m_pSelectedLabel->isChecked(), true);
        },
        Qt::QueuedConnection);
}

// Creates the report view, both menus and the customised-report handler that ConnectReportPane
// then connects, so it has to run first.
void LaSubWindow::BuildReportPane()
{
    m_pReportView = new JxTableView(m_pUi->verticalLayoutWidget);
    m_pReportView->setObjectName(QStringLiteral("tvReport"));
    // Placed just before the timing table in the same layout. The tables share one area, and the
    // code that shows one hides the others.
    m_pUi->verticalLayout->insertWidget(m_pUi->verticalLayout->indexOf(m_pUi->tbTimingReport), m_pReportView, 1);
    // Whichever report is shown takes the pane's height below the buttons.
    m_pUi->verticalLayout->setStretchFactor(m_pUi->tbTimingReport, 1);
    m_pUi->verticalLayout->setStretchFactor(m_pUi->tbMeasReport, 1);
    // The measurement table fills the pane until a decode or transition report is chosen.
    m_pReportView->hide();

    m_pTransMenu = new QMenu(this);
    m_pAllLabel = m_pTransMenu->addAction(tr("All Label"));
    m_pSelectedLabel = m_pTransMenu->addAction(tr("Selected Label"));
    for (QAction *a : {m_pAllLabel, m_pSelectedLabel})
        a->setCheckable(true);
    m_pAllLabel->setChecked(true);
    m_pUi->tbTransReport->setMenu(m_pTransMenu);
    m_pUi->tbTransReport->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{ image: url(none.jpg); }"));
    m_pUi->tbTransReport->setPopupMode(QToolButton::InstantPopup);
    // Starts empty; onReportWindowUpdate fills it once there are decode labels, and until then
    // UpdateReportButtons keeps its button disabled.
    m_pDecodeMenu = new QMenu(this);
    m_pUi->pbDecodeRpt->setMenu(m_pDecodeMenu);

    m_pCustRpt = new LaCustomizeRptHandler(this);
    // Repeats while a report is being saved: SaveReportFile starts it, and the save thread's
    // finished signal stops it.
    m_ProgressTimer.setSingleShot(false);
}

// Ties the two directions together: a time from the waveform scrolls the report through
// onReportWindowScrollTS, and a double click in the report moves the waveform through
// UpdateDisplayTS.
void LaSubWindow::ConnectReportPane()
{
    WaveformArea *w = m_pWaveArea;
    connect(m_pTransMenu, &QMenu::triggered, this, &LaSubWindow::onTransRptMenuSel);
    connect(m_pDecodeMenu, &QMenu::triggered, this, &LaSubWindow::onDecodeRptMenuSel);
    connect(m_pUi->cbReportSelect, &QComboBox::currentTextChanged, this, &LaSubWindow::onDecodeReportSel);
    connect(w, &WaveformArea::sig_UpdateDecodeReport, this, &LaSubWindow::onReportWindowUpdate);
    connect(w, &WaveformArea::sig_UpdateTimeStamp, this, &LaSubWindow::onReportWindowScrollTS);
    connect(w, &WaveformArea::sig_DecodeLabelUpdate, this, &LaSubWindow::on_DecodeLabelModified);
    connect(w, &WaveformArea::sig_ShowLastSelectedReport, this, &LaSubWindow::onShowLastSelReport);
    // The waveform area is the context object, so the connection ends with it and the lambda's
    // pointer is not used after that.
    connect(this, &LaSubWindow::UpdateDisplayTS, w, [w](qulonglong t) { w->GoToTime(t, false); });
    connect(m_pReportView, &JxTableView::doubleClicked, this, &LaSubWindow::onReportDoubleClicked);
    connect(m_pReportView, &JxTableView::sig_ColumnWidthChanged, this, &LaSubWindow::on_TableViewColWidthChanged);
    connect(m_pCustRpt, &LaCustomizeRptHandler::sig_UpdateDecodeReport, this, &LaSubWindow::onReportWindowUpdate);
    connect(m_pCustRpt, &LaCustomizeRptHandler::sig_UpdateDecodeProgress, this, &LaSubWindow::onCaptureProgress);
    connect(m_pCustRpt, &LaCustomizeRptHandler::sig_SetToolbarDisable, this, &LaSubWindow::onSetToolbarDisable);
}

// Chooses the model by report kind: 3 is the measurement table, 4 the timing table, and other
// kinds use the shared report view. The result is null when that view has no model yet, so callers
// must check it.
QAbstractItemModel *LaSubWindow::ShownReportModel() const
{
    if (m_iReportKind == 3)
        return m_pUi->tbMeasReport->model();
    if (m_iReportKind == 4)
        return m_pUi->tbTimingReport->model();
    return m_pReportView->SourceModel();
}

// Counts rows for the shared report view only. The measurement and timing tables give 0, which
// keeps go-to and decode refresh disabled for them.
int LaSubWindow::ShownReportRows() const
{
    if (m_iReportKind != 0 && m_iReportKind != 1 && m_iReportKind != 2)
        return 0;
    const QAbstractItemModel *m = m_pReportView->SourceModel();
    return m ? m->rowCount() : 0;
}

// When not busy, the states are worked out afresh from the capture, the decode menu and the shown
// report rather than restored. Call it after the report kind and the model are set, since the row
// count depends on both.
void LaSubWindow::UpdateReportButtons(bool busy)
{
    if (busy) {
        m_pUi->tbTransReport->setEnabled(false);
        m_pReportView->setEnabled(false);
        m_pUi->pbDecodeRpt->setEnabled(false);
    } else {
        const CaptureLists *lists = m_pWaveArea->GetCaptureLists();
        m_pUi->tbTransReport->setEnabled(lists && lists->EntryCount() > 0);
        m_pReportView->setEnabled(true);
        m_pUi->pbDecodeRpt->setEnabled(!m_pDecodeMenu->isEmpty());
    }
    const bool rows = !busy && ShownReportRows() > 0;
    m_pUi->tbGoto->setEnabled(rows);
    m_pUi->bnRefreshDecode->setEnabled(rows);
}

// ---- Choosing the report -------------------------------------------------------------------

void LaSubWindow::onTransRptMenuSel(QAction *action) { ShowTransitionReport(action != m_pSelectedLabel, false); }

// Kinds 3 and 4 are fed again in place. For the shared view, a capture without decoders gets the
// transition report of all labels. With decoders, a transition report is refilled for its current
// choice, while a decode report is left alone here and arrives through onReportWindowUpdate.
void LaSubWindow::ShowReportAfterCapture()
{
    if (m_iReportKind == 3)
        FeedMeasReport();
    if (m_iReportKind == 4 && IsListedModel(GetModelId(0)))
        FeedTimingReport();
    if (m_iReportKind != 0 && m_iReportKind != 1 && m_iReportKind != 2)
        return;
    if (!m_pWaveArea->HasDecodeHandlers())
        ShowTransitionReport(true, true);
    else if (m_iReportKind == 1)
        ShowTransitionReport(m_pAllLabel->isChecked(), true);
}

// The check marks are set before the maker is looked up, because other methods read them later as
// the current choice. With quiet set, a missing maker passes without a hint.
void LaSubWindow::ShowTransitionReport(bool all, bool quiet)
{
    m_pAllLabel->setChecked(all);
    m_pSelectedLabel->setChecked(!all);
    const TransitionReportMaker &maker = GetTransitionReportMaker();
    if (!maker) {
        if (!quiet)
            ShowHintMessage(this, tr("The transition report is not available in this build."));
        return;
    }
    QVector<int> labels;
    if (all) {
        for (int i = 0; i < m_pWaveArea->LabelCount(); ++i)
            labels << i;
    } else {
        // The array belongs to this method and ends at the first negative entry: 2, 5, -1 gives
        // labels 2 and 5, and -1 alone gives an empty list.
        std::unique_ptr<int[]> selected(m_pWaveArea->GetSelectedLabels());
        for (int i = 0; selected[size_t(i)] >= 0; ++i)
            labels << selected[size_t(i)];
    }
    ShowTransitionReportOf(labels);
}

// Fills the transition report for the given labels and makes it the shown report. Returns false,
// with nothing changed, when no maker is registered.
bool LaSubWindow::ShowTransitionReportOf(const QVector<int> &chosen)
{
    const TransitionReportMaker &maker = GetTransitionReportMaker();
    if (!maker)
        return false;
    QVector<int> labels = chosen;
    // The maker receives the list with -1 as its end mark; the caller's list stays as it was.
    labels << -1;
    // The previous report goes in and the returned one takes its place in the member. It may be
    // null, so the column fitting below checks it.
    m_pTransReport = maker(*this, m_pTransReport, labels);
    m_fCustomReportShown = false;
    m_pSearch->SetSearchModel(m_pTransReport, false);
    m_pReportView->attachModel(m_pTransReport);
    m_pReportView->VerticalHeader()->setVisible(EnvSettingValue(kEnvRowNumbers).toBool());
    m_pReportView->show();
    m_pUi->bnRefreshDecode->hide();
    m_pUi->tbGoto->show();
    m_pUi->tbMeasReport->hide();
    m_pUi->tbTimingReport->hide();
    // 110 at the least, wider where a title or a time needs it: a cut time reads the same in
    // every row.
    if (m_pTransReport)
        m_pReportView->FitColumnsToTexts(110);
    // Set before the buttons are updated: with kind 3 or 4 still in place, the row count would be
    // 0 and go-to would stay disabled.
    m_iReportKind = 1;
    for (QAction *a : m_pDecodeMenu->actions())
        a->setChecked(false);
    m_pUi->pbDecodeRpt->setText(QString());
    UpdateReportButtons(false);
    return true;
}

// The last entry opens the column editor of the customised report, and the entries before it are
// decode labels. The kind becomes 2 first, so that onReportWindowUpdate installs the model that
// follows, even when a transition report was shown.
void LaSubWindow::onDecodeRptMenuSel(QAction *action)
{
    m_iReportKind = 2;
    const int position = m_pDecodeMenu->actions().indexOf(action);
    // Recognised by position, not by text. With three decode labels the menu has four entries, and
    // position 3 is the customised one.
    const bool custom = position == m_pDecodeMenu->actions().size() - 1;
    if (custom) {
        if (m_pWaveArea->IsDecoding()) {
            ShowHintMessage(this, tr("Another decoder is processing, please try again later"));
        } else if (m_pCustRpt->EditColumns(m_pWaveArea, this)) {
            // Selected in the view too: finished decodes then leave the customised report shown.
            m_pWaveArea->ClearLastReportLabel();
            m_fCustomReportShown = true;
            On_DataChange();
        }
    } else {
        // Showing a report can rebuild the menu while this action is still in use.
        // onReportWindowUpdate deletes old entries later, not at once, so the pointer stays valid
        // here.
        onDecodeReportSel(action->text());
    }
    // The menu may have been rebuilt meanwhile: the entry is found again by its position.
    const QList<QAction *> entries = m_pDecodeMenu->actions();
    // The customised entry is looked up as the last of the new list, since its old position is
    // wrong if the number of labels has changed.
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(custom ? i == entries.size() - 1 : i == position);
    m_pAllLabel->setChecked(false);
    m_pSelectedLabel->setChecked(false);
}

// Also runs when the combo box changes by itself, for example when it is cleared; the empty text
// it then sends is ignored.
void LaSubWindow::onDecodeReportSel(QString strLabel)
{
    if (strLabel.isEmpty())
        return;
    m_fCustomReportShown = false;
    ShowDecodeReport(*m_pWaveArea, strLabel);
}

void LaSubWindow::onShowLastSelReport()
{
    const QString text = m_pUi->cbReportSelect->currentText();
    if (!text.isEmpty())
        onDecodeReportSel(text);
}

// Receives each finished decode report, customised or not, and rebuilds the decode menu. The model
// goes into the view unless the transition report is current, so a decode ending in the background
// does not replace that report. A null model leaves all the entries unchecked.
void LaSubWindow::onReportWindowUpdate(QString strName, QAbstractTableModel *pModel, int *piSizeHints)
{
    const bool named = (m_iReportKind == 0 || m_iReportKind == 2) && !strName.isEmpty() && pModel;
    m_pUi->pbDecodeRpt->setText(named ? strName : QString());
    m_pUi->bnRefreshDecode->setVisible(named);
    m_pUi->bnRefreshDecode->setEnabled(named);
    // Worked out before the kind is set to 2 below; the column widths and the button update at the
    // end rely on this earlier answer.
    const bool install = m_iReportKind == 0 || m_iReportKind == 2 || m_iReportKind == 3 || m_iReportKind == 4;
    m_pSearch->SetSearchModel(pModel, false);
    if (install) {
        // The name alone tells the customised report from a decode label's report, and
        // on_TableViewColWidthChanged stores widths only while this flag is set.
        m_fCustomReportShown = strName == kCustomizedReportName;
        m_pReportView->attachModel(pModel);
        m_pReportView->VerticalHeader()->setVisible(EnvSettingValue(kEnvRowNumbers).toBool());
        m_pReportView->show();
        m_pUi->tbGoto->show();
        m_pUi->tbMeasReport->hide();
        m_pUi->tbTimingReport->hide();
        m_iReportKind = 2;
    }

    // The old entries may be the sender of the signal being handled: they go later.
    for (QAction *a : m_pDecodeMenu->actions()) {
        m_pDecodeMenu->removeAction(a);
        a->deleteLater();
    }
    for (const QString &name : GetDecodeLabelNames(*m_pWaveArea)) {
        QAction *a = m_pDecodeMenu->addAction(name);
        a->setCheckable(true);
        a->setChecked(pModel && name == strName);
    }
    // The customised entry exists only beside at least one decode label. Other code counts on it
    // being last and on the menu holding one entry more than there are labels.
    if (!m_pDecodeMenu->isEmpty()) {
        QAction *a = m_pDecodeMenu->addAction(kCustomizedReportName + QStringLiteral("..."));
        a->setCheckable(true);
        a->setChecked(pModel && strName == kCustomizedReportName);
    }
    m_pUi->pbDecodeRpt->setEnabled(!m_pDecodeMenu->isEmpty());

    if (install && piSizeHints && pModel) {
        for (int c = 0; c < pModel->columnCount(); ++c) {
            // The hints start at the second column, so column c reads entry c - 1 and the array
            // needs one entry fewer than there are columns. Column 0 and zero hints count as 100,
            // which the factor below turns into a width of 110.
            const int hint = c == 0 ? 100 : (piSizeHints[c - 1] ? piSizeHints[c - 1] : 100);
            m_pReportView->SetColumnWidth(c, int(hint * 1.1));
        }
    }
    if (install)
        UpdateReportButtons(false);
}

// Anything beyond a new name switches the kind to 2, so the next onReportWindowUpdate installs its
// model. A new name only changes the menu texts, which keeps the shown report and the check marks.
void LaSubWindow::on_DecodeLabelModified(bool fNameChangeOnly)
{
    if (!fNameChangeOnly) {
        m_iReportKind = 2;
        return;
    }
    const QStringList names = GetDecodeLabelNames(*m_pWaveArea);
    const QList<QAction *> entries = m_pDecodeMenu->actions();
    // Texts are matched to labels by position, which holds only when the menu has one entry per
    // label plus the customised one. With any other count, the texts are left until the menu is
    // next rebuilt.
    if (entries.size() != names.size() + 1)
        return;
    for (int i = 0; i < names.size(); ++i)
        entries[i]->setText(names[i]);
}

// Does the part of a load that needs widgets. Each flag is taken and cleared in one step, so a
// repeated call does not run the same work twice.
bool LaSubWindow::FinishFileLoad()
{
    // What a section's load staged off the GUI thread becomes widgets here.
    AdoptLoadedReports();
    if (m_fFileLoaded.exchange(false)) {
        m_pWaveArea->ReloadDisplay(true);
        m_pCursorMeas->ApplyReadSettings();
        m_pCapture->on_UpdateSWFilter();
        m_pCapture->FinishFileSetup();
        // Read after the filter update above, because it decides the rest: with a pass running,
        // reports are not filled from samples that the filter is about to change.
        const bool filterPass = m_pCapture->SWFilterActive();
        // Results worked out from the previous samples do not fit the loaded ones, so each has to
        // be computed again.
        if (m_pTimingReport)
            m_pTimingReport->MarkAllUncomputed();
        // The wall-clock start comes from the stored trigger and stop clocks, as it did when the
        // capture ended, before any report counts its times from it.
        quint64 stop = 0, trigger = 0;
        m_pCapture->GetCaptureTimes(&stop, &trigger);
        const int64_t stopClock = int64_t(stop), trigClock = int64_t(trigger);
        m_pWaveArea->SetCaptureTimeRange(&stopClock, &trigClock);
        // An active filter runs on the loaded samples first; its end brings the reports back.
        if (filterPass) {
            onUpdateZoomWindow(m_i32ZoomSel);
            m_pToolBar->on_UpdateZoomWnd(m_i32ZoomSel);
            UpdateReportButtons(false);
        } else {
            on_ReloadZoomWndAndReport();
        }
        // A negative rate would turn into a huge number in the unsigned cast, so it is raised to 0
        // first.
        m_pCursorMeas->SampleRateChanged(qulonglong(std::max<qint64>(GetSampleRate(), 0)));
        m_pToolBar->UpdateDeviceInfo(UsbGeneration(), false);
        HandAnalogListsToView();
        onCaptureProgress(0.0, 13);
        if (m_LoadResult[3])
            WarnDataReduced();
        // The customised report reads the decoders' results of the loaded capture; a filter
        // pass brings it back when it ends.
        if (!filterPass)
            PostSelf(kEventReportStart);
    }
    if (m_fSwappedIn.exchange(false)) {
        // Decoding is stopped before the reload, which checks each handler and may start decoding
        // again.
        ForceStopDecode();
        on_ReloadZoomWndAndReport();
        m_pToolBar->UpdateDeviceInfo(UsbGeneration(), false);
        if (m_fCustomReportShown && (m_iReportKind == 0 || m_iReportKind == 2))
            m_pCustRpt->StartReport(m_pWaveArea);
    }
    // The result is true whether or not a flag was set; it does not say that anything was loaded.
    return true;
}

void LaSubWindow::WarnDataReduced()
{
    // Chooses the message: with samples left the waveform was only shortened, and with none there
    // was no room to show it at all.
    const bool samplesLeft = m_pWaveArea->GetCaptureLists()->EntryCount() > 0;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZUV"),
                    samplesLeft ? tr("Cannot reload full waveform size due to system limitation!!")
                                : tr("Unable to allocate minimum required size for display this waveform file!!"),
                    QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    yes->setFont(QFont(QStringLiteral("Arial"), 9));
    ExecMessageBox(box);
}

// Refreshes the zoom window, then picks one action. With no model in any table and no decoders,
// the transition report of all labels is shown. A current transition report is refilled. Otherwise
// decoding runs again only if a handler reports its data unfinished.
void LaSubWindow::on_ReloadZoomWndAndReport()
{
    onUpdateZoomWindow(m_i32ZoomSel);
    m_pToolBar->on_UpdateZoomWnd(m_i32ZoomSel);
    UpdateReportButtons(false);
    bool decoders = false, unfinished = false;
    for (int i = 0; i < m_pWaveArea->LabelCount(); ++i) {
        if (LaDecodeHandler *h = m_pWaveArea->DecodeHandler(i)) {
            decoders = true;
            // This form of "or" does not short-circuit, so PreCheckDecodeData runs on each handler
            // even after one has been found unfinished.
            unfinished |= !h->PreCheckDecodeData();
        }
    }
    const bool anyModel = m_pReportView->SourceModel() || m_pUi->tbMeasReport->model() || m_pUi->tbTimingReport->model();
    if (!anyModel && !decoders)
        ShowTransitionReport(true, true);
    else if (m_iReportKind == 1)
        ShowTransitionReport(m_pAllLabel->isChecked(), true);
    else if (unfinished)
        DecodeRowsControl::Of(*m_pWaveArea).onRefreshDecode();
}

void LaSubWindow::on_bnRefreshDecode_clicked()
{
    // Only the shared report view can show decode results; with kind 3 or 4 its model may be an
    // older, hidden one.
    if (m_iReportKind == 3 || m_iReportKind == 4 || !m_pReportView->SourceModel())
        return;
    DecodeRowsControl::Of(*m_pWaveArea).onRefreshDecode();
}

// Hands all the column widths to the customised-report handler, and only while that report is
// shown, so resizing another report does not change them.
void LaSubWindow::on_TableViewColWidthChanged()
{
    if (!m_fCustomReportShown || (m_iReportKind != 0 && m_iReportKind != 2))
        return;
    QList<int32_t> widths;
    const QAbstractItemModel *m = m_pReportView->SourceModel();
    // The model test is part of the loop condition: without a model the list stays empty.
    for (int c = 0; m && c < m->columnCount(); ++c)
        widths << m_pReportView->TableView()->columnWidth(c);
    m_pCustRpt->SetColumnWidths(widths);
}

// ---- Report and waveform in step -----------------------------------------------------------

void LaSubWindow::onReportWindowScrollTS(qulonglong i64Timestamp, bool fHighLightFocus)
{
    onZoomUpdate_Mask();
    const qint64 ts = qint64(i64Timestamp);
    // The value -1 means no position is known, as after a double click in the report. The next
    // time is then only remembered, so the table does not jump away from the clicked row.
    if (m_i64LastScrollTS == -1) {
        m_i64LastScrollTS = ts;
        return;
    }
    QAbstractItemModel *m = m_pReportView->SourceModel();
    if (ts == m_i64LastScrollTS || !m)
        return;
    // Binary search for the last row whose time is not after ts; rows must be in ascending time
    // order. With times 10, 20, 30, 40 and ts 25, the middle row 2 (30) lowers hi to 2, then row 1
    // (20) raises lo to 1, and row 1 is chosen. Of several rows with an equal time, the last is
    // found.
    int lo = 0, hi = m->rowCount();
    qint64 t = 0;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (!ReadTime(m->index(mid, 0), &t))
            return;
        if (ts < t)
            hi = mid;
        else
            lo = mid;
    }
    int row = lo;
    // hi has not moved, so no tested row lies after ts. With the times above, 40 finds row 3 and
    // 45 finds nothing. An empty model also ends here, because its row 0 has no valid index.
    if (hi >= m->rowCount()) {
        // A time past the last row has no result; the last row's own time still finds it.
        if (!ReadTime(m->index(lo, 0), &t) || t != ts)
            return;
    } else {
        if (!ReadTime(m->index(hi, 0), &t))
            return;
        row = t == ts ? hi : lo;
    }
    // The row number serves directly as the scroll bar value, so the bar has to count in rows.
    m_pReportView->ScrollBar()->setValue(row);
    // Stored only after a row was found, so a time that failed is looked up again when it comes
    // back.
    m_i64LastScrollTS = ts;
    if (fHighLightFocus)
        m_pReportView->scrollTo(m->index(row, 0));
}

void LaSubWindow::onReportDoubleClicked(const QModelIndex &index)
{
    if (m_iReportKind == 4) {
        // The row's labels, as int32 values (the role holds nothing else).
        const QByteArray marks = index.data(kMarksRole).toByteArray();
        QList<int32_t> labels;
        // Reads whole groups of four bytes and ignores a shorter rest: 10 bytes give two labels.
        // The copy avoids reading an int32 from an address that may not be aligned.
        for (int i = 0; i + 4 <= marks.size(); i += 4) {
            int32_t v = 0;
            std::memcpy(&v, marks.constData() + i, 4);
            labels << v;
        }
        m_pWaveArea->ShowMarks(labels);
    }
    // In the measurement and timing tables the clicked cell carries its own time; in the other
    // reports the time is in column 0 of the row.
    const QModelIndex source = (m_iReportKind == 3 || m_iReportKind == 4) ? index : index.sibling(index.row(), 0);
    qint64 t = 0;
    if (!ReadTime(source, &t))
        return;
    // Set before the signal goes out, because the waveform may answer with a new time during the
    // emit, and that answer must not scroll the table.
    m_i64LastScrollTS = -1;
    // Signed times travel as unsigned values, and onReportWindowScrollTS casts them back, so a
    // negative time survives the trip.
    emit UpdateDisplayTS(qulonglong(t));
}

void LaSubWindow::on_tbGoto_clicked()
{
    QAbstractItemModel *m = m_pReportView->SourceModel();
    if (m_iReportKind == 3 || m_iReportKind == 4 || !m || m->rowCount() < 1)
        return;
    const int rows = m->rowCount();
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("GotoDialog"));
    dialog.setFont(QFont(QStringLiteral("Arial"), 9));
    dialog.setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(tr("Goto"));
    dialog.setLabelText(tr("Go to row number") + QStringLiteral("(%1 to %2):").arg(1).arg(rows));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, rows);
    dialog.setIntStep(1);
    const QModelIndex current = m_pReportView->CurrentSourceIndex();
    // The dialog counts rows from 1 and the model from 0: model row 4 is offered as 5, and the
    // answer is lowered by 1 again below.
    dialog.setIntValue(current.isValid() ? current.row() + 1 : 1);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const int h = dialog.intValue();
    m_pReportView->ScrollBar()->setValue(h - 1);
    m_pReportView->scrollTo(m->index(h - 1, 0));
}

// ---- Saving the shown report ---------------------------------------------------------------

// Saving without a report, or with an empty one, writes nothing; the user is told why rather
// than left with a button that seems dead.
void LaSubWindow::WarnNoReportToSave()
{
    QMessageBox box(QMessageBox::Information, tr("Save Report"),
                    tr("There is no report to save: the report pane shows no report with rows yet."),
                    QMessageBox::Ok, this);
    ExecMessageBox(box);
}

// Fills the save settings for the shown report, lets the user edit them and starts the save
// thread. The settings live in a member, so fields not set here keep their values from the
// previous save.
void LaSubWindow::on_tbSaveReport_clicked()
{
    QAbstractItemModel *model = ShownReportModel();
    if (!model) {
        WarnNoReportToSave();
        return;
    }
    const int kind = m_iReportKind;
    cPASaveCSVDat &o = m_SaveDat;
    o.iTotalLines = model->rowCount();
    o.iTotalColumns = model->columnCount();
    o.fColumnSelectable = kind == 0 || kind == 1 || kind == 2 || kind == -1;
    o.fRangeSelectable = kind != 3 && kind != 4;
    o.fHtmlAllowed = false;
    o.fCsvFormat = true;
    // These bits select the options the dialog offers and depend on the report kind. Starting from
    // 3, kinds 0, 1 and -1 give 0x4B, kind 2 gives 0x43 and kind 4 gives 0x83.
    o.dwOptionVisible = EnvSettingValue(kEnvPlainTime).toBool() ? 0 : 3;
    if (kind == 0 || kind == 1 || kind == -1)
        o.dwOptionVisible |= 0x48;
    else if (kind == 2)
        o.dwOptionVisible |= 0x40;
    if (o.iTotalLines == 0) {
        WarnNoReportToSave();
        return;
    }
    QString name = CutFileExtension(GetFileName());
    // A bare file name goes into the working folder; a name with a "/" already has its path. No
    // separator is added in the joining.
    if (!GetFileName().contains(QLatin1Char('/')))
        name = WorkingFolder() + name;
    if (kind == 4) {
        o.fHtmlAllowed = true;
        o.fCsvFormat = false;
        o.iFileType = 0;
        o.dwOptionVisible |= 0x80;
    }
    // With the values set above, the timing report gets .HTML and the other kinds get .CSV.
    if (o.fCsvFormat)
        name += QStringLiteral(".CSV");
    else if (o.fHtmlAllowed && o.iFileType == 0 && kind == 4)
        name += QStringLiteral(".HTML");
    else
        name += QStringLiteral(".TXT");
    o.strFileName = name;
    o.iRangeKind = 0;
    // The kept settings are read after the defaults, so they can replace them, and before the
    // dialog is built from the result.
    ReadHtmlEnvFile(HtmlEnvFilePath(), o);

    cPASaveCSV dialog(o, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // Edited settings are taken over only after acceptance, so a cancelled dialog leaves its
    // changes behind.
    o = dialog.SaveDat;
    if (o.strFileName.isEmpty())
        return;
    // The report is saved all the same; only the settings for the next report are not kept.
    QString refusal;
    if (!WriteHtmlEnvFile(HtmlEnvFilePath(), o, &refusal) && !refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Save Report"),
                        tr("The report settings were not kept for the next report: %1").arg(refusal), QMessageBox::Ok,
                        this);
        ExecMessageBox(box);
    }
    SaveReportFile(model, o);
}

void LaSubWindow::SaveReportFile(QAbstractItemModel *model, const cPASaveCSVDat &options)
{
    SaveReportFile(model, options, ReportSaveExtras{});
}

// Saves in a separate thread and returns at once. The toolbar and the report controls stay
// disabled until on_SaveThreadFinished, because the thread works with the window's model and
// waveform area.
void LaSubWindow::SaveReportFile(QAbstractItemModel *model, const cPASaveCSVDat &options, const ReportSaveExtras &extras)
{
    m_fStopPressed = false;
    auto *thread = new LaRptSaveThread(m_pWaveArea, m_iReportKind, model, options, extras);
    m_pSaveThread = thread;
    // The thread object deletes itself after finishing. Its timer connection goes with it, so
    // repeated saves do not leave old receivers on the shared timer.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &LaSubWindow::on_SaveThreadFinished);
    connect(thread, &QThread::finished, &m_ProgressTimer, &QTimer::stop);
    // A QThread object belongs to the thread that created it, so this slot runs on the window's
    // side and not inside the running save.
    connect(&m_ProgressTimer, &QTimer::timeout, thread, &LaRptSaveThread::on_UpdateProgress);
    connect(thread, &LaRptSaveThread::sig_UpdateSaveProgress, this, &LaSubWindow::onCaptureProgress);
    m_pToolBar->setEnabled(false);
    UpdateReportButtons(true);
    m_fReportSaving = true;
    // Started only after all the connections are made; a very short save could otherwise finish
    // before anything listens, leaving the toolbar disabled.
    thread->start(QThread::InheritPriority);
    m_ProgressTimer.start(kSaveProgressMs);
}

// Undoes what SaveReportFile disabled. The buttons are worked out from the present state, so a
// report that has lost its rows meanwhile does not get go-to back.
void LaSubWindow::on_SaveThreadFinished()
{
    m_fReportSaving = false;
    m_pToolBar->setEnabled(true);
    onCaptureProgress(0, LaRptSaveThread::kFlagFileWritten);
    UpdateReportButtons(false);
}

// ---- The report beside a saved project -----------------------------------------------------

bool LaSubWindow::SaveHtmlReport(SAVE_AS_OPTION *option, int *piProgress)
{
    // Writes the shown report beside a project without a dialog or a save thread: the result and
    // status are known on return. Unlike on_tbSaveReport_clicked, it builds local settings, so
    // those kept for the user's next save are untouched.
    const int kind = m_iReportKind;
    QAbstractItemModel *model = ShownReportModel();
    // Status 3 reports that there is no model to save; the pointer is optional and tested before
    // each write.
    if (!model) {
        if (piProgress)
            *piProgress = 3;
        return false;
    }
    cPASaveCSVDat o;
    o.iTotalLines = model->rowCount();
    o.iTotalColumns = model->columnCount();
    o.iRangeFrom = option->iRangeStart;
    o.iRangeTo = option->iRangeEnd;
    o.iColumnFrom = 0;
    // The last column is inclusive, so the whole width is saved; only the rows are limited by the
    // caller's range.
    o.iColumnTo = o.iTotalColumns - 1;
    o.fRowRange = true;
    o.fColumnSelectable = kind == 1;
    o.fRangeSelectable = kind != 3 && kind != 4;
    o.dwOptionVisible = EnvSettingValue(kEnvPlainTime).toBool() ? 0 : 3;
    // Maps two project option bits to the report's own flags: 0x08 becomes 1 and 0x04 becomes 2,
    // so 0x0C gives 3.
    o.dwOptionFlags = ((option->uiOptions & 0x08) ? 1 : 0) + ((option->uiOptions & 0x04) ? 2 : 0);
    // The meaning is inverted: the flag is set when bit 0x01 is clear.
    o.fCallerFlag = !(option->uiOptions & 0x01);
    if (o.iTotalLines == 0)
        return false;
    // Only the file name's own extension goes: a folder may have a "." in its name.
    QString name = CutFileExtension(option->strFileName);
    // The timing report is written as HTML with the kept settings, and the other kinds as plain
    // text with the HTML and waveform parts switched off.
    if (kind == 4) {
        name += QStringLiteral(".html");
        ReadHtmlEnvFile(HtmlEnvFilePath(), o);
    } else {
        name += QStringLiteral(".TXT");
        o.fHtmlAllowed = false;
        o.fAllWaveform = false;
    }
    // Set after the kept settings are read, so the name and range kind used here are the ones that
    // count.
    o.strFileName = name;
    o.iRangeKind = 0;
    int32_t status = 0;
    const bool ok = SaveReportNow(kind, model, o, &status, m_pWaveArea);
    if (piProgress)
        *piProgress = status;
    return ok;
}
