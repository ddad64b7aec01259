// Clients on loopback talking to the local-socket and the TCP transport: the same framed exchange
// over both, then what each transport does about its name or port.
#include "RemoteTestTree.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/RemoteFrames.h"

#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Answer
{
    uint result;
    uint status;
    QByteArray reply;
};

enum class Transport { Local, TCP };

// A free loopback port: bound once by the system's choice, then given back.
quint16 freePort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    return s.serverPort();
}

class TransportTest : public ::testing::TestWithParam<Transport>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_visa.setCommandTree(kTestTree, kTestTreeRows);
        // The interpreter: answers each command at once, as the main window's does.
        QObject::connect(&m_visa, &JxVISA::receivedCommand,
                         [this](uint id, uint type, uint, QStringList args, QStringList) {
                             m_types.append(type);
                             m_arguments.append(args);
                             m_visa.storeResponse(id, m_answer.result, m_answer.status, m_answer.reply);
                         });
        ASSERT_TRUE(startHost());
    }

    bool startHost()
    {
        if (GetParam() == Transport::Local)
            return m_visa.startLocalServer(socketName());
        m_port = freePort();
        return d()->startTCPServer(QStringLiteral("127.0.0.1"), m_port);
    }

    QString socketName() const { return m_dir.path() + QStringLiteral("/Wnetm_WMX"); }
    JxVISAPrivate *d() { return m_visa.privatePart(); }

    std::unique_ptr<QIODevice> connectClient()
    {
        if (GetParam() == Transport::Local) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(socketName());
            EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QLocalSocket::ConnectedState; }, 5000));
            return socket;
        }
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 5000));
        return socket;
    }

    // Waits until the client has at least n bytes and gives all it has.
    static QByteArray receive(QIODevice &client, int n)
    {
        QByteArray bytes;
        (void)QTest::qWaitFor([&] {
            bytes += client.readAll();
            return bytes.size() >= n;
        }, 5000);
        return bytes;
    }

    static void send(QIODevice &client, const QByteArray &bytes)
    {
        client.write(bytes);
        if (auto *local = qobject_cast<QLocalSocket *>(&client))
            local->flush();
        else if (auto *tcp = qobject_cast<QTcpSocket *>(&client))
            tcp->flush();
    }

    QTemporaryDir m_dir;
    JxVISA m_visa;
    quint16 m_port = 0;
    Answer m_answer{RemoteCmdDone, 0, {}};
    QList<uint> m_types;
    QList<QStringList> m_arguments;
};

} // namespace

TEST_P(TransportTest, ATextAnswerIsATextFrameThenTheResult)
{
    auto client = connectClient();
    m_answer = {RemoteCmdText, 0, QByteArray("ZUV,LA5016,0\0tail", 17)};
    send(*client, QByteArray::fromHex("0000000005C748290000000000003E270000000A002A00490044004E003F"));
    const QByteArray bytes = receive(*client, 16 + 4 + 24 + 24);
    ASSERT_EQ(m_types, QList<uint>({0x1001u}));

    QDataStream in(bytes);
    qint64 magic = 0, type = 0;
    QString text;
    in >> magic >> type >> text;
    EXPECT_EQ(magic, RemoteFrameMagic);
    EXPECT_EQ(type, RemoteTextFrame);
    EXPECT_EQ(text, "ZUV,LA5016,0");
    qint32 result = -1, status = -1;
    in >> magic >> type >> result >> status;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(type, RemoteResultFrame);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(in.atEnd());
}

TEST_P(TransportTest, AnErrorIsOneResultFrameAndEmptyDataStillSendsADataFrame)
{
    auto client = connectClient();
    m_answer = {RemoteCmdError, 1004, {}};
    send(*client, remoteTextFrame("*FILE:LOAD x"));
    EXPECT_EQ(receive(*client, 24), QByteArray::fromHex("0000000005C748290000000003B4C96E00000002000003EC"));

    m_answer = {RemoteCmdData, 0, {}};
    send(*client, remoteTextFrame("*FILE:LOAD y"));
    EXPECT_EQ(receive(*client, 48), QByteArray::fromHex("0000000005C74829000000000000949700000000000000000"
                                                        "000000005C748290000000003B4C96E0000008100000000"));
}

TEST_P(TransportTest, BackToBackRequestsGiveOneCommandAndAFrameInPiecesIsGathered)
{
    auto client = connectClient();
    send(*client, remoteTextFrame("*IDN?") + remoteTextFrame("*FILE:LOAD"));
    receive(*client, 24);
    EXPECT_EQ(m_types, QList<uint>({0x1001u}));

    const QString text = QString::fromUtf8("*FILE:LOAD \"/data/Messung ä 测.MSW\"");
    const QByteArray frame = remoteTextFrame(text);
    send(*client, frame.left(7));
    send(*client, frame.mid(7, 20));
    send(*client, frame.mid(27));
    receive(*client, 24);
    ASSERT_EQ(m_types, QList<uint>({0x1001u, 0x1003u}));
    EXPECT_EQ(m_arguments.last(), QStringList({QString::fromUtf8("/data/Messung ä 测.MSW")}));
}

