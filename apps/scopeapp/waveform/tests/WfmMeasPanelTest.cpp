// The measurement panel of a waveform window with a real analysis object over a simulated
// acquisition: adding a measurement by a double click, the deletions and the statistics reset
// with their confirmations, the edit dialog, the scroll buttons and the panel's visibility.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/reports/JxRptTableView.h"
#include "libs/scopecalc/tests/FacadeHost.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Drives a shown waveform window and its analysis object through the measurement panel's buttons,
// lists and slots, and checks what both hold afterwards. A test writes settings with setCtrlParam,
// acts on the panel, then reads the settings back; the item list and the state list run in
// parallel, index by index. The host counts the passes the analysis starts, so a test takes that
// count before acting and compares the difference. Confirmation boxes are modal, so their answers
// have to be queued before the click that raises them.
sim::SignalModel Signals()
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Square, 0.4, 1e6);
    model[1] = sim::Wave(sim::Waveform::Sine, 0.3, 2e6);
    model[2] = sim::Wave(sim::Waveform::Square, 1.0, 1e5, 1.5);
    model[3] = sim::Wave(sim::Waveform::Square, 1.0, 5e4, 1.5);
    return model;
}

// Builds n rows of eight cells whose text names its own place, so row 1, column 2 reads "r1c2".
// The model owns its items and the caller owns the model, which has to stay alive while a report
// view shows it.
std::unique_ptr<QStandardItemModel> Rows(int n)
{
    auto m = std::make_unique<QStandardItemModel>(n, 8);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 8; ++j)
            m->setItem(i, j, new QStandardItem(QStringLiteral("r%1c%2").arg(i).arg(j)));
    return m;
}

// The edit dialog the analysis opens: it only records the row it was opened for.
int g_editedRow = -2;
// The constructor does the recording, so g_editedRow changes as soon as the dialog is created,
// whether or not it is run. exec() returns 1 at once instead of starting a modal loop that would
// block the test.
struct EditDialog : AnalysisSettingsDialog
{
    explicit EditDialog(const AnalysisDialogArgs &a) { g_editedRow = a.index; }
    int exec() override { return 1; }
    void close() override {}
    void show() override {}
    void hide() override {}
    bool isHidden() const override { return true; }
};
AnalysisSettingsDialog *MakeEditDialog(const AnalysisDialogArgs &args) { return new EditDialog(args); }

// The query is looked up by number and cast to its function type, with the object passed as the
// first argument. The compiler cannot check that cast, so the ordinal and the Query type have to
// be changed together.
bool IsBusy(DsoAnalysis &a)
{
    return reinterpret_cast<DsoAnalysisOrdinalNo::Query>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kIsRunSingleBusy))(&a);
}

