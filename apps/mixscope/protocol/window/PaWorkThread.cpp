// The protocol work thread: the selected module's background hook in a thread of its own,
// started with the module, woken once at a capture start and on request, and ended before the
// module it calls is replaced or the window goes.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/worker/cPAPtlWorkTh.h"

#include <QThread>

namespace {

bool CallBackgroundHook(void *user, std::atomic<bool> *busy, std::atomic<int32_t> *result)
{
    return static_cast<PAProtocolSession *>(user)->BackgroundHook(busy, result);
}

} // namespace

void PASubWindow::StartWorkThread()
{
    StopWorkThread();
    m_pWorkThread = new QThread;
    m_pWorker = new cPAPtlWorkTh(m_pSession.get(), &CallBackgroundHook);
    m_pWorker->moveToThread(m_pWorkThread);
    connect(m_pWorkThread, &QThread::started, m_pWorker, &cPAPtlWorkTh::process);
    connect(m_pWorker, &cPAPtlWorkTh::finished, m_pWorkThread, &QThread::quit);
    m_fWorkerAlive.store(false);
    m_pWorker->SetAliveFlag(&m_fWorkerAlive);
    m_pWorkThread->start(QThread::InheritPriority);
    QThread::yieldCurrentThread();
}

void PASubWindow::StopWorkThread()
{
    if (!m_pWorker)
        return;
    // Stop waits (bounded) for the loop to end; the thread then ends its event loop.
    m_pWorker->Stop();
    m_pWorkThread->quit();
    m_pWorkThread->wait();
    delete m_pWorker;
    delete m_pWorkThread;
    m_pWorker = nullptr;
    m_pWorkThread = nullptr;
}

void PASubWindow::WakeWorkThread(int mode)
{
    if (m_pWorker)
        m_pWorker->Signal(mode);
}

void PASubWindow::ResetWorkThreadRun()
{
    if (m_pWorker)
        m_pWorker->ResetBusy();
}
