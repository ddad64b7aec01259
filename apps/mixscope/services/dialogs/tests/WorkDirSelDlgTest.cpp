/*
 * Checks how a working directory is typed, browsed for, validated and stored. The fixture's dialog
 * recorder answers message boxes and folder choosers from queued replies, which must be queued
 * before the click that opens them, and keeps a running list of what was shown. Most checks
 * therefore look at three things: the folder text, the dialog result and the number of boxes so
 * far. The remaining tests cover the disk list and the free space text.
 */
#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/SelectWorkingDirectory.h"
#include "apps/mixscope/services/dialogs/WorkDirSelDlg.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvPropertyTable.h"
#include "platform/os/DiskSpace.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Stands for typing: the text goes straight into the field, without the chooser or its question
// about disks.
void setFolder(WorkDirSelDlg &dlg, const QString &folder)
{
    dlg.findChild<QLineEdit *>(QStringLiteral("enWorkDir"))->setText(folder);
}

QString shownFolder(WorkDirSelDlg &dlg)
{
    return dlg.findChild<QLineEdit *>(QStringLiteral("enWorkDir"))->text();
}

void clickOk(WorkDirSelDlg &dlg)
{
    dlg.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
}

} // namespace

using WorkDirSelDlgTest = DialogTest;

TEST_F(WorkDirSelDlgTest, AMissingFolderIsCreatedAndTaken)
{
    WorkDirSelDlg dlg{QString()};
    showAndGrab(dlg, QStringLiteral("WorkDirSelDlg"));
    EXPECT_EQ(shownFolder(dlg), settingsFolder()) << "empty: the default folder";
    const QString typed = path("work/data");
    // Neither "work" nor "work/data" has been made by the test, so OK has to create the whole
    // chain, and without showing a message.
    setFolder(dlg, typed);
    clickOk(dlg);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.path(), typed);
    EXPECT_TRUE(QFileInfo(typed).isDir());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(WorkDirSelDlgTest, AFolderNoFileCanBeCreatedInIsRefused)
{
    const QString readOnly = path("ro");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    files.makeReadOnly(readOnly);

    WorkDirSelDlg dlg(readOnly);
    clickOk(dlg);
    // A refusal leaves the dialog open and path() empty, so the same dialog can be given another
    // folder below.
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dlg.path().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Working directory not accessible"));
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, QStringList{QStringLiteral("OK")});
    // The refused folder must not be left with a file of this name in it.
    EXPECT_FALSE(QFile::exists(readOnly + QStringLiteral("/Test.kzr")));

    // Nor is a folder that cannot be made below it.
    setFolder(dlg, readOnly + QStringLiteral("/below"));
    clickOk(dlg);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // The list is cumulative: one box from the first refusal and one from this.
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(WorkDirSelDlgTest, AnEmptyFolderTextIsNotAccessible)
{
    WorkDirSelDlg dlg(QStringLiteral("x"));
    setFolder(dlg, QString());
    clickOk(dlg);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted)) << "never the root folder in its place";
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(WorkDirSelDlgTest, BrowsingAwayFromTheLocalDisksAsksFirst)
{
    // Memory-backed, so not a local disk.
    const QString shm = QStringLiteral("/dev/shm");
    // The question can only be provoked by a folder that exists and is not on a fixed drive, so
    // the test is skipped on systems without one.
    if (!QFileInfo(shm).isDir() || IsOnFixedDrive(shm))
        GTEST_SKIP() << "no memory-backed folder here";
    const QString start = path("start/");
    WorkDirSelDlg dlg(start);
    auto *browse = dlg.findChild<QToolButton *>(QStringLiteral("bnBrowse"));

    dialogs.chooseNext(shm);
    dialogs.clickNext(QStringLiteral("No"));
    browse->click();
    // "No" drops the chosen folder and keeps the former text.
    EXPECT_EQ(shownFolder(dlg), start);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Working Directory Select"));
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Select Working Directory"));
    EXPECT_EQ(dialogs.shownChoosers()[0].dir, start);

    dialogs.chooseNext(shm);
    dialogs.clickNext(QStringLiteral("Yes"));
    browse->click();
    // A browsed folder is shown with a closing slash, although the chooser returned it without
    // one.
    EXPECT_EQ(shownFolder(dlg), shm + QLatin1Char('/'));

    // A local folder is taken without a question; a cancelled chooser changes nothing.
    dialogs.chooseNext(path("local"));
    browse->click();
    EXPECT_EQ(shownFolder(dlg), path("local/"));
    // No reply is queued for this chooser, which counts as a cancel.
    browse->click();
    EXPECT_EQ(shownFolder(dlg), path("local/"));
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(WorkDirSelDlgTest, OneRowPerLocalDisk)
{
    WorkDirSelDlg dlg{QString()};
    QStringList names;
    for (QLabel *label : dlg.findChild<QGroupBox *>(QStringLiteral("gbDiskInfo"))->findChildren<QLabel *>()) {
        // The group box may hold other labels, so the disk rows are picked out by their prefix.
        // The lists are then compared in order, not just by content.
        if (label->text().startsWith(QStringLiteral("Disk ")))
            names << label->text();
    }
    QStringList expected;
    for (const FixedDrive &drive : ListFixedDrives())
        expected << QStringLiteral("Disk ") + drive.rootPath;
    EXPECT_EQ(names, expected);
}

// Values are rounded to at most two decimals and closing zeros are dropped: 7.256 gives "7.26" and
// 1.0 gives "1". The zero of 10 belongs to the integer part and must stay.
TEST(FreeSpaceTextTest, TwoDigitsBeyondTheIntegerPart)
{
    const struct {
        double gib;
        const char *text;
    } cases[] = {{0.5, "0.5"}, {7.256, "7.26"}, {123.456, "123.46"}, {10.0, "10"}, {1.0, "1"}, {0.0, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(FreeSpaceText(c.gib), QLatin1String(c.text)) << c.gib;
}

TEST_F(WorkDirSelDlgTest, TheInitialChoiceIsStored)
{
    const QString chosen = path("first");
    // SelectWorkingDirectory() returns only when its dialog has closed, so the action that fills
    // in and accepts the dialog is registered beforehand.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &dlg = static_cast<WorkDirSelDlg &>(d);
        setFolder(dlg, chosen);
        clickOk(dlg);
    });
    EXPECT_EQ(SelectWorkingDirectory(QString(), nullptr, true), chosen);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("Initial Working Directory Setting"));
    EXPECT_EQ(EnvSettingValue(kEnvWorkingDirectory), QVariant(chosen));

    // Cancelled: nothing.
    EXPECT_TRUE(SelectWorkingDirectory(chosen, nullptr, false).isEmpty());
}
