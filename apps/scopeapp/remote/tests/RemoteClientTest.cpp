// A client in another process (Debian's Python) against the real server with the oscilloscope's
// tree and interpreter, over the local socket and over TCP on 127.0.0.1: the protocol's byte
// examples, the commands end to end, and what broken and hostile clients send.
#include "ScriptedRemoteHost.h"

#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"

#include "core/logging/JxLogger.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"

#include "testing/python/RunPython.h"
#include "testing/SanitizerBuild.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Peak resident memory of this process, in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The program's side on a thread of its own, so that the client's run can be waited for here.
class ServerThread : public QThread
{
public:
    ServerThread(QString socketPath, quint16 port) : m_socketPath(std::move(socketPath)), m_port(port) {}

    // False when either transport failed to start.
    bool waitReady()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, jx::test::HangGuard(), [this] { return m_ready; });
        return m_ready && m_ok;
    }

protected:
    void run() override
    {
        ScriptedRemoteHost host;
        host.devices = {_DEV_INFO{9, 1, "SN-A", 3}, _DEV_INFO{9, 2, "SN-B", 3}};
        QByteArray second;
        for (int i = 0; i < 500; ++i)
            second.append(char((3 * i + 1) % 256));
        host.wave = TwoChannelWave({QByteArray(500, '\x10'), second});
        RemoteInterpreter interpreter(host);
        // A stand-in for the validation commands, which answer 1004 while validation is set up.
        interpreter.registry().add(4503, [](RemoteInterpreter &, const QStringList &, const QStringList &, QString &) {
            return RemoteResult::kEvBusy;
        });
        JxVISA visa;
        visa.setCommandTable(RemoteCommandTree, RemoteCommandTreeRows);
        QObject::connect(&visa, &JxVISA::receivedCommand, &interpreter, &RemoteInterpreter::receivedCommand);
        QObject::connect(&interpreter, &RemoteInterpreter::storeResponse, &visa, &JxVISA::storeResponse);
        const bool ok = visa.startLocalServer(m_socketPath) && visa.startTCPServer(QStringLiteral("127.0.0.1"), m_port);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ok = ok;
            m_ready = true;
        }
        m_cv.notify_all();
        exec();
    }

private:
    QString m_socketPath;
    quint16 m_port;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_ready = false;
    bool m_ok = false;
};

quint16 freePort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    return s.serverPort();
}

struct Transport
{
    const char *name;
    bool local;
};

class RemoteClient : public ::testing::TestWithParam<Transport>
{
protected:
    // Tens of thousands of commands: their trace lines would only bury the test's own output.
    void SetUp() override { JxLogger::setEnabled(false, JxLogger::Debug); }
    void TearDown() override { JxLogger::setEnabled(true, JxLogger::Debug); }
};

} // namespace

TEST_P(RemoteClient, AnswersWellFormedAndSurvivesHostileClients)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socketPath = dir.filePath(QStringLiteral("scope-remote"));
    const quint16 port = freePort();
    ServerThread server(socketPath, port);
    server.start();
    ASSERT_TRUE(server.waitReady());

    const long before = peakKiB();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/remote/tests/remote_client.py"),
        {GetParam().local ? QStringLiteral("unix") : QStringLiteral("tcp"),
         GetParam().local ? socketPath : QString::number(port)},
        240000);
    const long after = peakKiB();
    server.quit();
    ASSERT_TRUE(server.wait(jx::test::HangBound()));

    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "ok");
    // 64 MiB of garbage went in twice; nothing near that was ever held. Under AddressSanitizer
    // the peak says nothing of that: its quarantine keeps up to 256 MiB of freed blocks resident.
    ASSERT_GT(before, 0);
#if !JX_ADDRESS_SANITIZER
    EXPECT_LT(after - before, 24 * 1024) << "peak grew by " << (after - before) << " KiB";
#else
    (void)after;
#endif
}

INSTANTIATE_TEST_SUITE_P(Transports, RemoteClient,
                         ::testing::Values(Transport{"LocalSocket", true}, Transport{"Tcp127", false}),
                         [](const auto &info) { return std::string(info.param.name); });
