// Sub-window management with the test window kind: the window limit, the new-page buttons, the
// themes on grabbed pixels, the capture lock, the language, drops and the device records.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"
#include "core/settings/Folders.h"

#include <QAbstractButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QUrl>

#include <cstring>

namespace {

class WindowManagement : public ShownMainWindowTest
{
protected:

    // The cast is unchecked and relies on the registered kinds creating TestSubWindow objects. The
    // number n follows the order of opening, and windows behind a closed one move up.
    TestSubWindow *view(int n) const { return static_cast<TestSubWindow *>(window->subWindowAt(n)); }

    bool newPageButtonsEnabled() const
    {
        // all_of is true for an empty range, so the test for an empty list keeps a page without
        // buttons from counting as enabled. A false result means that at least one button is
        // disabled, not that all are.
        const auto buttons = window->newPageWidget()->findChildren<QAbstractButton *>();
        return !buttons.isEmpty()
            && std::all_of(buttons.begin(), buttons.end(), [](QAbstractButton *b) { return b->isEnabled(); });
    }

    // Pixels of the grabbed main window that carry the colour.
    int pixelsOf(const QColor &colour) const
    {
        // A QColor made from a pixel value ignores alpha, so red, green and blue are compared, and
        // exactly: a shade that differs by 1 does not count.
        const QImage image = window->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)).rgb() == colour.rgb();
        return n;
    }

    // These windows come straight from createSubWindow, not from the menu action, so the caller
    // has to show them, as done here.
    void addWindows(int n)
    {
        for (int i = 0; i < n; ++i)
            window->createSubWindow(SubWindowKinds::kLogicAnalyser)->show();
    }
};

} // namespace

TEST_F(WindowManagement, The33rdWindowGivesTheLimitBoxAndTheCountStays32)
{
    // 31 windows are made directly, so the first use of the action adds the 32nd, the last one
    // allowed, and must not show a box.
    addWindows(31);
    window->onAddLA_triggered();
    EXPECT_EQ(window->subWindowCount(), 32);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The second use would make 33. It is refused with exactly one box, and the count does not
    // change.
    window->onAddLA_triggered();
    EXPECT_EQ(window->subWindowCount(), 32);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Add windows"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral(" Maximum numbers of windows open. Please close some windows!"));
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, QStringList{QStringLiteral("OK")});
}

TEST_F(WindowManagement, NewPageButtonsWorkWithZeroToThreeWindowsOnly)
{
    // "open" is the number of windows after the add, so the buttons are expected enabled at 1, 2
    // and 3 and disabled at 4 and 5. The action itself goes on adding windows while the buttons
    // are disabled.
    for (int open = 1; open <= 5; ++open) {
        window->onAddLA_triggered();
        ASSERT_EQ(window->subWindowCount(), open);
        EXPECT_EQ(newPageButtonsEnabled(), open < 4) << open << " windows";
    }
}

TEST_F(WindowManagement, AddingAWindowConnectsTheDemoModelAndNamesItUntitled)
{
    window->onAddLA_triggered();
    ASSERT_EQ(window->subWindowCount(), 1);
    EXPECT_EQ(view(0)->ProtocolId(), 2730);
    EXPECT_TRUE(view(0)->SerialNumber(0).isEmpty());
    EXPECT_TRUE(view(0)->GetFileName().startsWith(QStringLiteral("untitled1")));
    EXPECT_EQ(window->viewState(), 1);
    // isHidden() tells whether the widget itself was hidden, whatever its parents do, so the swap
    // of start page and window area is checked directly.
    EXPECT_TRUE(window->startPage()->isHidden());
    EXPECT_FALSE(window->mdiArea()->isHidden());
    EXPECT_EQ(parts.progress.last(), 10);
}

