// The scripted seams stand between the code under test and everything a test cannot click or
// wait for; these cases pin down the answers the dialog tests rely on.
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedFileOperations.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ScriptedSeamsTest, ADialogsActionMayMeetBoxesAndChoosersOfItsOwn)
{
    ScriptedModalDialogs dialogs;
    // The folder and the Yes are queued before the outer dialog runs, because the nested calls
    // inside its action use them up.
    dialogs.chooseNext(QStringLiteral("/data/"));
    dialogs.answerNext(QMessageBox::Yes);
    QString chosen;
    int boxAnswer = 0;
    // The action runs inside execDialog below, so the locals it captures by reference are filled
    // by the time that call returns.
    dialogs.actOnNextDialog([&](QDialog &dialog) {
        chosen = modalDialogs().existingDirectory(&dialog, QStringLiteral("Pick"), QStringLiteral("/"));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Sure?"), QStringLiteral("Sure?"),
                        QMessageBox::Yes | QMessageBox::No, &dialog);
        boxAnswer = modalDialogs().execMessageBox(box);
        dialog.accept();
    });

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Outer"));
    EXPECT_EQ(modalDialogs().execDialog(dialog), int(QDialog::Accepted));
    EXPECT_EQ(chosen, QStringLiteral("/data/"));
    EXPECT_EQ(boxAnswer, int(QMessageBox::Yes));
    // The outer dialog is the single entry here: the nested chooser is listed apart, and the
    // message box does not count as a dialog.
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("Outer"));
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Pick"));

    // Unscripted: the dialog is rejected and the chooser cancelled.
    EXPECT_EQ(modalDialogs().execDialog(dialog), int(QDialog::Rejected));
    // The one queued folder was used by the nested chooser, so this call finds nothing scripted
    // and gets an empty name.
    EXPECT_TRUE(modalDialogs().openFileName(nullptr, QString(), QString(), QString()).isEmpty());
}

TEST(ScriptedSeamsTest, ReadOnlyFoldersRefuseWritesEvenToRoot)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ro = tmp.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(ro));
    // Made with plain QFile before the folder is closed to writes, so that the remove and the read
    // below have a real file to work on.
    QFile existing(ro + QStringLiteral("/old.bin"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    ScriptedFileOperations ops;
    // The refusal has to come from the seam, since permission bits on the folder would not stop a
    // test run as root.
    ops.makeReadOnly(ro);
    QFile probe(ro + QStringLiteral("/Test.kzr"));
    EXPECT_FALSE(fileOperations().open(probe, QIODevice::WriteOnly));
    // Opening for writing normally creates the file, so a refusal must come before the real open
    // and leave nothing behind.
    EXPECT_FALSE(QFile::exists(probe.fileName()));
    EXPECT_FALSE(fileOperations().remove(existing.fileName()));
    EXPECT_TRUE(QFile::exists(existing.fileName()));
    EXPECT_FALSE(fileOperations().makePath(ro + QStringLiteral("/sub")));
    EXPECT_TRUE(fileOperations().open(existing, QIODevice::ReadOnly)) << "reading is allowed";
    existing.close();

    QFile beside(tmp.filePath(QStringLiteral("rw.bin")));
    EXPECT_TRUE(fileOperations().open(beside, QIODevice::WriteOnly)) << "the folder's sibling is writable";
    // The three are the open of Test.kzr, the removal of old.bin and the making of sub; the
    // permitted read and the sibling's write add nothing.
    EXPECT_EQ(ops.refused().size(), 3);
}

TEST(ScriptedSeamsTest, TheDesktopRecordsLinksAndGivesItsScreen)
{
    ScriptedDesktop d;
    // The available area is 40 pixels lower than the full screen, so the last check can tell which
    // of the two is returned.
    d.setScreen(QRect(0, 0, 800, 600), QRect(0, 0, 800, 560));
    EXPECT_TRUE(desktop().openUrl(QUrl(QStringLiteral("mailto:a@b.c"))));
    d.setHandlerPresent(false);
    EXPECT_FALSE(desktop().openUrl(QUrl(QStringLiteral("https://example.invalid/"))));
    // The link that found no handler is recorded too, so the list holds what was asked for and not
    // what succeeded.
    EXPECT_EQ(d.openedUrls().size(), 2);
    EXPECT_EQ(desktop().availableGeometry(nullptr), QRect(0, 0, 800, 560));
}