// The window keeps working with the display, the facade and the row model through raw pointers, so
// all three have to outlive it. The display is a member declared before the window, and TearDown
// takes care of the other two.
class MeasPanel : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        host.settings = FacadeSettings(400000);
        facade = MakeFacade();
        wnd = std::make_unique<WfmSubWnd>(4, nullptr, &display, facade.get());
        wnd->resize(1000, 700);
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get(), jx::test::HangBound()));
        wnd->setWaveData(FacadeAcquisition(Signals(), 4000));
    }
    void TearDown() override
    {
        // The window goes first, while the facade it was built on and the model in `rows` still
        // exist; the base class cleans up after that.
        wnd.reset();
        FacadeTest::TearDown();
    }
    // Replaces whatever an earlier call left: n identical items on source 0, one zero state for
    // each, and a fresh Measurement tab with n rows. Items, states and table rows have to agree in
    // number, because a selected row is used as the index into the state list.
    void withItems(int n)
    {
        CtrlPanelParam s = wnd->ctrlParam();
        s.listMeasItem.clear();
        s.listMeasState.clear();
        for (int i = 0; i < n; ++i) {
            MeasItem m;
            m.source1 = 0;
            m.type = 0;
            s.listMeasItem << m;
            s.listMeasState << 0;
        }
        wnd->setCtrlParam(s, 0);
        rows = Rows(n);
        wnd->showReport("Measurement", rows.get(), 2, 0, nullptr);
    }
    // Answers the next box with its first button and keeps its text.
    void answerYes(ScriptedModalDialogs &dialogs, QString *text)
    {
        // Has to be called before the click that opens the box, since that click does not return
        // until the box is answered. The lambda keeps the caller's `text` pointer, so the string
        // must live until then, and it reads the message before the accepting click ends the box.
        dialogs.actOnNextDialog([text](QDialog &d) {
            auto *box = qobject_cast<JxMessageBox *>(&d);
            ASSERT_NE(box, nullptr);
            *text = box->lbMsg->text();
            QTest::mouseClick(box->btnAccept, Qt::LeftButton);
        });
    }
    // Finds a list by its object name. An unknown name gives null, which the tests use without a
    // check, so a renamed widget shows up here as a crash rather than a failed expectation.
    QListView *list(const char *name) { return wnd->findChild<QListView *>(QLatin1String(name)); }
    // The list's double click as the view reports it (an icon-mode list takes QTest's synthetic
    // double click as a second press).
    void doubleClickRow(QListView *view, int row)
    {
        const QModelIndex at = view->model()->index(row, 0);
        // This assertion leaves just the helper: on a bad row the failure is recorded, no signal
        // goes out and the calling test carries on.
        ASSERT_TRUE(at.isValid());
        emit view->doubleClicked(at);
    }

    DsoDisplay display;
    std::unique_ptr<WfmSubWnd> wnd;
    std::unique_ptr<QStandardItemModel> rows;
};

} // namespace

