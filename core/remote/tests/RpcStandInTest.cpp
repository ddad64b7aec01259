// The RPC transport against stand-ins of the outside RPC library, built in testing/rpcstandin
// as libJxRPC64.so in one folder per variant. The loader finds a library by name only on the
// search path the process started with, so each variant runs in a child run of this program with
// LD_LIBRARY_PATH naming its folder; the parent checks that the child's checks passed.
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/JxVISARPC.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

const char *const kVariantVariable = "JX_RPC_STANDIN_VARIANT";

QByteArray standInVariant()
{
    return qgetenv(kVariantVariable);
}

// One line-protocol client of the stand-in on 127.0.0.1.
class LineClient
{
public:
    explicit LineClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    }
    ~LineClient() { ::close(m_fd); }
    bool connected() const { return m_connected; }

    QByteArray ask(const QByteArray &line)
    {
        const QByteArray out = line + '\n';
        if (::send(m_fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL) != out.size())
            return "send failed";
        while (!m_pending.contains('\n')) {
            char chunk[4096];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return "closed";
            m_pending.append(chunk, int(n));
        }
        const int end = m_pending.indexOf('\n');
        const QByteArray reply = m_pending.left(end);
        m_pending.remove(0, end + 1);
        return reply;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    QByteArray m_pending;
};

quint16 standInPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The interpreter's part, as the main window plays it: every command answered at once, on the
// thread the server lives on, with a text naming the command's arguments.
struct EchoInterpreter
{
    explicit EchoInterpreter(JxVISA &visa)
    {
        QObject::connect(&visa, &JxVISA::receivedCommand,
                         [&visa, this](uint id, uint, uint, QStringList args, QStringList) {
                             if (QThread::currentThread() != qApp->thread())
                                 offThread = true;
                             ++commands;
                             visa.storeResponse(id, 1, 0, ("echo:" + args.join(QLatin1Char(' '))).toUtf8());
                         });
        QObject::connect(&visa, &JxVISA::receivedJSONFile, [&visa, this](uint id, QByteArray payload) {
            lastJson = payload;
            visa.storeJSONResponse(id, 2, 9995, QStringLiteral("Power Sequence"), QByteArray());
        });
        QObject::connect(&visa, &JxVISA::requestJSONFile, [&visa](uint id, int type, qint64) {
            visa.storeJSONResponse(id, 2, 9995, type == 2 ? QStringLiteral("Power Sequence") : QStringLiteral("Unknown"),
                                   QByteArray());
        });
    }
    std::atomic<bool> offThread{false};
    std::atomic<int> commands{0};
    QByteArray lastJson;
};

// Runs work on a thread of its own while this thread keeps serving events (the handlers wait for
// it), within a bound.
template <class Work>
bool standInBeside(Work work)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        work();
        done = true;
    });
    const bool finished = WaitUntil([&] { return done.load(); });
    t.join();
    return finished;
}

