// The window's members that the main window, the file jobs, the form and the tests call by name,
// each handing its work to the part that does it.
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmEvNav.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/parts/WfmSummary.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"
#include "apps/scopeapp/waveform/parts/WfmExports.h"
#include "apps/scopeapp/waveform/parts/WfmContextMenu.h"
#include "apps/scopeapp/waveform/parts/WfmMouse.h"
#include "apps/scopeapp/waveform/parts/WfmPainter.h"

// ---- WfmPainter

void WfmSubWnd::setReportAreaVisible(bool show) { m_painter->setReportAreaVisible(show); }
// The window keeps no flag of its own here; the painter part that setReportAreaVisible writes to
// gives the answer. As in the forwards that follow, the part pointer is dereferenced without a
// check, so the part must exist before the first call.
bool WfmSubWnd::isReportAreaVisible() const { return m_painter->isReportAreaVisible(); }
// This overload leaves the drawing size to the painter, while the next one takes it from the
// caller. The picture flag goes through both unchanged.
PAINT_SETTING WfmSubWnd::paintSetting(bool picture) const { return m_painter->paintSetting(picture); }
PAINT_SETTING WfmSubWnd::paintSetting(const QSize &size, bool picture) const
{
    return m_painter->paintSetting(size, picture);
}
// Settings and plot come from the caller rather than being fetched here, so the range is worked
// out from the same settings copy and rectangle that the caller is drawing with. Passing a newer
// copy for this call alone would let the two drift apart.
QRect WfmSubWnd::highlightedRange(const CtrlPanelParam &settings, const QRect &plot) const
{
    return m_painter->highlightedRange(settings, plot);
}
QPixmap WfmSubWnd::GetPixmap(QSize size) { return m_painter->GetPixmap(size); }
// Takes no settings, so which ones the picture uses is left to the painter; the overload with a
// CtrlPanelParam is for a caller that brings its own.
QPixmap WfmSubWnd::GetPixmap(int drawFlags, bool whiteBackground, int width, int height)
{
    return m_painter->GetPixmap(drawFlags, whiteBackground, width, height);
}
// The settings are taken by value, so the picture is drawn from a copy made at the moment of the
// call. Note the argument order: param stands before the two sizes, so width and height are fifth
// and last here but third and fourth in the shorter overload's neighbours.
QPixmap WfmSubWnd::GetPixmap(int drawFlags, bool whiteBackground, CtrlPanelParam param, int width, int height)
{
    return m_painter->GetPixmap(drawFlags, whiteBackground, param, width, height);
}
void WfmSubWnd::relayoutClearRange() { m_painter->relayoutClearRange(); }
int WfmSubWnd::analogChannelAt(QPoint point) { return m_painter->analogChannelAt(point); }
void WfmSubWnd::zoomToTimeRange(double t1, double t2, bool on) { m_painter->zoomToTimeRange(t1, t2, on); }
QRect WfmSubWnd::statusBoxRect() const { return m_painter->statusBoxRect(); }
// The painter sees the event first, and only when it returns false does QWidget get it. Returning
// true stops Qt from delivering the event to the watched object at all. A filter is called from
// the moment it is installed, so m_painter has to be set before any installEventFilter with this
// window.
bool WfmSubWnd::eventFilter(QObject *watched, QEvent *event)
{
    return m_painter->eventFilter(watched, event) || QWidget::eventFilter(watched, event);
}
// Takes the size by pointer, where layoutFFTScreen takes a reference. The pointer is passed on
// unchecked, so the meaning of a null is settled by the painter and not here.
void WfmSubWnd::layoutScreen(const QSize *size) { m_painter->layoutScreen(size); }
void WfmSubWnd::layoutFFTScreen(const QSize &size) { m_painter->layoutFFTScreen(size); }
void WfmSubWnd::relayout() { m_painter->relayout(); }
QList<QRect> WfmSubWnd::hitRects(int zone) const { return m_painter->hitRects(zone); }
QList<QRect> WfmSubWnd::hitRectsExtra() const { return m_painter->hitRectsExtra(); }

// ---- WfmMouse

