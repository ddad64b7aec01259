// The file commands of a client on the TCP host: kept to the working folder and the save
// folder, whatever path, ".." step or link they name; a client of the local socket as before.
#include "CommandGroupsFixture.h"

#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "core/remote/RemoteFileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

class NetworkFileCommands : public CommandGroupsFixture
{
protected:
    NetworkFileCommands()
    {
        EXPECT_TRUE(m_dir.isValid());
        root = QFileInfo(m_dir.path()).canonicalFilePath();
        QDir(root).mkpath("work");
        QDir(root).mkpath("save");
        QDir(root).mkpath("outside");
        secret = root + "/outside/secret";
        write(secret, "the user's own");
        EXPECT_TRUE(QFile::link(root + "/outside", root + "/work/link"));
        RemoteFileAccess::setFolderSource([this] { return QStringList{root + "/work/", root + "/save"}; });

        // Validation mode, running, with every report table, so that the EV commands reach their
        // files.
        RegisterEVI2C();
        EVSettings_UI::defaultSettings(host.ev);
        host.evModeOn = true;
        host.realInstrument = true;
        host.settings.SetValidationMode(0);
        host.settings.SetEVRun(true);
        host.overview = ReportTable({"Parameter", "Result"}, {{"t", "Pass"}});
        host.pages.push_back(ReportTable({"Acq", "Result"}, {{"1", "Pass"}}));
        host.decode = ReportTable({"No.", "Data"}, {{"1", "A5h"}});
        host.decodePages = 1;
    }
    ~NetworkFileCommands() override { RemoteFileAccess::setFolderSource(nullptr); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    // A command handed in as the TCP host hands in what a client sends.
    Reply sendOverTcp(const QString &text)
    {
        last = Reply();
        uint32_t job = 0;
        EXPECT_EQ(JxVISAPrivate::writeTCPCommand(&job, text.toUtf8().constData()), 0);
        EXPECT_EQ(last.count, 1) << text.toStdString();
        return last;
    }

    QTemporaryDir m_dir;
    QString root, secret;
};

TEST_F(NetworkFileCommands, EveryFileCommandRefusesAPathOutsideTheFoldersAndTouchesNothing)
{
    struct Row
    {
        const char *command;  // %1: the path
        uint status;          // what the command answers for a file it cannot use
    };
    const Row rows[] = {
        {"FILESYSTEM:READFILE \"%1\"", 1017},       {"FILESYSTEM:DELETE \"%1\"", 1017},
        {"EXPORT CSV \"%1\"", 1017},                {"EXPORT PNG \"%1\" -WIDTH 800", 1017},
        {"IMPORT MOW \"%1\"", 1017},                {"RECALL MOW \"%1\"", 1017},
        {"EV:IMPORT MEV \"%1\"", 1016},             {"EV:IMPORT JSON \"%1\"", 1016},
        {"EV:IMPORT MOW \"%1\"", 1017},             {"EV:EXPORT MOW \"%1\"", 1017},
        {"EV:EXPORT HTML \"%1\"", 1017},            {"EV:EXPORT MEV \"%1\"", 2},
        {"EV:OVERVIEWREPORT:EXPORT \"%1\"", 1017},  {"EV:DETAILREPORT:EXPORT \"%1\"", 1017},
        {"EV:DECODEREPORT:EXPORT \"%1\"", 1017},
    };
    const QString paths[] = {secret, "/etc/passwd", "../outside/secret", "link/secret", "work/../outside/secret",
                             root + "/work/../outside/secret", "link/new.csv"};
    for (const Row &row : rows)
        for (const QString &path : paths) {
            const QString command = QString::fromLatin1(row.command).arg(path);
            const Reply r = sendOverTcp(command);
            EXPECT_EQ(r.result, 2u) << command.toStdString() << ": " << r;
            EXPECT_EQ(r.status, row.status) << command.toStdString() << ": " << r;
            EXPECT_TRUE(r.bytes.isEmpty()) << command.toStdString();
        }
    EXPECT_TRUE(host.saves.empty());
    EXPECT_TRUE(host.opens.empty());
    EXPECT_TRUE(host.htmlSaves.empty());
    QFile kept(secret);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own");
    EXPECT_EQ(QDir(root + "/outside").entryList(QDir::Files), QStringList{"secret"});
}

TEST_F(NetworkFileCommands, InsideTheFoldersTheCommandsWorkAndRelativeNamesAreTheWorkingFolders)
{
    write(root + "/work/data.bin", "bytes");
    write(root + "/save/gone.txt", "x");
    Reply r = sendOverTcp("FILESYSTEM:READFILE data.bin");
    EXPECT_EQ(r.result, 129u) << r;
    EXPECT_EQ(r.bytes, "bytes");
    r = sendOverTcp("FILESYSTEM:READFILE \"" + root + "/work/data.bin\"");
    EXPECT_EQ(r.bytes, "bytes");
    EXPECT_EQ(sendOverTcp("FILESYSTEM:DELETE \"" + root + "/save/gone.txt\"").result, 0u);
    EXPECT_FALSE(QFile::exists(root + "/save/gone.txt"));
    EXPECT_EQ(sendOverTcp("FILESYSTEM:DELETE gone.txt").status, 1010u);  // not in the working folder

    EXPECT_EQ(sendOverTcp("EXPORT CSV wave.csv 0").result, 0u);
    EXPECT_EQ(sendOverTcp("IMPORT MOW sub/old.mow").result, 0u);
    ASSERT_EQ(host.saves.size(), 1u);
    EXPECT_EQ(host.saves[0].strRemoteFile, root + "/work/wave.csv");
    ASSERT_EQ(host.opens.size(), 1u);
    EXPECT_EQ(host.opens[0].strRemoteFile, root + "/work/sub/old.mow");

    EXPECT_EQ(sendOverTcp("EV:OVERVIEWREPORT:EXPORT overview.csv").result, 0u);
    EXPECT_TRUE(QFile::exists(root + "/work/overview.csv"));
    EXPECT_EQ(sendOverTcp("EV:EXPORT MEV \"" + root + "/save/settings.mev\"").result, 0u);
    EXPECT_TRUE(QFile::exists(root + "/save/settings.mev"));
}

TEST_F(NetworkFileCommands, TheLocalSocketStillReachesEveryFileOfTheUser)
{
    Reply r = send("FILESYSTEM:READFILE \"" + secret + "\"");
    EXPECT_EQ(r.result, 129u) << r;
    EXPECT_EQ(r.bytes, "the user's own");
    EXPECT_EQ(send("EXPORT CSV \"" + secret + ".csv\" 0").result, 0u);
    ASSERT_EQ(host.saves.size(), 1u);
    EXPECT_EQ(host.saves[0].strRemoteFile, secret + ".csv");
    EXPECT_EQ(send("FILESYSTEM:DELETE \"" + secret + "\"").result, 0u);
    EXPECT_FALSE(QFile::exists(secret));
}

} // namespace
