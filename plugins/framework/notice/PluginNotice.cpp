#include "plugins/framework/notice/PluginNotice.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

namespace PluginNotice {

namespace {

// The posted call is code of the module that posts it (a plug-in), and the host may unload the
// plug-in before the GUI thread runs it: a module that has posted once stays loaded.
void keepModuleLoaded()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void *>(&keepModuleLoaded), &info) && info.dli_fname)
            dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    });
}

class DefaultSink : public Sink
{
public:
    void Post(const Notice &notice) override
    {
        QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app) {
            std::fprintf(stderr, "%s: %s\n", notice.title.toLocal8Bit().constData(),
                         notice.text.toLocal8Bit().constData());
            return;
        }
        keepModuleLoaded();
        // Made and shown on the GUI thread, and left to the user: the poster does not wait.
        QMetaObject::invokeMethod(
            app,
            [notice] {
                auto *box = new QMessageBox(QMessageBox::Warning, notice.title, notice.text, QMessageBox::Ok);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->setWindowModality(Qt::NonModal);
                box->show();
            },
            Qt::QueuedConnection);
    }
};

DefaultSink g_default;
std::atomic<Sink *> g_sink{nullptr};

} // namespace

void Post(const QString &title, const QString &text)
{
    Sink *sink = g_sink.load();
    (sink ? sink : &g_default)->Post({title, text});
}

Sink *Install(Sink *sink)
{
    return g_sink.exchange(sink);
}

} // namespace PluginNotice