QPoint WfmSubWnd::surfaceOrigin() const { return m_mouse->surfaceOrigin(); }
int WfmSubWnd::hitTest(QPoint p) const { return m_mouse->hitTest(p); }
// The press, move, release and wheel handlers do not call QWidget. Qt hands these events over
// already accepted, and QWidget's own handlers would ignore them so that they reach the parent;
// here they stay with the window unless the mouse part ignores them itself.
void WfmSubWnd::mousePressEvent(QMouseEvent *event) { m_mouse->mousePressEvent(event); }
void WfmSubWnd::mouseMoveEvent(QMouseEvent *event) { m_mouse->mouseMoveEvent(event); }
void WfmSubWnd::mouseReleaseEvent(QMouseEvent *event) { m_mouse->mouseReleaseEvent(event); }
void WfmSubWnd::wheelEvent(QWheelEvent *event) { m_mouse->wheelEvent(event); }
void WfmSubWnd::clearHistory() { m_mouse->clearHistory(); }
// The mouse part is told first, without the event, and the base class then gets the event itself.
// Anything the part needs about the pointer it must therefore find out on its own.
void WfmSubWnd::enterEvent(QEvent *event)
{
    m_mouse->enterEvent();
    QWidget::enterEvent(event);
}
// Keeps the same order as enterEvent: the part reacts first, then QWidget finishes the event.
void WfmSubWnd::leaveEvent(QEvent *event)
{
    m_mouse->leaveEvent();
    QWidget::leaveEvent(event);
}
int WfmSubWnd::shownFftIndex() const { return m_mouse->shownFftIndex(); }
QPoint WfmSubWnd::toReportPoint(QPoint windowPoint) const { return m_mouse->toReportPoint(windowPoint); }
// The point and the FFT index are passed on as given, so q must already be in the coordinates the
// mouse part expects for that index.
int WfmSubWnd::fftHitTest(QPoint q, int index) const { return m_mouse->fftHitTest(q, index); }
void WfmSubWnd::setFftDrawingArea(QWidget *area) { m_mouse->setFftDrawingArea(area); }
void WfmSubWnd::showReportPane(bool show) { m_mouse->showReportPane(show); }

// ---- WfmContextMenu

SAVEAS_SETTING WfmSubWnd::quickSaveSetting() { return WfmContextMenu::quickSaveSetting(); }
void WfmSubWnd::showContextMenu(QPoint pos) { m_menu->showContextMenu(pos); }
void WfmSubWnd::onRBtnMenuClose() { m_menu->onRBtnMenuClose(); }
void WfmSubWnd::onRBtnMenuClicked(QAction *action) { m_menu->onRBtnMenuClicked(action); }
bool WfmSubWnd::saveWaveformCsv() { return m_menu->saveWaveformCsv(); }
bool WfmSubWnd::saveWaveformImage() { return m_menu->saveWaveformImage(); }

// ---- WfmExports

QString WfmSubWnd::channelLabel(int channel) const { return m_exports->channelLabel(channel); }
// The export reports through percent and reads cancel, both owned by the caller and passed by
// reference, so they must outlive the call. Being atomic, they let one thread run the export while
// another shows progress or asks for a stop. Cancel is const here: the export can read the request
// but not clear it through this reference.
bool WfmSubWnd::saveSampleTable(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent, const std::atomic<bool> &cancel, QChar separator)
{
    return m_exports->saveSampleTable(settings, stream, percent, cancel, separator);
}
// Shares the progress and cancel arrangement of saveSampleTable, but takes no separator, so the
// caller has no say in the delimiter.
bool WfmSubWnd::saveMatlabFile(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent, const std::atomic<bool> &cancel)
{
    return m_exports->saveMatlabFile(settings, stream, percent, cancel);
}
// The result comes back in picture, with the bool as the status, so check the bool before using
// the pixmap. QPixmap is a GUI-side class in Qt, which ties this call to the GUI thread, unlike
// the two text exports with their atomics.
bool WfmSubWnd::renderPicture(const SAVEAS_SETTING &settings, QPixmap &picture)
{
    return m_exports->renderPicture(settings, picture);
}
bool WfmSubWnd::saveSettingsRecord(jXDataStream &s) const { return m_exports->saveSettingsRecord(s); }
// The path travels along with the stream because the stream alone does not tell the part which
// file it is reading.
bool WfmSubWnd::loadSettingsRecord(const QString &path, jXDataStream &s)
{
    return m_exports->loadSettingsRecord(path, s);
}
// Progress goes through a plain double here, not an atomic as in the text exports, so a second
// thread may not read it during the load without synchronisation of its own. Both pointers must
// stay valid until the call returns.
bool WfmSubWnd::loadWaveData(jXDataStream &s, double *percent, const std::atomic<bool> *cancel)
{
    return m_exports->loadWaveData(s, percent, cancel);
}
// Gives three results: the return value, and first and last through the references. Both variables
// belong to the caller and may be overwritten, so don't pass ones whose old values are still
// needed.
int64_t WfmSubWnd::sampleRange(int range, int64_t &first, int64_t &last) const
{
    return m_exports->sampleRange(range, first, last);
}

