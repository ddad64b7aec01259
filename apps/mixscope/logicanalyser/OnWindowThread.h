#pragma once
// A window's project save and load build and read its widgets (labels, reports, panels). Those
// that a worker runs (the busy dialog's, the logger conversion's) are carried out on the
// window's own thread, which keeps handling events while the worker waits for the result.

#include <QMetaObject>
#include <QObject>
#include <QThread>

template <typename Call>
bool OnWindowThread(QObject *window, Call call)
{
    if (QThread::currentThread() == window->thread())
        return call();
    bool result = false;
    QMetaObject::invokeMethod(window, [&] { result = call(); }, Qt::BlockingQueuedConnection);
    return result;
}
