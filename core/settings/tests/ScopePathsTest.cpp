// The path texts and folder helpers of the oscilloscope program.
#include "core/settings/ScopePaths.h"
#include "testing/PlainUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace dso;

TEST(ScopePaths, TextsInTheSlashForm)
{
    // Each row pairs a computed text with the expected one. The last three rows take both ways
    // through ElideText: "abcdef" is longer than 3 and is cut, while "C:/x/../y" has 9 characters,
    // within the limit of 10, and is cleaned as a path.
    const std::pair<QString, QString> cases[] = {
        {BackslashPath("\\\\server\\share\\x"), "/server/share/x"},
        {BackslashPath("C:\\a//b\\\\c"), "C:/a/b/c"},
        {PathWithSlash("C:/a/b/../c/"), "C:/a/c/"},
        {PathWithSlash("C:/a/b/"), "C:/a/b/"},
        {PathWithSlash(""), ""},
        {PathDirectory("C:/a/report.csv"), "C:/a/"},
        {PathDirectory("report.csv"), ""},
        {PathReplaceSuffix("C:/a/report.old.csv", ".html"), "C:/a/report.old.html"},
        {PathReplaceSuffix("report.csv", ".html"), "report.html"},
        {PathReplaceSuffix("C:/a/README", ".txt"), "C:/a/README.txt"},
        {PathBaseName("C:/a/report.old.csv", ".csv"), "report.old"},
        {PathFileName("C:/a/report.csv"), "report.csv"},
        {dso::ElideText("abcdef", 3), "abc..."},
        {dso::ElideText("C:/x/", 10), "C:/x/"},
        {dso::ElideText("C:/x/../y", 10), "C:/y"},
    };
    for (const auto &[got, want] : cases)
        EXPECT_EQ(got, want);
    EXPECT_EQ(NativeAbsolutePath("a\\b"), BackslashPath(QDir::currentPath() + "/a/b"));
}

TEST(ScopePaths, ProductFolderAndClearing)
{
    QTemporaryDir dir;
    {
        // A home of its own, so that the folders are made there and not in the user's documents.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        const QString folder = ProductDocumentsFolder();
        // Put back right after the call, so that the checks and later tests run with the real home
        // again.
        qputenv("HOME", home);
        EXPECT_TRUE(folder.startsWith(dir.path() + "/"));
        EXPECT_TRUE(folder.endsWith("/Mirel/ZD5T/"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // This removes the folder itself as well, so it is made again for the second half.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    const QString root = dir.path() + "/";
    QDir(root).mkpath("empty");
    QDir(root).mkpath("full");
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(root + "a.txt").open(QIODevice::WriteOnly);
    QFile(root + "full/kept.txt").open(QIODevice::WriteOnly);
    QFile::link(root + "full", root + "link");
    // ClearFolder does not go down into sub-folders: a.txt, the empty folder and the link go, but
    // "full" cannot be removed while kept.txt is in it.
    EXPECT_FALSE(ClearFolder(root)); // the folder that is not empty stays
    EXPECT_FALSE(QFileInfo::exists(root + "a.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "empty"));
    // isSymLink looks at the link itself, whereas exists would follow it to its target.
    EXPECT_FALSE(QFileInfo(root + "link").isSymLink()); // the link went, not what it points to
    EXPECT_TRUE(QFileInfo::exists(root + "full/kept.txt"));
    QFile::remove(root + "full/kept.txt");
    EXPECT_TRUE(ClearFolder(root));
    EXPECT_TRUE(QDir(root).isEmpty());
}

TEST(ScopePaths, ReadOnlyFolderIsNotWritable)
{
    JX_RUN_AS_PLAIN_USER();
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_TRUE(IsFolderWritable(root));
    // The first call leaves its probe file behind. It has to go, because an existing file can
    // still be opened for writing in a read-only folder.
    QFile::remove(root + "Test.kzr");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IsFolderWritable(root));
    EXPECT_FALSE(QFileInfo::exists(root + "Test.kzr"));
    // Without write permission the temporary folder could not be deleted at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder part is what is looked for, so x.txt need not exist; a bare name has no folder
    // part and gives false.
    EXPECT_TRUE(FolderOfPathExists(root + "x.txt"));
    EXPECT_FALSE(FolderOfPathExists("x.txt"));
}

} // namespace
