// The window's own events and keys: what the zoom label hands to the view, the search keys,
// a resize redrawing the zoom window, the report buttons of a busy window, the translated
// customised-report entry, and the close telling the main window.
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/subwindow/TextTableModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a logic analyser window with synthetic events, key clicks and direct calls, then checks
// what its widgets show and which dialogs it opened. Most tests use a window built on a test host
// and not yet shown; those that depend on layout or visibility show it themselves and let pending
// events run. The members build on each other in declaration order, host, window, then the
// references into it, so that order must stay. The close test needs a real main window and has its
// own fixture. Small helper classes hook into Qt's event filters and translators to observe or
// steer the window.
class WindowEvents : public ::testing::Test
{
protected:
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> owned = std::make_unique<LaSubWindow>(&host);
    LaSubWindow &window = *owned;
    Ui_LaSubWindow &ui = *window.Form();
};

// Records the events that reach it.
class EventLog : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        types << e->type();
        // False passes the event on, so logging does not change what the label receives.
        return false;
    }
    QList<QEvent::Type> types;
};

} // namespace

TEST_F(WindowEvents, TheZoomLabelHandsOnlyPressReleaseMoveAndWheelToTheView)
{
    QLabel *label = ui.lbZoomWfm;
    // Installed after the window's filter, the log sees only what the window lets through.
    EventLog log;
    // Qt calls the filter installed last first. The window's filter is taken off and put back
    // after the log's, so it runs ahead of it, and an event for which it returns true never
    // reaches the log.
    label->removeEventFilter(&window);
    label->installEventFilter(&log);
    label->installEventFilter(&window);
    const QPointF at(5, 5);
    const struct
    {
        // The row owns its event, since sendEvent() does not delete what it is given.
        std::unique_ptr<QEvent> event;
        bool consumed;
    } kRows[] = {
        {std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier), true},
        {std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier), true},
        {std::make_unique<QMouseEvent>(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier), true},
        {std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                       Qt::NoScrollPhase, false),
         true},
        {std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier),
         false},
        {std::make_unique<QEvent>(QEvent::Enter), false},
    };
    for (const auto &r : kRows) {
        log.types.clear();
        QCoreApplication::sendEvent(label, r.event.get());
        // Looks for the type instead of comparing the whole list, as delivery may bring other
        // events to the label too.
        EXPECT_EQ(log.types.contains(r.event->type()), !r.consumed) << r.event->type();
    }
}

TEST_F(WindowEvents, CtrlFAndF3PutTheFocusIntoTheSearchInput)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool focused;
    } kRows[] = {
        {Qt::Key_F, Qt::ControlModifier, true},
        {Qt::Key_F3, Qt::NoModifier, true},
        {Qt::Key_F, Qt::NoModifier, false},
    };
    // The search bar takes input once a report is shown.
    TextTableModel report(3, 2);
    window.SearchHandler()->SetSearchModel(&report, true);
    window.show();
    QApplication::setActiveWindow(&window);
    auto *input = window.SearchHandler()->SearchWidget()->findChild<QLineEdit *>(QStringLiteral("edText1"));
    ASSERT_NE(input, nullptr);
    for (const auto &r : kRows) {
        // Takes the focus back from the input before each key. Without this the plain F row would
        // find the input still focused from the F3 row.
        window.setFocus();
        QTest::keyClick(&window, r.key, r.modifiers);
        // focusWidget() is the window's own record of its focused child, so the check does not
        // depend on the desktop activating the window.
        EXPECT_EQ(window.focusWidget() == input, r.focused) << r.key;
    }
    // The report is a local that dies with this test body, while the window belongs to the fixture
    // and lives longer, so the model is taken away first.
    window.SearchHandler()->SetSearchModel(nullptr, true);
}

TEST_F(WindowEvents, AResizeDrawsTheZoomWindowForTheStoredSelection)
{
    // The window is not shown yet, so isVisible() would be false for any child. isVisibleTo()
    // tells whether the label itself is hidden.
    EXPECT_FALSE(ui.lbZoomWfm->isVisibleTo(&window)) << "hidden until the first layout";
    window.show();
    window.resize(900, 650);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.lbZoomWfm->isVisible()) << "event 1001 shows selection 4";
    // Selection -1 hides the zoom window, and the resize that follows must not bring it back.
    window.onUpdateZoomWindow(-1);
    // The width differs from the 900 above because resizing to the current size would cause no
    // resize event.
    window.resize(950, 650);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui.lbZoomWfm->isVisible()) << "a hidden zoom window stays hidden";
}

TEST_F(WindowEvents, TheTimingButtonShowsTheTimingReportOnce)
{
    ui.bnTimingMeas->show();
    ui.bnTimingMeas->click();
    // The button's slot is connected through its name. A second, explicit connection would run it
    // twice and open two dialogs.
    ASSERT_EQ(dialogs.shown().size(), 1) << "connected by name only";
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_EQ(dialogs.shown()[0].text, "No Valid Timing or H/W Strap Setting!");
}

TEST_F(WindowEvents, TheTransitionMenuStartsOnAllLabelWithoutItsIndicator)
{
    const QList<QAction *> actions = ui.tbTransReport->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "All Label");
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(actions[1]->text(), "Selected Label");
    EXPECT_FALSE(actions[1]->isChecked());
    EXPECT_EQ(ui.tbTransReport->styleSheet(), "QToolButton::menu-indicator{ image: url(none.jpg); }");
}

