/*
 * Tests emptying a folder with its sub-folders, first without and then with regard to held files.
 * Each test builds a tree below "t", clears it, and checks both the returned value and what is
 * left on disk, since a failed step must not stop the others. Holds are counted for the whole
 * process, so the test that takes them also releases them all.
 */
#include "ShellFolderFixture.h"

#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"
#include "testing/PlainUser.h"

#include <QFileInfo>

using RemoveFolderContentsTest = ShellFolderTest;

namespace {
// A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs on.
void touch(const QString &file, const QByteArray &data = "x")
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(data);
}
} // namespace

TEST_F(RemoveFolderContentsTest, ClearsFilesAndNestedFoldersButNotTheFolder)
{
    ASSERT_TRUE(QDir().mkpath(path("t/sub/deeper")));
    touch(path("t/a.tmp"));
    touch(path("t/sub/b.tmp"));
    touch(path("t/sub/deeper/c.tmp"));
    EXPECT_TRUE(RemoveFolderContents(path("t/")));
    EXPECT_TRUE(QFileInfo(path("t")).isDir());
    // Hidden is asked for so that a leftover dot file would show up here too.
    EXPECT_TRUE(QDir(path("t")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(RemoveFolderContentsTest, HiddenEntriesStayAndKeepTheirFolder)
{
    ASSERT_TRUE(QDir().mkpath(path("t/sub")));
    touch(path("t/.hidden"));
    touch(path("t/sub/.hidden"));
    touch(path("t/sub/plain"));
    EXPECT_FALSE(RemoveFolderContents(path("t/"))) << "sub could not be removed";
    EXPECT_TRUE(QFileInfo::exists(path("t/.hidden")));
    EXPECT_TRUE(QFileInfo::exists(path("t/sub/.hidden")));
    EXPECT_FALSE(QFileInfo::exists(path("t/sub/plain"))) << "every step runs after a failure";

    // The plain file went in the first pass, so without its hidden file sub is empty and can be
    // removed.
    QFile::remove(path("t/sub/.hidden"));
    EXPECT_TRUE(RemoveFolderContents(path("t/"))) << "a hidden file directly inside does not count";
    EXPECT_TRUE(QFileInfo::exists(path("t/.hidden")));
}

TEST_F(RemoveFolderContentsTest, LinksAreRemovedNotFollowed)
{
    ASSERT_TRUE(QDir().mkpath(path("outside/inner")));
    touch(path("outside/keep.dat"), "precious");
    touch(path("outside/inner/keep2.dat"), "precious");
    ASSERT_TRUE(QDir().mkpath(path("t")));
    // Three kinds of link are tried: to a folder, to a file and to nothing.
    ASSERT_TRUE(QFile::link(path("outside"), path("t/folderlink")));
    ASSERT_TRUE(QFile::link(path("outside/keep.dat"), path("t/filelink")));
    ASSERT_TRUE(QFile::link(path("nothing-here"), path("t/broken")));

    EXPECT_TRUE(RemoveFolderContents(path("t/")));
    // System is needed because Qt lists broken links only with it; a leftover "broken" would
    // otherwise go unseen.
    EXPECT_TRUE(QDir(path("t")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(contents(path("outside/keep.dat")), QByteArray("precious"));
    EXPECT_EQ(contents(path("outside/inner/keep2.dat")), QByteArray("precious"));
}

TEST_F(RemoveFolderContentsTest, AFileThatCannotBeRemovedMakesItFalse)
{
    JX_RUN_AS_PLAIN_USER(); // root removes from read-only folders
    ASSERT_TRUE(QDir().mkpath(path("t/locked")));
    touch(path("t/locked/stuck"));
    touch(path("t/free"));
    // Removing a file needs write permission on its folder, not on the file, so taking it from
    // "locked" is what makes "stuck" stay.
    QFile::setPermissions(path("t/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(RemoveFolderContents(path("t/")));
    EXPECT_TRUE(QFileInfo::exists(path("t/locked/stuck")));
    EXPECT_FALSE(QFileInfo::exists(path("t/free")));
    // Given back so that the tree can be deleted afterwards.
    QFile::setPermissions(path("t/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(RemoveFolderContentsTest, HeldFilesAndTheirFoldersStay)
{
    ASSERT_TRUE(QDir().mkpath(path("t/sub")));
    ASSERT_TRUE(QDir().mkpath(path("t/empty")));
    touch(path("t/held.tmp"));
    touch(path("t/free.tmp"));
    touch(path("t/sub/held.map"));
    touch(path("t/sub/free.map"));
    HoldFile(path("t/held.tmp"));
    HoldFile(path("t/sub/../sub/held.map")); // named otherwise, the same file
    HoldFile(path("t/sub/held.map"));
    ReleaseFile(path("t/sub/held.map")); // still held once

    // Held files do not count as failures, so the result is true although two files and sub
    // remain.
    EXPECT_TRUE(RemoveUnheldFolderContents(path("t/")));
    EXPECT_TRUE(QFile::exists(path("t/held.tmp")));
    EXPECT_TRUE(QFile::exists(path("t/sub/held.map")));
    EXPECT_FALSE(QFile::exists(path("t/free.tmp")));
    EXPECT_FALSE(QFile::exists(path("t/sub/free.map")));
    EXPECT_FALSE(QFileInfo::exists(path("t/empty")));

    // held.tmp was held once and held.map twice with one release so far, so these two calls bring
    // both counts to zero and the next clearing takes everything.
    ReleaseFile(path("t/held.tmp"));
    ReleaseFile(path("t/sub/held.map"));
    EXPECT_TRUE(RemoveUnheldFolderContents(path("t/")));
    EXPECT_TRUE(QDir(path("t")).isEmpty());
}