// ---- WfmReportTabs

FFTReport *WfmSubWnd::fftReportPage(int k) const { return m_reports->fftReportPage(k); }
// The column widths arrive as a bare pointer with no count. The array must hold as many entries as
// the report part reads, since nothing along the way can check it.
void WfmSubWnd::showReport(const QString &strRptTitle, QAbstractItemModel *pModel, int iRptType, int iRptFlag, const int *pRptColWidth)
{
    m_reports->showReport(strRptTitle, pModel, iRptType, iRptFlag, pRptColWidth);
}
void WfmSubWnd::removeReportTab(const QString &title) { m_reports->removeReportTab(title); }
void WfmSubWnd::clearModifiedTabSuffix() { m_reports->clearModifiedTabSuffix(); }
void WfmSubWnd::onFFTSetReport(const QString &strRptTitle) { m_reports->onFFTSetReport(strRptTitle); }
void WfmSubWnd::onFFTRemoveReport(const QString &strRptTitle) { m_reports->onFFTRemoveReport(strRptTitle); }
// The index is passed on unchecked. Qt's tab widgets report -1 when their last tab goes, so code
// behind this call has to allow for an index that names no tab.
void WfmSubWnd::on_ReportTabSelectChanged(int index) { m_reports->on_ReportTabSelectChanged(index); }
void WfmSubWnd::removeDecodeReportTabs() { m_reports->removeDecodeReportTabs(); }
// Calling this hands the handlers over: the list is copied by reference to the same objects, and
// the model treats them as owned from then on. A caller must not delete them or pass them to a
// second owner afterwards.
void WfmSubWnd::updateDecodeTabs(const QList<dso::LaDecodeHandler *> &handlers)
{
    m_reports->updateDecodeTabs(handlers);
}
// A QModelIndex is only good until its model changes, so it has to be used during the call. Keep a
// QPersistentModelIndex or the row number if it is needed later.
void WfmSubWnd::on_RptTableClicked(int iRptType, const QModelIndex &index)
{
    m_reports->on_RptTableClicked(iRptType, index);
}
void WfmSubWnd::on_RptTableDbClicked(int iRptType, const QModelIndex &index)
{
    m_reports->on_RptTableDbClicked(iRptType, index);
}
QByteArray WfmSubWnd::saveReportTables() const { return m_reports->saveReportTables(); }
bool WfmSubWnd::loadReportTables(const QByteArray &bytes, bool stage)
{
    return m_reports->loadReportTables(bytes, stage);
}
int WfmSubWnd::currentReportTab() const { return m_reports->currentReportTab(); }
int WfmSubWnd::decodeReportCount() const { return m_reports->decodeReportCount(); }
QAbstractItemModel *WfmSubWnd::findReportModel(int n) const { return m_reports->findReportModel(n); }
void WfmSubWnd::selectDecodeReport(int n) { m_reports->selectDecodeReport(n); }
// The caller picks plain or rich text here, while modOverviewReportModel below offers no such
// choice.
QAbstractItemModel *WfmSubWnd::overviewReportModel(bool plainText) const
{
    return m_reports->overviewReportModel(plainText);
}
QAbstractItemModel *WfmSubWnd::modOverviewReportModel() const { return m_reports->modOverviewReportModel(); }
int WfmSubWnd::detailTableCount() const { return m_reports->detailTableCount(); }
// Gives the table itself and not a copy. Ask again by index instead of keeping the pointer across
// a clear or a rebuild of the tabs, as nothing here promises that it survives them.
JxRichTextTable *WfmSubWnd::detailTable(int n) const { return m_reports->detailTable(n); }
// The list holds pointers, so copying it does not copy the records. They must stay alive at least
// until the call returns.
void WfmSubWnd::showEvDetailRow(int iItemIdx, int iRowIdx, const QList<const EVParamRecord *> &records)
{
    m_reports->showEvDetailRow(iItemIdx, iRowIdx, records);
}
JxRichTextTable *WfmSubWnd::modDetailTable(int n) const { return m_reports->modDetailTable(n); }
QAbstractItemModel *WfmSubWnd::reportModel(int n) const { return m_reports->reportModel(n); }
QAbstractItemModel *WfmSubWnd::detailReportModel(int n, bool plainText) const
{
    return m_reports->detailReportModel(n, plainText);
}
QString WfmSubWnd::detailTabName(int n) const { return m_reports->detailTabName(n); }
int WfmSubWnd::currentDetailTab() const { return m_reports->currentDetailTab(); }
void WfmSubWnd::selectDetailTab(int n) { m_reports->selectDetailTab(n); }
EVRowValue WfmSubWnd::detailRowValue(int n, int row) const { return m_reports->detailRowValue(n, row); }
int WfmSubWnd::detailRowRefCount(int n, int row) const { return m_reports->detailRowRefCount(n, row); }
// All three arguments are plain ints, so the compiler will not notice a wrong order: the table
// index comes first, then the acquisition, then the frame.
int WfmSubWnd::findDetailRow(int n, int acquisition, int frame) const
{
    return m_reports->findDetailRow(n, acquisition, frame);
}
// Returned by value, the row numbers here and in detailPassRows are a snapshot. Once rows are
// added, removed or reordered they may point at other rows, so fetch them again.
QList<int> WfmSubWnd::detailFailRows(int n) const { return m_reports->detailFailRows(n); }
QList<int> WfmSubWnd::detailPassRows(int n) const { return m_reports->detailPassRows(n); }
int WfmSubWnd::modDetailTableCount() const { return m_reports->modDetailTableCount(); }
QAbstractItemModel *WfmSubWnd::modDetailReportModel(int n) const { return m_reports->modDetailReportModel(n); }
int WfmSubWnd::modDetailRowFrame(int n, int row) const { return m_reports->modDetailRowFrame(n, row); }
int WfmSubWnd::modDetailRowWave(int n, int row) const { return m_reports->modDetailRowWave(n, row); }
void WfmSubWnd::clearEvOverviewTable() { m_reports->clearEvOverviewTable(); }
void WfmSubWnd::clearEvDetailTables() { m_reports->clearEvDetailTables(); }
void WfmSubWnd::clearEvOverviewModTable() { m_reports->clearEvOverviewModTable(); }
void WfmSubWnd::clearEvDetailModTables() { m_reports->clearEvDetailModTables(); }

