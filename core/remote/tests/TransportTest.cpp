// Clients on loopback talking to the local-socket and the TCP transport: the same framed exchange
// over both, many clients at once and clients that stall, then what each transport does about
// its name or port.
#include "RemoteTestTree.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/JxVISAStreamHost.h"
#include "core/remote/RemoteFrames.h"
#include "testing/EventLoopWait.h"
#include "testing/SanitizerBuild.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>
#include <poll.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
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

// One answer as a client reads it: the reply text (of a text frame) and the result frame.
struct ReadAnswer
{
    qint32 result = -1;
    qint32 status = -1;
    QString text;
    bool operator==(const ReadAnswer &o) const { return result == o.result && status == o.status && text == o.text; }
};

void PrintTo(const ReadAnswer &a, std::ostream *os)
{
    *os << "(" << a.result << ", " << a.status << ", \"" << a.text.toStdString() << "\")";
}

// Takes the whole answers at the start of bytes (text frames and result frames only).
QList<ReadAnswer> takeAnswers(QByteArray &bytes)
{
    QList<ReadAnswer> answers;
    for (;;) {
        QDataStream in(bytes);
        ReadAnswer answer;
        qint64 magic = 0, type = 0;
        in >> magic >> type;
        if (in.status() != QDataStream::Ok)
            break;
        if (type == RemoteTextFrame) {
            in >> answer.text >> magic >> type;
            if (in.status() != QDataStream::Ok)
                break;
        }
        EXPECT_EQ(magic, RemoteFrameMagic);
        EXPECT_EQ(type, RemoteResultFrame);
        in >> answer.result >> answer.status;
        if (in.status() != QDataStream::Ok)
            break;
        answers.append(answer);
        bytes.remove(0, int(in.device()->pos()));
    }
    return answers;
}

enum class Transport { Local, TCP };

// A free loopback port: bound once by the system's choice, then given back.
quint16 freePort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    return s.serverPort();
}

// Resident size of this process, from the kernel's count of its pages.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

#if JX_ADDRESS_SANITIZER
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// AddressSanitizer keeps freed blocks resident in its quarantine (256 MiB unless set otherwise):
// the bound on the resident size grows by that much and the quarantine's shadow and the
// allocator's caches, and the live heap is bounded as well.
constexpr qint64 kQuarantineBytes = qint64(320) << 20;
qint64 liveHeapBytes() { return qint64(__sanitizer_get_current_allocated_bytes()); }
#else
constexpr qint64 kQuarantineBytes = 0;
qint64 liveHeapBytes() { return 0; }
#endif

