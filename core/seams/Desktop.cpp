#include "core/seams/Desktop.h"

#include "core/seams/SeamSlot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>


Desktop::~Desktop() = default;

namespace {

QScreen *screenOf(const QWidget *widget)
{
    QScreen *screen = nullptr;
    if (widget) {
        if (const QWidget *window = widget->window(); window && window->windowHandle())
            screen = window->windowHandle()->screen();
        if (!screen)
            screen = QGuiApplication::screenAt(widget->mapToGlobal(widget->rect().center()));
    }
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Whether the desktop has a program for folders, as the URL handler's xdg-open looks it up.
// Without one, xdg-open tries one web browser after another on the folder.
bool folderHandlerRegistered()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return false;
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
    // A short bound, as for the file manager's call: the window waits meanwhile.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

class RealDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool showInFolder(const QString &filePath) override
    {
        const QFileInfo file(filePath);
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
            call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
            // A file manager that is not running is started by the bus; a short bound keeps a
            // desktop without one from holding the window.
            const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
            if (reply.type() == QDBusMessage::ReplyMessage)
                return true;
        }
        return folderHandlerRegistered() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
    }
    QRect screenGeometry(const QWidget *widget) override
    {
        QScreen *screen = screenOf(widget);
        return screen ? screen->geometry() : QRect();
    }
    QRect availableGeometry(const QWidget *widget) override
    {
        QScreen *screen = screenOf(widget);
        return screen ? screen->availableGeometry() : QRect();
    }
};

RealDesktop g_real;
SeamSlot<Desktop> g_slot(g_real);

} // namespace

Desktop &desktop()
{
    return g_slot.get();
}

void setDesktop(Desktop *d)
{
    g_slot.install(d);
}
