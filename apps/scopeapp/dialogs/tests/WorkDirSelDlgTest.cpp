// The working-folder dialog over a scripted mount table: its default, the drive list and its
// free-space texts, browsing (with the question for a folder off the local disks), the write
// check of OK, and the environment table's folder line asking through it.
#include "apps/scopeapp/dialogs/WorkDirSelDlg.h"

#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/vkrEnvSettingModel.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ull suffix makes the product 64 bits wide; sizes such as 500 * kGiB would not fit into 32.
constexpr uint64_t kGiB = 1024ull * 1024 * 1024;

// Stands in for the system's mount table. It registers itself for its own lifetime, and its
// destructor clears the registration, so just one may exist at a time.
class ScriptedVolumes final : public WorkDirVolumes
{
public:
    ScriptedVolumes() { setWorkDirVolumes(this); }
    ~ScriptedVolumes() override { setWorkDirVolumes(nullptr); }
    QList<MountEntry> mounts() override { return table; }
    VolumeSpace space(const QString &mountPoint) override
    {
        // A mount point without an entry gets a VolumeSpace as constructed, which the dialog takes
        // as a drive without a medium. The total is the same 500 GiB for each known one.
        VolumeSpace s;
        if (spaces.contains(mountPoint)) {
            s.valid = true;
            s.totalBytes = 500 * kGiB;
            s.availableBytes = spaces.value(mountPoint);
        }
        return s;
    }
    QList<MountEntry> table;
    QMap<QString, uint64_t> spaces;
};

// Gives each test a document folder and two local disks. The member volumes is constructed with
// the fixture, so it is registered before a test body creates a dialog.
class WorkDirDialog : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the table below is built from path().
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // The test's own folder lies on a local disk of its own.
        volumes.table = {{"/", "ext4", "/dev/sda1"}, {m_rootPath(), "ext4", "/dev/sdb1"}};
        // kGiB / 1000 is cut to 1073741, so the second disk gets a little under 123.456 GiB, which
        // still shows as 123.46.
        volumes.spaces = {{"/", uint64_t(1.5 * kGiB)}, {m_rootPath(), 123456 * (kGiB / 1000)}};
    }
    // The canonical form resolves symbolic links, so that the scripted mount point matches the
    // real location of the test's folder.
    QString m_rootPath() const { return QFileInfo(path("")).canonicalFilePath(); }

    // The drive lines as "root | free" texts.
    static QStringList driveLines(WorkDirSelDlg &d)
    {
        QStringList lines;
        // Relies on the order in which the labels were created: root, free space, root, free
        // space. A last label without a partner is left out.
        const QList<QLabel *> labels = d.gbDiskInfo->findChildren<QLabel *>();
        for (int i = 0; i + 1 < labels.size(); i += 2)
            lines << labels.at(i)->text() + " | " + labels.at(i + 1)->text();
        return lines;
    }

    ScriptedVolumes volumes;
};

TEST_F(WorkDirDialog, FreeSpaceTextsKeepTwoDecimals)
{
    struct Case
    {
        double gib;
        const char *text;
    };
    // Rounds to two decimals and drops trailing zeros: 123.456 gives 123.46, 1.5 stays 1.5, and
    // 9.999 rounds up to a plain 10.
    const Case cases[] = {{1.5, "1.5 GB"},   {123.456, "123.46 GB"}, {0.25, "0.25 GB"},
                          {0, "0 GB"},       {2048.5, "2048.5 GB"},  {9.999, "10 GB"}};
    for (const Case &c : cases)
        EXPECT_EQ(WorkDirSelDlg::FreeSpaceText(uint64_t(c.gib * kGiB)), QLatin1String(c.text)) << c.gib;
}