// A blocking socket connected to the host, without Qt: what such a client sends is held by the
// server alone, not by the test.
int rawConnect(Transport transport, const QString &localPath, quint16 port)
{
    if (transport == Transport::Local) {
        const QByteArray path = QFile::encodeName(localPath);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            return -1;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// A blocking TCP connection to the loopback host from the loopback address `source`
// ("127.0.0.2"): a second peer on the same machine.
int rawConnectFrom(const char *source, quint16 port)
{
    sockaddr_in from {};
    from.sin_family = AF_INET;
    if (::inet_pton(AF_INET, source, &from.sin_addr) != 1)
        return -1;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) == 0
        && ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Sends all bytes, or as many as the peer takes before it closes.
void rawSend(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        data += n;
        size -= size_t(n);
    }
}

// Whether the server has closed the raw connection (after what it sent, nothing is to be read).
bool rawClosed(int fd)
{
    pollfd p {fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Raises the soft limit of open descriptors to 4096 where the hard limit lets it; whether at
// least `needed` may be open.
bool raiseFileLimit(rlim_t needed)
{
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return false;
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
    return ::setrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= needed;
}

// Runs the event loop until done() holds or the time is up, without the pauses of QTest's
// waits: the server then reads as fast as a program's event loop lets it.
template <class Done>
bool pumpUntil(Done done, int timeoutMs)
{
    QTimer wake;  // keeps the loop turning when nothing else happens
    wake.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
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
                             if (m_whileRunning)
                                 std::exchange(m_whileRunning, nullptr)();
                             Answer answer = m_answer;
                             if (m_echo)
                                 answer = {RemoteCmdText, 0, args.join(' ').toUtf8()};
                             if (!m_deferred)
                                 m_visa.storeResponse(id, answer.result, answer.status, answer.reply);
                             else
                                 QTimer::singleShot(0, &m_visa, [this, id, answer] {
                                     m_visa.storeResponse(id, answer.result, answer.status, answer.reply);
                                 });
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

    unsigned kind() const { return GetParam() == Transport::Local ? JxVISAHostLocal : JxVISAHostTCP; }
    QString socketName() const { return m_dir.path() + QStringLiteral("/Wnetm_WMX"); }
    JxVISAPrivate *d() { return m_visa.privatePart(); }

    std::unique_ptr<QIODevice> connectClient()
    {
        if (GetParam() == Transport::Local) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(socketName());
            EXPECT_TRUE(WaitUntil([&] { return socket->state() == QLocalSocket::ConnectedState; }));
            return socket;
        }
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        EXPECT_TRUE(WaitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }

    // Waits until the client has at least n bytes and gives all it has.
    static QByteArray receive(QIODevice &client, int n)
    {
        QByteArray bytes;
        (void)WaitUntil([&] {
            bytes += client.readAll();
            return bytes.size() >= n;
        });
        return bytes;
    }

    // Waits until the client has n whole answers (or the time-out) and gives them.
    static QList<ReadAnswer> answers(QIODevice &client, int n, QByteArray &pending)
    {
        QList<ReadAnswer> got;
        (void)WaitUntil([&] {
            pending += client.readAll();
            got += takeAnswers(pending);
            return got.size() >= n;
        });
        return got;
    }
    static QList<ReadAnswer> answers(QIODevice &client, int n)
    {
        QByteArray pending;
        return answers(client, n, pending);
    }
    static ReadAnswer echoed(const QString &text) { return {RemoteCmdText, 0, text}; }

    static bool connected(const QIODevice &client)
    {
        if (auto *local = qobject_cast<const QLocalSocket *>(&client))
            return local->state() == QLocalSocket::ConnectedState;
        auto *tcp = qobject_cast<const QTcpSocket *>(&client);
        return tcp && tcp->state() == QAbstractSocket::ConnectedState;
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
    bool m_echo = false;      // answer each command with its arguments as the text
    bool m_deferred = false;  // answer from the event loop, after the intake has returned
    std::function<void()> m_whileRunning;  // run inside the next command, before its answer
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

TEST_P(TransportTest, BackToBackRequestsAreEachACommandAndAFrameInPiecesIsGathered)
{
    auto client = connectClient();
    m_echo = true;
    send(*client, remoteTextFrame("*IDN? one") + remoteTextFrame("*FILE:LOAD two"));
    EXPECT_EQ(answers(*client, 2), QList<ReadAnswer>({echoed("one"), echoed("two")}));
    EXPECT_EQ(m_types, QList<uint>({0x1001u, 0x1003u}));

    // A frame and a half, then the rest of the second one with a third whole one.
    const QString text = QString::fromUtf8("*FILE:LOAD \"/data/Messung ä 测.MSW\"");
    const QByteArray frames = remoteTextFrame("*IDN? a") + remoteTextFrame(text) + remoteTextFrame("*IDN? c");
    const int cut = remoteTextFrame("*IDN? a").size() + 9;
    send(*client, frames.left(7));
    send(*client, frames.mid(7, cut - 7));
    EXPECT_EQ(answers(*client, 1), QList<ReadAnswer>({echoed("a")}));
    send(*client, frames.mid(cut));
    EXPECT_EQ(answers(*client, 2),
              QList<ReadAnswer>({echoed(QString::fromUtf8("/data/Messung ä 测.MSW")), echoed("c")}));
    EXPECT_EQ(m_types.size(), 5);
}

TEST_P(TransportTest, ALargeFrameAndAFloodOfFramesAreTakenWhole)
{
    m_echo = true;
    auto client = connectClient();
    // The largest text a request may carry, then a thousand small ones in one write.
    const QString large = QStringLiteral("*IDN? ") + QString((int(RemoteMaxTextBytes) / 2) - 6, QLatin1Char('x'));
    send(*client, remoteTextFrame(large));
    const QList<ReadAnswer> got = answers(*client, 1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].text.size(), large.size() - 6);
    QByteArray frames;
    for (int i = 0; i < 1000; ++i)
        frames += remoteTextFrame(QStringLiteral("*IDN? %1").arg(i));
    send(*client, frames);
    const QList<ReadAnswer> flood = answers(*client, 1000);
    ASSERT_EQ(flood.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(flood[i], echoed(QString::number(i))) << i;
}

TEST_P(TransportTest, AClientThatClosesLeavesTheNewerOnesAnswered)
{
    m_echo = true;
    struct Case
    {
        const char *name;
        QByteArray olderSends;  // what the older client sends before it closes
    };
    const QByteArray frame = remoteTextFrame("*IDN? older");
    for (const Case &c : {Case{"nothing", {}}, Case{"half a frame", frame.left(frame.size() / 2)},
                          Case{"a whole frame", frame}}) {
        auto older = connectClient();
        auto newer = connectClient();
        if (!c.olderSends.isEmpty())
            send(*older, c.olderSends);
        older->close();
        // The newer one asks before and after the server has seen the older one go.
        send(*newer, remoteTextFrame("*IDN? first"));
        EXPECT_EQ(answers(*newer, 1), QList<ReadAnswer>({echoed("first")})) << c.name;
        EXPECT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == 1; })) << c.name;
        send(*newer, remoteTextFrame("*IDN? second"));
        EXPECT_EQ(answers(*newer, 1), QList<ReadAnswer>({echoed("second")})) << c.name;
    }
}

TEST_P(TransportTest, AConnectionThatGoesWhileItsCommandRunsAnEventLoopOutlivesTheCommand)
{
    // A command may run a dialog's event loop before it answers; meanwhile its client gives up,
    // or the host is stopped. The connection is released only after the command, and the
    // answer to the gone client is dropped.
    enum Goes { ClientCloses, HostStops };
    for (const Goes goes : {ClientCloses, HostStops}) {
        SCOPED_TRACE(goes == ClientCloses ? "the client closes" : "the host stops");
        auto client = connectClient();
        ASSERT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == 1; }));
        QPointer<QIODevice> accepted;
        bool aliveAfterTheLoop = false;
        m_whileRunning = [&] {
            // The server's side of the connection (a local socket holds a socket of its own).
            QList<QIODevice *> held;
            if (GetParam() == Transport::Local) {
                for (QLocalSocket *s : d()->findChildren<QLocalSocket *>())
                    held.append(s);
            } else {
                for (QTcpSocket *s : d()->findChildren<QTcpSocket *>())
                    held.append(s);
            }
            ASSERT_EQ(held.size(), 1);
            accepted = held.first();
            if (goes == ClientCloses)
                client->close();
            else
                d()->stopHost(kind());
            // The loop of a dialog, which also runs the deletes posted inside it.
            EXPECT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == 0; }));
            aliveAfterTheLoop = !accepted.isNull();
        };
        m_answer = {RemoteCmdText, 0, QByteArray("late")};
        send(*client, remoteTextFrame("*IDN?"));
        ASSERT_TRUE(WaitUntil([&] { return !m_whileRunning; }));
        EXPECT_TRUE(aliveAfterTheLoop);
        EXPECT_TRUE(WaitUntil([&] { return accepted.isNull(); }));   // nothing left behind
        EXPECT_EQ(d()->pendingJobCount(), 0);

        if (goes == HostStops) {
            ASSERT_TRUE(startHost());
        }
        auto fresh = connectClient();
        send(*fresh, remoteTextFrame("*IDN?"));
        EXPECT_EQ(answers(*fresh, 1), QList<ReadAnswer>({{RemoteCmdText, 0, "late"}}));
    }
}