QByteArray standInUnhex(const QByteArray &text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// ---- The parent runs: one child per variant -----------------------------------------------

TEST(RpcStandInTest, EachVariantBehavesAsTheBindingExpects)
{
    if (!standInVariant().isEmpty())
        GTEST_SKIP() << "a child run";
    for (const char *name : {"full", "noversion", "nohandler", "startfalse"}) {
        SCOPED_TRACE(name);
        const QString folder = QStringLiteral(JX_RPC_STANDIN_DIR "/") + QLatin1String(name);
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/libJxRPC64.so"))) << folder.toStdString();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), folder);
        env.insert(QLatin1String(kVariantVariable), QLatin1String(name));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RpcStandInChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(jx::test::HangBound()));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

TEST(RpcStandInTest, StoppingATransportThatNeverLoadedSetsError3)
{
    JxVISARPC transport(nullptr);
    transport.stop();
    EXPECT_EQ(transport.errorCode(), 3);
    EXPECT_EQ(transport.errorString(), QStringLiteral("Error: Load Library Error (3)"));
    EXPECT_FALSE(transport.isListening());
}

// ---- The child runs ------------------------------------------------------------------------

// Disabled in ordinary runs: only the parent starts it, with --gtest_also_run_disabled_tests.
TEST(RpcStandInChild, DISABLED_Variant)
{
    const QByteArray which = standInVariant();
    if (which.isEmpty())
        GTEST_SKIP() << "run by the parent test with a stand-in on the search path";
    JxVISA visa;
    JxVISAPrivate *d = visa.privatePart();

    if (which == "noversion" || which == "nohandler") {
        EXPECT_FALSE(visa.startRPCServer(standInPort()));
        EXPECT_EQ(d->hostErrorString(JxVISAHostRPC), QStringLiteral("Error: Library Version Error (1)"));
        EXPECT_FALSE(d->isHostRunning(JxVISAHostRPC));
        return;
    }
    if (which == "startfalse") {
        EXPECT_FALSE(visa.startRPCServer(standInPort()));
        EXPECT_EQ(d->hostErrorString(JxVISAHostRPC), QStringLiteral("Error: Internal Server Error (10)"));
        return;
    }

    ASSERT_EQ(which, QByteArray("full"));
    EchoInterpreter interpreter(visa);
    const quint16 port = standInPort();
    ASSERT_TRUE(visa.startRPCServer(port)) << d->hostErrorString(JxVISAHostRPC).toStdString();
    EXPECT_TRUE(d->isHostRunning(JxVISAHostRPC));

    // Two clients, each on a library thread of its own, asking in turn: every reply read belongs
    // to the command its client sent, and the interpreter ran on this thread only.
    std::mutex turn;
    std::atomic<int> mismatches{0}, answered{0};
    const auto client = [&](int who) {
        LineClient c(port);
        if (!c.connected()) {
            ++mismatches;
            return;
        }
        for (int i = 0; i < 20; ++i) {
            std::lock_guard<std::mutex> lock(turn);
            const QByteArray arg = QByteArray::number(who * 100 + i);
            const QList<QByteArray> sent = c.ask("CMD *IDN? " + arg).split(' ');
            if (sent.value(0) != "0") {
                ++mismatches;
                continue;
            }
            const QList<QByteArray> read = c.ask("READ " + sent.value(1) + " 256").split(' ');
            if (read.value(0) != "0" || standInUnhex(read.value(2)) != "echo:" + arg)
                ++mismatches;
            else
                ++answered;
        }
    };
    ASSERT_TRUE(standInBeside([&] {
        std::thread a(client, 1), b(client, 2);
        a.join();
        b.join();
    }));
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(answered.load(), 40);
    EXPECT_FALSE(interpreter.offThread.load());

    // The read handler's refusals and the status handler.
    ASSERT_TRUE(standInBeside([&] {
        LineClient c(port);
        EXPECT_EQ(c.ask("READ 1 0").split(' ').value(0), QByteArray("9"));
        EXPECT_EQ(c.ask("STATUS"), QByteArray("0"));
        // Kind 3 hands the document on; kind 4 asks for one and is refused.
        EXPECT_EQ(c.ask(R"(JSON 5 {"importSchema":"Power Sequence"})"), QByteArray("0"));
        EXPECT_EQ(c.ask("GETJSON 6 2 1024").split(' ').value(0), QByteArray("9995"));
    }));
    EXPECT_EQ(interpreter.lastJson, QByteArray(R"({"importSchema":"Power Sequence"})"));

    // Stopped and started again: the fresh load registers the handlers again.
    d->stopHost(JxVISAHostRPC);
    EXPECT_FALSE(d->isHostRunning(JxVISAHostRPC));
    const quint16 second = standInPort();
    ASSERT_TRUE(visa.startRPCServer(second));
    ASSERT_TRUE(standInBeside([&] {
        LineClient c(second);
        const QList<QByteArray> sent = c.ask("CMD *STB?").split(' ');
        EXPECT_EQ(sent.value(0), QByteArray("0"));
        const QList<QByteArray> read = c.ask("READ " + sent.value(1) + " 64").split(' ');
        EXPECT_EQ(standInUnhex(read.value(2)), QByteArray("echo:"));
    }));
    d->stopHost(JxVISAHostRPC);
}
