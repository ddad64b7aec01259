#include "core/app/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCaughtCount = int(sizeof kCaught / sizeof kCaught[0]);

// What the handler may touch: lock-free atomics only.
std::atomic<int> g_writeFd{-1};
std::atomic<int> g_received{0};
std::atomic<bool> g_taken{false};
struct sigaction g_before[kCaughtCount];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free words");

extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    int none = 0;
    if (!g_received.compare_exchange_strong(none, signalNumber)) {
        // The close the first one asked for is under way: this one ends the process now, as the
        // signal would have without a handler.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
        errno = savedErrno;
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int fd = g_writeFd.load();
    if (fd >= 0) {
        // A full pipe already holds a wake-up; nothing more is needed.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (g_taken.exchange(true))
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_taken = false;
        return;
    }
    m_readFd = fds[0];
    g_writeFd = fds[1];
    g_received = 0;
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls of the other threads go on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kCaughtCount; ++i)
        ::sigaction(kCaught[i], &action, &g_before[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (m_readFd < 0)
        return;
    for (int i = 0; i < kCaughtCount; ++i)
        ::sigaction(kCaught[i], &g_before[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_writeFd.exchange(-1));
    ::close(m_readFd);
    m_readFd = -1;
    g_received = 0;
    g_taken = false;
}

int TerminationSignals::received()
{
    return g_received.load();
}

void TerminationSignals::drain()
{
    unsigned char bytes[16];
    bool any = false;
    while (::read(m_readFd, bytes, sizeof bytes) > 0)
        any = true;
    // Only the first signal writes: the request is made once.
    if (any)
        emit requested(g_received.load());
}
