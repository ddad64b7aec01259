/*
 * Drives the about box and its background update check with a scripted clock, so the wait passes
 * without real time. A test first waits until the checker sleeps on that clock, then advances it
 * by kWaitMs, and lastly pumps events until the checker has deleted itself. The dialog may be
 * destroyed before the check ends, so the checker is followed through a QPointer.
 */
#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/JxAbout.h"
#include "apps/mixscope/services/dialogs/JxUpdateChecker.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

class JxAboutTest : public DialogTest
{
protected:
    // The check deletes itself once its finished() is delivered: a test that ends before that
    // leaves the thread object behind.
    static bool CheckGone(const QPointer<JxUpdateChecker> &check)
    {
        return processUntil([&] {
            // Plain event processing does not deliver a deferred delete posted at the same loop
            // level, so these are sent by hand; the QPointer turns null once the object is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return check.isNull();
        });
    }
};

TEST_F(JxAboutTest, AfterItsWaitTheCheckReportsNoUpdateAndShowsNothingMore)
{
    // Declared before the dialog, so the clock exists when the check starts and outlives the
    // dialog.
    ScriptedClock clock;
    JxAbout about;
    const QPointer<JxUpdateChecker> check = about.UpdateCheck();
    showAndGrab(about, QStringLiteral("JxAbout"));
    auto *update = about.findChild<QLabel *>(QStringLiteral("lbUpdateAvailable"));
    auto *button = about.findChild<QPushButton *>(QStringLiteral("bnUpdate"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbVersion"))->text(), QStringLiteral("Version 1.9.76"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbName"))->text(), QStringLiteral("ZUV Series (x64)"));
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("lbNotice"))->text().contains(QStringLiteral("2024")));

    ASSERT_TRUE(clock.waitForSleepers(1)) << "the checker waits through the program's clock";
    // One millisecond short of the wait the checker must still sleep; the next single millisecond
    // releases it, which pins the limit to exactly kWaitMs.
    clock.advance(JxUpdateChecker::kWaitMs - 1);
    EXPECT_EQ(clock.sleepers(), 1);
    clock.advance(1);
    ASSERT_TRUE(processUntil([&] { return update->text() == QStringLiteral("The Software is the latest version!"); }));
    EXPECT_TRUE(update->isHidden());
    EXPECT_TRUE(button->isHidden());
    showAndGrab(about, QStringLiteral("JxAbout_after"));
    EXPECT_TRUE(CheckGone(check));
}

TEST_F(JxAboutTest, ClosedBeforeTheCheckEndsTheCheckerFinishesAlone)
{
    ScriptedClock clock;
    auto about = std::make_unique<JxAbout>();
    about->show();
    ASSERT_TRUE(clock.waitForSleepers(1));
    about->findChild<QPushButton *>(QStringLiteral("bnClose"))->click();
    EXPECT_FALSE(about->isVisible());
    // Fetched while the dialog still exists, since UpdateCheck() is called on it; the pointer
    // stays usable after the reset.
    const QPointer<JxUpdateChecker> check = about->UpdateCheck();
    about.reset();

    clock.advance(JxUpdateChecker::kWaitMs);
    // The checker emits to nobody and deletes itself once its finished() is delivered.
    ASSERT_TRUE(processUntil([&] { return clock.sleepers() == 0; }));
    EXPECT_TRUE(CheckGone(check));
}

TEST_F(JxAboutTest, TheCheckingTextCyclesThroughSixExtraDots)
{
    ScriptedClock clock;
    JxAbout about;
    const QPointer<JxUpdateChecker> check = about.UpdateCheck();
    auto *update = about.findChild<QLabel *>(QStringLiteral("lbUpdateAvailable"));
    const QString base = QStringLiteral("Checking for new updates.");
    QStringList seen;
    for (int tick = 0; tick < 8; ++tick) {
        // Firing the timer's signal directly makes each pass one tick, independent of the timer's
        // interval. The sleeping check cannot replace the text meanwhile.
        QMetaObject::invokeMethod(about.findChild<QTimer *>(), "timeout");
        seen << update->text().mid(base.size());
    }
    // The base text ends in one dot of its own. Ticks 1 to 6 add one to six more, tick 7 returns
    // to the bare base, and tick 8 starts over with one.
    EXPECT_EQ(seen, (QStringList{".", "..", "...", "....", ".....", "......", "", "."}));
    // Advanced before the check sleeps, the clock would leave it sleeping past the test.
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(JxUpdateChecker::kWaitMs);
    ASSERT_TRUE(processUntil([&] { return clock.sleepers() == 0; }));
    EXPECT_TRUE(CheckGone(check));
}