// ---- WfmSummary

bool WfmSubWnd::summarizeHorizontal(ReportInfo &info) const { return m_summary->summarizeHorizontal(info); }
// The summary methods take the ReportInfo by reference, so one object can be passed through the
// sections in turn. Each has its own bool, and a caller that chains them with && would skip the
// sections after the first false.
bool WfmSubWnd::summarizeAcquire(ReportInfo &info) const { return m_summary->summarizeAcquire(info); }
bool WfmSubWnd::summarizeTrigger(ReportInfo &info) const { return m_summary->summarizeTrigger(info); }
bool WfmSubWnd::summarizeChannels(ReportInfo &info) const { return m_summary->summarizeChannels(info); }
bool WfmSubWnd::summarizeMath(ReportInfo &info) const { return m_summary->summarizeMath(info); }
bool WfmSubWnd::summarizeFFT(ReportInfo &info) const { return m_summary->summarizeFFT(info); }
bool WfmSubWnd::summarizeMeasurements(ReportInfo &info) const { return m_summary->summarizeMeasurements(info); }
bool WfmSubWnd::summarizeDecode(ReportInfo &info) const { return m_summary->summarizeDecode(info); }

// ---- WfmMeasPanel

QToolButton *WfmSubWnd::measButton(int which) const { return m_meas->measButton(which); }
QToolButton *WfmSubWnd::scrollButton(int which) const { return m_meas->scrollButton(which); }
void WfmSubWnd::buildMeasPanel() { m_meas->buildMeasPanel(); }
// The argument is an int, not a bool, and goes on unchanged. Values other than 0 and 1 therefore
// reach the panel part as they are, and turning the parameter into a bool would fold them into
// one.
void WfmSubWnd::setMeasPanelVisible(int show) { m_meas->setMeasPanelVisible(show); }
bool WfmSubWnd::isMeasPanelVisible() const { return m_meas->isMeasPanelVisible(); }
void WfmSubWnd::on_btnShowMeasClicked() { m_meas->on_btnShowMeasClicked(); }
void WfmSubWnd::on_MeasTabWidgetClicked(int tab) { m_meas->on_MeasTabWidgetClicked(tab); }
void WfmSubWnd::on_MeasUIResize() { m_meas->on_MeasUIResize(); }
void WfmSubWnd::on_MeasTabWidgetCurrentChanged(int tab) { m_meas->on_MeasTabWidgetCurrentChanged(tab); }
// The time and vertical lists have separate handlers from here on, for scrolling, the up and down
// buttons and double clicks, so a change in behaviour usually has to be made for both.
void WfmSubWnd::on_TimelistScrollChange(int value) { m_meas->on_TimelistScrollChange(value); }
void WfmSubWnd::on_VerticallistScrollChange(int value) { m_meas->on_VerticallistScrollChange(value); }
void WfmSubWnd::on_btnScrollTimeUpClicked() { m_meas->on_btnScrollTimeUpClicked(); }
void WfmSubWnd::on_btnScrollTimeDownClicked() { m_meas->on_btnScrollTimeDownClicked(); }
void WfmSubWnd::on_btnScrollVerticalUpClicked() { m_meas->on_btnScrollVerticalUpClicked(); }
void WfmSubWnd::on_btnScrollVerticalDownClicked() { m_meas->on_btnScrollVerticalDownClicked(); }
void WfmSubWnd::on_TimelistDoubleClicked(const QModelIndex &index) { m_meas->on_TimelistDoubleClicked(index); }
void WfmSubWnd::on_VerticallistDoubleClicked(const QModelIndex &index) { m_meas->on_VerticallistDoubleClicked(index); }
// Channel first, then the measurement id; both are ints, so swapped arguments compile without a
// word.
void WfmSubWnd::addMeasurement(int channel, int id) { m_meas->addMeasurement(channel, id); }
void WfmSubWnd::on_btnMeasClrDataClicked(bool a0) { m_meas->on_btnMeasClrDataClicked(a0); }
void WfmSubWnd::on_btnMeasClrStaticClicked(bool a0) { m_meas->on_btnMeasClrStaticClicked(a0); }
void WfmSubWnd::on_btnMeasEditDataClicked(bool a0) { m_meas->on_btnMeasEditDataClicked(a0); }
void WfmSubWnd::on_MeasBtnShow(bool fShow) { m_meas->on_MeasBtnShow(fShow); }
// The arguments follow the order of QSplitter's splitterMoved signal, position before handle
// index.
void WfmSubWnd::on_splitterMoved(int pos, int index) { m_meas->on_splitterMoved(pos, index); }