TEST_F(WorkDirDialog, AnEmptyFieldShowsTheDefaultAndOnlyLocalDisksAreListed)
{
    // Each extra entry has its own reason to stay out of the list: a network share, a tmpfs, a
    // disk that reports no space, and a second entry for "/".
    volumes.table << MountEntry{"/mnt/share", "nfs4", "server:/export"} << MountEntry{"/run", "tmpfs", "tmpfs"}
                  << MountEntry{"/media/empty", "vfat", "/dev/sdc1"} << MountEntry{"/", "ext4", "/dev/sda1"};
    // The share and the tmpfs do have free space, so it is their file system type that keeps them
    // out and not a missing size.
    volumes.spaces.insert("/mnt/share", 10 * kGiB);
    volumes.spaces.insert("/run", kGiB);
    // "/media/empty" answers no space: no medium.
    WorkDirSelDlg d(QString(), nullptr);
    EXPECT_EQ(d.enWorkDir->text(), path("doc") + "/Mirel/ZUV/");
    EXPECT_EQ(d.enWorkDir->text(), WorkDirSelDlg::DefaultFolder());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Working Directory Settings"));
    EXPECT_TRUE(d.lbTempDir->isHidden());
    // The temporary folder's label is hidden but still kept in step with the field.
    EXPECT_EQ(d.lbTempDir->text(), d.enWorkDir->text() + "Temp/");
    // "/" appears once although the table names it twice, and the other root is shown with a
    // separator added.
    EXPECT_EQ(driveLines(d), (QStringList{"/ | 1.5 GB", m_rootPath() + "/ | 123.46 GB"}));
    // Default puts the default back after typing.
    d.enWorkDir->setText("/elsewhere/");
    QTest::mouseClick(d.bnDefault, Qt::LeftButton);
    EXPECT_EQ(d.enWorkDir->text(), WorkDirSelDlg::DefaultFolder());
}

TEST_F(WorkDirDialog, BrowsingTable)
{
    const QString local = path("data");
    const QString remote = path("share");
    QDir().mkpath(local);
    // Has to exist before its canonical path is taken below, as canonicalFilePath() is empty for a
    // missing folder.
    QDir().mkpath(remote);
    // A folder on a tmpfs mounted over the test's folder is not a local disk.
    volumes.table << MountEntry{QFileInfo(remote).canonicalFilePath(), "tmpfs", "tmpfs"};
    struct Case
    {
        const char *what;
        QString chosen;  // the chooser's answer; empty: cancelled
        int boxes;       // questions asked
        const char *answer; // to the question
        QString field;   // the field afterwards
    };
    const QString start = path("start") + "/";
    // A chosen folder always arrives with exactly one separator at its end, whether it came with
    // none or two. The question appears for the tmpfs folder alone, and No leaves the field as it
    // was.
    const Case cases[] = {
        {"cancelled", QString(), 0, "", start},
        {"local, no separator", local, 0, "", local + "/"},
        {"local, two separators", local + "//", 0, "", local + "/"},
        {"off the local disks, No", remote, 1, "No", start},
        {"off the local disks, Yes", remote, 1, "Yes", remote + "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedModalDialogs modal;
        // Queued before the click, because onward from there the chooser and the question run
        // inside the click's handler.
        modal.chooseNext(c.chosen);
        if (*c.answer)
            modal.actOnNextDialog([&](QDialog &box) {
                // The button is found by its caption. The handler returns straight after the
                // click, which ends the box.
                for (QPushButton *b : box.findChildren<QPushButton *>())
                    if (b->text() == QLatin1String(c.answer)) {
                        b->click();
                        return;
                    }
            });
        WorkDirSelDlg d(start, nullptr);
        QTest::mouseClick(d.bnBrowse, Qt::LeftButton);
        // Stops the test when no chooser came up, since the next lines index the list.
        ASSERT_EQ(modal.shownChoosers().size(), 1);
        EXPECT_EQ(modal.shownChoosers()[0].caption, QStringLiteral("Select Working Directory"));
        EXPECT_EQ(modal.shownChoosers()[0].dir, start);
        ASSERT_EQ(modal.shownDialogs().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(modal.shownDialogs()[0].title, QStringLiteral("Working Directory Selection"));
        }
        EXPECT_EQ(d.enWorkDir->text(), c.field);
        // The temporary folder follows the field in each case, also where the choice was cancelled
        // or refused.
        EXPECT_EQ(d.lbTempDir->text(), c.field + "Temp/");
    }
}

TEST_F(WorkDirDialog, OkCreatesTheFolderAndLeavesAnEmptyProbeFile)
{
    struct Case
    {
        QString typed;
        QString returned;
        QString probe;
    };
    // The first path comes back without a separator, just as typed, while the doubled one in
    // "c//d/" is folded to "c/d/". Neither folder exists beforehand, so OK has to create the whole
    // chain.
    const Case cases[] = {
        {path("a/b"), path("a/b"), path("a/b/Test.kzr")},
        {path("c//d/"), path("c/d/"), path("c/d/Test.kzr")},
    };
    for (const Case &c : cases) {
        ScriptedModalDialogs modal;
        // The dialog is created inside selectWorkingDirectory(), so this action is the way to
        // reach its widgets.
        modal.actOnNextDialog([&](QDialog &d) {
            auto &w = static_cast<WorkDirSelDlg &>(d);
            w.enWorkDir->setText(c.typed);
            QTest::mouseClick(w.bnOK, Qt::LeftButton);
        });
        EXPECT_EQ(dso::selectWorkingDirectory(path("x"), nullptr), c.returned);
        EXPECT_TRUE(modal.shown().isEmpty());
        ASSERT_TRUE(QFileInfo::exists(c.probe)) << c.probe.toStdString();
        // The probe file stays behind after the write check, with nothing in it.
        EXPECT_EQ(QFileInfo(c.probe).size(), 0);
    }
    // Cancel gives nothing.
    ScriptedModalDialogs modal;
    modal.actOnNextDialog([](QDialog &d) { QTest::mouseClick(static_cast<WorkDirSelDlg &>(d).bnCancel, Qt::LeftButton); });
    EXPECT_EQ(dso::selectWorkingDirectory(path("x"), nullptr), QString());
}

TEST_F(WorkDirDialog, AFolderThatCannotBeWrittenKeepsTheDialogOpen)
{
    // Permission bits do not hold back the super-user, so the check could not fail as this test
    // needs.
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder";
    const QString locked = path("locked");
    QDir().mkpath(locked);
    // 0500 allows listing and entering the folder but not creating anything in it.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0500), 0);
    // Three ways to fail: the folder refuses the probe file, the subfolder cannot be made, and the
    // field is empty.
    const QString cases[] = {locked + "/", locked + "/sub/", QString()};
    for (const QString &folder : cases) {
        ScriptedModalDialogs modal;
        WorkDirSelDlg d(QString(), nullptr);
        d.enWorkDir->setText(folder);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // The dialog is never executed, so 0 is also its starting result; an accepted OK would
        // have set 1. The error box checked next shows that the click was handled.
        EXPECT_EQ(d.result(), 0) << folder.toStdString();
        ASSERT_EQ(modal.shownDialogs().size(), 1);
        EXPECT_EQ(modal.shownDialogs()[0].title, QStringLiteral("Working Directory Error"));
    }
    // Gives the write permission back before the fixture is torn down.
    chmod(QFile::encodeName(locked).constData(), 0700);
}

// Where the process may not write, the write check fails as it does for a read-only folder.
TEST_F(WorkDirDialog, AFileInPlaceOfTheFolderKeepsTheDialogOpen)
{
    // A plain file stands where a parent folder is needed, so creating "sub" fails whoever runs
    // the test, unlike the permission bits above.
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedModalDialogs modal;
    WorkDirSelDlg d(QString(), nullptr);
    d.enWorkDir->setText(path("file/sub/"));
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs()[0].title, QStringLiteral("Working Directory Error"));
}

