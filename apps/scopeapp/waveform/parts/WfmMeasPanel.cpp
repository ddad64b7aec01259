// The measurement panel of a waveform window: two icon lists beside the drawing (time and
// vertical measurements), whose double click adds that measurement for the selected channel and
// re-analyses the data the window holds, and the tool buttons drawn over the window that show
// and hide the panel, scroll the lists and act on the rows of the "Measurement" report tab.
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/reports/JxRptTableView.h"
#include "apps/scopeapp/reports/ReportTabTitles.h"
#include "apps/scopeapp/tables/MeasureItems.h"
#include "apps/scopeapp/waveform/WfmSubWndForm.h"
#include "common/pictures/Pictures.h"
#include "libs/scopecalc/DsoAnalysis.h"

#include <QCoreApplication>
#include <QLayout>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Builds the measurement lists with their overlay buttons and turns clicks into changes of the
// window's control settings. A double click appends an item, and the report buttons mark existing
// items. Each change is stored with setCtrlParam first, then the analysis runs on the settings
// read back from the window. The buttons are children of the window and lie outside its layouts,
// so on_MeasUIResize has to place, show and raise them again after a change of size, tab or
// visibility. buildMeasPanel must have run before the button handlers are used.
constexpr int kShowButtonSize = 28;
constexpr int kReportButtonSize = 22;

const char kScrollStyle[] =
    "QToolButton {                                          background-color: rgba(227, 242, 255, 100);    }      "
    "                                                                                               QToolButton:hover {"
    "                                    background-color: rgb(215, 215, 215);          }QToolButton:pressed,         "
    "                      QToolButton:on {                                       background-color: rgb(163, 163, "
    "163);          }";

// The table ends at the entry whose type is -1. Each entry becomes the model row of the same
// number, and the double-click handlers use the row as an index into the same table, so entries
// must not be skipped or sorted here. The name appears only as the tool tip, and the parent owns
// the model.
QStandardItemModel *IconModel(const MeasurePickerItem *items, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (int r = 0; items[r].iType != -1; ++r) {
        auto *item = new QStandardItem(QIcon(items[r].strIcon), QString());
        item->setToolTip(QCoreApplication::translate("WfmSubWnd", items[r].strName.toUtf8().constData()));
        model->appendRow(item);
    }
    return model;
}

