#include "ShellFolderFixture.h"

#include "core/settings/SystemConfig.h"
#include "testing/RecordedUserWarnings.h"

#include <QFileInfo>

using SystemConfigTest = ShellFolderTest;

TEST_F(SystemConfigTest, ConfiguredFolderLosesTrailingSeparatorsAndIsCreated)
{
    RecordedUserWarnings warnings;
    writeConfig("DocumentFolder", path("data/deep") + "//");
    EXPECT_EQ(resolveDocumentFolder(), path("data/deep"));
    EXPECT_TRUE(QFileInfo(path("data/deep")).isDir());

    QString backslashed = path("data") + "\\\\";
    backslashed.replace('/', '\\');
    writeConfig("DocumentFolder", backslashed);
    EXPECT_EQ(resolveDocumentFolder(), path("data"));
    EXPECT_TRUE(warnings.shown().isEmpty());
}

TEST_F(SystemConfigTest, NoUsableConfiguredFolderMeansDocuments)
{
    RecordedUserWarnings warnings;
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "no EnvConfig.kzr";
    writeConfig("SystemLogFile", path("log.txt"));
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "no DocumentFolder key";
    writeConfig("DocumentFolder", "/");
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "empty after trimming";
    EXPECT_TRUE(warnings.shown().isEmpty());
}

TEST_F(SystemConfigTest, UnreachableConfiguredFolderIsWarnedAboutOnce)
{
    RecordedUserWarnings warnings;
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    writeConfig("DocumentFolder", path("file/sub"));

    EXPECT_EQ(resolveDocumentFolder(), documentsFolder());
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder());
    ASSERT_EQ(warnings.shown().size(), 1);
    EXPECT_EQ(warnings.shown()[0].title, "Config File Read Failed!");
    EXPECT_EQ(warnings.shown()[0].text, "Assigned directory not reachable!!");
}

TEST_F(SystemConfigTest, LastResortFolderIsMadeOrWarnedAboutEveryTime)
{
    RecordedUserWarnings warnings;
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("home/Mirel_DocumentFolder")),
              path("home/Mirel_DocumentFolder"));
    EXPECT_TRUE(QFileInfo(path("home/Mirel_DocumentFolder")).isDir());
    EXPECT_TRUE(warnings.shown().isEmpty());

    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("file/Mirel_DocumentFolder")), QString());
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("file/Mirel_DocumentFolder")), QString());
    ASSERT_EQ(warnings.shown().size(), 2);
    EXPECT_EQ(warnings.shown()[1].title, "Directory not found");
    EXPECT_EQ(warnings.shown()[1].text, "Unable to access doucment folder, software environment settings might "
                                       "fail or not working normally");
}

TEST_F(SystemConfigTest, SystemLogFileIsEmptiedAndNamedWhenWritable)
{
    EXPECT_TRUE(SystemLogFilePath().isNull()) << "no EnvConfig.kzr";
    writeConfig("FanCtrl", "AUTO");
    EXPECT_TRUE(SystemLogFilePath().isNull()) << "no key";

    QFile old(path("trace.log"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old trace");
    old.close();
    writeConfig("SystemLogFile", path("trace.log"));
    EXPECT_EQ(SystemLogFilePath(), path("trace.log"));
    EXPECT_EQ(QFileInfo(path("trace.log")).size(), 0);

    writeConfig("SystemLogFile", path("nowhere/trace.log"));
    EXPECT_TRUE(SystemLogFilePath().isNull());
}

TEST_F(SystemConfigTest, FanLevels)
{
    EXPECT_EQ(FanControlLevel(), 15) << "no EnvConfig.kzr";
    writeConfig("DocumentFolder", path("doc"));
    EXPECT_EQ(FanControlLevel(), 15) << "no key";

    struct Case
    {
        const char *text;
        int level;
    };
    const Case cases[] = {
        {"auto", 15}, {"AUTO", 15}, {"Auto", 15}, {"  70 %  ", 7}, {"100%", 10}, {"0%", 0},
        {"30", 3},    {"75%", 15},  {"110%", 15}, {"-10%", 15},    {"fast", 15}, {"", 15},
    };
    for (const Case &c : cases) {
        writeConfig("FanCtrl", c.text);
        EXPECT_EQ(FanControlLevel(), c.level) << c.text;
    }
}