TEST_P(TransportTest, EveryClientGetsItsOwnAnswersAtOnceAndLater)
{
    m_echo = true;
    for (const bool deferred : {false, true}) {
        m_deferred = deferred;
        std::vector<std::unique_ptr<QIODevice>> clients;
        for (int i = 0; i < 200; ++i)
            clients.push_back(connectClient());
        // The first connected asks first; every client asks before any answer is read.
        for (int i = 0; i < 200; ++i)
            send(*clients[size_t(i)], remoteTextFrame(QStringLiteral("*IDN? %1").arg(i)));
        for (int i = 0; i < 200; ++i) {
            const QString own = QString::number(i);
            ASSERT_EQ(answers(*clients[size_t(i)], 1), QList<ReadAnswer>({echoed(own)})) << i << " deferred " << deferred;
        }
        // And none got more than its own.
        QTest::qWait(20);
        for (auto &client : clients)
            EXPECT_EQ(client->readAll(), QByteArray());
    }
}

TEST_P(TransportTest, StalledClientsHoldBoundedMemoryAndAreClosedWhileOthersAreAnswered)
{
    // 500 stalled clients and the test's own connections need more descriptors than the usual
    // soft limit.
    ASSERT_TRUE(raiseFileLimit(1200));

    constexpr int kStalled = 500;
    constexpr int kTimeoutMs = 400;  // the test's own: short, so that the run stays short
    d()->setFrameTimeout(kTimeoutMs);
    m_echo = true;

    std::vector<std::unique_ptr<QIODevice>> good;
    for (int i = 0; i < 3; ++i)
        good.push_back(connectClient());
    const qint64 before = residentBytes();
    const qint64 heapBefore = liveHeapBytes();
    ASSERT_GT(before, 0);

    // Each stalled client starts a frame of 1 MiB and sends three quarters of it; the first few
    // only the first 10 bytes of one, and note when.
    using Clock = std::chrono::steady_clock;
    constexpr int kSmall = 4;
    std::vector<int> fds(kStalled, -1);
    std::vector<Clock::time_point> sentAt(kSmall);
    std::atomic<bool> done{false};
    const QString localPath = d()->localServerPath();
    const Transport transport = GetParam();
    const quint16 port = m_port;
    std::thread stall([&] {
        const QByteArray header = QByteArray::fromHex("0000000005C748290000000000003E2700100000");
        const QByteArray body(768 << 10, 'A');
        for (int i = 0; i < kStalled; ++i) {
            const int fd = rawConnect(transport, localPath, port);
            fds[size_t(i)] = fd;
            if (fd < 0)
                continue;
            if (i < kSmall) {
                rawSend(fd, header.constData(), 10);
                sentAt[size_t(i)] = Clock::now();
                continue;
            }
            rawSend(fd, header.constData(), size_t(header.size()));
            rawSend(fd, body.constData(), size_t(body.size()));
        }
        done = true;
    });

    // Meanwhile the others ask in turn, each its next question once it has its answer.
    std::vector<int> asked(good.size(), 0), answered(good.size(), 0);
    std::vector<QByteArray> pending(good.size());
    std::vector<Clock::time_point> askedAt(good.size());
    qint64 peak = before;
    qint64 heapPeak = heapBefore;
    bool late = false;
    auto serveGood = [&] {
        for (size_t i = 0; i < good.size(); ++i) {
            pending[i] += good[i]->readAll();
            for (const ReadAnswer &a : takeAnswers(pending[i])) {
                EXPECT_EQ(a, echoed(QStringLiteral("%1 %2").arg(i).arg(answered[i])));
                ++answered[i];
            }
            if (answered[i] == asked[i]) {
                send(*good[i], remoteTextFrame(QStringLiteral("*IDN? %1 %2").arg(i).arg(asked[i])));
                ++asked[i];
                askedAt[i] = Clock::now();
            }
            else if (Clock::now() - askedAt[i] > std::chrono::seconds(20))
                late = true;
        }
        peak = std::max(peak, residentBytes());
        heapPeak = std::max(heapPeak, liveHeapBytes());
    };
    const bool flooded = pumpUntil([&] {
        serveGood();
        return done.load();
    }, 240000);
    // The sender may wait for the server to read: the event loop runs until it is through.
    while (!done)
        pumpUntil([&] { return done.load(); }, 1000);
    stall.join();
    ASSERT_TRUE(flooded) << "the stalled clients were not all sent within the time";
    EXPECT_FALSE(late) << "a client waited more than 20 s for its answer";
    for (size_t i = 0; i < good.size(); ++i)
        EXPECT_GT(answered[i], 0) << i;

    // What the server held stayed near its bound of 16 MiB; each stalled client alone would
    // have held 768 KiB, 375 MiB in all.
    constexpr qint64 kBound = qint64(96) << 20;
    EXPECT_LT(peak - before, kBound + kQuarantineBytes) << "before " << before << " peak " << peak;
    EXPECT_LT(heapPeak - heapBefore, kBound) << "live heap before " << heapBefore << " peak " << heapPeak;

    // Every stalled connection is closed: at once beyond the bounds, the others after the
    // time-out, and not before it.
    std::vector<Clock::time_point> closedAt(kSmall);
    auto allClosed = [&] {
        serveGood();
        bool all = true;
        for (int i = 0; i < kStalled; ++i) {
            if (fds[size_t(i)] < 0)
                continue;
            if (!rawClosed(fds[size_t(i)])) {
                all = false;
                continue;
            }
            if (i < kSmall && closedAt[size_t(i)] == Clock::time_point())
                closedAt[size_t(i)] = Clock::now();
            ::close(fds[size_t(i)]);
            fds[size_t(i)] = -1;
        }
        return all;
    };
    for (int i = 0; i < kSmall; ++i)
        ASSERT_GE(fds[size_t(i)], 0) << i;
    EXPECT_TRUE(pumpUntil(allClosed, 60000));
    for (int i = 0; i < kSmall; ++i)
        EXPECT_GE(closedAt[size_t(i)] - sentAt[size_t(i)], std::chrono::milliseconds(kTimeoutMs)) << i;
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
    EXPECT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == int(good.size()); }));

    // And the others are still answered.
    const int before2 = answered[0];
    EXPECT_TRUE(WaitUntil([&] {
        serveGood();
        return answered[0] > before2 + 2;
    }));
}