TEST_F(WindowEvents, ABusyWindowDisablesTheReportButtonsAndAnIdleOneEnablesThem)
{
    // The rows run on one window, so each also tests the change from the row before. The last
    // repeats the third after a busy row, to show that the buttons come back. The decode button
    // needs both menu entries and an idle window.
    const struct
    {
        bool decodeEntries;
        bool busy;
        bool saveAndMeas;
        bool decodeButton;
    } kRows[] = {
        {false, false, true, false}, {false, true, false, false}, {true, false, true, true},
        {true, true, false, false},  {true, false, true, true},
    };
    for (const auto &r : kRows) {
        // Drops the entries of the previous row, which would otherwise count for a row that wants
        // none.
        window.DecodeReportMenu()->clear();
        if (r.decodeEntries)
            window.DecodeReportMenu()->addAction(QStringLiteral("UART"));
        window.SetReportBusy(r.busy);
        EXPECT_EQ(ui.tbSaveReport->isEnabled(), r.saveAndMeas) << r.decodeEntries << r.busy;
        EXPECT_EQ(ui.tbMeasRpt->isEnabled(), r.saveAndMeas) << r.decodeEntries << r.busy;
        EXPECT_EQ(ui.pbDecodeRpt->isEnabled(), r.decodeButton) << r.decodeEntries << r.busy;
        EXPECT_FALSE(ui.tbGoto->isEnabled()) << "no report rows";
    }
}

TEST_F(WindowEvents, ALanguageChangeNamesTheCustomisedReportEntryAgain)
{
    QMenu *menu = window.DecodeReportMenu();
    menu->addAction(QStringLiteral("UART"));
    // The last entry is the one renamed on a language change. No translator is installed here, so
    // it takes the source text, while the entry before it keeps its own.
    menu->addAction(QStringLiteral("old"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(menu->actions().last()->text(), "Customized Report...");
    EXPECT_EQ(menu->actions().first()->text(), "UART");
}

TEST_F(WindowEvents, AHandedOnKeyActsAsTheWindowsOwn)
{
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QEvent other(QEvent::Enter);
    // An event that is not a key press must be ignored. It goes first, so the single dialog
    // counted below can only come from F8.
    window.onRedirKeyEvent(&other);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    window.onRedirKeyEvent(&f8);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Device Info");
}

namespace {

// A language whose one text is the status bar's processing phase.
class ProcessingTranslator : public QTranslator
{
public:
    // A translator without a loaded message file reports itself empty, and installTranslator()
    // treats an empty one as a failed install.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means no translation, so Qt goes on to the next translator or the source
        // text. An empty but non-null string would be taken as the translation.
        return qstrcmp(context, "LaSubWindow") == 0 && qstrcmp(source, "Data Processing..") == 0
                   ? QStringLiteral("Datenverarbeitung..")
                   : QString();
    }
};

} // namespace

TEST_F(WindowEvents, ALanguageChangeShowsTheProgressTextInTheNewLanguage)
{
    window.onCaptureProgress(0, 2);
    ASSERT_EQ(window.ProgressBar()->format(), "Data Processing..");
    ProcessingTranslator german;
    QCoreApplication::installTranslator(&german);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(window.ProgressBar()->format(), "Datenverarbeitung..");
    // Removed before the second event so that the lookup falls back to the source text. The window
    // passes only if it looks its phase up again instead of keeping the translated string.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(window.ProgressBar()->format(), "Data Processing..");
}

namespace {

class WindowClose : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        // Runs before the test body asks the main window to create a window of this kind.
        RegisterLaSubWindow();
    }
};

} // namespace

TEST_F(WindowClose, AnAcceptedCloseTellsTheMainWindow)
{
    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
    ASSERT_NE(frame, nullptr);
    auto *view = qobject_cast<LaSubWindow *>(frame->widget());
    ASSERT_NE(view, nullptr);
    // Cleared so that unsaved changes do not hold up the close.
    view->SetModified(false);
    QSignalSpy closes(window.get(), &VKRMainWindow::sig_SubWinClose);
    // close() returns true only if the window accepted the close event.
    EXPECT_TRUE(view->close());
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(WindowEvents, ANewWindowShowsOnlyTheMeasurementTableInItsReportPane)
{
    window.show();
    // Lets the pending show and layout events run. The visibility checks below hold for a child
    // only once its parents are shown as well.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.ReportView()->isVisible());
    EXPECT_FALSE(ui.tbTimingReport->isVisible());
    EXPECT_TRUE(ui.tbMeasReport->isVisible());
}

TEST_F(WindowEvents, TheStatusBarEndsWithTheCursorMeasurementPanel)
{
    window.resize(1000, 606);
    window.show();
    QCoreApplication::processEvents();
    QWidget *panel = window.CursorMeas();
    // geometry() is relative to the parent, so the panel's edge can be compared with the progress
    // bar's only if the panel sits in the status bar.
    ASSERT_EQ(panel->parentWidget(), ui.statusbar);
    EXPECT_TRUE(panel->isVisible());
    // Right of the progress bar, at the bar's right end.
    auto *progress = ui.statusbar->findChild<QProgressBar *>();
    ASSERT_NE(progress, nullptr);
    // QRect::right() is left + width - 1, so panels that just touch pass: a bar at 0 with width
    // 100 ends at 99 and the panel may start at 100.
    EXPECT_GT(panel->geometry().left(), progress->geometry().right());
}
