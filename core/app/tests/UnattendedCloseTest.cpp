// The close a signal asks for: it asks nothing (the boxes go through the unattended door, the
// modal windows open are answered, rejected or waited for), and a close the window puts off is
// tried again until it goes through.
#include "core/app/UnattendedClose.h"

#include "core/seams/ModalDialogs.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(UnattendedClose, AClosePutOffIsTriedAgainAndItsQuestionsAreAnsweredUnseen)
{
    ScriptedModalDialogs scripted;
    int tries = 0;
    bool doorSwapped = true;
    {
        UnattendedClose unattended;
        unattended.setClose([&] {
            ++tries;
            doorSwapped = doorSwapped && &modalDialogs() != &scripted;
            QMessageBox box(QMessageBox::Warning, QStringLiteral("ZUV"), QStringLiteral("Save changes to..."),
                            QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(modalDialogs().execMessageBox(box), int(QMessageBox::No));
            // The window has a job to finish the first two times.
            return tries >= 3;
        });
        unattended.start();
        // The first try comes from the event loop, not from inside the caller of start().
        EXPECT_EQ(tries, 0);
        ASSERT_TRUE(WaitUntil([&] { return unattended.closed(); }));
        EXPECT_EQ(tries, 3);
        EXPECT_TRUE(doorSwapped);
    }
    EXPECT_EQ(&modalDialogs(), &scripted);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST(UnattendedClose, ACloseAskedBeforeTheWindowExistsRunsOnceItIsGiven)
{
    UnattendedClose unattended;
    unattended.start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unattended.started());
    EXPECT_FALSE(unattended.closed());
    int closes = 0;
    unattended.setClose([&] { return ++closes > 0; });
    ASSERT_TRUE(WaitUntil([&] { return unattended.closed(); }));
    EXPECT_EQ(closes, 1);
}

TEST(UnattendedClose, ModalWindowsOpenAreAnsweredRejectedOrWaitedForBeforeTheClose)
{
    UnattendedClose unattended;
    bool modalAtClose = true;
    unattended.setClose([&] {
        modalAtClose = QApplication::activeModalWidget() != nullptr;
        return true;
    });

    // A job's progress, with no button: it ends by itself.
    QDialog progress;
    progress.setWindowTitle(QStringLiteral("Saving"));
    // A dialog waiting on a person.
    QDialog settings(&progress);
    auto *layout = new QVBoxLayout(&settings);
    auto *ok = new QPushButton(QStringLiteral("OK"), &settings);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &settings, &QDialog::accept);
    // A question on top, shown as the real door shows it.
    QMessageBox box(QMessageBox::Question, QStringLiteral("ZUV"), QStringLiteral("Save changes to..."),
                    QMessageBox::Save | QMessageBox::NoToAll | QMessageBox::No | QMessageBox::Cancel, &settings);

    int boxAnswer = 0, settingsResult = -1;
    QTimer::singleShot(0, &progress, [&] {
        QTimer::singleShot(0, &settings, [&] {
            // The signal comes while all three are up.
            QTimer::singleShot(0, &unattended, &UnattendedClose::start);
            boxAnswer = box.exec();
        });
        settingsResult = settings.exec();
        // The job ends a while after the person's windows went; until then the close waits.
        QTimer::singleShot(200, &progress, &QDialog::accept);
    });
    const int progressResult = progress.exec();

    ASSERT_TRUE(WaitUntil([&] { return unattended.closed(); }));
    EXPECT_EQ(boxAnswer, int(QMessageBox::NoToAll));
    EXPECT_EQ(settingsResult, int(QDialog::Rejected));
    EXPECT_EQ(progressResult, int(QDialog::Accepted));
    EXPECT_FALSE(modalAtClose);
}