// ---- WfmEvNav

QPushButton *WfmSubWnd::evNavButton(int which) const { return m_evNav->evNavButton(which); }
void WfmSubWnd::buildEvNavBar() { m_evNav->buildEvNavBar(); }
void WfmSubWnd::updateEvNavKindButton() { m_evNav->updateEvNavKindButton(); }
JxRichTextTable *WfmSubWnd::currentEvDetailTable() const { return m_evNav->currentEvDetailTable(); }
// One method serves both directions, with the flag choosing between them; onEVNavPrev and
// onEVNavNext are the argument-free entries for the same navigation.
void WfmSubWnd::evNavStep(bool next) { m_evNav->evNavStep(next); }
void WfmSubWnd::onEVNavPrev() { m_evNav->onEVNavPrev(); }
void WfmSubWnd::onEVNavNext() { m_evNav->onEVNavNext(); }
void WfmSubWnd::onEVNavToggleKind() { m_evNav->onEVNavToggleKind(); }
void WfmSubWnd::onEVNavJump() { m_evNav->onEVNavJump(); }
void WfmSubWnd::onEVDetailSubTabChanged(int iIdx) { m_evNav->onEVDetailSubTabChanged(iIdx); }
void WfmSubWnd::updateEvNavCounter() { m_evNav->updateEvNavCounter(); }
void WfmSubWnd::enableEvReportMenu(JxRichTextTable *table) { m_evNav->enableEvReportMenu(table); }
void WfmSubWnd::setDetailRowMarkState(int detailIdx, int row, int state)
{
    m_evNav->setDetailRowMarkState(detailIdx, row, state);
}
// Row and detail index alone do not say which table is meant, so the table is handed along too;
// the three have to belong together.
bool WfmSubWnd::isDetailRowExcluded(int detailIdx, int row, JxRichTextTable *table) const
{
    return m_evNav->isDetailRowExcluded(detailIdx, row, table);
}
QString WfmSubWnd::evReportCsvFileName(JxRichTextTable *table) const { return m_evNav->evReportCsvFileName(table); }
bool WfmSubWnd::saveEvReportCsv(JxRichTextTable *table) { return m_evNav->saveEvReportCsv(table); }
// Qt reports a context-menu position in the coordinates of the widget that asked, not of the
// screen, so it needs mapping before a menu is opened there.
void WfmSubWnd::OnEVReportContextMenuRequested(const QPoint &pos) { m_evNav->OnEVReportContextMenuRequested(pos); }