// The aspect ratio is ignored so that the picture fills the square button exactly.
QPixmap Scaled(const char *path, int size)
{
    return QPixmap(QLatin1String(path)).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

WfmMeasPanel::WfmMeasPanel(WfmSubWnd &window) : WfmPart(window) {}

QListView *WfmMeasPanel::timeList() const { return m_wnd.ui->TimeMeasList; }
QListView *WfmMeasPanel::verticalList() const { return m_wnd.ui->VerticalMeasList; }

// Numbers the report buttons 0 reset statistics, 1 delete, 2 edit; any other number gives null, so
// callers have to test the result.
QToolButton *WfmMeasPanel::measButton(int which) const
{
    switch (which) {
    case 0: return btnMeasClrStatic;
    case 1: return btnMeasClrData;
    case 2: return btnMeasEditData;
    default: return nullptr;
    }
}

// 0 and 1 are up and down for the time list, 2 and 3 the same for the vertical list; other numbers
// give null.
QToolButton *WfmMeasPanel::scrollButton(int which) const
{
    switch (which) {
    case 0: return btnScrollTimeUp;
    case 1: return btnScrollTimeDown;
    case 2: return btnScrollVerticalUp;
    case 3: return btnScrollVerticalDown;
    default: return nullptr;
    }
}

// Creates models, buttons and connections in that order, since the connections need the finished
// buttons. Positions are not set here; they come from on_MeasUIResize.
void WfmMeasPanel::buildMeasPanel()
{
    InitPictures();
    pTimeMeasModel = IconModel(TimeMeasureItems(), &m_wnd);
    pVerticalMeasModel = IconModel(VerticalMeasureItems(), &m_wnd);
    for (QListView *list : {timeList(), verticalList()}) {
        list->setIconSize(QSize(90, 90));
        // Clicking a list leaves the keyboard focus where it was.
        list->setFocusPolicy(Qt::NoFocus);
    }
    timeList()->setModel(pTimeMeasModel);
    verticalList()->setModel(pVerticalMeasModel);
    m_wnd.ui->MeasTabWidget->setStyleSheet(QStringLiteral("QTabBar::tab {width: %1}").arg(30));

    delete btnShowMeas;
    btnShowMeas = new QToolButton(&m_wnd);
    btnShowMeas->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnShowMeas->setFocusPolicy(Qt::NoFocus);
    btnShowMeas->setFixedSize(kShowButtonSize, kShowButtonSize);
    btnShowMeas->setIconSize(QSize(kShowButtonSize, kShowButtonSize));
    btnShowMeas->setIcon(QIcon(Scaled(":/Measure/res/Hide.png", kShowButtonSize)));
    btnShowMeas->setStyleSheet(QStringLiteral("QToolButton { background-color: rgba(241, 241, 241, 0);}"));
    btnShowMeas->show();

    // The width is read once, so the scroll buttons keep the size the list had at this moment: a
    // list 100 wide gives buttons 96 wide. The lower bound of 1 covers a list that has no width
    // yet.
    const int w = timeList()->width();
    auto scroll = [this, w](const char *picture) {
        auto *b = new QToolButton(&m_wnd);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(std::max(1, w - 4), 20);
        b->setIconSize(QSize(24, 24));
        b->setIcon(QIcon(QLatin1String(picture)));
        return b;
    };
    btnScrollTimeUp = scroll(":/Measure/res/ScrollUp.png");
    btnScrollTimeDown = scroll(":/Measure/res/ScrollDown.png");
    btnScrollVerticalUp = scroll(":/Measure/res/ScrollUp.png");
    btnScrollVerticalDown = scroll(":/Measure/res/ScrollDown.png");
    auto report = [this](const char *picture, const QString &tip) {
        auto *b = new QToolButton(&m_wnd);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(kReportButtonSize, kReportButtonSize);
        b->setIconSize(QSize(kReportButtonSize, kReportButtonSize));
        b->setIcon(QIcon(QLatin1String(picture)));
        b->setToolTip(tip);
        // Report buttons start hidden; on_MeasBtnShow brings them up when there is a report to act
        // on.
        b->hide();
        return b;
    };
    btnMeasClrStatic = report(":/Pic/res/WZK_Refresh.png", WfmSubWnd::tr("Reset statistics"));
    btnMeasClrData = report(":/Pic/res/BusStop.png", WfmSubWnd::tr("Delete"));
    btnMeasEditData = report(":/Pic/res/Edit_Btn.png", WfmSubWnd::tr("Edit"));

    m_wnd.ui->MeasTabWidget->setCurrentIndex(0);
    m_wnd.ui->ScreenLayout->setSpacing(2);

    QObject::connect(m_wnd.ui->MeasTabWidget, &QTabWidget::currentChanged, &m_wnd, &WfmSubWnd::on_MeasTabWidgetCurrentChanged);
    QObject::connect(m_wnd.ui->MeasTabWidget, &QTabWidget::tabBarClicked, &m_wnd, &WfmSubWnd::on_MeasTabWidgetClicked);
    // The window is the context object of these lambdas, so Qt drops the connections when the
    // window is destroyed. The lambdas capture the part itself, which must live as long as the
    // window can deliver clicks.
    QObject::connect(btnShowMeas, &QToolButton::clicked, &m_wnd, [this] { on_btnShowMeasClicked(); });
    QObject::connect(btnScrollTimeUp, &QToolButton::clicked, &m_wnd, [this] { on_btnScrollTimeUpClicked(); });
    QObject::connect(btnScrollTimeDown, &QToolButton::clicked, &m_wnd, [this] { on_btnScrollTimeDownClicked(); });
    QObject::connect(btnScrollVerticalUp, &QToolButton::clicked, &m_wnd, [this] { on_btnScrollVerticalUpClicked(); });
    QObject::connect(btnScrollVerticalDown, &QToolButton::clicked, &m_wnd, [this] { on_btnScrollVerticalDownClicked(); });
    QObject::connect(btnMeasClrStatic, &QToolButton::clicked, &m_wnd, &WfmSubWnd::on_btnMeasClrStaticClicked);
    QObject::connect(btnMeasClrData, &QToolButton::clicked, &m_wnd, &WfmSubWnd::on_btnMeasClrDataClicked);
    QObject::connect(btnMeasEditData, &QToolButton::clicked, &m_wnd, &WfmSubWnd::on_btnMeasEditDataClicked);
    // Queued, so the buttons are placed from the event loop after the code that emitted the signal
    // has returned, not in the middle of it.
    QObject::connect(&m_wnd, &WfmSubWnd::sigResizeMeasUi, &m_wnd, &WfmSubWnd::on_MeasUIResize, Qt::QueuedConnection);
    QObject::connect(timeList()->verticalScrollBar(), &QScrollBar::valueChanged, &m_wnd, &WfmSubWnd::on_TimelistScrollChange);
    QObject::connect(verticalList()->verticalScrollBar(), &QScrollBar::valueChanged, &m_wnd,
            &WfmSubWnd::on_VerticallistScrollChange);
    QObject::connect(timeList(), &QListView::doubleClicked, &m_wnd, &WfmSubWnd::on_TimelistDoubleClicked);
    QObject::connect(verticalList(), &QListView::doubleClicked, &m_wnd, &WfmSubWnd::on_VerticallistDoubleClicked);
    QObject::connect(m_wnd.m_reportTabs, &QTabWidget::currentChanged, &m_wnd, &WfmSubWnd::on_ReportTabSelectChanged);
    QObject::connect(m_wnd.m_reportSplit, &QSplitter::splitterMoved, &m_wnd, &WfmSubWnd::on_splitterMoved);

    for (QToolButton *b : {btnScrollTimeUp, btnScrollTimeDown, btnScrollVerticalUp, btnScrollVerticalDown})
        b->setStyleSheet(QLatin1String(kScrollStyle));
    btnScrollTimeUp->hide();
}

// -1 toggles, 0 hides, and other values show. The lists appear only in the standard scope mode, so
// a request to show them in another mode leaves them hidden.
void WfmMeasPanel::setMeasPanelVisible(int show)
{
    // isHidden tells whether the list itself was hidden. isVisible would also be false while the
    // other tab is in front or the window is not shown yet, and the toggle would then go the wrong
    // way.
    const bool visible = show == -1 ? timeList()->isHidden() : show != 0;
    const bool standard = m_wnd.workMode() == WfmSubWnd::kScopeMode;
    if (visible) {
        timeList()->setVisible(standard);
        verticalList()->setVisible(standard);
        if (btnShowMeas)
            btnShowMeas->setIcon(QIcon(Scaled(":/Measure/res/Hide.png", kShowButtonSize)));
    } else {
        timeList()->hide();
        verticalList()->hide();
        if (btnShowMeas)
            btnShowMeas->setIcon(QIcon(Scaled(":/Measure/res/Show.png", kShowButtonSize)));
    }
    // Runs last because the scroll buttons depend on whether the lists are now hidden.
    on_MeasUIResize();
}

// Asks for the explicit hidden state, as the toggle does, so the answer does not change with the
// tab in front.
bool WfmMeasPanel::isMeasPanelVisible() const { return !m_wnd.m_measPanel->isHidden() && !timeList()->isHidden(); }

void WfmMeasPanel::on_btnShowMeasClicked() { setMeasPanelVisible(-1); }

void WfmMeasPanel::on_MeasTabWidgetClicked(int tab)
{
    Q_UNUSED(tab);
    // A tab of a collapsed panel opens it; on an open panel the click only switches tabs.
    if (timeList()->isHidden() && verticalList()->isHidden())
        setMeasPanelVisible(-1);
}

// Shows an arrow only where there is still something to scroll to. With a range of 0 to 300, value
// 0 shows only the down button, 300 only the up button and 120 both. A list that fits completely
// has a maximum of 0 and shows neither.
void WfmMeasPanel::scrollButtonsFor(QListView *list, QToolButton *up, QToolButton *down)
{
    const QScrollBar *bar = list->verticalScrollBar();
    const bool standard = m_wnd.workMode() == WfmSubWnd::kScopeMode;
    if (bar->maximum() > 0) {
        down->setVisible(standard && bar->value() != bar->maximum());
        up->setVisible(standard && bar->value() != bar->minimum());
    } else {
        down->hide();
        up->hide();
    }
}

// Works in a fixed order: positions first, then the pair of the current tab, then the override for
// hidden lists, and the stacking order at the end. The later steps correct the earlier ones, so
// they must not be swapped.
void WfmMeasPanel::on_MeasUIResize()
{
    // A resize can arrive before buildMeasPanel has created the buttons; there is nothing to place
    // then.
    if (!btnShowMeas)
        return;
    const QMargins m = m_wnd.layout()->contentsMargins();
    const QList<int> sizes = m_wnd.m_reportSplit->sizes();
    const int s0 = sizes.value(0);
    // Puts the button's right edge on the right edge of the tab widget: width 120 and left margin
    // 9 give x 101, and 101 + 28 = 129. Vertically it ends 2 pixels above the bottom of the first
    // splitter pane.
    btnShowMeas->move(m_wnd.ui->MeasTabWidget->width() + m.left() - kShowButtonSize, s0 + m.top() - 30);
    const QPoint topLeft(m.left() + 4, m.top() + 4);
    // Both up buttons share one place, as do both down buttons, because only the pair of the
    // current tab is shown.
    btnScrollTimeUp->move(topLeft);
    btnScrollVerticalUp->move(topLeft);
    // The buttons are children of the window, so the lower edge of the tab widget is converted to
    // window coordinates first.
    const int bottom = m_wnd.ui->MeasTabWidget->mapTo(&m_wnd, QPoint(0, m_wnd.ui->MeasTabWidget->height())).y();
    btnScrollTimeDown->move(m.left() + 4, bottom - btnScrollTimeDown->height());
    btnScrollVerticalDown->move(m.left() + 4, bottom - btnScrollVerticalDown->height());
    const bool standard = m_wnd.workMode() == WfmSubWnd::kScopeMode;
    const int tab = m_wnd.ui->MeasTabWidget->currentIndex();
    if (tab == 0) {
        btnScrollTimeUp->setVisible(standard);
        btnScrollTimeDown->setVisible(standard);
        btnScrollVerticalUp->hide();
        btnScrollVerticalDown->hide();
        // Decides last for this pair, so an arrow at the end of its range is hidden again.
        scrollButtonsFor(timeList(), btnScrollTimeUp, btnScrollTimeDown);
    } else if (tab == 1) {
        btnScrollVerticalUp->setVisible(standard);
        btnScrollVerticalDown->setVisible(standard);
        btnScrollTimeUp->hide();
        btnScrollTimeDown->hide();
        scrollButtonsFor(verticalList(), btnScrollVerticalUp, btnScrollVerticalDown);
    }
    // Must follow the tab branches, which may just have shown a pair: a collapsed panel has no
    // list to scroll.
    if (timeList()->isHidden() || verticalList()->isHidden())
        for (QToolButton *b : {btnScrollTimeUp, btnScrollTimeDown, btnScrollVerticalUp, btnScrollVerticalDown})
            b->hide();
    placeMeasButtons();
    // Raising puts the buttons above their sibling widgets, which would otherwise cover them.
    for (QToolButton *b : {btnShowMeas, btnScrollTimeUp, btnScrollTimeDown, btnScrollVerticalUp, btnScrollVerticalDown,
                           btnMeasClrStatic, btnMeasClrData, btnMeasEditData})
        b->raise();
}

// Lines the three buttons up from right to left at a pitch of 26, leaving 4 pixels between buttons
// 22 wide. A window 800 wide with a right margin of 9 puts them at x 745, 719 and 693. It sets
// positions only; showing them is left to on_MeasBtnShow.
void WfmMeasPanel::placeMeasButtons()
{
    const QMargins m = m_wnd.layout()->contentsMargins();
    const int x = m_wnd.width() - m.right() - 46;
    const int y = m_wnd.height() - m.bottom() - 30;
    btnMeasClrStatic->move(x, y);
    btnMeasClrData->move(x - 26, y);
    btnMeasEditData->move(x - 52, y);
}

// Swaps the pair of scroll buttons to the new tab, then lets on_MeasUIResize place them and hide
// the arrows that have nowhere to go.
void WfmMeasPanel::on_MeasTabWidgetCurrentChanged(int tab)
{
    const bool standard = m_wnd.workMode() == WfmSubWnd::kScopeMode;
    if (tab == 0) {
        btnScrollTimeUp->setVisible(standard);
        btnScrollTimeDown->setVisible(standard);
        btnScrollVerticalUp->hide();
        btnScrollVerticalDown->hide();
    } else if (tab == 1) {
        btnScrollVerticalUp->setVisible(standard);
        btnScrollVerticalDown->setVisible(standard);
        btnScrollTimeUp->hide();
        btnScrollTimeDown->hide();
    }
    on_MeasUIResize();
}

// Evaluated on each change of the scroll value, whether it came from the wheel or from the
// buttons, so an arrow disappears as soon as its end is reached.
void WfmMeasPanel::on_TimelistScrollChange(int value)
{
    Q_UNUSED(value);
    scrollButtonsFor(timeList(), btnScrollTimeUp, btnScrollTimeDown);
}

void WfmMeasPanel::on_VerticallistScrollChange(int value)
{
    Q_UNUSED(value);
    scrollButtonsFor(verticalList(), btnScrollVerticalUp, btnScrollVerticalDown);
}

// Moves by one single step but goes straight to the end when less than a full step would remain.
// With maximum 100 and step 30, value 30 goes to 60, while 50 goes to 100 because only 20 would be
// left. Upwards, 50 goes to 0 for the same reason. Setting the value also triggers the scroll
// handlers, which update the arrows.
void WfmMeasPanel::scrollList(QListView *list, bool down)
{
    QScrollBar *bar = list->verticalScrollBar();
    const int v = bar->value();
    const int s = bar->singleStep();
    int to = 0;
    if (down)
        to = bar->maximum() - s - v < s ? bar->maximum() : std::min(v + s, bar->maximum());
    else
        to = v - s - bar->minimum() < s ? bar->minimum() : std::max(v - s, bar->minimum());
    bar->setValue(to);
}

void WfmMeasPanel::on_btnScrollTimeUpClicked() { scrollList(timeList(), false); }
void WfmMeasPanel::on_btnScrollTimeDownClicked() { scrollList(timeList(), true); }
void WfmMeasPanel::on_btnScrollVerticalUpClicked() { scrollList(verticalList(), false); }
void WfmMeasPanel::on_btnScrollVerticalDownClicked() { scrollList(verticalList(), true); }

void WfmMeasPanel::on_TimelistDoubleClicked(const QModelIndex &index)
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    // With no channel selected now, the last selected one is used. If that is negative too, the
    // double click does nothing.
    const int channel = s.iCurChannel != -1 ? s.iCurChannel : m_wnd.lastSelectedChannel();
    // The row is checked against the table, since it is used directly as an index into it.
    if (channel >= 0 && index.isValid() && index.row() < MeasureItemCount(TimeMeasureItems()))
        addMeasurement(channel, TimeMeasureItems()[index.row()].iType);
}

