// Suspend and resume: through the seam with a demo window and with a simulated analyser, and
// once over a private D-Bus bus with a stand-in logind that hands out the delay inhibitor.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/shell/mainwindow/PowerEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <poll.h>
#include <unistd.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

class ScriptedPower : public PowerEventSource
{
public:
    void readyForSleep() override { ++ready; }
    int ready = 0;
};

class Power : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        clock.setAutoAdvance(true);
        RL::setSystemSearch(false);
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        MainWindowTest::TearDown();
    }

    // Binds the built run time with its default packs, as the program does, and opens one
    // logic-analyser window. Nothing else holds the library, so that the reload after a resume
    // starts it afresh.
    void openWindow()
    {
        RL::setLibraryFolder(QStringLiteral(JX_BUILD_DIR "/lib"));
        ASSERT_TRUE(RL::load());
        window = std::make_unique<VKRMainWindow>();
        window->onAddLA_triggered();
        ASSERT_EQ(window->subWindowCount(), 1);
        slot = window->subWindowAt(0)->DeviceSlot(0);
        ASSERT_NE(slot, VirtualSubWindow::kNoDevice);
        ASSERT_EQ(RL::DeviceSlotTable[slot], 1);
    }

    void expectSuspended()
    {
        EXPECT_TRUE(VKRMainWindow::systemSuspended());
        EXPECT_FALSE(window->isEnabled());
        EXPECT_EQ(RL::DeviceSlotTable[slot], 0) << "slot released with its power kept";
    }

    ScriptedClock clock;
    std::unique_ptr<VKRMainWindow> window;
    int slot = -1;
};

} // namespace

TEST_F(Power, DemoWindowIsReleasedAndAfterResumeTheBoxTellsItCouldNotReconnect)
{
    openWindow();
    ScriptedPower power;
    window->setPowerSource(&power);

    emit power.suspending();
    expectSuspended();
    emit power.resumed();
    EXPECT_EQ(parts.jobs, QList<int>{VKRMainWindow::JobReconnect});
    EXPECT_EQ(parts.jobTitles.last(), QStringLiteral("System resumed, reconnecting USB device..."));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("System resumed"));
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Unable to re-initialize USB connection")));
    EXPECT_FALSE(VKRMainWindow::systemSuspended());
    EXPECT_TRUE(window->isEnabled());
}

// With the test parts (the job on the GUI thread) and with the program's own busy dialog, which
// runs the reconnection on its worker thread.
TEST_F(Power, AnalyserWindowIsReconnectedAfterResume)
{
    for (const bool programDialog : {false, true}) {
        SCOPED_TRACE(programDialog ? "the program's busy dialog" : "the test parts");
        SimBench bench;
        plugAnalysers(bench, 1);
        openWindow();
        ASSERT_EQ(window->subWindowAt(0)->SerialNumber(0), QStringLiteral("SIM-0001"));
        setMainWindowParts(programDialog ? nullptr : &parts);
        ScriptedPower power;
        window->setPowerSource(&power);

        emit power.suspending();
        expectSuspended();
        emit power.resumed();
        EXPECT_TRUE(window->lastJobResult());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown()[0].text.toStdString();
        const int again = window->subWindowAt(0)->DeviceSlot(0);
        ASSERT_NE(again, VirtualSubWindow::kNoDevice);
        EXPECT_EQ(RL::DeviceSlotTable[again], 1);
        EXPECT_EQ(RL::paIsConnectDev(again), 0) << "connected";
        EXPECT_FALSE(VKRMainWindow::systemSuspended());
        EXPECT_TRUE(window->isEnabled());
        window.reset();
        RL::unload();
    }
}

// ---- Over D-Bus ----------------------------------------------------------------------------------

namespace {

// logind's manager as far as the program uses it: Inhibit hands out one end of a pipe; the other
// end tells whether the holder still keeps it.
class StandInLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~StandInLogind() override
    {
        for (int fd : held)
            ::close(fd);
    }

    // True while the last descriptor handed out is open somewhere.
    bool lastHeld() const
    {
        if (held.isEmpty())
            return false;
        pollfd p = {held.last(), POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    }

    QStringList calls;
    QList<int> held;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        calls.append(QStringList{what, who, why, mode}.join(QLatin1Char('|')));
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        held.append(fds[0]);
        QDBusUnixFileDescriptor out(fds[1]);   // dups it
        ::close(fds[1]);
        return out;
    }
};

class PrivateBus
{
public:
    PrivateBus()
    {
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                       "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>\n")
                       .arg(dir.path())
                       .toUtf8());
        file.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(jx::test::HangBound()))
            return;
        // The address line comes on standard output once the bus listens.
        for (int i = 0; i < 100 && !daemon.canReadLine(); ++i)
            daemon.waitForReadyRead(100);
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("standin-logind"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        daemon.kill();
        daemon.waitForFinished(jx::test::HangBound());
    }

    // Named by hand: the default name carries the application name, which the main window sets
    // to its title (with blanks a bus address does not take).
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/jxbus-XXXXXX")};
    QProcess daemon;
    QString address;
};

} // namespace

TEST_F(Power, LogindOnAPrivateBusDrivesSuspendAndResumeAndTheDelayLock)
{
    JX_REQUIRE_OR_SKIP(QFile::exists(QStringLiteral("/usr/bin/dbus-daemon")), "dbus-daemon is not installed");
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << bus.daemon.readAllStandardError().toStdString();

    // The stand-in answers on a thread of its own, so that the program's blocking call is served.
    QThread serviceThread;
    serviceThread.start();
    StandInLogind logind;
    logind.moveToThread(&serviceThread);
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, QStringLiteral("standin-logind"));
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService(QString::fromLatin1(LogindPowerSource::kService)));
    ASSERT_TRUE(service.registerObject(QString::fromLatin1(LogindPowerSource::kPath), &logind,
                                       QDBusConnection::ExportAllSlots));

    openWindow();
    {
        LogindPowerSource power(QDBusConnection::connectToBus(bus.address, QStringLiteral("program")));
        ASSERT_TRUE(power.isListening());
        EXPECT_TRUE(power.holdsInhibitor());
        ASSERT_EQ(logind.calls.size(), 1);
        EXPECT_EQ(logind.calls[0], QStringLiteral("sleep|ZUV|Releasing the analyser instruments before sleep|delay"));
        EXPECT_TRUE(logind.lastHeld());
        window->setPowerSource(&power);

        auto announce = [&](bool start) {
            QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(LogindPowerSource::kPath),
                                                             QString::fromLatin1(LogindPowerSource::kInterface),
                                                             QStringLiteral("PrepareForSleep"));
            signal << start;
            ASSERT_TRUE(service.send(signal));
        };
        announce(true);
        ASSERT_TRUE(processUntil([] { return VKRMainWindow::systemSuspended(); }));
        expectSuspended();
        EXPECT_FALSE(power.holdsInhibitor());
        EXPECT_TRUE(processUntil([&] { return !logind.lastHeld(); })) << "the delay ends once the slots are free";

        announce(false);
        ASSERT_TRUE(processUntil([] { return !VKRMainWindow::systemSuspended(); }));
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(parts.jobs, QList<int>{VKRMainWindow::JobReconnect});
        EXPECT_TRUE(power.holdsInhibitor());
        EXPECT_EQ(logind.calls.size(), 2);
        EXPECT_TRUE(logind.lastHeld());
        window->setPowerSource(nullptr);
    }
    service.unregisterObject(QString::fromLatin1(LogindPowerSource::kPath));
    serviceThread.quit();
    serviceThread.wait();
}


#include "PowerTest.moc"