// ---- WfmContextMenu: what it keeps

QMenu *WfmSubWnd::contextMenu() const { return m_menu->pRBtnMenu; }

// ---- WfmEvNav: what it keeps

bool WfmSubWnd::csvCancelled() const { return m_evNav->fCsvCancelled; }
// Reads the part's field directly with no lock, which fits a value that belongs to the GUI thread.
int WfmSubWnd::evNavKind() const { return m_evNav->iEvNavKind; }
// This and the next two accessors return the live widgets of the bar, from const methods too: a
// caller that changes one changes what is on screen.
QWidget *WfmSubWnd::evNavBar() const { return m_evNav->wdEvNav; }
QLineEdit *WfmSubWnd::evNavPos() const { return m_evNav->edEvNavPos; }
QLabel *WfmSubWnd::evNavTotal() const { return m_evNav->lbEvNavTotal; }

// ---- WfmMouse: what it keeps

int WfmSubWnd::pressSlot() const { return m_mouse->iPressSlot; }
DragTracker *WfmSubWnd::dragTracker() const { return m_mouse->pDragTrackerA; }
bool WfmSubWnd::bandActive() const { return m_mouse->fBandActive; }
bool WfmSubWnd::fftDragHorizontal() const { return m_mouse->fFFTDragHorz; }

// ---- WfmMeasPanel: what it keeps

QToolButton *WfmSubWnd::btnShowMeasButton() const { return m_meas->btnShowMeas; }
// True selects the vertical list's model and false the time list's; there is no third answer.
QStandardItemModel *WfmSubWnd::measListModel(bool vertical) const
{
    return vertical ? m_meas->pVerticalMeasModel : m_meas->pTimeMeasModel;
}

// ---- WfmReportTabs: what it keeps

JxRptTableView *WfmSubWnd::measRptView() const { return m_reports->pMeasRptView; }
FFTReport *WfmSubWnd::fftReport() const { return m_reports->pFFTReport; }
bool WfmSubWnd::measSelReset() const { return m_reports->fMeasSelReset; }
JxEVDetailDialog *WfmSubWnd::evDetailDialog() const { return m_reports->pEvDetailDlg; }
JxRichTextTable *WfmSubWnd::evOverviewTable() const { return m_reports->pEvOverviewTable; }
JxRichTextTable *WfmSubWnd::evOverviewModTable() const { return m_reports->pEvOverviewModTable; }
QTabWidget *WfmSubWnd::evDetailTabs() const { return m_reports->pEvDetailTabs; }
QTabWidget *WfmSubWnd::evDetailModTabs() const { return m_reports->pEvDetailModTabs; }