TEST_F(WindowManagement, ANewWindowTakesNoNameOfAnOpenWindowNorOfASavedFile)
{
    // One joined text lets a single comparison check the names, their number and their order.
    auto names = [&] {
        QStringList out;
        for (int i = 0; i < window->subWindowCount(); ++i)
            out << view(i)->GetFileName();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    window->onAddLA_triggered();
    window->onAddLA_triggered();
    ASSERT_EQ(names(), "untitled1.MSW untitled2.MSW");

    // The first window closed: its number is free again, the second's is not.
    window->mdiArea()->subWindowList(QMdiArea::CreationOrder).first()->close();
    // Events posted by the closing are handled before the next window looks for a free name.
    QCoreApplication::processEvents();
    window->onAddLA_triggered();
    // The new window gets the lowest free number, 1, but stands last in the list, because the list
    // follows the order of opening.
    EXPECT_EQ(names(), "untitled2.MSW untitled1.MSW");

    // A file of the next name where the first save would put it (the working folder while the
    // recent list is empty): that name is passed over.
    const QString saved = WorkingFolder() + QStringLiteral("untitled3.MSW");
    // An empty file is enough, as only the existence of the name counts.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Numbers 1 and 2 belong to open windows and 3 to the file, so the search ends at 4.
    window->onAddLA_triggered();
    EXPECT_EQ(names(), "untitled2.MSW untitled1.MSW untitled4.MSW");
    // Left in the working folder, the file would shift the names in a later test that uses the
    // same folder.
    QFile::remove(saved);
}

TEST_F(WindowManagement, AddProtocolAnalyzerWithoutItsKindIsNotSupported)
{
    window->onAddPA_triggered();
    EXPECT_EQ(window->subWindowCount(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Feature Not Supported!"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Protocol Analyzer mode is currently NOT supported in this product model!"));
}

TEST_F(WindowManagement, ThemeColoursFollowTheActiveWindowKind)
{
    // The two colours differ by just 1 in red and by 26 in blue, so they can be told apart only
    // because pixelsOf compares exactly.
    const QColor la(200, 229, 255);
    const QColor pa(201, 229, 229);
    window->on_CheckToolbarEnable();
    // The theme in use must cover a real area, more than 1000 pixels, while 0 pixels of the other
    // one show that no part of the window kept the old colour.
    EXPECT_GT(pixelsOf(pa), 1000) << "the start page uses the protocol-analyser theme";
    EXPECT_EQ(pixelsOf(la), 0);

    window->onAddLA_triggered();
    // Pending events are handled before the grab, so that the picture shows the window after the
    // change.
    QCoreApplication::processEvents();
    EXPECT_GT(pixelsOf(la), 1000);
    EXPECT_EQ(pixelsOf(pa), 0);

    // A window of the other kind takes the protocol-analyser theme back.
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
        auto *v = new TestSubWindow(host, parent);
        // Both kinds use the same class here, so the view has to be told its kind; its type does
        // not reveal it.
        v->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
        return v;
    });
    QMdiSubWindow *paWindow = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    paWindow->showMaximized();
    // The handler is called directly, so the theme change does not depend on the desktop
    // delivering an activation.
    window->onSubWindowActivated(paWindow);
    QCoreApplication::processEvents();
    EXPECT_GT(pixelsOf(pa), 1000);
    EXPECT_EQ(pixelsOf(la), 0);
    // With JX_DIALOG_GRABS set to a folder, the picture is kept there for viewing. Without it
    // nothing is saved, and the checks are the same.
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        window->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/mainwindow_two_windows.png"));
}

TEST_F(WindowManagement, CaptureLockKeepsOnlyTheCapturingWindowEnabled)
{
    addWindows(3);
    window->on_CheckToolbarEnable();
    // The middle window captures, so a window opened before it and one opened after it are both
    // checked.
    view(1)->SetCaptureEnable(true, true);
    const QList<QMdiSubWindow *> subs = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    EXPECT_FALSE(subs[0]->isEnabled());
    EXPECT_TRUE(subs[1]->isEnabled());
    EXPECT_FALSE(subs[2]->isEnabled());
    // The last tab bar in the order of findChildren is checked. Another tab bar added to the main
    // window can change which one that is.
    EXPECT_FALSE(window->findChildren<QTabBar *>().last()->isEnabled());
    EXPECT_FALSE(window->newPageWidget()->isEnabled());

    view(1)->SetCaptureEnable(false, true);
    for (QMdiSubWindow *sub : subs)
        EXPECT_TRUE(sub->isEnabled());
    EXPECT_TRUE(window->findChildren<QTabBar *>().last()->isEnabled());
    EXPECT_TRUE(window->newPageWidget()->isEnabled());
}

