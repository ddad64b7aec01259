#pragma once
// The search of one record table with its pulse, each in a thread of its own, as the window
// starts them: neither object is handed out before its loop runs, and ending the pair waits
// until both loops have left and let go of the table's lists, so that the models may go after.

#include "apps/mixscope/protocol/search/PASearch.h"

#include <QObject>
#include <QThread>

class PASearchThreads
{
public:
    PASearchThreads();
    ~PASearchThreads();
    PASearchThreads(const PASearchThreads &) = delete;
    PASearchThreads &operator=(const PASearchThreads &) = delete;

    PASearch *Search() const { return m_search; }
    PASearchUI *Pulse() const { return m_pulse; }
    // Stops the search and the pulse and waits until both threads have ended.
    void End();

private:
    PASearch *m_search;
    PASearchUI *m_pulse;
    QThread m_searchThread;
    QThread m_pulseThread;
    bool m_fEnded = false;
};
