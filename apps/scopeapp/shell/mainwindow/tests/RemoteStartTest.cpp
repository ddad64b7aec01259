// The remote-control server as the main window starts it through the application object: the
// primary listens on the local server (also when "grpc" was asked for and the outside RPC
// library is absent, without storing monitor settings), a secondary only switches the internal
// kind on, and the window's teardown stops the transport it started. Its own main: the
// application object must be scopeapp's.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/shell/app/JxApplication.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/OffscreenScreenLeak.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace {

class RemoteStart : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().operationCalled = [this](const char *name, int a, int) {
            if (QByteArray(name) == "on_VISAMonitorSaveConfig")
                monitorHosts << a;
        };
    }
    void TearDown() override
    {
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    JxVISA *visa() const { return JxApplication::instance()->visa(); }

    ScopeBench bench;
    ScriptedModalDialogs dialogs;
    QList<int> monitorHosts;
};

struct StartCase
{
    const char *name;
    bool primary;
    const char *host;
    bool localListens;
};

class RemoteStartCases : public RemoteStart, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(RemoteStartCases, TransportByInstanceAndHost)
{
    const StartCase &c = GetParam();
    StartupOptions options;
    options.primaryInstance = c.primary;
    options.hostType = QString::fromLatin1(c.host);
    options.port = 5025;
    {
        MainWindow window(nullptr, &options);
        EXPECT_EQ(visa()->isListening(JxVISAHostLocal), c.localListens);
        EXPECT_FALSE(visa()->isListening(JxVISAHostRPC));
        EXPECT_FALSE(visa()->isListening(JxVISAHostTCP));
        EXPECT_EQ(visa()->isListening(JxVISAHostInternal), !c.primary);
        EXPECT_TRUE(monitorHosts.isEmpty());
        EXPECT_EQ(JxApplication::instance()->jsonConfigTypes()->idOf("Power Sequence"), 2);
    }
    EXPECT_FALSE(visa()->isListening(JxVISAHostLocal));
    visa()->stop(JxVISAHostInternal);
}

const StartCase kStartCases[] = {
    {"PrimaryLocal", true, "", true},
    {"PrimaryGrpcInCapitalsFallsBackToLocal", true, "GRPC", true},
    {"SecondaryInternalOnly", false, "", false},
};

INSTANTIATE_TEST_SUITE_P(, RemoteStartCases, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase> &i) { return std::string(i.param.name); });

// The monitor switches the host over as in the analyser program: its TCP host listens in place of
// the local socket, and stopping it gives the local socket back under the oscilloscope's own
// name, which the analyser's stacking road looks for.
TEST_F(RemoteStart, TheMonitorsTcpHostTakesTheLocalSocketsPlaceAndGivesBackTheOscilloscopesName)
{
    StartupOptions options;
    options.primaryInstance = true;
    MainWindow window(nullptr, &options);
    JxVISAPrivate *d = visa()->privatePart();
    ASSERT_TRUE(d->localServerPath().endsWith("/Mirel_ZD5T")) << d->localServerPath().toStdString();
    auto *monitor = new JxVISAMonitorDlg(nullptr);
    int port = 5025;
    for (; port <= 5050; ++port) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            break;
    }
    ASSERT_LE(port, 5050) << "no free port in 5025 ... 5050";
    monitor->findChild<QSpinBox *>("spPort")->setValue(port);
    auto *startStop = monitor->findChild<QPushButton *>("btnStartStop");
    QTest::mouseClick(startStop, Qt::LeftButton);
    ASSERT_TRUE(visa()->isListening(JxVISAHostTCP));
    EXPECT_FALSE(visa()->isListening(JxVISAHostLocal));
    QTest::mouseClick(startStop, Qt::LeftButton);
    EXPECT_FALSE(visa()->isListening(JxVISAHostTCP));
    ASSERT_TRUE(visa()->isListening(JxVISAHostLocal));
    EXPECT_TRUE(d->localServerPath().endsWith("/Mirel_ZD5T")) << d->localServerPath().toStdString();
    delete monitor;
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The local server's socket lies in the user's runtime folder: one of this program's own
    // (a temporary folder is the user's alone), so that the program's fixed server name meets no
    // other listener.
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/mw-remote-XXXXXX"));
    if (!tmp.isValid())
        return 1;
    setenv("TMPDIR", QFile::encodeName(tmp.path()).constData(), 1);
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()).constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    // A name of this program's own, so that its instance lock meets no running program.
    QCoreApplication::setOrganizationName(QStringLiteral("mirel-test"));
    QCoreApplication::setApplicationName(QStringLiteral("MainWindowRemoteStart%1").arg(::getpid()));
    JxApplication app(argc, argv);
    ignoreOffscreenScreenLeaks();
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
