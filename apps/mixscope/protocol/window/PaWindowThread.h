#pragma once
// The main window reads and writes files on its busy dialog's worker thread: what touches the
// protocol-analyser window's widgets and models runs on the window's own thread, the worker
// waiting meanwhile.

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>

inline void OnThreadOf(QObject *window, const std::function<void()> &work)
{
    if (QThread::currentThread() == window->thread())
        work();
    else
        QMetaObject::invokeMethod(window, work, Qt::BlockingQueuedConnection);
}