TEST_F(WorkDirDialog, TheEnvironmentTablesFolderLineAsksThroughTheDialog)
{
    // Installs the dialog as the hook behind BrowseWorkingFolder(). It is global, so the end of
    // the test clears it for the tests that follow.
    dso::SetWorkingFolderBrowser(&dso::selectWorkingDirectory);
    ScriptedModalDialogs modal;
    QString shownAtStart;
    // Runs during the click on the browse button, while the captured locals are still alive.
    modal.actOnNextDialog([&](QDialog &d) {
        auto &w = static_cast<WorkDirSelDlg &>(d);
        shownAtStart = w.enWorkDir->text();
        w.enWorkDir->setText(path("chosen"));
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    });
    // QPointer turns null if the dialog is deleted elsewhere, which makes the delete below
    // harmless in that case.
    QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
    // Row 0 is the folder line. The cast gives null for another kind of editor, so the assertion
    // guards the calls after it.
    auto *selector = qobject_cast<vkrEnvDirSelector *>(dlg->envModel()->editor(0));
    ASSERT_NE(selector, nullptr);
    const QString before = selector->folder();
    QTest::mouseClick(selector->browseButton(), Qt::LeftButton);
    EXPECT_EQ(shownAtStart, before);
    // The folder was typed without a separator; the selector adds it.
    EXPECT_EQ(selector->folder(), path("chosen") + "/");
    QTest::mouseClick(dlg->findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    delete dlg;
    // Read after the dialog is gone, so the value comes from the stored settings and not from a
    // widget.
    EXPECT_EQ(EnvValue(0).toString(), path("chosen") + "/");
    dso::SetWorkingFolderBrowser({});
}

TEST_F(WorkDirDialog, Picture)
{
    WorkDirSelDlg d(path("work") + "/", nullptr);
    d.show();
    QTest::qWait(0);
    const QImage image = d.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/working_folder.png")));
}

} // namespace
