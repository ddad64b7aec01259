#pragma once
// SIGTERM, SIGHUP and SIGINT (a desktop's log-out, a service stop, a terminal's hang-up, Ctrl+C)
// are requests to close, not orders to die: a program that lets them kill it loses the session's
// settings and leaves its sockets and shared memory behind. While an object of this class lives,
// the three signals are caught; the handler only writes the signal's number into a pipe that the
// event loop watches, and the first one comes out as `requested` on the thread that made the
// object. A second signal while that close runs ends the process at once, by that signal, for a
// close that hangs.
//
// One object at a time per process (the handlers are the process's); a second one stays idle.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // The dispositions before it come back.
    ~TerminationSignals() override;

    // True when this object caught the signals (false for a second object, or when the pipe
    // could not be made).
    bool installed() const { return m_readFd >= 0; }
    // The signal that asked to close, 0 while none has.
    static int received();

signals:
    void requested(int signalNumber);

private:
    void drain();

    int m_readFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
