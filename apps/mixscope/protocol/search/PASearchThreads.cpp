/*
 * Starts the search loop and its pulse on two threads and ends both together. The search must be
 * running first, because the pulse loop leaves at once if it finds the search not running.
 */
#include "apps/mixscope/protocol/search/PASearchThreads.h"

#include <QMutex>
#include <QWaitCondition>

namespace {

// Waits, in bounded slices, until the object's loop has begun.
template <typename Loop>
void WaitUntilRunning(const Loop *loop)
{
    // Nothing signals this condition; it just serves as a 1 ms sleep between two looks at the
    // flag.
    QMutex lock;
    QWaitCondition never;
    QMutexLocker locker(&lock);
    while (!loop->HasStarted())
        never.wait(&lock, 1);
}

} // namespace

PASearchThreads::PASearchThreads() : m_search(new PASearch), m_pulse(new PASearchUI(m_search))
{
    const QThread::Priority priority = QThread::currentThread()->priority();
    m_search->moveToThread(&m_searchThread);
    m_pulse->moveToThread(&m_pulseThread);
    QObject::connect(&m_searchThread, &QThread::started, m_search, &PASearch::process);
    QObject::connect(&m_pulseThread, &QThread::started, m_pulse, &PASearchUI::UpdateUI);
    m_searchThread.start(priority == QThread::InheritPriority ? QThread::InheritPriority : priority);
    WaitUntilRunning(m_search);
    m_pulseThread.start(priority == QThread::InheritPriority ? QThread::InheritPriority : priority);
    WaitUntilRunning(m_pulse);
}

PASearchThreads::~PASearchThreads()
{
    // Both threads have ended after this, so the objects can be deleted from here. If the owner
    // has already called End, it returns at once.
    End();
    delete m_pulse;
    delete m_search;
}

void PASearchThreads::End()
{
    if (m_fEnded)
        return;
    m_fEnded = true;
    m_search->Stop();
    m_pulse->Wake(true);
    m_search->WaitUntilLeft();
    m_pulse->WaitUntilLeft();
    m_searchThread.quit();
    m_pulseThread.quit();
    m_searchThread.wait();
    m_pulseThread.wait();
}
