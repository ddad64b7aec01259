// The busy box: its animation while a watched value stays 0.0, its end by a queued close.
#include "apps/mixscope/files/logger/JxBusyDialog.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The length beyond the fixed text, so 0 for the bare text and 3 for three dots. An empty text
// would give -12.
int dotsOf(const QString &text)
{
    return text.size() - QStringLiteral("Copying File").size();
}

} // namespace

TEST(JxBusyDialog, WithoutAProgressValueThereIsNoTextAndNoTimer)
{
    JxBusyDialog box(nullptr);
    EXPECT_EQ(box.animationTimer(), nullptr);
    EXPECT_TRUE(box.busyText().isEmpty());
    // A tick called by hand has to do no harm when there is no value to watch.
    box.on_ProgTimer();
    EXPECT_TRUE(box.busyText().isEmpty());
    EXPECT_EQ(box.size(), QSize(160, 100));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);
}

TEST(JxBusyDialog, TheDotsCycleOneToFourAcrossBoxesAndFreezeOnceTheValueMoves)
{
    double progress = 0.0;
    int last = 0;
    {
        JxBusyDialog first(&progress);
        ASSERT_NE(first.animationTimer(), nullptr);
        EXPECT_EQ(first.animationTimer()->interval(), 300);
        EXPECT_EQ(first.busyText(), QStringLiteral("Copying File"));
        first.on_ProgTimer();
        last = dotsOf(first.busyText());
        // Only the range is checked, because the count carries over between boxes and an earlier
        // test may have moved it.
        ASSERT_GE(last, 1);
        ASSERT_LE(last, 4);
    }
    JxBusyDialog box(&progress);
    QList<int> seen;
    for (int i = 0; i < 5; ++i) {
        box.on_ProgTimer();
        seen << dotsOf(box.busyText());
    }
    // The cycle goes on from the earlier box.
    QList<int> expected;
    // Continues from last, wrapping after 4: with last at 3 the expected counts are 4, 1, 2, 3, 4.
    for (int i = 0; i < 5; ++i)
        expected << (last + i) % 4 + 1;
    EXPECT_EQ(seen, expected);
    // The box holds a pointer to this variable, so the next tick sees the change without a call.
    progress = 0.5;
    const QString frozen = box.busyText();
    box.on_ProgTimer();
    box.on_ProgTimer();
    EXPECT_EQ(box.busyText(), frozen);
}

// A worker that finishes before the box's loop runs: the queued close still ends the loop.
TEST(JxBusyDialog, AFinishBeforeTheLoopRunsStillClosesIt)
{
    double progress = 0.0;
    JxBusyDialog box(&progress);
    QObject sender;
    // The signal is emitted on the worker's thread while the box lives on this one, so the
    // automatic connection queues the close.
    QObject::connect(&sender, &QObject::objectNameChanged, &box, &QDialog::close, Qt::AutoConnection);
    std::thread worker([&] { sender.setObjectName(QStringLiteral("finished")); });
    // Joining before exec makes sure the close is already waiting when the loop starts. If it were
    // lost, exec would not return.
    worker.join();
    box.setWindowTitle(QStringLiteral("Repairing..."));
    EXPECT_EQ(box.exec(), QDialog::Rejected);
    EXPECT_FALSE(box.isVisible());
}

TEST(JxBusyDialog, EscapeDoesNotEndIt)
{
    JxBusyDialog box(nullptr);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    // An explicit close still works, so ignoring Escape does not leave the box stuck.
    box.close();
    EXPECT_FALSE(box.isVisible());
}
