// The protocol list a device offers as the window keeps it, and closing the window: the
// question for a modified window and what each answer does.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "testing/EventLoopWait.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pawindow_test {
namespace {

using DeviceAndClose = PaWindowFixture;

// All five rows run on one window, so BuildSettingsSet has to replace the previous set, not add to
// it: the last row expects a single entry although the row before it left two.
TEST_F(DeviceAndClose, TheSettingsSetFollowsTheDevicesProtocolsWithTheirMctpCompanions)
{
    using P = PASubWindow::DeviceProtocol;
    // The two companions are treated differently. When the device offers 0x41005AA itself, its own
    // name "dev name" stays; 0x4100578 ends up as "MCTP over SMBus/I2C" whether it was offered
    // under another name or had to be appended.
    const struct
    {
        const char *name;
        QList<P> offered;
        // Compared by index, so the order counts: offered entries keep their sequence and a
        // companion that had to be added comes last.
        QList<P> kept;
    } cases[] = {
        {"I3C without its MCTP gets it appended",
         {{2240, "I2C"}, {2460, "I3C"}},
         {{2240, "I2C"}, {2460, "I3C"}, {0x41005AA, "MCTP over I3C"}}},
        {"both offered: nothing appended",
         {{2460, "I3C"}, {0x41005AA, "dev name"}},
         {{2460, "I3C"}, {0x41005AA, "dev name"}}},
        {"the SMBus MCTP is renamed whatever the device calls it",
         {{2740, "SMBus"}, {0x4100578, "whatever"}},
         {{2740, "SMBus"}, {0x4100578, "MCTP over SMBus/I2C"}}},
        {"SMBus without its MCTP",
         {{2740, "SMBus"}},
         {{2740, "SMBus"}, {0x4100578, "MCTP over SMBus/I2C"}}},
        {"the hidden entry never appears",
         {{0x41005DC, "hidden"}, {2240, "I2C"}, {0x41005DC, "hidden"}},
         {{2240, "I2C"}}},
    };
    Open(2240, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->BuildSettingsSet(c.offered);
        PAProtocolSettingsSet *set = window->SettingsSet();
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->Count(), c.kept.size());
        for (int i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(set->IdAt(i), c.kept[i].id) << i;
            EXPECT_EQ(set->Name(i), c.kept[i].name) << i;
        }
    }
}

TEST_F(DeviceAndClose, ClosingAModifiedWindowAsksAndEachAnswerActs)
{
    int saves = 0;
    // The first request takes the counter from 0 to 1, so the handler returns true and the Yes row
    // goes on to close. It is set on the class, not on one window, and so serves the windows of
    // all three rows.
    PASubWindow::SetSaveRequest([&saves](PASubWindow *) { return ++saves > 0; });
    const struct { const char *answer; bool closed; int saves; } cases[] = {
        {"Cancel", false, 0},
        {"No", true, 0},
        {"Yes", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        saves = 0;
        Open();
        window->SetFileName(QStringLiteral("/tmp/run1.MSW"), 1);
        window->SetModified(true);
        Fill(0, 10);
        // Queued before close(), which runs the question modally and returns only after it is
        // answered.
        dialogs.clickNext(QString::fromLatin1(c.answer));
        const int asked = dialogs.shown().size();
        window->close();
        ASSERT_EQ(dialogs.shown().size(), asked + 1);
        const ShownMessageBox &box = dialogs.shown().last();
        EXPECT_EQ(box.title, QStringLiteral("ZUV"));
        EXPECT_EQ(box.text, QStringLiteral("Save changes to...") + QString(33, QLatin1Char(' ')));
        QStringList buttons = box.buttonTexts; // laid out by the platform's button order
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
        EXPECT_EQ(window->isVisible(), !c.closed);
        EXPECT_EQ(saves, c.saves);
        EXPECT_FALSE(window->IsCaptureRunning());
        window.reset();
    }
    // The handler holds a reference to the local counter; left installed, a save in a later test
    // would write to a dead variable.
    PASubWindow::SetSaveRequest({});
}

TEST_F(DeviceAndClose, AnUnmodifiedWindowClosesWithoutAQuestion)
{
    Open();
    window->SetFileName(QStringLiteral("/tmp/run1.MSW"), 1);
    const int asked = dialogs.shown().size();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.shown().size(), asked);
}

TEST_F(DeviceAndClose, TheProtocolWorkThreadRunsFromDeviceSetUpUntilTheWindowCloses)
{
    Open();
    EXPECT_FALSE(window->HasWorkThread());
    window->SetupDevice();
    ASSERT_TRUE(window->HasWorkThread());
    // HasWorkThread() is true as soon as the set-up returns, but the thread gets going in its own
    // time, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return window->WorkThreadAlive(); }));
    // A second set-up replaces it; a wake-up runs the module's hook once and the loop waits again.
    window->SetupDevice();
    ASSERT_TRUE(window->HasWorkThread());
    // postEvent takes ownership, so the event has to come from the heap. Type 1006 lies in Qt's
    // user range, which starts at 1000; processEvents below delivers it in this thread.
    QCoreApplication::postEvent(window.get(), new QEvent(QEvent::Type(1006)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitUntil([&] { return window->WorkThreadAlive(); }));
    window->SetFileName(QStringLiteral("/tmp/run1.MSW"), 1);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->HasWorkThread());
}

} // namespace
} // namespace pawindow_test
