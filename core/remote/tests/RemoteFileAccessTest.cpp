// Which files a remote command may use: the rule over real folders with links in and out of them,
// and the host a command came through, with clients on the real local socket and TCP host.
#include "RemoteTestTree.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/RemoteFileAccess.h"
#include "core/remote/RemoteFrames.h"
#include "testing/EventLoopWait.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A working folder, a save folder and, beside them, a folder no client may reach, with links
// from the working folder into itself, out of it, and to nothing.
class FolderFixture
{
public:
    FolderFixture()
    {
        EXPECT_TRUE(m_dir.isValid());
        root = QFileInfo(m_dir.path()).canonicalFilePath();
        for (const char *folder : {"work/sub", "save", "outside", "work2"})
            EXPECT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
        for (const char *file : {"work/a.csv", "work/sub/b.csv", "save/c.png", "outside/secret", "work2/x"})
            touch(root + QLatin1Char('/') + QString::fromLatin1(file));
        EXPECT_TRUE(QFile::link(root + "/outside", root + "/work/out"));
        EXPECT_TRUE(QFile::link(root + "/outside/secret", root + "/work/secret"));
        EXPECT_TRUE(QFile::link(root + "/work/sub", root + "/work/in"));
        EXPECT_TRUE(QFile::link(root + "/outside/none", root + "/work/dangling"));
        folders = QStringList{root + "/work/", root + "/save"};
    }

    static void touch(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    QTemporaryDir m_dir;
    QString root;
    QStringList folders;
};

TEST(RemoteFileAccessRule, NamesInsideTheFoldersAreTakenAndEveryWayOutIsRefused)
{
    FolderFixture f;
    const QString &r = f.root;
    struct Case
    {
        QString path;
        QString usable;  // null: refused
    };
    const Case cases[] = {
        // Relative names are taken inside the working folder.
        {"a.csv", r + "/work/a.csv"},
        {"sub/b.csv", r + "/work/sub/b.csv"},
        {"sub\\b.csv", r + "/work/sub/b.csv"},
        {"./sub//b.csv", r + "/work/sub/b.csv"},
        {"new/deeper/n.csv", r + "/work/new/deeper/n.csv"},  // to be created
        {r + "/work/a.csv", r + "/work/a.csv"},
        {r + "/save/c.png", r + "/save/c.png"},
        {r + "/save/later.png", r + "/save/later.png"},
        // A link that stays inside is followed.
        {"in/b.csv", r + "/work/sub/b.csv"},
        // Out of the folders, by name or by link.
        {"/etc/passwd", QString()},
        {r + "/outside/secret", QString()},
        {r + "/work2/x", QString()},           // a sibling whose name starts alike
        {"out/secret", QString()},
        {"out/new.csv", QString()},
        {"secret", QString()},
        {"dangling", QString()},              // a write would follow it out
        {"dangling/x", QString()},
        // No ".." step, wherever it would lead.
        {"../outside/secret", QString()},
        {"sub/../a.csv", QString()},
        {r + "/work/../work/a.csv", QString()},
        {"..\\outside\\secret", QString()},
        // Nothing; the folders themselves, which some commands write into.
        {"", QString()},
        {".", r + "/work"},
        {r + "/save/", r + "/save"},
    };
    for (const Case &c : cases) {
        const QString got = RemoteFileAccess::insideFolders(c.path, f.folders);
        EXPECT_EQ(got.isNull(), c.usable.isNull()) << c.path.toStdString() << " gave " << got.toStdString();
        EXPECT_EQ(got, c.usable) << c.path.toStdString();
    }
    // Without folders, or with a relative working folder, nothing is reached.
    EXPECT_TRUE(RemoteFileAccess::insideFolders(r + "/work/a.csv", {}).isNull());
    EXPECT_TRUE(RemoteFileAccess::insideFolders("a.csv", {"work"}).isNull());
}

// The server behind both transports, and an interpreter that asks for the path of each command
// and answers it: the path it may use, or "refused".
class RemoteFileAccessHosts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_visa.setCommandTree(kTestTree, kTestTreeRows);
        QObject::connect(&m_visa, &JxVISA::receivedCommand, [this](uint id, uint, uint, QStringList args, QStringList) {
            const RemoteFileAccess::CommandScope scope(id);
            QString usable;
            const bool ok = RemoteFileAccess::usablePath(args.value(0), &usable);
            m_visa.storeResponse(id, RemoteCmdText, 0, ok ? usable.toUtf8() : QByteArray("refused"));
        });
        RemoteFileAccess::setFolderSource([this] { return f.folders; });
        m_local = f.m_dir.path() + QStringLiteral("/Wnetm_WMX");
        ASSERT_TRUE(m_visa.startLocalServer(m_local));
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
        probe.close();
        ASSERT_TRUE(m_visa.privatePart()->startTCPServer(QStringLiteral("127.0.0.1"), m_port));
    }
    void TearDown() override { RemoteFileAccess::setFolderSource(nullptr); }

    // The reply text of one command sent over a fresh connection.
    QString ask(bool tcp, const QString &command)
    {
        std::unique_ptr<QIODevice> client;
        if (tcp) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_port);
            EXPECT_TRUE(WaitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
            client = std::move(socket);
        } else {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(m_local);
            EXPECT_TRUE(WaitUntil([&] { return socket->state() == QLocalSocket::ConnectedState; }));
            client = std::move(socket);
        }
        client->write(remoteTextFrame(command));
        QByteArray bytes;
        QString text;
        EXPECT_TRUE(WaitUntil([&] {
            bytes += client->readAll();
            QDataStream in(bytes);
            qint64 magic = 0, type = 0;
            in >> magic >> type >> text >> magic >> type;
            qint32 result = 0, status = 0;
            in >> result >> status;
            return in.status() == QDataStream::Ok;
        })) << command.toStdString();
        return text;
    }

    FolderFixture f;
    JxVISA m_visa;
    QString m_local;
    quint16 m_port = 0;
};

