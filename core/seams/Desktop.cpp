#include "core/seams/Desktop.h"

#include "core/seams/SeamSlot.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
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

class RealDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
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