TEST_P(TransportTest, SilentConnectionsAtTheCapGiveWayToAFreshClient)
{
    ASSERT_TRUE(raiseFileLimit(2 * JxVISAStreamHost::MaxConnections));
    m_echo = true;
    // A client that talks, then a full house of connections that never send a byte.
    auto talker = connectClient();
    send(*talker, remoteTextFrame("*IDN? early"));
    ASSERT_EQ(answers(*talker, 1), QList<ReadAnswer>({echoed("early")}));
    const QString localPath = d()->localServerPath();
    std::vector<int> silent;
    while (int(silent.size()) + 1 < JxVISAStreamHost::MaxConnections) {
        // In batches, so that the listen queue never fills while the server does not run.
        for (int k = 0; k < 16 && int(silent.size()) + 1 < JxVISAStreamHost::MaxConnections; ++k) {
            const int fd = rawConnect(GetParam(), localPath, m_port);
            ASSERT_GE(fd, 0) << silent.size();
            silent.push_back(fd);
        }
        const int want = int(silent.size()) + 1;
        ASSERT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == want; }))
            << "waited for " << want << " connections; saw " << d()->connectionCount(kind());
    }
    // Newcomers are served, each in the place of the silent connection that came first; the
    // talker, idle for longer than any of them, keeps its place.
    std::vector<std::unique_ptr<QIODevice>> fresh;
    for (int i = 0; i < 3; ++i) {
        fresh.push_back(connectClient());
        send(*fresh.back(), remoteTextFrame(QStringLiteral("*IDN? fresh %1").arg(i)));
        EXPECT_EQ(answers(*fresh.back(), 1), QList<ReadAnswer>({echoed(QStringLiteral("fresh %1").arg(i))})) << i;
        EXPECT_TRUE(WaitUntil([&] { return rawClosed(silent[size_t(i)]); })) << "the oldest silent one, " << i;
        EXPECT_FALSE(rawClosed(silent[size_t(i) + 1])) << i;
        EXPECT_EQ(d()->connectionCount(kind()), JxVISAStreamHost::MaxConnections) << i;
    }
    send(*talker, remoteTextFrame("*IDN? still"));
    EXPECT_EQ(answers(*talker, 1), QList<ReadAnswer>({echoed("still")}));

    // When every connection has talked, the one that has gone longest without a request goes.
    for (auto &f : fresh) {
        send(*f, remoteTextFrame("*IDN? again"));
        EXPECT_EQ(answers(*f, 1), QList<ReadAnswer>({echoed("again")}));
    }
    const QByteArray one = remoteTextFrame("*IDN? x");
    for (size_t i = 3; i < silent.size(); ++i)
        rawSend(silent[i], one.constData(), size_t(one.size()));
    ASSERT_TRUE(WaitUntil([&] { return m_types.size() >= int(silent.size()) - 3 + 8; }))
        << "waited for the crowd's requests; saw " << m_types.size();
    auto last = connectClient();
    send(*last, remoteTextFrame("*IDN? last"));
    EXPECT_EQ(answers(*last, 1), QList<ReadAnswer>({echoed("last")}));
    EXPECT_TRUE(WaitUntil([&] { return !connected(*talker); })) << "the talker was idle longest";
    for (int fd : silent)
        ::close(fd);
}