// Follows the same rules as the time list but indexes the vertical table, whose order its model
// shares.
void WfmMeasPanel::on_VerticallistDoubleClicked(const QModelIndex &index)
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    const int channel = s.iCurChannel != -1 ? s.iCurChannel : m_wnd.lastSelectedChannel();
    if (channel >= 0 && index.isValid() && index.row() < MeasureItemCount(VerticalMeasureItems()))
        addMeasurement(channel, VerticalMeasureItems()[index.row()].iType);
}

// Appends a state and an item together: the two lists run in parallel, so one must not grow
// without the other. Without an analysis object the item is still stored in the settings.
void WfmMeasPanel::addMeasurement(int channel, int id)
{
    MeasItem item;
    item.source1 = channel;
    item.type = id;
    // The falling-edge and negative measurements look at falling edges.
    item.edge1 = (id == 12 || id == 14 || id == 16 || id == 18) ? 1 : 2;
    CtrlPanelParam s = m_wnd.ctrlParam();
    s.listMeasState.append(1);
    s.listMeasItem.append(item);
    // Stored before the run, because the analysis is given the settings read back from the window,
    // not this local copy.
    m_wnd.setCtrlParam(s, 0);
    if (!m_wnd.pAnalysis)
        return;
    // The analysis receives a pointer into the model's waveform, so the lock has to last for the
    // whole call: loadWaveData replaces that waveform under the same lock. Without data the
    // pointer is null.
    WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
    m_wnd.pAnalysis->Run_Single(m_wnd.ctrlParam(), m_wnd.m_model.m_wave.dataPresent ? &m_wnd.m_model.m_wave : nullptr, true, QByteArray(), false);
}

