// The "Hide Items" pane's Apply and Clear on a real protocol-analyser window, the side-list
// toggles of its toolbar, and warnings sent by a worker thread.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <thread>

namespace filters_window_test {

using namespace pawindow_test;

// Adds records the module's filter can tell apart and a way to switch that filter on in the
// session directly, without operating the filter widget. Setting it hides nothing yet: the tests
// still click Apply, which starts the filter models' workers.
class FiltersWindow : public PaWindowFixture
{
protected:
    // Records of type 1 at odd indexes and type 2 at even ones.
    void FillTyped(int table, int n)
    {
        for (int i = 0; i < n; ++i) {
            PAReportRecord r = TextRecord(uint64_t(i + 1) * 1000, QString());
            r.m_cells[0] = uint32_t(i % 2 ? 1 : 2);
            Append(table, r);
        }
        Refresh();
    }
    // The module's filter of table shows type 1 only.
    void SwitchFilterOn(int table)
    {
        // Bytes not assigned here stay zero. Byte 4 is the on switch, which the Apply and Clear
        // test reads back as 0 after Clear; byte 8 picks type 1.
        uint8_t block[16] = {16};
        block[4] = 1;
        block[8] = 1;
        ASSERT_TRUE(window->Session()->SetFilterBlock(block, table));
    }
    // Looks the panel up on every call, so a test can compare the result with a pointer it kept
    // and notice a rebuilt panel.
    cRecordList *BookmarkPanel() { return window->SideLists()->Panels(3).front(); }
};

TEST_F(FiltersWindow, TheModulesFilterWidgetSitsInTheHideItemsPane)
{
    Open();
    ASSERT_NE(window->FilterWidget(0), nullptr);
    EXPECT_EQ(window->Ui()->saFilterWidget->widget(), window->FilterWidget(0));
    EXPECT_EQ(window->FilterWidget(1), nullptr);
}

TEST_F(FiltersWindow, ClearWithNoFilterOnOnlySetsTheSaveAsPcapButton)
{
    Open(2530); // a module with PCAP export
    Fill(0, 3);
    // One bookmark as a witness: a Clear that went through the full reset would lose it, and the
    // count below would drop to 0.
    window->onBMKOper(0, 5, 1, 0);
    ASSERT_EQ(BookmarkPanel()->Count(), 1);
    QToolButton *pcap = window->ToolBar()->Ui()->bnPaSavePCAP;
    // Forces the button off first, so that finding it enabled after the click can only be the work
    // of Clear.
    window->ToolBar()->SetPcapSupported(false);
    ASSERT_FALSE(pcap->isEnabled());

    QTest::mouseClick(window->Ui()->m_FilterClear, Qt::LeftButton);
    EXPECT_TRUE(pcap->isEnabled());
    EXPECT_EQ(window->SearchResets(), 0);
    EXPECT_EQ(BookmarkPanel()->Count(), 1); // not reset
    EXPECT_FALSE(window->FilterModel(0)->IsFilterActive());
}

TEST_F(FiltersWindow, ApplyThenClearHidesAndShowsTheRecordsAgain)
{
    Open();
    FillTyped(0, 10);
    window->BuildSettingsSet({{2240, QStringLiteral("I2C")}});
    SwitchFilterOn(0);
    QPushButton *apply = window->Ui()->m_FilterApply;
    QTest::mouseClick(apply, Qt::LeftButton);
    // Disabled until the filter widget reports a new change: neither the workers' end nor the
    // refresh that follows enables it.
    EXPECT_FALSE(apply->isEnabled());
    // Both conditions are needed: the examined count shows that the worker went through all 10
    // records, the reset counter that the window has handled its end. Only then does the button
    // check below cover that handling.
    ASSERT_TRUE(WaitUntil([&] { return window->SearchResets() > 0 && window->FilterModel(0)->ExaminedCount() == 10; }));
    window->OnUpdateResultWinData();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(window->IsFilterActive());
    ASSERT_TRUE(WaitUntil([&] {
        Refresh();
        return window->FilterModel(0)->rowCount() == 6;
    })) << window->FilterModel(0)->rowCount();

    QTest::mouseClick(window->Ui()->m_FilterClear, Qt::LeftButton);
    EXPECT_FALSE(window->IsFilterActive());
    EXPECT_FALSE(window->FilterModel(0)->IsFilterActive());
    EXPECT_EQ(window->FilterModel(0)->rowCount(), 10);
    EXPECT_TRUE(window->IsModified());
    // The module's filter is off as well: a later Apply shows everything.
    uint8_t block[16] = {};
    // The local block starts zeroed, so the returned length of 16 is what proves that the 0 in
    // byte 4 came from the session and not from the initialiser.
    ASSERT_EQ(window->Session()->GetFilterBlock(block, 16, 0), 16);
    EXPECT_EQ(block[4], 0);
}

TEST_F(FiltersWindow, TwoTablesStartTwoWorkersAndOnlyTheFirstsEndRefreshes)
{
    Open(68158840);
    ASSERT_EQ(window->TableCount(), 2);
    FillTyped(0, 6);
    FillTyped(1, 8);
    window->BuildSettingsSet({{68158840, QStringLiteral("Two")}});
    SwitchFilterOn(0);
    SwitchFilterOn(1);
    QTest::mouseClick(window->Ui()->m_FilterApply, Qt::LeftButton);
    EXPECT_TRUE(window->FilterModel(0)->IsFiltering());
    EXPECT_TRUE(window->FilterModel(1)->IsFiltering());
    ASSERT_TRUE(WaitUntil([&] {
        // The tables hold 6 and 8 records, so neither model's count can pass for the other's.
        return window->FilterModel(0)->ExaminedCount() == 6 && window->FilterModel(1)->ExaminedCount() == 8 &&
               window->SearchResets() > 0;
    }));
    // Delivers end signals still queued from the real workers; one arriving after the counter is
    // read would be mistaken for the effect of the signals emitted by hand below.
    QCoreApplication::processEvents();

    const int before = window->SearchResets();
    emit window->FilterModel(1)->sig_Finished();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->SearchResets(), before);
    emit window->FilterModel(0)->sig_Finished();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->SearchResets(), before + 1);
}

