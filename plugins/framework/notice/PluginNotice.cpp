#include "plugins/framework/notice/PluginNotice.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <atomic>
#include <cstdio>

namespace PluginNotice {

namespace {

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