// Searches by title each time because tab numbers shift when other tabs are added or removed. The
// text is the same key that removeReportTab is given; -1 means there is no such tab.
int WfmMeasPanel::measurementTab() const
{
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i)
        if (ReportTabTitle(m_wnd.m_reportTabs, i) == QLatin1String("Measurement"))
            return i;
    return -1;
}

// Deletes the selected row, or every item when no row is selected, after the user has confirmed.
// Items are not taken out of the lists here: they are marked with state 2, and the marked list
// goes to the analysis.
void WfmMeasPanel::on_btnMeasClrDataClicked(bool)
{
    const int tab = measurementTab();
    // Set before the first return, so it also takes effect when there is no tab or the user
    // answers No.
    m_wnd.m_reports->fMeasSelReset = true;
    if (tab < 0)
        return;
    auto *view = qobject_cast<JxRptTableView *>(m_wnd.m_reportTabs->widget(tab));
    const bool haveRow = view && view->currentIndex().isValid();
    const QString text = haveRow ? WfmSubWnd::tr("Delete the selected measurement items") : WfmSubWnd::tr("Delete all measurement items");
    if (ShowJxMessageBox(WfmSubWnd::tr("Warning"), text + QLatin1Char('.'), 2, WfmSubWnd::tr("Yes"), WfmSubWnd::tr("No"), &m_wnd) != 1)
        return;
    // Read only after the message box has closed, so settings changed while it was open are not
    // overwritten by an older copy.
    CtrlPanelParam s = m_wnd.ctrlParam();
    if (!haveRow) {
        for (int &state : s.listMeasState)
            state = 2;
        m_wnd.setCtrlParam(s, 0);
        btnMeasClrData->hide();
        btnMeasEditData->hide();
        btnMeasClrStatic->hide();
        if (m_wnd.pAnalysis)
            m_wnd.pAnalysis->Run_Single(m_wnd.ctrlParam(), m_wnd.m_model.m_wave.dataPresent ? &m_wnd.m_model.m_wave : nullptr, true, QByteArray(), false);
        m_wnd.removeReportTab(QStringLiteral("Measurement"));
        return;
    }
    const int row = view->currentIndex().row();
    // The table's row is the index into the state list; a row beyond its end marks nothing.
    if (row < s.listMeasState.size())
        s.listMeasState[row] = 2;
    m_wnd.setCtrlParam(s, 0);
    if (m_wnd.pAnalysis)
        m_wnd.pAnalysis->Run_Single(m_wnd.ctrlParam(), m_wnd.m_model.m_wave.dataPresent ? &m_wnd.m_model.m_wave : nullptr, true, QByteArray(), false);
    // The local copy still has its length from before the analysis ran, so a size of 1 means that
    // the item just marked was the only one and the tab has nothing left to show.
    if (s.listMeasState.size() == 1)
        m_wnd.removeReportTab(QStringLiteral("Measurement"));
}