TEST_F(WindowManagement, BusyStateIsThatOfTheActiveWindowAndBusyWithoutWindows)
{
    // Without an active window the state is reported as busy, so a caller that asks only for the
    // state must not take true as proof that a window exists.
    EXPECT_EQ(window->activeSubWindow(), nullptr);
    EXPECT_TRUE(window->activeSubWindowState());
    addWindows(2);
    QMdiSubWindow *active = window->activeSubWindow();
    ASSERT_NE(active, nullptr);
    // The flag is set on the window that is active, found through activeSubWindow(), as the state
    // of another window does not count here.
    auto *activeView = static_cast<TestSubWindow *>(active->widget());
    activeView->busy = true;
    EXPECT_TRUE(window->activeSubWindowState());
    activeView->busy = false;
    EXPECT_FALSE(window->activeSubWindowState());
}

TEST_F(WindowManagement, FileDropsAreRefusedWhileAWindowIsBusy)
{
    addWindows(2);
    // The drag event keeps only a pointer to this data, so it has to outlive the events sent
    // below.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.MSW"))});
    auto drag = [&] {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Each call sends a new event that starts as ignored, so an accepted result can come only
        // from the main window.
        event.ignore();
        QCoreApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(drag());
    view(1)->busy = true;
    EXPECT_FALSE(drag());
    view(1)->busy = false;
    QMimeData text;
    text.setText(QStringLiteral("no files"));
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(WindowManagement, SetLanguageLoadsTheTranslationOnce)
{
    // The language files are found relative to the current directory. Both names get a copy of the
    // same test translation, so a load is recognised by the counter, not by the translated words.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("lang")));
    for (const char *name : {"en", "de"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(JX_TEST_QM), QStringLiteral("lang/lang_%1.qm").arg(QLatin1String(name))));
    window->setLanguage(QStringLiteral("en"));
    // The repeated name must not load the file again: the counter stays at 1.
    window->setLanguage(QStringLiteral("en"));
    EXPECT_EQ(window->languageLoads(), 1);
    EXPECT_EQ(window->languageName(), QStringLiteral("en"));
    EXPECT_EQ(window->iLanguage, 0);
    // The test translation turns the demo-mode words into other words.
    EXPECT_EQ(VKRMainWindow::tr("Demo mode"), QStringLiteral("Demo mode (test)"));

    // A name outside the table loads its file but changes neither the name nor the index.
    window->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(window->languageLoads(), 2);
    EXPECT_EQ(window->languageName(), QStringLiteral("en"));
    EXPECT_EQ(window->iLanguage, 0);
}

TEST(DeviceRecords, OnlyRecordsBelowTheDeviceCountAreValid)
{
    cDeviceManager devices;
    devices.iDevCount = 2;
    std::strcpy(devices.devInfo[0].identity, "SN-A");
    std::strcpy(devices.devInfo[1].identity, "SN-B");
    // The third record is filled although the count is 2, to show that the count decides what is
    // valid, not the content of the record.
    std::strcpy(devices.devInfo[2].identity, "SN-C");
    devices.devInfo[1].deviceIndex = 7;
    devices.devInfo[2].deviceIndex = 9;
    struct Case { int n; int index; bool found; };
    // An index of 0 is ambiguous: record 0 has it as its value, and numbers out of range give it
    // too. Only the result of identityOf tells the two apart. Record 2 gives 0, not its stored 9.
    for (const Case &c : {Case{0, 0, true}, Case{1, 7, true}, Case{2, 0, false}, Case{-1, 0, false},
                          Case{32, 0, false}, Case{33, 0, false}}) {
        // The marker text shows that a refused number leaves the output parameter unchanged.
        QString out = QStringLiteral("untouched");
        EXPECT_EQ(devices.deviceIndexOf(c.n), c.index) << c.n;
        EXPECT_EQ(devices.identityOf(c.n, out), c.found) << c.n;
        if (!c.found) {
            EXPECT_EQ(out, QStringLiteral("untouched")) << c.n;
        }
    }
    // The result is the number of the record, 1, not its deviceIndex, 7. SN-C lies beyond the
    // count and is not found.
    EXPECT_EQ(devices.findByIdentity(QStringLiteral("SN-B")), 1);
    EXPECT_EQ(devices.findByIdentity(QStringLiteral("SN-C")), -1);
    // A count above the 32 records still reads only those.
    devices.iDevCount = 40;
    QString out;
    // Record 31 was never filled, yet it is valid, because it is below the count and inside the
    // array.
    EXPECT_TRUE(devices.identityOf(31, out));
    EXPECT_FALSE(devices.identityOf(32, out));
}

TEST_F(WindowManagement, ActivatingAWindowSwapsTheOthersOutThroughTheBusyJob)
{
    window->onAddLA_triggered();
    window->onAddLA_triggered();
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_FALSE(view(0)->IsActive());
    EXPECT_TRUE(view(1)->IsActive());
    // Adding the windows may have run jobs of its own. Clearing the list leaves only those started
    // by the activation below.
    parts.jobs.clear();

    QMdiSubWindow *first = window->mdiArea()->subWindowList(QMdiArea::CreationOrder).first();
    window->onSubWindowActivated(first);
    EXPECT_EQ(parts.jobs, QList<int>{VKRMainWindow::JobSwitchWindow});
    EXPECT_TRUE(view(0)->IsActive());
    EXPECT_FALSE(view(1)->IsActive());
    // Nothing to do when the window holds the instrument already.
    window->onSubWindowActivated(first);
    EXPECT_EQ(parts.jobs.size(), 1);
}

TEST_F(WindowManagement, ClosingStoresTheOpenWindowsInTheSystemEnvironment)
{
    window->onAddLA_triggered();
    window->onAddLA_triggered();
    view(1)->SetProtocolId(2730);
    bool exited = false;
    QObject::connect(window.get(), &VKRMainWindow::exited, [&] { exited = true; });
    window->close();
    EXPECT_TRUE(exited);
    // A fresh object reads the file, so the values below are those the main window stored while
    // closing.
    cSysEnv stored;
    ASSERT_TRUE(stored.load());
    ASSERT_EQ(stored.iMdiCount, 2);
    EXPECT_TRUE(stored.strMdiFile[0].startsWith(QStringLiteral("untitled1")));
    EXPECT_TRUE(stored.strMdiFile[1].startsWith(QStringLiteral("untitled2")));
    EXPECT_EQ(stored.iMdiID[1], 2730);
    // The window added last is the active one, so only the second entry carries the flag.
    EXPECT_FALSE(stored.fMdiAct[0]);
    EXPECT_TRUE(stored.fMdiAct[1]);
    // The closed windows are waiting for their deferred deletion. No event loop runs here, so the
    // deletions are delivered by hand before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindowCount(), 0);
}

// A window destroyed with the main window still finds the main window whole.
TEST_F(WindowManagement, WindowsLeftAtDestructionGoBeforeTheDeviceManager)
{
    window->onAddLA_triggered();
    // The value -1 remains if the signal never arrives, which tells that case apart from a count
    // of 0.
    int seenCount = -1;
    // The plain pointer is taken beforehand, because the smart pointer no longer hands out the
    // object while reset() destroys it.
    VKRMainWindow *main = window.get();
    // The handler runs during the destruction of the main window and reads its device manager.
    // This works only if the sub-windows are deleted while the manager still exists.
    QObject::connect(view(0), &QObject::destroyed, [&] { seenCount = main->deviceManager()->iDevCount; });
    window.reset();
    EXPECT_EQ(seenCount, 1);
}

TEST_F(WindowManagement, HiddenBehindOneTrayIconUntilItsShowEntryIsChosen)
{
    window->hideToTray();
    // A second call while already hidden must not create another icon.
    window->hideToTray();
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(window->trayIcon(), nullptr);
    EXPECT_EQ(window->findChildren<QSystemTrayIcon *>().size(), 1);
    QMenu *menu = window->trayIcon()->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Show"));
    // Choosing the entry shows the window again and removes the icon at once: the checks below run
    // without handling events in between.
    menu->actions()[0]->trigger();
    EXPECT_EQ(window->trayIcon(), nullptr);
    EXPECT_TRUE(window->findChildren<QSystemTrayIcon *>().isEmpty());
    EXPECT_TRUE(window->isVisible());
}
