#include "apps/mixscope/services/binding/RuntimeHostMessages.h"

#include "apps/mixscope/services/system/StandardMessages.h"
#include "platform/usb/HostMessages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>

namespace {

void showHostMessage(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    ExecMessageBox(box);
}

} // namespace

void ShowRuntimeCritical(const char *text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QCoreApplication::translate("RuntimeLibraryLoader", text), QMessageBox::Ok);
    ExecMessageBox(box);
}

void ShowRuntimeHostMessages(bool on)
{
    if (!on) {
        jxusb::setHostMessageSink(nullptr);
        return;
    }
    jxusb::setHostMessageSink([](const std::string &text, const std::string &title) {
        const QString t = QString::fromStdString(text), c = QString::fromStdString(title);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
            return;
        }
        if (QThread::currentThread() == app->thread())
            showHostMessage(t, c);
        else
            QMetaObject::invokeMethod(app, [t, c] { showHostMessage(t, c); }, Qt::QueuedConnection);
    });
}