// Marks every item with state 5 and runs the analysis once on the data already held. The items
// themselves stay in the list, unlike state 2, which the delete button uses.
void WfmMeasPanel::on_btnMeasClrStaticClicked(bool)
{
    CtrlPanelParam s = m_wnd.ctrlParam();
    for (int &state : s.listMeasState)
        state = 5;
    m_wnd.setCtrlParam(s, 0);
    m_wnd.m_reports->fMeasSelReset = true;
    if (m_wnd.pAnalysis)
        m_wnd.pAnalysis->Run_Single(m_wnd.ctrlParam(), m_wnd.m_model.m_wave.dataPresent ? &m_wnd.m_model.m_wave : nullptr, true, QByteArray(), false);
}

// Needs a selected row: unlike the delete button it has no meaning for all items, so without a
// selection it does nothing.
void WfmMeasPanel::on_btnMeasEditDataClicked(bool)
{
    const int tab = measurementTab();
    if (tab < 0)
        return;
    auto *view = qobject_cast<JxRptTableView *>(m_wnd.m_reportTabs->widget(tab));
    if (!view || !view->currentIndex().isValid() || !m_wnd.pAnalysis)
        return;
    m_wnd.pAnalysis->EditMeasUI(m_wnd.ctrlParam(), view->currentIndex().row(), UserFont(1));
}

