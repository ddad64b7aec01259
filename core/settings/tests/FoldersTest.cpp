#include "ShellFolderFixture.h"

#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using FoldersTest = ShellFolderTest;

TEST_F(FoldersTest, WorkingAndTempFolderFollowTheProperty)
{
    useDocumentFolder();
    ASSERT_TRUE(QDir().mkpath(path("work")));
    settingsFile().writeString("Working Directory", path("work"));
    ReloadEnvSettingCache();

    EXPECT_EQ(WorkingFolder(), path("work") + "/");
    EXPECT_EQ(TempFolder(), path("work/Temp/"));
    EXPECT_TRUE(QFileInfo(path("work/Temp")).isDir());
}

TEST_F(FoldersTest, WithoutAPropertyTheWorkingFolderIsTheSettingsFolder)
{
    const QString doc = useDocumentFolder();
    EXPECT_EQ(WorkingFolder(), doc + "/Mirel/ZUV/");
    EXPECT_EQ(TempFolder(), doc + "/Mirel/ZUV/Temp/");
}

TEST_F(FoldersTest, FolderWritabilityLeavesItsProbe)
{
    ASSERT_TRUE(QDir().mkpath(path("w")));
    EXPECT_TRUE(IsFolderWritable(path("w/")));
    EXPECT_TRUE(QFileInfo::exists(path("w/Test.kzr")));
    EXPECT_FALSE(IsFolderWritable(path("missing/")));
}

TEST_F(FoldersTest, FolderOfPath)
{
    ASSERT_TRUE(QDir().mkpath(path("a")));
    ASSERT_TRUE(QDir().mkpath("rel")); // in the current folder
    struct Case
    {
        QString path;
        bool exists;
    };
    const Case cases[] = {
        {"file.txt", false},               // no folder part
        {"/file.txt", true},               // the root folder
        {path("a/b.txt"), true},
        {path("missing/b.txt"), false},
        {"rel\\b.txt", true},              // "\" only when there is no "/"
        {path("a") + "\\b.txt", true},     // cut at the last "/" even when a "\" follows
    };
    for (const Case &c : cases)
        EXPECT_EQ(FolderOfPathExists(c.path), c.exists) << c.path.toStdString();
}

TEST_F(FoldersTest, OpenFileUtf8TakesAnyFileName)
{
    const QByteArray names[] = {
        QFile::encodeName(path(QString::fromUtf8("Prüfung 测试.bin"))),
        QFile::encodeName(path("plain.bin")),
        QFile::encodeName(path("")) + "bad\xff\xfe.bin", // not UTF-8: used as given
    };
    for (const QByteArray &name : names) {
        FILE *out = OpenFileUtf8(name.constData(), "wb");
        ASSERT_NE(out, nullptr) << name.toStdString();
        std::fputs("data", out);
        std::fclose(out);
        FILE *in = OpenFileUtf8(name.constData(), "rb");
        ASSERT_NE(in, nullptr);
        char buf[8] = {};
        EXPECT_EQ(std::fread(buf, 1, sizeof buf, in), 4u);
        std::fclose(in);
        // Qt cannot name a file that is not UTF-8, so the temporary folder would not go.
        EXPECT_EQ(std::remove(name.constData()), 0);
    }
    EXPECT_EQ(OpenFileUtf8(QFile::encodeName(path("none/x")).constData(), "rb"), nullptr);
}

// The timing-check chooser starts in the examples the build installs beside bin/, and once a file
// was chosen in the folder it came from, while that folder is there.
TEST_F(FoldersTest, TimingConfigChooserStartsInTheExamplesThenFollowsTheChoice)
{
    const QString examples = ExampleFolder(QStringLiteral("timing-check"));
    ASSERT_FALSE(examples.isEmpty()) << "no examples beside " << QCoreApplication::applicationDirPath().toStdString();
    EXPECT_TRUE(QFileInfo::exists(examples + "serial_bus_timing.csv"));
    EXPECT_TRUE(ExampleFolder(QStringLiteral("no-such-examples")).isEmpty());
    EXPECT_EQ(TimingConfigChooserFolder(path("fallback/")), examples);

    ASSERT_TRUE(QDir().mkpath(path("mine")));
    NoteTimingConfigChosen(path("mine/board.csv"));
    EXPECT_EQ(TimingConfigChooserFolder(path("fallback/")), path("mine/"));
    ASSERT_TRUE(QDir(path("mine")).removeRecursively());
    EXPECT_EQ(TimingConfigChooserFolder(path("fallback/")), examples);
}