TEST_P(TransportTest, StalledFramesAtTheByteCapCostOnlyTheirOwnConnections)
{
    // Sixteen clients each hold a frame of 1 MiB less 1 KiB, 16 KiB short of the cap together;
    // none is closed by its frame's time-out while the test runs.
    constexpr int kStallers = 16;
    constexpr qint64 kHeld = (1 << 20) - 1024;
    static_assert(kStallers * kHeld <= JxVISAStreamHost::MaxHeldBytes, "the stallers fit under the cap");
    d()->setFrameTimeout(jx::test::HangBound());
    m_echo = true;
    auto good = connectClient();
    const QString localPath = d()->localServerPath();
    const Transport transport = GetParam();
    const quint16 port = m_port;
    std::vector<int> fds(kStallers, -1);
    std::atomic<bool> sent{false};
    std::thread stall([&] {
        const QByteArray header = QByteArray::fromHex("0000000005C748290000000000003E2700100000");
        const QByteArray body(int(kHeld) - header.size(), 'A');
        for (int &fd : fds) {
            fd = rawConnect(transport, localPath, port);
            if (fd < 0)
                continue;
            rawSend(fd, header.constData(), size_t(header.size()));
            rawSend(fd, body.constData(), size_t(body.size()));
        }
        sent = true;
    });
    const bool held = WaitUntil([&] { return sent && d()->heldBytes(kind()) == kStallers * kHeld; });
    stall.join();
    ASSERT_TRUE(held) << "waited for the stalled frames to be held; saw " << d()->heldBytes(kind()) << " bytes";
    for (int fd : fds)
        ASSERT_GE(fd, 0);

    // The good client's 64 KiB frame comes in two pieces; its first half passes the cap.
    const QString text = QStringLiteral("*IDN? ") + QString((32 << 10) - 6, QLatin1Char('g'));
    const QByteArray frame = remoteTextFrame(text);
    send(*good, frame.left(frame.size() / 2));
    ASSERT_TRUE(WaitUntil([&] { return d()->connectionCount(kind()) == kStallers; }))
        << "waited for one connection to be closed; saw " << d()->connectionCount(kind());
    send(*good, frame.mid(frame.size() / 2));
    QByteArray pending;
    QList<ReadAnswer> got;
    ASSERT_TRUE(WaitUntil([&] {
        pending += good->readAll();
        got += takeAnswers(pending);
        return !got.isEmpty() || !connected(*good);
    }));
    ASSERT_EQ(got.size(), 1) << "the split frame was not answered; its client is "
                             << (connected(*good) ? "connected" : "closed");
    EXPECT_EQ(got[0].text.size(), text.size() - 6);
    int closed = 0;
    for (int fd : fds)
        closed += rawClosed(fd) ? 1 : 0;
    EXPECT_EQ(closed, 1) << "one staller makes room";
    EXPECT_LE(d()->heldBytes(kind()), JxVISAStreamHost::MaxHeldBytes);
    for (int fd : fds)
        ::close(fd);
}

