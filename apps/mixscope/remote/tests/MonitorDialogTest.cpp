// The command monitor as a user meets it: templates, the command box, the history, and
// switching hosts, with the server behind it and an interpreter that answers at once.
#include "core/remote/JxVISAMonitorDlg.h"
#include "apps/mixscope/remote/RemoteCommandTree.h"
#include "apps/mixscope/remote/RemoteControlSettings.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "testing/ScriptedModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The probe closes when it goes out of scope, which gives the port back for the server under test.
bool isFree(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

// Gives each test a server with the analyser's tree on a local socket of its own, and a dialog
// whose commands end in the receivedCommand handler below. That handler stores the response before
// it returns, so no event loop or waiting is needed for an answer.
class MonitorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The local socket lies in the user's runtime folder: one of this test's own.
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Must come before startLocalServer below, which would otherwise put its socket in the
        // user's real runtime folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_tmp.path()));
        m_server.setCommandTree(RemoteCommandTree, RemoteCommandTreeRows);
        // Only the identification command succeeds. Text that matches no row arrives as type 0 and
        // gets error 1011; other commands get 1004.
        QObject::connect(&m_server, &JxVISA::receivedCommand, [this](uint id, uint type, uint, QStringList, QStringList) {
            if (type == 0x1001)
                m_server.storeResponse(id, RemoteCmdText, 0, "ZUV,LA5016,ABC123,1.0");
            else
                m_server.storeResponse(id, RemoteCmdError, type == 0 ? 1011 : 1004, {});
        });
        ASSERT_TRUE(m_server.startLocalServer(QString::fromLatin1(JxVISALocalServerName)));
        m_dialog = new JxVISAMonitorDlg(nullptr);
    }
    void TearDown() override
    {
        // The dialog goes while the server member still exists. Deleting is harmless when the
        // dialog is already gone, since the QPointer is then null.
        delete m_dialog.data();
        // m_hadRuntime tells a variable that was unset from one that was empty, so the environment
        // is left as it was found.
        m_hadRuntime ? qputenv("XDG_RUNTIME_DIR", m_previousRuntime) : qunsetenv("XDG_RUNTIME_DIR");
    }

    // Finds a widget by object name and type. A wrong name or type gives null, which the callers
    // dereference without a check.
    template <class T>
    T *child(const char *name) { return m_dialog->findChild<T *>(QString::fromLatin1(name)); }
    JxVISAPrivate *d() { return m_server.privatePart(); }
    QString commandText() { return child<QComboBox>("cbCommand")->currentText(); }

    void chooseTemplate(const QString &data)
    {
        QComboBox *templates = child<QComboBox>("cbTemplate");
        // Searched by the item's data, the full command path, because the visible text is just the
        // indented last word. A failed ASSERT leaves this helper, not the calling test.
        const int index = templates->findData(data);
        ASSERT_GE(index, 0) << data.toStdString();
        templates->setCurrentIndex(index);
    }

    void query(const QString &text)
    {
        child<QComboBox>("cbCommand")->setCurrentText(text);
        QTest::mouseClick(child<QPushButton>("btnQuery"), Qt::LeftButton);
    }

    // Declared before m_server so that it is destroyed after it: the folder must outlast the
    // socket inside it.
    QTemporaryDir m_tmp;
    bool m_hadRuntime = false;
    QByteArray m_previousRuntime;
    JxVISA m_server;
    QPointer<JxVISAMonitorDlg> m_dialog;
};

} // namespace

TEST_F(MonitorDialogTest, TemplatesFollowTheTreeWithoutItsHiddenRows)
{
    QComboBox *templates = child<QComboBox>("cbTemplate");
    // The tree's 115 rows less its 10 hidden ones.
    EXPECT_EQ(templates->count(), 105);
    EXPECT_EQ(templates->itemText(0), "*IDN?");
    EXPECT_EQ(commandText(), "*IDN?");
    EXPECT_EQ(templates->findData("*LA:I_CAPTURE:"), -1);
    // Four blanks for each level: BYTIME lies four levels below "*LA", hence 16, and LOAD one
    // level below "*FILE", hence 4.
    EXPECT_EQ(templates->itemText(templates->findData("*LA:CURSOR:SEARCH:SET:BYTIME")), QString(16, ' ') + "BYTIME");

    chooseTemplate("*FILE:LOAD");
    EXPECT_EQ(templates->currentText(), "    LOAD");
    EXPECT_EQ(commandText(), "*FILE:LOAD");
    // A branch's data ends in a colon, ready for the next word to be typed.
    chooseTemplate("*FILE:");
    EXPECT_EQ(commandText(), "*FILE:");
}

