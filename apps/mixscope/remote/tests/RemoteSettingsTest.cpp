// The monitor's settings in "UserEnv_LA.kzr", read back by the store and by the independent
// Python reader of .kzr files; and the server as the main window prepares it.
#include "core/remote/JxVISAMonitorDlg.h"
#include "apps/mixscope/remote/RemoteControlSettings.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <map>

namespace {

// Gives each test its own document and runtime folders, so neither the user's settings file nor a
// running program's local socket is touched.
class RemoteSettingsTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // Whether the variable was set is kept apart from its text, since qgetenv gives an empty
        // array both for an unset and for an empty variable.
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        // The local socket's fixed name lies in the user's runtime folder: one of this test's own.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("")));
    }
    void TearDown() override
    {
        // Undone before the base class takes its folders down, in the reverse order of SetUp.
        m_hadRuntime ? qputenv("XDG_RUNTIME_DIR", m_previousRuntime) : qunsetenv("XDG_RUNTIME_DIR");
        ShellFolderTest::TearDown();
    }

    // key -> text of every section, as the Python reader sees the file.
    std::map<QString, QString> readWithPython()
    {
        // A second, independent reader catches a mistake that the store's own writing and reading
        // would share and so hide.
        const jxtest::PythonRun run =
            jxtest::RunPython({QStringLiteral(KZR_READER), RemoteControlSettings::settingsPath()});
        // An EXPECT lets the function go on after a failed run, and the comparisons in the calling
        // test then fail on missing texts as well.
        EXPECT_TRUE(run.ok()) << run;
        std::map<QString, QString> sections;
        for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array())
            sections[v.toObject()["key"].toString()] = v.toObject()["text"].toString();
        return sections;
    }

    RemoteControlSettings m_settings;
    bool m_hadRuntime = false;
    QByteArray m_previousRuntime;
};

} // namespace

TEST_F(RemoteSettingsTest, ThreeLinesAfterFiveLeaveTheOldFourthAndFifthUnread)
{
    EXPECT_EQ(RemoteControlSettings::settingsPath(), path("doc/Mirel/ZUV/UserEnv_LA.kzr"));
    // Five items first, so that the shorter save after it has old sections to leave behind.
    m_settings.on_VISAMonitorSaveCommand({"*IDN?", "*STB?", "*FILE:LOAD a", "*LA:CAPTURE:START", "*FILE:CLOSE"});
    m_settings.on_VISAMonitorSaveCommand({"*LA:CAPTURE:STOP", "", QString::fromUtf8("*FILE:LOAD \"ä 测.MSW\"")});

    auto s = readWithPython();
    // The count alone says how many items are current. Items are numbered from 1, and #4 and #5
    // keep the texts of the first save.
    EXPECT_EQ(s["LA_JXVISA_CMD_COUNT"], "3");
    EXPECT_EQ(s["LA_JXVISA_CMD_ITEM#1"], "*LA:CAPTURE:STOP");
    EXPECT_EQ(s["LA_JXVISA_CMD_ITEM#2"], "");
    EXPECT_EQ(s["LA_JXVISA_CMD_ITEM#3"], QString::fromUtf8("*FILE:LOAD \"ä 测.MSW\""));
    EXPECT_EQ(s["LA_JXVISA_CMD_ITEM#4"], "*LA:CAPTURE:START");
    EXPECT_EQ(s["LA_JXVISA_CMD_ITEM#5"], "*FILE:CLOSE");

    // The store stops at the count of 3, keeps the empty second command and brings back the
    // non-ASCII text unchanged.
    EXPECT_EQ(m_settings.readVisaCommandItems(),
              QStringList({"*LA:CAPTURE:STOP", "", QString::fromUtf8("*FILE:LOAD \"ä 测.MSW\"")}));
}

TEST_F(RemoteSettingsTest, APortOf70000ReadsAs4464AndTheMonitorShows5025)
{
    m_settings.on_VISAMonitorSaveConfig(JxVISAHostTCP, "192.168.1.20", 5030);
    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(RemoteControlSettings::settingsPath(), 1), 0);
    // Written straight into the file, past the store's own save, to get a number there that does
    // not fit a 16-bit port.
    ASSERT_TRUE(file.writeInt("LA_JXVISA_PORT", 70000));

    auto s = readWithPython();
    EXPECT_EQ(s["LA_JXVISA_HOST"], "TCP");
    EXPECT_EQ(s["LA_JXVISA_IP"], "192.168.1.20");
    EXPECT_EQ(s["LA_JXVISA_PORT"], "70000");

    uint host = 0;
    QString ip;
    ushort port = 0;
    ASSERT_TRUE(m_settings.readVisaSettings(host, ip, port));
    EXPECT_EQ(host, 4u);
    EXPECT_EQ(ip, "192.168.1.20");
    // The stored number is cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(port, 4464);

    JxVISA server;
    auto *dialog = new JxVISAMonitorDlg(nullptr);
    dialog->setConfig(host, ip, port);
    // The port box does not take over 4464 and shows 5025 instead.
    EXPECT_EQ(dialog->findChild<QSpinBox *>("spPort")->value(), 5025);
    delete dialog;
}

