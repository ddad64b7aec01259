// The main window's own remote commands. They run with or without an analyser window and reach
// the windows through the MDI area in creation order, as the tab bar shows them.
#include "apps/mixscope/shell/mainwindow/MainWindowRemoteHandlers.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "core/remote/RemoteFileAccess.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

namespace RemoteCommands {
namespace {

constexpr int kInvalidArgument = 1015, kIndexOutOfRange = 1014, kImageNotSaved = 1017;

QList<QMdiSubWindow *> windowsOf(VKRMainWindow &window)
{
    return window.mdiArea()->subWindowList(QMdiArea::CreationOrder);
}

VirtualSubWindow *viewOf(QMdiSubWindow *w)
{
    return w ? qobject_cast<VirtualSubWindow *>(w->widget()) : nullptr;
}

// A whole decimal number, or false.
bool readInt(const QStringList &args, int index, int &value)
{
    bool ok = false;
    value = index < args.size() ? args.at(index).toInt(&ok) : 0;
    return ok;
}

int screenIndexOf(const QWidget &window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QPoint centre = window.frameGeometry().center();
    for (int i = 0; i < screens.size(); ++i)
        if (screens.at(i)->geometry().contains(centre))
            return i;
    return qMax(0, screens.indexOf(QGuiApplication::primaryScreen()));
}

int identify(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    if (!target)
        return kNoWindow;
    QStringList entries;
    for (int i = 0; i < target->DeviceCount(); ++i) {
        const QString serial = target->SerialNumber(i);
        entries << (serial.isEmpty() ? QStringLiteral("Model: Demo, Serial No.: Demo;")
                                     : QStringLiteral("Model: %1, Serial No.: %2;")
                                           .arg(VirtualSubWindow::ModelName(target->GetModelId(i)), serial));
    }
    reply = entries.join(QLatin1Char(' '));
    return kText;
}

int idleState(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    // A capture counts as busy: the window's busy test includes it.
    const bool busy = QApplication::activeModalWidget() || (target && target->IsBusy());
    reply = busy ? QStringLiteral("0") : QStringLiteral("1");
    return kText;
}

int closeWindows(VKRMainWindow &window, VirtualSubWindow *target, const QStringList &args, QString &)
{
    // The modified marks go first so that no window asks whether to save.
    const QString which = args.value(0);
    if (which == QLatin1String("-CURRENT")) {
        if (target)
            target->SetModified(false);
        window.on_actionClose_triggered();
        return kDone;
    }
    if (which == QLatin1String("-ALL")) {
        for (QMdiSubWindow *w : windowsOf(window))
            if (VirtualSubWindow *view = viewOf(w))
                view->SetModified(false);
        window.on_actionClose_All_triggered();
        return kDone;
    }
    return kInvalidArgument;
}

int saveImage(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    QString file;
    if (!RemoteFileAccess::usablePath(args.value(0), &file))
        return kImageNotSaved;
    return window.grab().save(file) ? kDone : kImageNotSaved;
}

int selectPage(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    if (args.isEmpty())
        return kInvalidArgument;
    const QList<QMdiSubWindow *> windows = windowsOf(window);
    int n = 0;
    if (!readInt(args, 0, n))
        return kInvalidArgument;
    if (n < 0 || n >= windows.size())
        return kIndexOutOfRange;
    QMdiSubWindow *w = windows.at(n);
    if (w != window.activeSubWindow()) {
        window.on_subWindowActivated(nullptr);
        window.on_subWindowActivated(w);
        window.activateSubWindow(w);
    }
    return kDone;
}

int windowSize(VKRMainWindow &window, VirtualSubWindow *, const QStringList &, QString &reply)
{
    if (windowsOf(window).isEmpty())
        return kNoWindow;
    reply = QStringLiteral("%1x%2").arg(window.geometry().width()).arg(window.geometry().height());
    return kText;
}

int resizeWindow(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    if (windowsOf(window).isEmpty())
        return kNoWindow;
    if (args.isEmpty())
        return kInvalidArgument;
    static const QRegularExpression sizePattern(QStringLiteral("(\\d+)x(\\d+)"));
    int w = -1, h = -1;
    for (const QString &arg : args) {
        if (arg == QLatin1String("-MAXIMIZE")) {
            if (!window.isFullScreen())
                window.showMaximized();
            return kDone;
        }
        if (arg == QLatin1String("-MINIMIZE")) {
            if (!window.isMinimized() && !window.isMaximized() && !window.isFullScreen()) {
                window.showNormal();
                window.showMinimized();
            }
            return kDone;
        }
        const QRegularExpressionMatch m = sizePattern.match(arg);
        if (m.hasMatch()) {
            w = m.captured(1).toInt();
            h = m.captured(2).toInt();
        }
    }
    // Digits beyond int range read as 0: no usable size.
    if (w <= 0 || h <= 0)
        return kInvalidArgument;
    const QRect g = window.geometry();
    const int cx = (g.left() + g.right()) / 2, cy = (g.top() + g.bottom()) / 2;
    window.setGeometry(cx - w / 2, cy - h / 2, w, h);
    return kDone;
}

int screenNumber(VKRMainWindow &window, VirtualSubWindow *, const QStringList &, QString &reply)
{
    reply = QString::number(screenIndexOf(window));
    return kText;
}

int moveToScreen(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    if (args.isEmpty())
        return kInvalidArgument;
    int n = 0;
    if (!readInt(args, 0, n))
        return kInvalidArgument;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // A negative number is refused rather than read as the primary screen.
    if (n < 0)
        return kInvalidArgument;
    if (n == screenIndexOf(window) || n >= screens.size())
        return kDone;
    const bool full = window.isFullScreen();
    if (!full)
        window.showNormal();
    window.move(screens.at(n)->geometry().topLeft());
    if (!full)
        window.showMaximized();
    return kDone;
}

const QHash<uint32_t, Handler> &table()
{
    static const QHash<uint32_t, Handler> handlers{
        {0x1001, identify},     {0x1002, idleState},  {0x100A, closeWindows}, {0x100B, saveImage},
        {0x100C, selectPage},   {0x100D, windowSize}, {0x100E, resizeWindow}, {0x100F, screenNumber},
        {0x1010, moveToScreen},
    };
    return handlers;
}

} // namespace

Handler mainWindowHandlerOf(uint32_t type)
{
    if (Handler own = table().value(type))
        return own;
    return fileCommandHandlerOf(type);
}

} // namespace RemoteCommands