TEST_P(TransportTest, AForeignFrameIsDroppedWithoutAnAnswer)
{
    auto first = connectClient();
    send(*first, QByteArray::fromHex("00000000DEADBEEF0000000000003E27") + "xx");
    // The client stays open and its connection keeps working for the others.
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

// --- two peers on TCP ---------------------------------------------------------------------------

// One peer is the loopback address 127.0.0.1, the other 127.0.0.2; the host listens on the first.
class TcpPeersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(raiseFileLimit(2 * JxVISAStreamHost::MaxConnections + 64));
        QObject::connect(&m_visa, &JxVISA::receivedCommand, [this](uint id, uint, uint, QStringList args, QStringList) {
            ++m_commands;
            m_visa.storeResponse(id, RemoteCmdText, 0, args.join(' ').toUtf8());
        });
        m_port = freePort();
        ASSERT_TRUE(d()->startTCPServer(QStringLiteral("127.0.0.1"), m_port));
    }
    void TearDown() override
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    JxVISAPrivate *d() { return m_visa.privatePart(); }
    int connections() { return d()->connectionCount(JxVISAHostTCP); }

    // A connection of the peer; below the cap, once the host counts it.
    int join(const char *peer)
    {
        const int before = connections();
        const int fd = rawConnectFrom(peer, m_port);
        EXPECT_GE(fd, 0) << peer;
        if (fd < 0)
            return fd;
        m_fds.push_back(fd);
        if (before < JxVISAStreamHost::MaxConnections) {
            EXPECT_TRUE(WaitUntil([&] { return connections() > before || rawClosed(fd); }));
        }
        return fd;
    }
    // Sends one whole request and waits for its answer (a text frame and a result frame).
    void ask(int fd, const QString &text)
    {
        const QByteArray frame = remoteTextFrame(QStringLiteral("*IDN? ") + text);
        rawSend(fd, frame.constData(), size_t(frame.size()));
        const int want = 16 + 4 + 2 * text.size() + 24;
        QByteArray got;
        EXPECT_TRUE(WaitUntil([&] {
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                got.append(buffer, int(n));
            return got.size() >= want || n == 0;
        })) << text.toStdString();
        EXPECT_EQ(got.size(), want) << text.toStdString();
    }

    JxVISA m_visa;
    quint16 m_port = 0;
    int m_commands = 0;
    std::vector<int> m_fds;
};