TEST_F(FiltersWindow, HidingAndShowingTheSideListsKeepsTheirBookmarks)
{
    Open();
    Fill(0, 10);
    window->onBMKOper(0, 5, 2, 0);
    window->onBMKOper(0, 5, 6, 0);
    // The bookmark toggle of the toolbar's side-list switches.
    LaToolBar *bar = window->ToolBar();
    cRecordList *panel = BookmarkPanel();
    emit bar->sig_bnPaShowBookmark_clicked(false);
    EXPECT_TRUE(panel->isHidden());
    emit bar->sig_bnPaShowBookmark_clicked(true);
    EXPECT_FALSE(panel->isHidden());
    // The same pointer after hiding and showing means the panel was kept, and its two bookmarks
    // with it, instead of being built again.
    EXPECT_EQ(panel, BookmarkPanel());
    EXPECT_EQ(panel->Count(), 2);
    EXPECT_EQ(window->SideLists()->AllBookmarks(0).size(), 2u);

    // The menu's "Report List" entry hides all four kinds at once; its row stays checked.
    QAction *lists = nullptr;
    // The separator test matters because an action without data also gives 0 from toInt(), so a
    // separator could be taken for the entry looked for.
    for (QAction *a : bar->WindowMenu()->actions())
        if (!a->isSeparator() && a->data().toInt() == 0)
            lists = a;
    ASSERT_NE(lists, nullptr);
    lists->trigger();
    for (cRecordList *p : window->SideListPanels())
        EXPECT_TRUE(p->isHidden()) << p->windowTitle().toStdString();
    EXPECT_TRUE(lists->isChecked());
    emit bar->sig_bnPaShowBookmark_clicked(true);
    EXPECT_EQ(BookmarkPanel()->Count(), 2);
}

TEST_F(FiltersWindow, AWorkersWarningHoldsTheWorkerUntilTheBoxIsClosed)
{
    Open();
    std::atomic<bool> asking{false}, passed{false};
    std::thread worker([&] {
        QString title = QStringLiteral("Save"), text = QStringLiteral("Disk full");
        asking = true;
        emit window->sig_ShowWarning(title, text);
        passed = true;
    });
    // Waits until the worker is about to emit, so that the pause below measures the blocked
    // emission and not a slow thread start.
    while (!asking)
        QThread::yieldCurrentThread();
    // No event processing yet: the worker waits for the box.
    QThread::msleep(100);
    EXPECT_FALSE(passed.load());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Processing events here lets the box open and close, which releases the worker. It has to
    // come before join(): joining first would deadlock, each thread waiting for the other. A fatal
    // check would return with the thread still joinable, and its destructor would end the program.
    EXPECT_TRUE(WaitUntil([&] { return passed.load(); }));
    worker.join();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Disk full"));
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(dialogs.shown()[0].hadParent);
}

} // namespace filters_window_test

namespace filters_window_test {

TEST_F(FiltersWindow, TheToolbarsDeviceCommandRunsTheDeviceListOverTheWindow)
{
    Open();
    // Scripted before the signal, because the device list runs modally inside the emission and
    // would otherwise wait for a user.
    dialogs.rejectNextDialog();
    emit window->ToolBar()->sig_bnConnectDevice_clicked();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("PADeviceDlg"));
    // Nothing was connected: the window still has no device.
    EXPECT_EQ(window->DeviceSlot(0), PASubWindow::kNoDevice);
}

} // namespace filters_window_test
