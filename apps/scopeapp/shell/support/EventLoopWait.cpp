/*
 * Polls a condition from a nested event loop, testing it once beforehand so that finished work
 * starts no loop.
 */
#include "apps/scopeapp/shell/support/EventLoopWait.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

void RunEventsUntil(const std::function<bool()> &done, int checkMs)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(checkMs);
    loop.exec();
}
