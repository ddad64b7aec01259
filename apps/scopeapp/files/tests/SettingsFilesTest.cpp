// The program's settings files through the Load and Save calls, in a document folder of the
// test's own: files a Python script writes are read by key, the recent-file lists keep their
// limit and order and are replaced whole or not at all, the remote-control server's choices
// fall back as the program expects.
#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/tables/SettingDefaults.h"
#include "apps/scopeapp/files/ScopeSettingsFile.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedDesktop.h"
#include "testing/python/RunPython.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace dso::keys;

namespace {

// Drives the settings Load and Save functions against real files in a temporary document folder
// and checks both the values returned and the bytes left on disk. The fixture redirects the
// document folder before a test body runs, so SettingsFilePath leads the test, the Python writer
// and the program's functions to the same file. Data enters either through pythonWrites, which
// does not rely on the program's own writer, or through the Save and AddRecentFile calls. It comes
// back through the Load calls, or through bytesOf where the exact file contents matter.
class SettingsFiles : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the redirection second, because path() and the folder
        // made below belong to that temporary place. The folder is made up front since a test may
        // begin with pythonWrites, before a Save call has run.
        ShellFolderTest::SetUp();
        useDocumentFolder();
        QDir().mkpath(path("doc/Mirel/ZUV"));
    }
    // The file written by the independent writer from KIND:KEY=VALUE arguments.
    void pythonWrites(const char *suffix, const QStringList &sections)
    {
        // The target path is the script's first argument and the sections follow it. Taking the
        // path from SettingsFilePath means the file written is the one the Load calls open.
        const jxtest::PythonRun run =
            jxtest::RunPython(QStringList{QStringLiteral(KZR_WRITER), SettingsFilePath(suffix)} + sections);
        // A fatal assertion leaves just this helper, not the calling test, so after a failed
        // script the test runs on and its later checks may fail as well.
        ASSERT_TRUE(run.ok()) << run;
    }
    static QByteArray bytesOf(const QString &file)
    {
        // An unreadable or missing file gives empty bytes, so a caller cannot tell it from an
        // empty file.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SettingsFiles, KeysReadFromFilesAnIndependentWriterMade)
{
    // Two values are chosen for their edges: the port does not fit in 16 bits, and the command
    // count claims three items while just two are present. The last section belongs to another
    // feature and shares the file.
    pythonWrites(kUserEnvFile, {"s:DSO_JXVISA_HOST=gRPC", "s:DSO_JXVISA_IP=192.168.1.9", "i:DSO_JXVISA_PORT=70000",
                                "i:DSO_JXVISA_CMD_COUNT=3", "s:DSO_JXVISA_CMD_ITEM#1=*IDN?",
                                "s:DSO_JXVISA_CMD_ITEM#2=:RUN", "i:DSO_SAVEAS_CHSEL=5"});
    dso::RemoteServerSetting server;
    ASSERT_TRUE(dso::LoadRemoteServerSetting(server));
    EXPECT_EQ(server.host, dso::RemoteHost::Rpc);
    EXPECT_EQ(server.ip, "192.168.1.9");
    // The port is cut to its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(server.port, 70000 & 0xFFFF);
    // Reading stops at the first missing item.
    EXPECT_EQ(dso::LoadRemoteCommands(), (QStringList{"*IDN?", ":RUN"}));
    int channels = 0;
    EXPECT_TRUE(LoadUserEnvInt(kSaveAsKeys[2], channels, 0));
    EXPECT_EQ(channels, 5);
    // The variable still holds 5 from the call before, so the 0 checked next shows that a missing
    // key overwrites the output with the default as well as answering false.
    EXPECT_FALSE(LoadUserEnvInt(kSaveAsKeys[0], channels, 0));
    EXPECT_EQ(channels, 0);

    pythonWrites(kShortcutSettingsFile, {"s:Open File=", "s:Save As=Ctrl+Shift+S"});
    // Rows 0 and 1 are in the file, the first with an empty text. Rows 2 and 3 are not, so their
    // expected keys are the defaults from the shortcut table.
    const QString want[kShortcutRowCount] = {"", "Ctrl+Shift+S", "F11", "Space"};
    for (int i = 0; i < kShortcutRowCount; ++i) {
        QString key;
        // A present but empty key is no shortcut, not the default.
        const SHORTCUT_ENTRY &row = ShortcutTable()[i];
        // The answer tells whether the key was present, not whether it holds text: row 0 gives
        // true with an empty key, rows 2 and 3 give false with F11 and Space.
        EXPECT_EQ(LoadShortcutSetting(row.strAction, key, row.strDefaultKey), i < 2) << i;
        EXPECT_EQ(key, want[i]) << i;
    }

    pythonWrites(kEnvSettingsFile, {"s:DSO_ENV_LANG=de", "i:Show Waveform Captured Time=0"});
    QString lang;
    EXPECT_TRUE(LoadEnvSetting(kEnvLang, lang, kEnvLangDefault));
    EXPECT_EQ(lang, "de");
    EXPECT_TRUE(SaveEnvSettingInt(kShowCapturedTime, 1));
    EXPECT_TRUE(SaveEnvSetting(kEnvLang, "en"));
    // The whole file is compared, which fixes the format: the key in brackets, then the value
    // closed by a semicolon, both lines ending in CR LF. The language was saved last but still
    // stands first, so a save changes a section in place and keeps the file's order.
    EXPECT_EQ(bytesOf(SettingsFilePath(kEnvSettingsFile)),
              QByteArray("[DSO_ENV_LANG]\r\nen;\r\n[Show Waveform Captured Time]\r\n1;\r\n"));
}

TEST_F(SettingsFiles, RemoteServerFallsBackPerKey)
{
    // The field before is put into the setting ahead of the load, so a row can tell a kind that
    // was left alone from one that was set to TCP.
    struct Case
    {
        const char *what;
        QStringList sections;
        dso::RemoteHost before;
        dso::RemoteHost host;
        const char *ip;
        int port;
    };
    // The second row needs the host key to be absent and the third expects port 5025 again, so
    // both rely on the writer replacing the file instead of adding to it. A host text of UDP
    // changes nothing, while no host text at all turns Rpc into Tcp.
    const Case cases[] = {
        {"UDP leaves the caller's kind", {"s:DSO_JXVISA_HOST=UDP"}, dso::RemoteHost::Rpc, dso::RemoteHost::Rpc, "0.0.0.0", 5025},
        {"a missing key selects TCP", {"i:DSO_JXVISA_PORT=6000"}, dso::RemoteHost::Rpc, dso::RemoteHost::Tcp, "0.0.0.0", 6000},
        {"TCP", {"s:DSO_JXVISA_HOST=TCP", "s:DSO_JXVISA_IP=10.0.0.1"}, dso::RemoteHost::Rpc, dso::RemoteHost::Tcp, "10.0.0.1", 5025},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pythonWrites(kUserEnvFile, c.sections);
        dso::RemoteServerSetting s;
        s.host = c.before;
        // A file that lacks some of the keys still counts as loaded; the missing ones take their
        // fallback values.
        ASSERT_TRUE(dso::LoadRemoteServerSetting(s));
        EXPECT_EQ(s.host, c.host);
        EXPECT_EQ(s.ip, c.ip);
        EXPECT_EQ(s.port, c.port);
    }
    dso::RemoteServerSetting s;
    s.host = dso::RemoteHost::Rpc;
    s.ip = "127.0.0.1";
    s.port = 5555;
    ASSERT_TRUE(dso::SaveRemoteServerSetting(s));
    dso::RemoteServerSetting back;
    ASSERT_TRUE(dso::LoadRemoteServerSetting(back));
    EXPECT_EQ(back.host, dso::RemoteHost::Rpc);
    EXPECT_EQ(back.ip, "127.0.0.1");
    EXPECT_EQ(back.port, 5555);
}

TEST_F(SettingsFiles, RecentListsKeepTwentyMostRecentFirst)
{
    const QString prefix = RecentFilePrefix(2);
    EXPECT_EQ(prefix, "DSO_CSV_FILE");
    // Types 8 and 11 give the same prefix and therefore share one list.
    EXPECT_STREQ(RecentFilePrefix(8), "DSO_IMG_FILE");
    EXPECT_STREQ(RecentFilePrefix(11), "DSO_IMG_FILE");
    QStringList files;
    // A list without a stored entry answers false, which separates it from a list that was loaded.
    EXPECT_FALSE(LoadRecentFiles(prefix, files));
    // One more file than the list holds: after 21 additions f1 has dropped off the end, f21 is
    // first and f2 is last.
    for (int i = 1; i <= 21; ++i)
        ASSERT_TRUE(AddRecentFile(prefix, path("data/f%1.csv").arg(i)));
    ASSERT_TRUE(LoadRecentFiles(prefix, files));
    ASSERT_EQ(files.size(), 20);
    EXPECT_EQ(files.first(), path("data/f21.csv"));
    EXPECT_EQ(files.last(), path("data/f2.csv"));
    // The count is read straight from the file because LoadRecentFiles could shorten a list that
    // was stored too long. The inner block ends the file object's life before the next
    // AddRecentFile works on the same path.
    int count = 0;
    {
        ScopeSettingsFile f;
        ASSERT_EQ(f.Open(SettingsFilePath(kRecentFile)), 0);
        f.ReadInt(prefix + "Count", count, 0);
    }
    EXPECT_EQ(count, 20);

    // The same path in other letters moves to the front as given, without a duplicate.
    ASSERT_TRUE(AddRecentFile(prefix, path("DATA/F5.CSV")));
    ASSERT_TRUE(LoadRecentFiles(prefix, files));
    ASSERT_EQ(files.size(), 20);
    EXPECT_EQ(files.first(), path("DATA/F5.CSV"));
    // The list held f2 to f21, so f5 was already in it and the size stays 20. The filter looks for
    // a part of the text, but f15.csv does not contain f5.csv, so one match means one entry.
    EXPECT_EQ(files.filter("f5.csv", Qt::CaseInsensitive).size(), 1);

    // Other lists are apart.
    EXPECT_FALSE(LoadRecentFiles(RecentFilePrefix(0), files));
}

TEST_F(SettingsFiles, PathTheFileCannotHoldLeavesTheListAsItWas)
{
    const QString prefix = RecentFilePrefix(6);
    ASSERT_TRUE(AddRecentFile(prefix, path("a.html")));
    ASSERT_TRUE(AddRecentFile(prefix, path("b.html")));
    // Comparing raw bytes also shows a changed count or a half-written entry, which a comparison
    // of the loaded list could miss.
    const QByteArray before = bytesOf(SettingsFilePath(kRecentFile));
    // Brackets and semicolons mark sections and value ends in this format, so neither path could
    // be stored and read back unchanged.
    for (const QString &bad : {path("x[1].html"), path("x;1.html")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(AddRecentFile(prefix, bad));
        EXPECT_EQ(bytesOf(SettingsFilePath(kRecentFile)), before);
    }
    QStringList files;
    ASSERT_TRUE(LoadRecentFiles(prefix, files));
    EXPECT_EQ(files, (QStringList{path("b.html"), path("a.html")}));
    // No leftovers of the copies the list is written into.
    EXPECT_EQ(QDir(path("doc/Mirel/ZUV")).entryList({"RecentFile.kzr*"}, QDir::Files), QStringList{"RecentFile.kzr"});
}

TEST_F(SettingsFiles, StoredCountAboveTheEntriesGivesEmptyTexts)
{
    // The count claims four entries and two exist. The first path has a parent step that loading
    // resolves, giving /tmp/a.pdf; the second shows that a trailing slash is kept.
    pythonWrites(kRecentFile, {"i:DSO_PDF_FILECount=4", "s:DSO_PDF_FILE#1=/tmp/r/../a.pdf", "s:DSO_PDF_FILE#2=/b/"});
    QStringList files;
    ASSERT_TRUE(LoadRecentFiles("DSO_PDF_FILE", files));
    EXPECT_EQ(files, (QStringList{"/tmp/a.pdf", "/b/", "", ""}));
    // A damaged count is not followed past the list's limit.
    pythonWrites(kRecentFile, {"i:DSO_PDF_FILECount=2000000000"});
    // Without the limit, this count would ask for two billion entries. The list comes back at its
    // full permitted length, although the file holds no entry.
    ASSERT_TRUE(LoadRecentFiles("DSO_PDF_FILE", files));
    EXPECT_EQ(files.size(), kRecentFileLimit);
}

TEST_F(SettingsFiles, RevealHandsTheNormalisedPathToTheDesktop)
{
    // The scripted desktop has to exist before the call, so that it receives the request and can
    // be asked for it afterwards.
    ScriptedDesktop desk;
    RevealInFileBrowser(path("out/../report \"x\".html"));
    ASSERT_EQ(desk.shownInFolder().size(), 1);
    // The step through out is removed although that folder was not made, and the quotes and the
    // space arrive unescaped as part of one path.
    EXPECT_EQ(desk.shownInFolder().first(), path("report \"x\".html"));
}

} // namespace