TEST_F(TcpPeersTest, AtTheConnectionCapThePeerHoldingTheMostGivesWay)
{
    // The lone client asks once and then waits; the other peer fills the house with
    // connections that have each asked since.
    const int lone = join("127.0.0.2");
    ask(lone, QStringLiteral("lone"));
    std::vector<int> crowd;
    while (connections() < JxVISAStreamHost::MaxConnections) {
        crowd.push_back(join("127.0.0.1"));
        ask(crowd.back(), QString::number(crowd.size()));
    }
    ASSERT_EQ(int(crowd.size()), JxVISAStreamHost::MaxConnections - 1);

    // Each newcomer of either peer takes the place of the crowd's connection idle longest.
    struct Case
    {
        const char *peer;
        size_t closed;  // the crowd's connection that makes room
    };
    for (const Case &c : {Case{"127.0.0.1", 0}, Case{"127.0.0.1", 1}, Case{"127.0.0.2", 2}, Case{"127.0.0.1", 3}}) {
        const int newcomer = join(c.peer);
        ASSERT_GE(newcomer, 0) << c.peer;
        EXPECT_TRUE(WaitUntil([&] { return rawClosed(crowd[c.closed]) || rawClosed(lone); })) << c.peer << " " << c.closed;
        EXPECT_TRUE(rawClosed(crowd[c.closed])) << c.peer << " " << c.closed;
        EXPECT_FALSE(rawClosed(crowd[c.closed + 1])) << c.peer << " " << c.closed;
        EXPECT_FALSE(rawClosed(lone)) << "a newcomer of " << c.peer << " pushed out the lone client";
        ask(newcomer, QStringLiteral("new"));
        EXPECT_EQ(connections(), JxVISAStreamHost::MaxConnections);
    }
    ask(lone, QStringLiteral("still"));
}

TEST_F(TcpPeersTest, AtTheByteCapThePeerHoldingTheMostGivesWay)
{
    // One peer holds 255 unfinished frames of 64 KiB, 64 KiB short of the cap together; none is
    // closed by its frame's time-out while the test runs.
    constexpr int kStallers = 255;
    constexpr qint64 kHeld = 64 << 10;
    static_assert(kStallers * kHeld < JxVISAStreamHost::MaxHeldBytes, "the stallers fit under the cap");
    d()->setFrameTimeout(jx::test::HangBound());
    const int client = join("127.0.0.2");
    std::vector<int> fds(kStallers, -1);
    std::atomic<bool> sent{false};
    const quint16 port = m_port;
    std::thread stall([&] {
        const QByteArray header = QByteArray::fromHex("0000000005C748290000000000003E2700100000");
        const QByteArray body(int(kHeld) - header.size(), 'A');
        for (int &fd : fds) {
            fd = rawConnectFrom("127.0.0.1", port);
            if (fd < 0)
                continue;
            rawSend(fd, header.constData(), size_t(header.size()));
            rawSend(fd, body.constData(), size_t(body.size()));
        }
        sent = true;
    });
    const bool held = WaitUntil([&] { return sent && d()->heldBytes(JxVISAHostTCP) == kStallers * kHeld; });
    stall.join();
    for (int fd : fds)
        if (fd >= 0)
            m_fds.push_back(fd);
    ASSERT_TRUE(held) << "waited for the stalled frames to be held; saw " << d()->heldBytes(JxVISAHostTCP) << " bytes";

    // The other peer's frame of 256 KiB comes in pieces; its first 192 KiB pass the cap, and
    // the stalled frames make room for it as it comes, the fewest that do.
    const QString text = QStringLiteral("*IDN? ") + QString((128 << 10) - 6, QLatin1Char('g'));
    const QByteArray frame = remoteTextFrame(text);
    const int first = 192 << 10;
    rawSend(client, frame.constData(), size_t(first));
    // The stalled frames that make room for `held` bytes of the other peer's.
    const auto room = [&](qint64 held) {
        return int((kStallers * kHeld + held - JxVISAStreamHost::MaxHeldBytes + kHeld - 1) / kHeld);
    };
    ASSERT_TRUE(WaitUntil([&] { return connections() == 1 + kStallers - room(first) || rawClosed(client); }))
        << "saw " << connections() << " connections";
    EXPECT_FALSE(rawClosed(client)) << "the frame in pieces was closed for the other peer's stalled frames";
    EXPECT_LE(d()->heldBytes(JxVISAHostTCP), JxVISAStreamHost::MaxHeldBytes);
    rawSend(client, frame.constData() + first, size_t(frame.size() - first));
    const int want = 16 + 4 + 2 * (text.size() - 6) + 24;
    QByteArray got;
    EXPECT_TRUE(WaitUntil([&] {
        char buffer[65536];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            got.append(buffer, int(n));
        return got.size() >= want || n == 0;
    }));
    EXPECT_EQ(got.size(), want) << "the frame in pieces was not answered";
    int closed = 0;
    for (int fd : fds)
        closed += fd >= 0 && rawClosed(fd) ? 1 : 0;
    // (the server takes the frame as its last bytes come, so it never holds all of it)
    EXPECT_GE(closed, room(first));
    EXPECT_LE(closed, room(frame.size()));
}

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
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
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
    EXPECT_TRUE(WaitUntil([&] { return other.hasPendingConnections(); }));
}