TEST_F(RemoteFileAccessHosts, TcpClientsAreKeptToTheFoldersWhileTheLocalSocketAndTheMonitorReachAnyPath)
{
    const QString inside = f.root + "/work/a.csv";
    const QString outside = f.root + "/outside/secret";
    // The local socket is this user's own: any path, as given.
    EXPECT_EQ(ask(false, "*FILE:LOAD /etc/passwd"), "/etc/passwd");
    EXPECT_EQ(ask(false, "*FILE:LOAD " + outside), outside);
    EXPECT_EQ(ask(false, "*FILE:LOAD ../x"), "../x");
    // Over TCP only the folders.
    EXPECT_EQ(ask(true, "*FILE:LOAD /etc/passwd"), "refused");
    EXPECT_EQ(ask(true, "*FILE:LOAD " + outside), "refused");
    EXPECT_EQ(ask(true, "*FILE:LOAD ../outside/secret"), "refused");
    EXPECT_EQ(ask(true, "*FILE:LOAD out/secret"), "refused");
    EXPECT_EQ(ask(true, "*FILE:LOAD " + inside), inside);
    EXPECT_EQ(ask(true, "*FILE:LOAD a.csv"), inside);
    EXPECT_EQ(ask(true, "*FILE:LOAD " + f.root + "/save/c.png"), f.root + "/save/c.png");

    // The monitor is the user at the keyboard; the RPC library is a network host like TCP.
    uint32_t job = 0;
    const QByteArray command = ("*FILE:LOAD " + outside).toUtf8();
    ASSERT_EQ(JxVISAPrivate::writeCommand(&job, command.constData()), 0);
    EXPECT_EQ(QString::fromUtf8(m_visa.privatePart()->currentJob().reply), outside);
    ASSERT_EQ(JxVISAPrivate::writeRPCCommand(&job, command.constData()), 0);
    EXPECT_EQ(m_visa.privatePart()->currentJob().reply, "refused");
    // Answered jobs are forgotten: the host of a job no longer pending is none.
    EXPECT_EQ(m_visa.privatePart()->jobHost(job), 0u);
}

TEST_F(RemoteFileAccessHosts, ACommandRunInAnothersEventLoopKeepsItsOwnHostAndTheOuterOneItsOwn)
{
    const QString outside = f.root + "/outside/secret";
    // A TCP command whose handler runs a local command before it asks for its own path.
    QStringList seen;
    QObject::disconnect(&m_visa, &JxVISA::receivedCommand, nullptr, nullptr);
    QObject::connect(&m_visa, &JxVISA::receivedCommand, [&](uint id, uint, uint, QStringList args, QStringList) {
        const RemoteFileAccess::CommandScope scope(id);
        if (args.value(1) == "outer") {
            uint32_t inner = 0;
            const QByteArray text = ("*FILE:LOAD " + outside + " inner").toUtf8();
            JxVISAPrivate::writeCommand(&inner, text.constData());
        }
        QString usable;
        seen.append(RemoteFileAccess::usablePath(args.value(0), &usable) ? usable : QStringLiteral("refused"));
        m_visa.storeResponse(id, RemoteCmdText, 0, seen.last().toUtf8());
    });
    EXPECT_EQ(ask(true, "*FILE:LOAD " + outside + " outer"), "refused");
    EXPECT_EQ(seen, QStringList({outside, "refused"}));
    // With no command running there is no host to keep to.
    QString usable;
    EXPECT_TRUE(RemoteFileAccess::usablePath(outside, &usable));
    EXPECT_EQ(usable, outside);
}

} // namespace
