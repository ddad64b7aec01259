// The real desktop shows a file in the file manager over the session bus (a stand-in
// org.freedesktop.FileManager1 on a private bus records the ShowItems call), and with no file
// manager on the bus opens the file's folder through the URL handler instead, but only when the
// desktop's lists (XDG folders of the test's own) register a program for folders: without one the
// URL handler's xdg-open would try web browsers on it.
#include "core/seams/Desktop.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <iterator>

namespace desktop_fm_test {

// The file manager's interface as the desktop asks it.
class StandInFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown()
    {
        QMutexLocker lock(&mutex);
        return items;
    }
public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        QMutexLocker lock(&mutex);
        items += uris;
        startup = startupId;
    }

private:
    QMutex mutex;
    QStringList items;
    QString startup;
};

// Where the URL handler was asked to go.
class OpenedUrls : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

namespace {

// A session bus of the test's own, which the program's session connection is pointed at.
struct PrivateSessionBus
{
    PrivateSessionBus()
    {
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/><allow user=\"*\"/></policy>"
                                  "</busconfig>\n")
                       .arg(dir.path())
                       .toUtf8());
        file.close();
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(jx::test::HangBound()))
            return;
        for (int i = 0; i < 100 && !daemon.canReadLine(); ++i)
            daemon.waitForReadyRead(100);
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("standin-file-manager"));
        daemon.kill();
        daemon.waitForFinished(jx::test::HangBound());
    }
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/jxfm-XXXXXX")};
    QProcess daemon;
    QString address;
};

// The desktop's application lists in a folder of the test's own, for as long as it lives: with
// `folderHandler`, a program registered for folders.
struct DesktopLists
{
    static constexpr const char *kNames[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                             "XDG_CURRENT_DESKTOP", "XDG_MENU_PREFIX"};
    DesktopLists()
    {
        for (const char *name : kNames)
            saved << (qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("data")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("XDG_MENU_PREFIX");
    }
    ~DesktopLists()
    {
        for (size_t i = 0; i < std::size(kNames); ++i)
            if (saved[int(i)].isNull())
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], saved[int(i)]);
    }
    bool addFolderHandler()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data/applications")));
        QFile entry(dir.filePath(QStringLiteral("data/applications/jx-files.desktop")));
        if (!entry.open(QIODevice::WriteOnly))
            return false;
        entry.write("[Desktop Entry]\nType=Application\nName=Files\nExec=true %U\nMimeType=inode/directory;\n");
        return true;
    }
    QTemporaryDir dir;
    QList<QByteArray> saved;
};

} // namespace

TEST(RealDesktop, ShowsTheFileInTheFileManagerOrElseOpensItsFolderWhereAProgramTakesFolders)
{
    JX_REQUIRE_OR_SKIP(QFile::exists(QStringLiteral("/usr/bin/dbus-daemon")), "dbus-daemon is not installed");
    JX_REQUIRE_OR_SKIP(QFile::exists(QStringLiteral("/usr/bin/xdg-mime")), "xdg-utils is not installed");
    DesktopLists lists;
    ASSERT_TRUE(lists.dir.isValid());
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << bus.daemon.readAllStandardError().toStdString();
    // The file manager's connection comes first: the program's session connection, made at its
    // first use from the address below, must not be the one it shares.
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, QStringLiteral("standin-file-manager"));
    ASSERT_TRUE(service.isConnected());
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    const QString file = QStringLiteral("/var/tmp/logs/LogI2C_240101_120000.LOG");

    // No file manager on the bus and no program for folders: nothing is opened.
    EXPECT_FALSE(desktop().showInFolder(file));
    EXPECT_TRUE(opened.urls.isEmpty());

    // A program for folders: the folder is opened.
    ASSERT_TRUE(lists.addFolderHandler());
    EXPECT_TRUE(desktop().showInFolder(file));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral("/var/tmp/logs")));

    // A file manager answers on a thread of its own, so that the blocking call is served.
    QThread serviceThread;
    serviceThread.start();
    StandInFileManager manager;
    manager.moveToThread(&serviceThread);
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));
    EXPECT_TRUE(desktop().showInFolder(file));
    EXPECT_EQ(manager.shown(), QStringList{QStringLiteral("file:///var/tmp/logs/LogI2C_240101_120000.LOG")});
    EXPECT_EQ(opened.urls.size(), 1);

    service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    serviceThread.quit();
    serviceThread.wait();
    manager.moveToThread(QThread::currentThread());
}

} // namespace desktop_fm_test

#include "DesktopFileManagerTest.moc"