// A bare name lies in the user's private runtime folder, never in the shared temporary folder,
// and a start that cannot be made says why in the log.
class LocalSocketFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *folder : {"run", "tmp"})
            ASSERT_EQ(::mkdir(QFile::encodeName(m_dir.filePath(QLatin1String(folder))).constData(), 0700), 0);
        m_saved = {{"XDG_RUNTIME_DIR", qgetenv("XDG_RUNTIME_DIR")}, {"TMPDIR", qgetenv("TMPDIR")}};
        m_had = {qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), qEnvironmentVariableIsSet("TMPDIR")};
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run()));
        qputenv("TMPDIR", QFile::encodeName(tmp()));
        s_log.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            s_log.append(text);
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        for (int i = 0; i < 2; ++i)
            m_had[size_t(i)] ? qputenv(m_saved[size_t(i)].first, m_saved[size_t(i)].second) : qunsetenv(m_saved[size_t(i)].first);
    }
    QString run() const { return m_dir.path() + QStringLiteral("/run"); }
    QString tmp() const { return m_dir.path() + QStringLiteral("/tmp"); }

    static QStringList s_log;
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
    std::vector<bool> m_had;
    QtMessageHandler m_previous = nullptr;
};
QStringList LocalSocketFolderTest::s_log;

TEST_F(LocalSocketFolderTest, ABareNameListensInTheRuntimeFolderWhateverHoldsItInTheTemporaryFolder)
{
    // A server under the name in the temporary folder, as another user could have started it.
    QLocalServer squatter;
    ASSERT_TRUE(squatter.listen(tmp() + QStringLiteral("/Wnetm_WMX")));

    JxVISA visa;
    ASSERT_TRUE(visa.startLocalServer(QStringLiteral("Wnetm_WMX"))) << s_log.join('\n').toStdString();
    ASSERT_EQ(visa.privatePart()->localServerPath(), run() + QStringLiteral("/Wnetm_WMX"));
    QLocalSocket client;
    client.connectToServer(run() + QStringLiteral("/Wnetm_WMX"));
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(squatter.hasPendingConnections()) << "the squatter was asked";
}

TEST_F(LocalSocketFolderTest, AStartWithoutAPrivateFolderOrUnderALiveNameSaysWhy)
{
    // Without a runtime folder, the one in the temporary folder is open to others.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = tmp() + QStringLiteral("/jxremote-") + QString::number(::geteuid());
    ASSERT_TRUE(QDir().mkdir(fallback));
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
    JxVISA visa;
    EXPECT_FALSE(visa.startLocalServer(QStringLiteral("Mirel_ZD5T")));
    EXPECT_FALSE(visa.isListening(JxVISAHostLocal));
    ASSERT_EQ(s_log.size(), 1);
    EXPECT_TRUE(s_log[0].contains(QStringLiteral("\"Mirel_ZD5T\" does not start"))) << s_log[0].toStdString();
    EXPECT_TRUE(s_log[0].contains(fallback + QStringLiteral(" is open to other users"))) << s_log[0].toStdString();
    EXPECT_FALSE(QFile::exists(fallback + QStringLiteral("/Mirel_ZD5T")));

    // Made private, the folder serves; a second server under the same name does not start.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0700), 0);
    ASSERT_TRUE(visa.startLocalServer(QStringLiteral("Mirel_ZD5T")));
    EXPECT_EQ(visa.privatePart()->localServerPath(), fallback + QStringLiteral("/Mirel_ZD5T"));
    JxVISA second;
    EXPECT_FALSE(second.startLocalServer(QStringLiteral("Mirel_ZD5T")));
    ASSERT_EQ(s_log.size(), 2);
    EXPECT_TRUE(s_log[1].contains(fallback + QStringLiteral("/Mirel_ZD5T is in use by another server")))
        << s_log[1].toStdString();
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
