// "SystemEnv.kzr" as cSysEnv writes and reads it, checked with the independent .kzr reader.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

class SysEnv : public MainWindowTest
{
protected:
    // Keys and texts of the file, in file order, read by Python.
    QList<QPair<QString, QString>> sections()
    {
        // The script prints a JSON array of objects with "key" and "text". A list of pairs keeps
        // the order of the file and any repeated key, so a comparison with it checks the order
        // too.
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("core/settings/tests/kzr_reader.py"), {sysEnvPath()});
        // ASSERT cannot be used in a function that returns a value, so a failed run is only
        // recorded here and the list is built from whatever was printed.
        EXPECT_TRUE(run.ok()) << run;
        QList<QPair<QString, QString>> out;
        for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array())
            out.append({v.toObject()[QStringLiteral("key")].toString(), v.toObject()[QStringLiteral("text")].toString()});
        return out;
    }
};

} // namespace

TEST_F(SysEnv, SaveWritesScalarsThenWindowsThenTheRecentListInOrder)
{
    {
        // The recent list is stored without cSysEnv, which has no part in setting it. The save
        // further down has to carry both entries along. The scope ends this object before the same
        // file is loaded.
        EnvSettingsFile file;
        ASSERT_TRUE(SaveRecentFilesToSystemEnv(file, {QStringLiteral("/data/a.MSW"), QStringLiteral("/data/b.MSW")}));
    }
    cSysEnv env;
    ASSERT_TRUE(env.load());
    env.iMemoryPercent = 70;
    env.iLanguage = 1;
    env.iU3TrSize = 4096;
    env.strLaLogDir = QStringLiteral("/logs");
    // The count decides how many window entries are written: with 2, entries 0 and 1 go into the
    // file and the slots behind them do not.
    env.iMdiCount = 2;
    env.strMdiSN[0] = QStringLiteral("SIM-0001");
    env.iMdiID[0] = 2730;
    env.strMdiFile[0] = QStringLiteral("/data/a.MSW");
    env.fMdiAct[0] = true;
    // An empty serial number still gets its key, with an empty text. fMdiAct[1] is not set here
    // and is expected as "0".
    env.strMdiSN[1] = QString();
    env.iMdiID[1] = 2730;
    env.strMdiFile[1] = QStringLiteral("untitled2.MSW");
    ASSERT_TRUE(env.save());

    // There are 17 entries: 5 scalars, the window count, 4 keys for each of 2 windows, the recent
    // count and 2 names. Window keys count from 0, recent keys from 1, and flags are stored as "1"
    // or "0".
    const QList<QPair<QString, QString>> expected = {
        {"Memory Percent", "70"}, {"Language", "1"}, {"U2TrSize", "0"}, {"U3TrSize", "4096"},
        {"LA_LOG_DIR", "/logs"}, {"MDI Count", "2"},
        {"MDI_SN 0", "SIM-0001"}, {"MDI_ID 0", "2730"}, {"MDI_FILE 0", "/data/a.MSW"}, {"MDI_ACT 0", "1"},
        {"MDI_SN 1", ""}, {"MDI_ID 1", "2730"}, {"MDI_FILE 1", "untitled2.MSW"}, {"MDI_ACT 1", "0"},
        {"Recent File Count", "2"}, {"Recent Files#1", "/data/a.MSW"}, {"Recent Files#2", "/data/b.MSW"},
    };
    EXPECT_EQ(sections(), expected);

    // A fresh object holds none of the values set above, so what it shows after loading came from
    // the file.
    cSysEnv back;
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.iMemoryPercent, 70);
    EXPECT_EQ(back.iLanguage, 1);
    EXPECT_EQ(back.iMdiCount, 2);
    EXPECT_EQ(back.strMdiFile[1], QStringLiteral("untitled2.MSW"));
    EXPECT_TRUE(back.fMdiAct[0]);
    EXPECT_FALSE(back.fMdiAct[1]);
}

TEST_F(SysEnv, WithoutWindowsOrRecentFilesOnlyTheScalarsAreWritten)
{
    cSysEnv env;
    ASSERT_TRUE(env.save());
    const auto found = sections();
    // The two count keys are left out as well, not written as 0. The ASSERT also protects last(),
    // which must not be called on an empty list.
    ASSERT_EQ(found.size(), 5);
    EXPECT_EQ(found.last().first, QStringLiteral("LA_LOG_DIR"));
}