TEST_F(MeasPanel, FallTimeForChannelTwoAddsOneFallingEdgeItemAndReRunsOnce)
{
    CtrlPanelParam s = wnd->ctrlParam();
    s.iCurChannel = 2;
    wnd->setCtrlParam(s, 0);
    // Taken after setCtrlParam, so that a pass started by the settings themselves would not be
    // counted for the double click.
    const int before = host.passStarts;
    QListView *times = list("TimeMeasList");
    ASSERT_EQ(times->model()->rowCount(), 8);
    EXPECT_EQ(times->model()->index(7, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Fall Time"));
    EXPECT_EQ(times->iconSize(), QSize(90, 90));
    doubleClickRow(times, 7);
    const CtrlPanelParam after = wnd->ctrlParam();
    ASSERT_EQ(after.listMeasItem.size(), 1);
    EXPECT_EQ(after.listMeasItem[0].source1, 2);
    EXPECT_EQ(after.listMeasItem[0].type, 16);
    EXPECT_EQ(after.listMeasItem[0].edge1, 1);
    EXPECT_EQ(after.listMeasItem[0].levels1[0], 0.9);
    // A freshly added item carries state 1; the tests below read 2 after a deletion and 5 after a
    // statistics reset.
    EXPECT_EQ(after.listMeasState, QList<int32_t>{1});
    EXPECT_EQ(host.passStarts - before, 1);
    // The pass ran on the window's settings: the analysis holds the new item.
    EXPECT_EQ(facade->GetCtrlParam().listMeasItem.size(), 1);
    EXPECT_FALSE(IsBusy(*facade));

    // Rise time (row 6) keeps the rising edge.
    doubleClickRow(times, 6);
    // The second double click appends, so the rise time sits at index 1. value(1) returns a
    // default item if nothing was appended, which turns a missing item into a failed comparison
    // instead of an out-of-range access.
    EXPECT_EQ(wnd->ctrlParam().listMeasItem.value(1).edge1, 2);
}

TEST_F(MeasPanel, WithoutASelectedChannelTheLastValidOneIsMeasuredOrNothing)
{
    // No channel now, none before: nothing is added.
    CtrlPanelParam s = wnd->ctrlParam();
    s.iCurChannel = -1;
    wnd->setCtrlParam(s, 0);
    ASSERT_EQ(wnd->lastSelectedChannel(), -1);
    doubleClickRow(list("VerticalMeasList"), 0);
    EXPECT_TRUE(wnd->ctrlParam().listMeasItem.isEmpty());
    // Channel 3 from an earlier record.
    s.iCurChannel = 3;
    // Two writes are needed: the first makes channel 3 the last valid selection, the second takes
    // the current selection away without erasing that memory. The double click then has to fall
    // back to 3.
    wnd->setCtrlParam(s, 0);
    s.iCurChannel = -1;
    wnd->setCtrlParam(s, 0);
    wnd->on_VerticallistDoubleClicked(list("VerticalMeasList")->model()->index(0, 0));
    ASSERT_EQ(wnd->ctrlParam().listMeasItem.size(), 1);
    EXPECT_EQ(wnd->ctrlParam().listMeasItem[0].source1, 3);
    // The type is not the row number: row 0 of the vertical list gives type 2, as row 7 of the
    // time list gave 16.
    EXPECT_EQ(wnd->ctrlParam().listMeasItem[0].type, 2);
    EXPECT_EQ(wnd->ctrlParam().listMeasItem[0].edge1, 2);
}

TEST_F(MeasPanel, DeletingAllFourAfterYesHidesTheButtonsAndRemovesTheTab)
{
    ScriptedModalDialogs dialogs;
    withItems(4);
    ASSERT_FALSE(wnd->measButton(1)->isHidden());
    QString text;
    answerYes(dialogs, &text);
    const int before = host.passStarts;
    QTest::mouseClick(wnd->measButton(1), Qt::LeftButton);
    EXPECT_EQ(text, QStringLiteral("Delete all measurement items."));
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("Warning"));
    // Deletion shows as a mark: the state list still has four entries, each now 2. The buttons and
    // the tab go because no undeleted item is left, and the four marks together cost a single
    // pass.
    EXPECT_EQ(wnd->ctrlParam().listMeasState, (QList<int32_t>{2, 2, 2, 2}));
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(wnd->measButton(b)->isHidden()) << b;
    EXPECT_EQ(wnd->reportTabs()->count(), 0);
    EXPECT_EQ(wnd->measRptView(), nullptr);
    EXPECT_EQ(host.passStarts - before, 1);
}

TEST_F(MeasPanel, DeletingTheSelectedRowKeepsATwoItemTabAndRemovesAOneItemTab)
{
    ScriptedModalDialogs dialogs;
    QString text;
    withItems(2);
    wnd->measRptView()->setCurrentIndex(wnd->measRptView()->model()->index(1, 0));
    answerYes(dialogs, &text);
    wnd->on_btnMeasClrDataClicked();
    EXPECT_EQ(text, QStringLiteral("Delete the selected measurement items."));
    // Model row 1 maps to state index 1, so the first item keeps its 0. One live item remains and
    // the tab stays; in the one-item case below nothing remains and it goes.
    EXPECT_EQ(wnd->ctrlParam().listMeasState, (QList<int32_t>{0, 2}));
    EXPECT_EQ(wnd->reportTabs()->count(), 1);

    withItems(1);
    wnd->measRptView()->setCurrentIndex(wnd->measRptView()->model()->index(0, 0));
    answerYes(dialogs, &text);
    wnd->on_btnMeasClrDataClicked();
    EXPECT_EQ(wnd->ctrlParam().listMeasState, QList<int32_t>{2});
    EXPECT_EQ(wnd->reportTabs()->count(), 0);

    // Declining changes nothing; without the tab, Delete asks nothing but sets the reset.
    withItems(2);
    dialogs.actOnNextDialog([](QDialog &d) { QTest::mouseClick(qobject_cast<JxMessageBox *>(&d)->btnReject, Qt::LeftButton); });
    wnd->on_btnMeasClrDataClicked();
    EXPECT_EQ(wnd->ctrlParam().listMeasState, (QList<int32_t>{0, 0}));
    wnd->removeReportTab("Measurement");
    // Counted afterwards as a difference, because the boxes answered earlier in this test are
    // still in the record.
    const int boxes = dialogs.shownDialogs().size();
    wnd->on_btnMeasClrDataClicked();
    EXPECT_EQ(dialogs.shownDialogs().size(), boxes);
    EXPECT_TRUE(wnd->measSelReset());
}

TEST_F(MeasPanel, ResetStatisticsMarksEveryItemAndKeepsThem)
{
    withItems(3);
    const int before = host.passStarts;
    QTest::mouseClick(wnd->measButton(0), Qt::LeftButton);
    // State 5 marks an item for a reset and leaves the item itself in place, unlike the 2 of a
    // deletion.
    EXPECT_EQ(wnd->ctrlParam().listMeasState, (QList<int32_t>{5, 5, 5}));
    EXPECT_EQ(wnd->ctrlParam().listMeasItem.size(), 3);
    EXPECT_TRUE(wnd->measSelReset());
    EXPECT_EQ(host.passStarts - before, 1);
    EXPECT_EQ(wnd->measButton(0)->toolTip(), QStringLiteral("Reset statistics"));
}

TEST_F(MeasPanel, EditOpensTheEditDialogForTheSelectedRow)
{
    RegisterAnalysisDialog(AnalysisDialogKind::MeasEdit, MakeEditDialog);
    // Neither a row nor Qt's -1 for "no row", so a dialog wrongly opened without a selection would
    // still change the value and be noticed.
    g_editedRow = -2;
    wnd->on_btnMeasEditDataClicked();   // no Measurement tab: nothing
    EXPECT_EQ(g_editedRow, -2);
    withItems(3);
    wnd->on_btnMeasEditDataClicked();   // no current row: nothing
    EXPECT_EQ(g_editedRow, -2);
    const QModelIndex row = wnd->measRptView()->model()->index(2, 1);
    const QPoint at = wnd->measRptView()->visualRect(row).center();
    // Item views take mouse input on their viewport, and visualRect() is in viewport coordinates.
    // A click on column 1 is enough to make row 2 current and enable the edit button.
    QTest::mouseClick(wnd->measRptView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(wnd->measButton(2)->isEnabled());
    QTest::mouseClick(wnd->measButton(2), Qt::LeftButton);
    EXPECT_EQ(g_editedRow, 2);
    RegisterAnalysisDialog(AnalysisDialogKind::MeasEdit, nullptr);
}

TEST_F(MeasPanel, ScrollButtonsJumpToTheEndsAndShowOnlyWhereTheyLead)
{
    wnd->resize(1000, 420);
    // Lets the pending layout work run first, so that the slot sees the list's new height and
    // scroll range.
    QCoreApplication::processEvents();
    wnd->on_MeasUIResize();
    QListView *times = list("TimeMeasList");
    QScrollBar *bar = times->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the time list must need scrolling at this height";
    bar->setValue(0);
    wnd->on_MeasUIResize();
    EXPECT_TRUE(wnd->scrollButton(0)->isHidden());    // at the top: no way up
    EXPECT_FALSE(wnd->scrollButton(1)->isHidden());
    EXPECT_TRUE(wnd->scrollButton(2)->isHidden());    // the vertical tab is not current
    const int s = bar->singleStep();
    ASSERT_GT(s, 0);
    const int max = bar->maximum();
    ASSERT_GE(max, 3 * s) << "room for a plain step and both jumps";
    struct Jump
    {
        int from;
        bool down;
        int to;
    };
    // With a step of 10 and a maximum of 30 the cases read: 0 goes down to 10; 11 would reach 21
    // and leave 9, so it goes to 30; 19 would go up to 9, so it goes to 0; 30 goes up to 20.
    const Jump jumps[] = {
        {0, true, s},                       // a plain step down
        {max - 2 * s + 1, true, max},       // fewer than one step would remain: straight to the end
        {2 * s - 1, false, 0},              // fewer than one step above the start: straight to it
        {max, false, max - s},              // a plain step up
    };
    for (const Jump &j : jumps) {
        bar->setValue(j.from);
        QTest::mouseClick(wnd->scrollButton(j.down ? 1 : 0), Qt::LeftButton);
        EXPECT_EQ(bar->value(), j.to) << j.from << (j.down ? " down" : " up");
    }
    // No on_MeasUIResize() call follows, so the buttons have to react to the change of the bar's
    // value alone.
    bar->setValue(max);
    EXPECT_TRUE(wnd->scrollButton(1)->isHidden());
    EXPECT_FALSE(wnd->scrollButton(0)->isHidden());

    // Tall enough for every time icon: neither button.
    wnd->resize(1000, 1400);
    QCoreApplication::processEvents();
    wnd->on_MeasUIResize();
    if (times->verticalScrollBar()->maximum() == 0) {
        EXPECT_TRUE(wnd->scrollButton(0)->isHidden());
        EXPECT_TRUE(wnd->scrollButton(1)->isHidden());
    }
    // The vertical tab shows its own pair.
    wnd->findChild<QTabWidget *>("MeasTabWidget")->setCurrentIndex(1);
    EXPECT_TRUE(wnd->scrollButton(0)->isHidden());
    EXPECT_TRUE(wnd->scrollButton(1)->isHidden());
}

TEST_F(MeasPanel, ATabOfTheCollapsedPanelOpensItAndTheSplitterHidesTheButtons)
{
    wnd->setMeasPanelVisible(0);
    EXPECT_FALSE(wnd->isMeasPanelVisible());
    const QImage show = QPixmap(":/Measure/res/Show.png").scaled(28, 28).toImage();
    // QImage comparison also looks at the pixel format, so both sides are converted to one format
    // and scaled to 28 x 28 alike before they are compared.
    EXPECT_EQ(wnd->btnShowMeasButton()->icon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32),
              show.convertToFormat(QImage::Format_ARGB32));
    QTabBar *bar = wnd->findChild<QTabWidget *>("MeasTabWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(wnd->isMeasPanelVisible());
    const QImage hide = QPixmap(":/Measure/res/Hide.png").scaled(28, 28).toImage();
    EXPECT_EQ(wnd->btnShowMeasButton()->icon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32),
              hide.convertToFormat(QImage::Format_ARGB32));
    // A tab of the open panel only switches tabs.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(wnd->isMeasPanelVisible());
    // The show/hide button: a click toggles.
    QTest::mouseClick(wnd->btnShowMeasButton(), Qt::LeftButton);
    EXPECT_FALSE(wnd->isMeasPanelVisible());
    QTest::mouseClick(wnd->btnShowMeasButton(), Qt::LeftButton);
    EXPECT_TRUE(wnd->isMeasPanelVisible());

    withItems(2);
    ASSERT_FALSE(wnd->measButton(0)->isHidden());
    // Without this the splitter would hold a pane at its minimum size, and the zero sizes set
    // below would not take effect.
    wnd->reportSplitter()->setChildrenCollapsible(true);
    const int total = wnd->reportSplitter()->sizes().value(0) + wnd->reportSplitter()->sizes().value(1);
    wnd->reportSplitter()->setSizes({total, 0});
    // QSplitter emits splitterMoved when the handle is moved, not from setSizes(), so the test
    // calls the slot itself after each change.
    wnd->on_splitterMoved(total, 1);
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(wnd->measButton(b)->isHidden()) << b;
    EXPECT_FALSE(wnd->btnShowMeasButton()->isHidden());
    wnd->reportSplitter()->setSizes({0, total});
    wnd->on_splitterMoved(0, 1);
    // The show/hide button goes when the upper pane has no height; with the lower pane closed it
    // stays and just the three measurement buttons go.
    EXPECT_TRUE(wnd->btnShowMeasButton()->isHidden());
    wnd->reportSplitter()->setSizes({total / 2, total / 2});
    wnd->on_splitterMoved(total / 2, 1);
    EXPECT_FALSE(wnd->btnShowMeasButton()->isHidden());

    // The EV mode hides the panel and every overlay button.
    wnd->setWorkMode(WfmSubWnd::kEvMode);
    EXPECT_TRUE(wnd->btnShowMeasButton()->isHidden());
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(wnd->scrollButton(b)->isHidden()) << b;
    // Even an explicit request to show the buttons must not bring them back in this mode, although
    // two items still exist.
    wnd->on_MeasBtnShow(true);
    EXPECT_TRUE(wnd->measButton(0)->isHidden());
}