TEST_F(MonitorDialogTest, SentCommandsAreRememberedNewestFirstAtMostTen)
{
    QSignalSpy saved(m_dialog.data(), &JxVISAMonitorDlg::saveCommand);
    // With these two and the 11 queries, 13 lines have gone in. The limit of ten drops the three
    // oldest, so the list runs from query 11 down to query 2.
    m_dialog->appendCommands({"*STB?", "*FILE:CLOSE"});
    for (int i = 1; i <= 11; ++i)
        query(QStringLiteral("*LA:CAPTURE:PROGRESS? %1").arg(i));
    // One signal for each query sent; appendCommands raises none.
    ASSERT_EQ(saved.count(), 11);
    const QStringList last = saved.last().at(0).toStringList();
    ASSERT_EQ(last.size(), 10);
    EXPECT_EQ(last.first(), "*LA:CAPTURE:PROGRESS? 11");
    EXPECT_EQ(last.last(), "*LA:CAPTURE:PROGRESS? 2");
    EXPECT_EQ(m_dialog->commandList(), last);
    // The result table is not cut to ten as the command list is.
    EXPECT_EQ(d()->commandHistory()->rowCount(), 11);

    // An equal older entry stays beside the new one.
    query("*LA:CAPTURE:PROGRESS? 11");
    EXPECT_EQ(m_dialog->commandList().mid(0, 2), QStringList({"*LA:CAPTURE:PROGRESS? 11", "*LA:CAPTURE:PROGRESS? 11"}));
}

TEST_F(MonitorDialogTest, AHistoryRowGoesBackIntoTheCommandBox)
{
    query("*IDN?");
    query("*LA:FOO");
    QTableView *view = child<QTableView>("tvResult");
    ASSERT_EQ(view->model()->rowCount(), 2);
    // Rows stand in the order sent, oldest first, the reverse of the command list. Column 2 holds
    // the response.
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), "ZUV,LA5016,ABC123,1.0");
    EXPECT_EQ(view->model()->index(1, 2).data().toString(), "Error Code: 1011");
    EXPECT_EQ(view->columnWidth(0), 150);
    EXPECT_EQ(view->columnWidth(1), 250);
    // The box held the last query, "*LA:FOO", so a change to "*IDN?" can come only from the
    // selection.
    view->selectRow(0);
    EXPECT_EQ(commandText(), "*IDN?");

    QTest::mouseClick(child<QPushButton>("btnClearResult"), Qt::LeftButton);
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST_F(MonitorDialogTest, SavedHostSettingsAreShownWithinTheDialogsBounds)
{
    QComboBox *addresses = child<QComboBox>("cbIP");
    EXPECT_TRUE(child<QRadioButton>("raTcpServer")->isChecked());
    EXPECT_EQ(child<QPushButton>("btnStartStop")->text(), "Start");
    // Port 80 lies below the dialog's range and is raised to 5025. The address is from a block
    // reserved for documentation, so the machine should not offer it and the first entry stays
    // chosen.
    m_dialog->setConfig(JxVISAHostRPC, "203.0.113.250", 80);
    EXPECT_TRUE(child<QRadioButton>("ragRPCServer")->isChecked());
    EXPECT_EQ(child<QSpinBox>("spPort")->value(), 5025);
    EXPECT_EQ(addresses->currentIndex(), 0);
    EXPECT_EQ(addresses->currentText(), "127.0.0.1");
    // What earlier versions stored for the RPC host, every address of the machine, is kept.
    const int offered = addresses->count();
    m_dialog->setConfig(JxVISAHostRPC, "0.0.0.0", 5030);
    EXPECT_EQ(addresses->currentText(), "0.0.0.0");
    // The kept address is added to the list as one more entry.
    EXPECT_EQ(addresses->count(), offered + 1);
    m_dialog->setConfig(JxVISAHostTCP, "", 6000);
    EXPECT_TRUE(child<QRadioButton>("raTcpServer")->isChecked());
    // 6000 lies above the range and is lowered to 5050.
    EXPECT_EQ(child<QSpinBox>("spPort")->value(), 5050);
    // Kind 2 is neither TCP (4) nor RPC (8): the TCP button stays checked, while the port is still
    // taken over.
    m_dialog->setConfig(2, "", 5030);
    EXPECT_TRUE(child<QRadioButton>("raTcpServer")->isChecked());
    EXPECT_EQ(child<QSpinBox>("spPort")->value(), 5030);
}

TEST_F(MonitorDialogTest, AFailedRpcStartWarnsWithTheLoadErrorAndLeavesNoHost)
{
    // Has to exist before the click, because a real modal box would block the test until someone
    // closed it.
    ScriptedModalDialogs boxes;
    QSignalSpy saved(m_dialog.data(), &JxVISAMonitorDlg::saveConfig);
    child<QRadioButton>("ragRPCServer")->setChecked(true);
    QTest::mouseClick(child<QPushButton>("btnStartStop"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "JxVISA Error");
    // Only the beginning is compared, as the message goes on after the error number.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(
        "Unable to establish JxVISA host server on the specified port on this PC. Error: Load Library Error (2), "))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(saved.count(), 0);
    // The dialog does not fall back to the local socket after a failed RPC start, unlike
    // RemoteControlSettings::prepareServer.
    EXPECT_FALSE(d()->isHostRunning(JxVISAHostLocal));
    EXPECT_FALSE(d()->isHostRunning(JxVISAHostRPC));
    EXPECT_EQ(child<QPushButton>("btnStartStop")->text(), "Start");
}