TEST_P(TransportTest, AForeignFrameIsDroppedWithoutAnAnswer)
{
    auto first = connectClient();
    send(*first, QByteArray::fromHex("00000000DEADBEEF0000000000003E27") + "xx");
    // A second client takes over the answers; its command arrives on a connection of its own.
    auto second = connectClient();
    send(*second, remoteTextFrame("*IDN?"));
    EXPECT_EQ(receive(*second, 24).size(), 24);
    EXPECT_EQ(m_types, QList<uint>({0x1001u}));
    EXPECT_EQ(first->readAll(), QByteArray());
}

TEST_P(TransportTest, AHostThatListensDoesNotStartTwice)
{
    const unsigned kind = GetParam() == Transport::Local ? JxVISAHostLocal : JxVISAHostTCP;
    EXPECT_TRUE(d()->isHostRunning(kind));
    if (GetParam() == Transport::Local)
        EXPECT_FALSE(m_visa.startLocalServer(socketName()));
    else
        EXPECT_FALSE(d()->startTCPServer(QStringLiteral("127.0.0.1"), m_port));
    EXPECT_TRUE(d()->isHostRunning(kind));
    d()->stopHost(kind);
    EXPECT_FALSE(d()->isHostRunning(kind));
    EXPECT_TRUE(startHost());
}

INSTANTIATE_TEST_SUITE_P(Transports, TransportTest, ::testing::Values(Transport::Local, Transport::TCP),
                         [](const ::testing::TestParamInfo<Transport> &info) {
                             return std::string(info.param == Transport::Local ? "Local" : "TCP");
                         });

// --- the local socket's name ------------------------------------------------------------------

class LocalSocketNameTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString name() const { return m_dir.path() + QStringLiteral("/Wnetm_WMX"); }
    QTemporaryDir m_dir;
};

TEST_F(LocalSocketNameTest, OnlyThisUserMayConnect)
{
    JxVISA visa;
    ASSERT_TRUE(visa.startLocalServer(name()));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(visa.privatePart()->localServerPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
}

TEST_F(LocalSocketNameTest, ASocketLeftByADeadServerIsReplaced)
{
    // A socket file nobody listens on, as a killed process leaves it.
    const QByteArray path = QFile::encodeName(name());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name()));

    JxVISA visa;
    ASSERT_TRUE(visa.startLocalServer(name()));
    QLocalSocket client;
    client.connectToServer(name());
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 5000));
}

TEST_F(LocalSocketNameTest, ALiveServerKeepsItsName)
{
    QLocalServer other;
    ASSERT_TRUE(other.listen(name()));

    JxVISA visa;
    EXPECT_FALSE(visa.startLocalServer(name()));
    EXPECT_FALSE(visa.privatePart()->isHostRunning(JxVISAHostLocal));
    EXPECT_EQ(visa.privatePart()->hostErrorString(JxVISAHostLocal), "");

    QLocalSocket client;
    client.connectToServer(name());
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.hasPendingConnections(); }, 5000));
}

TEST(TcpPortTest, APortAnotherProgramListensOnIsRefusedWithoutBinding)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    JxVISA visa;
    EXPECT_FALSE(visa.privatePart()->startTCPServer(QStringLiteral("127.0.0.1"), other.serverPort()));
    EXPECT_FALSE(visa.privatePart()->isHostRunning(JxVISAHostTCP));
    EXPECT_FALSE(visa.privatePart()->startTCPServer(QStringLiteral("not an address"), freePort()));
}

TEST(HostKindTest, EachKindListensAndStopsOnItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    JxVISA visa;
    const QString socket = dir.filePath(QStringLiteral("kinds"));

    EXPECT_TRUE(visa.startInternal());
    EXPECT_FALSE(visa.startInternal());
    ASSERT_TRUE(visa.startLocalServer(socket));
    ASSERT_TRUE(visa.startTCPServer(QStringLiteral("127.0.0.1"), freePort()));
    for (unsigned kind : {1u, 2u, 4u})
        EXPECT_TRUE(visa.isListening(kind)) << kind;
    EXPECT_FALSE(visa.isListening(JxVISAHostRPC));
    EXPECT_FALSE(visa.isListening(3));

    visa.stop(JxVISAHostInternal);
    EXPECT_FALSE(visa.isListening(JxVISAHostInternal));
    EXPECT_TRUE(visa.isListening(JxVISAHostLocal));
    visa.stop(JxVISAHostLocal);
    EXPECT_FALSE(visa.isListening(JxVISAHostLocal));
    EXPECT_TRUE(visa.isListening(JxVISAHostTCP));
    visa.stop(JxVISAHostTCP);
    EXPECT_FALSE(visa.isListening(JxVISAHostTCP));
    visa.stop(JxVISAHostRPC);  // nothing runs: nothing happens

    // A stopped transport can start again, and the flag can be set again.
    EXPECT_TRUE(visa.startLocalServer(socket));
    EXPECT_TRUE(visa.startInternal());
}
