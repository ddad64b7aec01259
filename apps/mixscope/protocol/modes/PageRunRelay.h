#pragma once
// Carries the capture thread's run and stop requests to a mode page. The worker emits through
// this small sender instead of the page itself: its one connection is made when the page is
// built, while the page's own connections change as it shows, which the worker's emit must
// not meet.

#include <QObject>

class PageRunRelay : public QObject
{
    Q_OBJECT

signals:
    void run(bool run);
};