TEST_F(MonitorDialogTest, TcpStartsInPlaceOfTheLocalSocketAndStopsBackToIt)
{
    ScriptedModalDialogs boxes;
    QSignalSpy saved(m_dialog.data(), &JxVISAMonitorDlg::saveConfig);
    // The loopback address is offered first and chosen unless the user picks another.
    ASSERT_GE(child<QComboBox>("cbIP")->count(), 1);
    EXPECT_EQ(child<QComboBox>("cbIP")->itemText(0), "127.0.0.1");
    EXPECT_EQ(child<QComboBox>("cbIP")->currentText(), "127.0.0.1");

    // A port in the dialog's range that another program holds: the warning has no detail.
    QTcpServer other;
    int taken = 5050;
    // Walks down from 5050 until a port can be bound. other keeps holding it, so the server's own
    // attempt on it must fail.
    while (taken >= 5025 && !other.listen(QHostAddress::LocalHost, quint16(taken)))
        --taken;
    ASSERT_GE(taken, 5025) << "no free port in 5025 ... 5050";
    child<QSpinBox>("spPort")->setValue(taken);
    QTest::mouseClick(child<QPushButton>("btnStartStop"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Unable to establish JxVISA host server on the specified port on this PC.");
    EXPECT_FALSE(d()->isHostRunning(JxVISAHostTCP));
    // The local socket was given up for the attempt and does not come back when that fails.
    EXPECT_FALSE(d()->isHostRunning(JxVISAHostLocal));

    int port = 5025;
    // Walks up from the other end of the range, skipping the port held above; isFree releases what
    // it probes, so the server can bind it.
    while (port <= 5050 && (port == taken || !isFree(quint16(port))))
        ++port;
    ASSERT_LE(port, 5050);
    child<QSpinBox>("spPort")->setValue(port);
    QTest::mouseClick(child<QPushButton>("btnStartStop"), Qt::LeftButton);
    ASSERT_TRUE(d()->isHostRunning(JxVISAHostTCP));
    // One signal after two clicks: the failed start saved nothing.
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved[0].at(0).toUInt(), 4u);
    EXPECT_EQ(saved[0].at(1).toString(), "127.0.0.1");
    EXPECT_EQ(saved[0].at(2).value<ushort>(), port);
    EXPECT_EQ(child<QPushButton>("btnStartStop")->text(), "Stop");
    // Address and host kind are locked while the host runs.
    EXPECT_FALSE(child<QComboBox>("cbIP")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("ragRPCServer")->isEnabled());

    QTest::mouseClick(child<QPushButton>("btnStartStop"), Qt::LeftButton);
    EXPECT_FALSE(d()->isHostRunning(JxVISAHostTCP));
    // Stopping a running host brings the local socket back, which a failed start does not.
    EXPECT_TRUE(d()->isHostRunning(JxVISAHostLocal));
    EXPECT_EQ(child<QPushButton>("btnStartStop")->text(), "Start");
    EXPECT_TRUE(child<QComboBox>("cbIP")->isEnabled());
}

TEST_F(MonitorDialogTest, OneMonitorAtATimeDeletedWhenClosed)
{
    RemoteControlSettings settings;
    QWidget window;
    JxVISAMonitorDlg *first = settings.showMonitor(&window);
    EXPECT_EQ(first->windowTitle(), "DeZUZIVO Manager");
    // The second call must raise the open dialog rather than build another.
    EXPECT_EQ(settings.showMonitor(&window), first);
    QPointer<JxVISAMonitorDlg> guard(first);
    first->close();
    // No event loop runs here, so the deletion that closing requested is carried out by hand.
    // Without this the guard would still point to the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(settings.monitor(), nullptr);
    // The new dialog has window as its parent and is deleted with it.
    EXPECT_NE(settings.showMonitor(&window), nullptr);
}

// A picture of the dialog for a person to look at (run with --gtest_also_run_disabled_tests).
TEST_F(MonitorDialogTest, DISABLED_Picture)
{
    // Gives the picture one answered row and two error rows.
    query("*IDN?");
    query("*LA:CAPTURE:START");
    query("*LA:CAPTURE:STATUS?");
    chooseTemplate("*LA:CAPTURE:START");
    m_dialog->resize(800, 600);
    const QString folder = QStringLiteral(JX_BUILD_DIR) + QStringLiteral("/grabs");
    QDir().mkpath(folder);
    EXPECT_TRUE(m_dialog->grab().save(folder + QStringLiteral("/JxVISAMonitorDlg.png")));
}
