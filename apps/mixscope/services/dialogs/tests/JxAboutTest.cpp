#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/JxAbout.h"
#include "apps/mixscope/services/dialogs/JxUpdateChecker.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using JxAboutTest = DialogTest;

TEST_F(JxAboutTest, AfterItsWaitTheCheckReportsNoUpdateAndShowsNothingMore)
{
    ScriptedClock clock;
    JxAbout about;
    showAndGrab(about, QStringLiteral("JxAbout"));
    auto *update = about.findChild<QLabel *>(QStringLiteral("lbUpdateAvailable"));
    auto *button = about.findChild<QPushButton *>(QStringLiteral("bnUpdate"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbVersion"))->text(), QStringLiteral("Version 1.9.76"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbName"))->text(), QStringLiteral("ZUV Series (x64)"));
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("lbNotice"))->text().contains(QStringLiteral("2024")));

    ASSERT_TRUE(clock.waitForSleepers(1)) << "the checker waits through the program's clock";
    clock.advance(JxUpdateChecker::kWaitMs - 1);
    EXPECT_EQ(clock.sleepers(), 1);
    clock.advance(1);
    ASSERT_TRUE(processUntil([&] { return update->text() == QStringLiteral("The Software is the latest version!"); }));
    EXPECT_TRUE(update->isHidden());
    EXPECT_TRUE(button->isHidden());
    showAndGrab(about, QStringLiteral("JxAbout_after"));
}

TEST_F(JxAboutTest, ClosedBeforeTheCheckEndsTheCheckerFinishesAlone)
{
    ScriptedClock clock;
    auto about = std::make_unique<JxAbout>();
    about->show();
    ASSERT_TRUE(clock.waitForSleepers(1));
    about->findChild<QPushButton *>(QStringLiteral("bnClose"))->click();
    EXPECT_FALSE(about->isVisible());
    about.reset();

    clock.advance(JxUpdateChecker::kWaitMs);
    // The checker emits to nobody and deletes itself once its finished() is delivered.
    ASSERT_TRUE(processUntil([&] { return clock.sleepers() == 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST_F(JxAboutTest, TheCheckingTextCyclesThroughSixExtraDots)
{
    ScriptedClock clock;
    JxAbout about;
    auto *update = about.findChild<QLabel *>(QStringLiteral("lbUpdateAvailable"));
    const QString base = QStringLiteral("Checking for new updates.");
    QStringList seen;
    for (int tick = 0; tick < 8; ++tick) {
        QMetaObject::invokeMethod(about.findChild<QTimer *>(), "timeout");
        seen << update->text().mid(base.size());
    }
    EXPECT_EQ(seen, (QStringList{".", "..", "...", "....", ".....", "......", "", "."}));
    clock.advance(JxUpdateChecker::kWaitMs);
    ASSERT_TRUE(processUntil([&] { return clock.sleepers() == 0; }));
}