// Hiding works in every mode. Showing requires the report pane to have some height and the
// standard scope mode; otherwise the buttons would lie over a window that has no table for them.
void WfmMeasPanel::on_MeasBtnShow(bool fShow)
{
    // The call can come before the buttons are built. All three are created together, so testing
    // one is enough.
    if (!btnMeasClrData)
        return;
    if (!fShow) {
        btnMeasClrData->hide();
        btnMeasEditData->hide();
        btnMeasClrStatic->hide();
        return;
    }
    // value(1) gives 0 when the splitter has no second pane, so that case counts as a collapsed
    // report.
    if (m_wnd.m_reportSplit->sizes().value(1) <= 0)
        return;
    const bool standard = m_wnd.workMode() == WfmSubWnd::kScopeMode;
    // Placed again before being shown, since the window may have changed size while the buttons
    // were hidden.
    placeMeasButtons();
    for (QToolButton *b : {btnMeasClrData, btnMeasEditData, btnMeasClrStatic}) {
        b->setVisible(standard);
        b->raise();
    }
}

// Follows the splitter when a pane is dragged shut. Sizes of 0 and 700 hide the panel button, and
// 600 and 0 hide the three report buttons. With both panes open only the panel button is brought
// back here; the report buttons come back through on_MeasBtnShow.
void WfmMeasPanel::on_splitterMoved(int pos, int index)
{
    Q_UNUSED(pos);
    Q_UNUSED(index);
    const QList<int> sizes = m_wnd.m_reportSplit->sizes();
    if (sizes.value(0) == 0) {
        btnShowMeas->hide();
    } else if (sizes.value(1) == 0) {
        btnMeasClrData->hide();
        btnMeasEditData->hide();
        btnMeasClrStatic->hide();
    } else {
        btnShowMeas->setVisible(m_wnd.workMode() == WfmSubWnd::kScopeMode);
    }
}