TEST_F(RemoteSettingsTest, HostTextsAreCaseSensitiveAndOtherKindsAreNotStored)
{
    // Kind 2 is neither TCP (4) nor RPC (8), so the save writes no host. The read then fails and
    // leaves the caller's 77 in place.
    m_settings.on_VISAMonitorSaveConfig(2, "10.0.0.1", 5025);
    uint host = 77;
    QString ip = "kept";
    ushort port = 1;
    EXPECT_FALSE(m_settings.readVisaSettings(host, ip, port));
    EXPECT_EQ(host, 77u);

    m_settings.on_VISAMonitorSaveConfig(JxVISAHostRPC, "0.0.0.0", 5040);
    host = 0;
    EXPECT_TRUE(m_settings.readVisaSettings(host, ip, port));
    EXPECT_EQ(host, 8u);
    EXPECT_EQ(readWithPython()["LA_JXVISA_HOST"], "gRPC");

    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(RemoteControlSettings::settingsPath(), 1), 0);
    // The stored spelling is "TCP". With "tcp" the read still succeeds, but the host comes out as
    // 0 and not as 4.
    ASSERT_TRUE(file.writeString("LA_JXVISA_HOST", "tcp"));
    host = 0;
    EXPECT_TRUE(m_settings.readVisaSettings(host, ip, port));
    EXPECT_EQ(host, 0u);
}

TEST_F(RemoteSettingsTest, ANewSettingsFileListensOnTheLoopbackAddressAndAStoredAddressStays)
{
    // The RPC host from the command line stores the loopback address in a new file.
    EXPECT_EQ(m_settings.rpcHostAddress(), "127.0.0.1");

    // The monitor on a new file: the loopback address is chosen, and TCP listens there.
    JxVISA server;
    ASSERT_TRUE(server.startLocalServer(QString::fromLatin1(JxVISALocalServerName)));
    // Stands in for modal boxes, so an error message from the start button is recorded instead of
    // blocking the test; the list must stay empty.
    ScriptedModalDialogs boxes;
    JxVISAMonitorDlg *dialog = m_settings.showMonitor(nullptr);
    auto *addresses = dialog->findChild<QComboBox *>("cbIP");
    EXPECT_EQ(addresses->itemText(0), "127.0.0.1");
    EXPECT_EQ(addresses->currentText(), "127.0.0.1");
    quint16 port = 5025;
    // Tries ports upwards until one can be opened. The probe lives only as long as the loop, so
    // the port it found is closed again before the monitor needs it.
    for (QTcpServer probe; port <= 5050 && !probe.listen(QHostAddress::LocalHost, port);)
        ++port;
    ASSERT_LE(port, 5050) << "no free port in 5025 ... 5050";
    dialog->findChild<QSpinBox *>("spPort")->setValue(port);
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnStartStop"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_TRUE(server.privatePart()->isHostRunning(JxVISAHostTCP));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    // A real client proves that the host accepts connections on the loopback address, beyond the
    // server's own word that it runs.
    EXPECT_TRUE(client.waitForConnected(jx::test::HangBound()));
    uint host = 0;
    QString ip;
    ushort stored = 0;
    // Starting from the monitor has also saved the configuration, which is read back here.
    ASSERT_TRUE(m_settings.readVisaSettings(host, ip, stored));
    EXPECT_EQ(ip, "127.0.0.1");
    delete dialog;

    // A stored "0.0.0.0", as earlier versions stored it for the RPC host, stays what is stored
    // and what the monitor shows.
    m_settings.on_VISAMonitorSaveConfig(JxVISAHostRPC, "0.0.0.0", 5040);
    EXPECT_EQ(m_settings.rpcHostAddress(), "0.0.0.0");
    dialog = m_settings.showMonitor(nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox *>("cbIP")->currentText(), "0.0.0.0");
    delete dialog;
}

TEST_F(RemoteSettingsTest, TheServerAsTheMainWindowPreparesIt)
{
    struct Case
    {
        const char *host;
        bool withOptions;
        bool local;
    };
    // "grpc", "GRPC" and "TCP" each end with the local socket running; the last case passes null
    // options, and no host is started.
    for (const Case &c : {Case{"grpc", true, true}, Case{"GRPC", true, true}, Case{"TCP", true, true},
                          Case{"", false, false}}) {
        // A new server for each case: its end frees the local socket's fixed name for the next
        // round.
        JxVISA server;
        JsonSchemaTable schemas;
        const RemoteServerOptions options{QString::fromLatin1(c.host), 5030};
        m_settings.prepareServer(server, schemas, c.withOptions ? &options : nullptr);
        EXPECT_EQ(server.privatePart()->commandRowCount(), 115) << c.host;
        // The RPC library is absent here: "grpc" falls back to the local socket.
        EXPECT_FALSE(server.privatePart()->isHostRunning(JxVISAHostRPC)) << c.host;
        EXPECT_EQ(server.privatePart()->isHostRunning(JxVISAHostLocal), c.local) << c.host;
        if (c.local) {
            // The socket's path lies in the runtime folder that SetUp chose.
            EXPECT_EQ(server.privatePart()->localServerPath(), path("Wnetm_WMX"));
        }
        EXPECT_EQ(schemas.nameOf(2), "Power Sequence");
        EXPECT_EQ(schemas.idOf("Electrical Validation"), 1);
    }
    // A failed RPC start stores nothing.
    uint host = 0;
    QString ip;
    ushort port = 0;
    EXPECT_FALSE(m_settings.readVisaSettings(host, ip, port));
}
