// Trigger names, channel labels and colours, cursor hit codes, and the path texts and folder
// helpers of the oscilloscope program.
#include "common/format/ScopeNames.h"
#include "common/format/ScopePaths.h"
#include "testing/PlainUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace dso;

TEST(ScopeNames, TriggerTypeNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, "Edge"},         {8, "Setup/Hold"}, {11, "Window"},  {12, ""},         {4096, ""},
        {4097, "BiSS-C"},    {4110, "MII / RGMII / RMII"},       {4116, "SD 3.0 (SDIO 2.0)"},
        {4126, "UART (RS232)"}, {4128, "USB 1.1"}, {4129, "Edge"}, {4130, "10BASE-T1S"}, {4131, ""}, {-1, ""}};
    for (const auto &[type, name] : cases)
        EXPECT_EQ(TriggerTypeName(type), QString(name)) << type;
}

TEST(ScopeNames, ChannelLabelsAndColours)
{
    EXPECT_EQ(ChannelLabel(0, true), "CH 1");
    EXPECT_EQ(ChannelLabel(3, false), "4");
    EXPECT_EQ(ChannelLabel(0x400, true), "EXT.");
    EXPECT_EQ(ChannelLabel(0x400, false), "EXT.");
    const int rgb[16][3] = {{255, 255, 0},   {0, 255, 255},   {0, 255, 0},     {255, 0, 255},
                            {108, 255, 167}, {255, 116, 29},  {255, 166, 228}, {255, 255, 251},
                            {107, 181, 255}, {255, 199, 53},  {207, 255, 38},  {255, 162, 162},
                            {213, 252, 152}, {98, 139, 139},  {153, 217, 234}, {239, 228, 176}};
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(ChannelColor(c), QColor(rgb[c % 16][0], rgb[c % 16][1], rgb[c % 16][2])) << c;
    EXPECT_EQ(ChannelColorCount(), 16);
    EXPECT_EQ(PaletteColor(14), ChannelColor(0));
    EXPECT_FALSE(PaletteColor(56).isValid());
}

TEST(ScopeNames, CursorHitCodes)
{
    for (int code = 26; code <= 41; ++code) {
        const int k = code - 26;
        EXPECT_EQ(CursorHitGroup(code), k / 4) << code;
        EXPECT_EQ(CursorHitIsLevel(code), (code & 2) != 0) << code;
        EXPECT_EQ(CursorHitIndex(code), code % 2 == 0 ? 1 : 0) << code;
    }
    // the first pair: level, level, time, time; indexes 1, 0, 1, 0
    EXPECT_TRUE(CursorHitIsLevel(26) && CursorHitIsLevel(27) && !CursorHitIsLevel(28) && !CursorHitIsLevel(29));
    EXPECT_EQ(CursorHitIndex(27), 0);
}

TEST(ScopePaths, TextsInTheSlashForm)
{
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
        qputenv("HOME", home);
        EXPECT_TRUE(folder.startsWith(dir.path() + "/"));
        EXPECT_TRUE(folder.endsWith("/Mirel/ZD5T/"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    const QString root = dir.path() + "/";
    QDir(root).mkpath("empty");
    QDir(root).mkpath("full");
    QFile(root + "a.txt").open(QIODevice::WriteOnly);
    QFile(root + "full/kept.txt").open(QIODevice::WriteOnly);
    QFile::link(root + "full", root + "link");
    EXPECT_FALSE(ClearFolder(root)); // the folder that is not empty stays
    EXPECT_FALSE(QFileInfo::exists(root + "a.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "empty"));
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
    QFile::remove(root + "Test.kzr");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IsFolderWritable(root));
    EXPECT_FALSE(QFileInfo::exists(root + "Test.kzr"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(FolderOfPathExists(root + "x.txt"));
    EXPECT_FALSE(FolderOfPathExists("x.txt"));
}

} // namespace