// A save that cannot write every value leaves the file as it was: the settings and the recent
// list stored before are not lost to a half-written file.
TEST_F(SysEnv, ASaveThatCannotFinishLeavesTheStoredSettingsWhole)
{
    {
        EnvSettingsFile file;
        ASSERT_TRUE(SaveRecentFilesToSystemEnv(file, {QStringLiteral("/data/a.MSW")}));
    }
    cSysEnv env;
    ASSERT_TRUE(env.load());
    env.iLanguage = 2;
    env.iMdiCount = 1;
    env.strMdiFile[0] = QStringLiteral("/data/a.MSW");
    ASSERT_TRUE(env.save());
    const auto stored = sections();

    // Language stands before LA_LOG_DIR in the file. A save that wrote in place would already have
    // turned the 2 into a 1 when the log folder fails, and the comparison below would show it.
    env.iLanguage = 1;
    env.strLaLogDir = QStringLiteral("/logs[old]");   // a text the file cannot hold
    EXPECT_FALSE(env.save());
    EXPECT_EQ(sections(), stored);
    EXPECT_FALSE(QFile::exists(sysEnvPath() + QStringLiteral(".saving"))) << "the unfinished file stays behind";
}

// What a program ended during a settings save left beside the file goes with the next save: the
// staged file and its unfinished rewrites, and an unfinished sibling of the file itself. The
// file keeps the mode the user gave it.
TEST_F(SysEnv, ASaveRemovesWhatASaveEndedHalfWayLeftAndKeepsTheFileMode)
{
    cSysEnv env;
    ASSERT_TRUE(env.save());
    const QString path = sysEnvPath();
    // Read and write for the owner alone is narrower than the usual mode of a new file, so a
    // replacement created with default rights would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const QStringList leftovers = {path + QStringLiteral(".saving"), path + QStringLiteral(".saving.Xy7Qa2"),
                                   path + QStringLiteral(".saving.b0TTzm"), path + QStringLiteral(".partAbC123")};
    for (const QString &name : leftovers) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Language]\r\n");
    }
    env.iLanguage = 2;
    ASSERT_TRUE(env.save());
    // The wildcard and the hidden flag let a leftover with whatever ending appear in the list, not
    // just the four names created above.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({QStringLiteral("SystemEnv.kzr*")}, QDir::Files | QDir::Hidden),
              QStringList{"SystemEnv.kzr"});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // st_mode also carries the file type; the mask leaves the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    cSysEnv back;
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.iLanguage, 2);
}

// A stored count above the 32 windows that can be open fills exactly the 32 entries.
TEST_F(SysEnv, WindowCountAbove32ReadsThe32Entries)
{
    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(sysEnvPath(), 0), 0);
    // All 40 entries really exist in the file, so f32 to f39 are there to be read if the count
    // were not cut to 32. The last valid index is then 31.
    ASSERT_TRUE(file.writeInt(QStringLiteral("MDI Count"), 40));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(file.writeString(QStringLiteral("MDI_FILE %1").arg(i), QStringLiteral("f%1").arg(i)));
    cSysEnv env;
    ASSERT_TRUE(env.load());
    EXPECT_EQ(env.iMdiCount, 32);
    EXPECT_EQ(env.strMdiFile[31], QStringLiteral("f31"));
}

TEST_F(SysEnv, MissingOrZeroWindowCountLeavesTheListsAlone)
{
    // The empty text stands for a file without the count key, "0" for a stored zero. Both have to
    // behave alike.
    for (const char *count : {"", "0"}) {
        EnvSettingsFile file;
        ASSERT_EQ(file.preparePath(sysEnvPath(), 0), 0);
        if (*count) {
            ASSERT_TRUE(file.writeInt(QStringLiteral("MDI Count"), 0));
        }
        // This entry would replace "kept" if load() read window entries without a positive count.
        ASSERT_TRUE(file.writeString(QStringLiteral("MDI_FILE 0"), QStringLiteral("stale")));
        cSysEnv env;
        // Values set before load() show that it does not reset them to defaults either.
        env.iMdiCount = 3;
        env.strMdiFile[0] = QStringLiteral("kept");
        ASSERT_TRUE(env.load());
        EXPECT_EQ(env.iMdiCount, 3) << count;
        EXPECT_EQ(env.strMdiFile[0], QStringLiteral("kept")) << count;
    }
}

TEST_F(SysEnv, RecentFrontInsertionKeepsOneEntryAndAtMostTwenty)
{
    // The names f0 to f20 each go to the front. The 21st pushes out the oldest, f0, which leaves
    // f20 down to f1.
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(AddRecentFileToSystemEnv(QStringLiteral("/d/f%1.MSW").arg(i)));
    // f5 is still in the list, so it moves to the front instead of being added: the size stays 20
    // and the name occurs once.
    ASSERT_TRUE(AddRecentFileToSystemEnv(QStringLiteral("/d/f5.MSW")));
    EnvSettingsFile file;
    QStringList list;
    ASSERT_TRUE(LoadRecentFilesFromSystemEnv(file, list));
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), QStringLiteral("/d/f5.MSW"));
    EXPECT_EQ(list.count(QStringLiteral("/d/f5.MSW")), 1);
    EXPECT_FALSE(list.contains(QStringLiteral("/d/f0.MSW")));
}
