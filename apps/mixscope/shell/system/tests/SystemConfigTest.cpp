/*
 * Checks how the settings file decides the document folder, the system log file and the fan level,
 * and what applies when a key is missing or unusable. Each test works in the fixture's folders,
 * writes a key and calls the function again, so the functions must see a changed file within one
 * process. Scripted dialogs record the warnings, and tests that expect none check that the record
 * is empty.
 */
#include "ShellFolderFixture.h"

#include "apps/mixscope/shell/system/SystemConfig.h"
#include "testing/ScriptedModalDialogs.h"

#include <QFileInfo>

using SystemConfigTest = ShellFolderTest;

TEST_F(SystemConfigTest, ConfiguredFolderLosesTrailingSeparatorsAndIsCreated)
{
    ScriptedModalDialogs dialogs;
    // Neither data nor data/deep is made by the test, so the call has to create the parent as
    // well.
    writeConfig("DocumentFolder", path("data/deep") + "//");
    EXPECT_EQ(resolveDocumentFolder(), path("data/deep"));
    EXPECT_TRUE(QFileInfo(path("data/deep")).isDir());

    // The literal is two backslashes, and the replace turns the other separators into backslashes
    // too; the result must come back with forward slashes.
    QString backslashed = path("data") + "\\\\";
    backslashed.replace('/', '\\');
    writeConfig("DocumentFolder", backslashed);
    EXPECT_EQ(resolveDocumentFolder(), path("data"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SystemConfigTest, NoUsableConfiguredFolderMeansDocuments)
{
    ScriptedModalDialogs dialogs;
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "no EnvConfig.kzr";
    writeConfig("SystemLogFile", path("log.txt"));
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "no DocumentFolder key";
    // Trimming leaves nothing of a lone slash, which then counts as no setting and not as the root
    // folder.
    writeConfig("DocumentFolder", "/");
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder()) << "empty after trimming";
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SystemConfigTest, UnreachableConfiguredFolderIsWarnedAboutOnce)
{
    ScriptedModalDialogs dialogs;
    // A plain file stands where a folder is needed, so file/sub cannot be created whatever rights
    // the user has.
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    writeConfig("DocumentFolder", path("file/sub"));

    EXPECT_EQ(resolveDocumentFolder(), documentsFolder());
    // The second call falls back in the same way but adds no second box.
    EXPECT_EQ(resolveDocumentFolder(), documentsFolder());
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ShownMessageBox &box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Config File Read Failed!");
    EXPECT_EQ(box.text, "Assigned directory not reachable!!");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
    EXPECT_FALSE(box.hadParent);
}

TEST_F(SystemConfigTest, LastResortFolderIsMadeOrWarnedAboutEveryTime)
{
    ScriptedModalDialogs dialogs;
    // With an empty first argument, the folder given second is the one to be created and returned.
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("home/Mirel_DocumentFolder")),
              path("home/Mirel_DocumentFolder"));
    EXPECT_TRUE(QFileInfo(path("home/Mirel_DocumentFolder")).isDir());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Unlike the warning about the configured folder, this one comes back at each failing call,
    // hence two boxes below.
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("file/Mirel_DocumentFolder")), QString());
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, path("file/Mirel_DocumentFolder")), QString());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].title, "Directory not found");
    EXPECT_EQ(dialogs.shown()[1].text, "Unable to access doucment folder, software environment settings might "
                                       "fail or not working normally");
    EXPECT_EQ(dialogs.shown()[1].standardButtons, QMessageBox::Ok);
}

TEST_F(SystemConfigTest, SystemLogFileIsEmptiedAndNamedWhenWritable)
{
    EXPECT_TRUE(SystemLogFilePath().isNull()) << "no EnvConfig.kzr";
    writeConfig("FanCtrl", "AUTO");
    EXPECT_TRUE(SystemLogFilePath().isNull()) << "no key";

    // Old content shows that naming the log file also empties it.
    QFile old(path("trace.log"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old trace");
    old.close();
    writeConfig("SystemLogFile", path("trace.log"));
    EXPECT_EQ(SystemLogFilePath(), path("trace.log"));
    EXPECT_EQ(QFileInfo(path("trace.log")).size(), 0);

    // The folder nowhere does not exist, so the file cannot be opened and the path is null.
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
    // A percentage becomes tenths, with or without the sign: 70 gives 7. Values that are no
    // multiple of ten, lie outside 0 to 100 or are no number give 15, the same as auto.
    const Case cases[] = {
        {"auto", 15}, {"AUTO", 15}, {"Auto", 15}, {"  70 %  ", 7}, {"100%", 10}, {"0%", 0},
        {"30", 3},    {"75%", 15},  {"110%", 15}, {"-10%", 15},    {"fast", 15}, {"", 15},
    };
    for (const Case &c : cases) {
        writeConfig("FanCtrl", c.text);
        EXPECT_EQ(FanControlLevel(), c.level) << c.text;
    }
}
