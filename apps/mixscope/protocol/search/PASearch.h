#pragma once
// The background record search of one protocol table: the worker (PASearch) finds the records
// whose cells contain a text, one hit per step, in a thread of its own, and keeps the hit
// positions and a match flag per scanned position for the table's painting; the pulse
// (PASearchUI) wakes the window every 500 ms while a scan is under way.
//
// Words both threads read are atomics and every wait has a predicate, so a wake-up given while
// the other side was busy is never lost.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class PADataModel;
class PAFilterModel;

// A wake-up counter with its condition: a wake-up given while the waiter was busy is seen at its
// next wait, and the end of the waiter's loop is announced the same way.
struct PAWakeCounter
{
    QMutex lock;
    QWaitCondition cond;
    uint64_t wakeups = 0; // under lock
    bool left = false;    // under lock: the loop has ended and let go of what it read

    void Wake();
    void MarkLeft();
    void WaitUntilLeft(); // in bounded slices
};

class PASearch : public QObject
{
    Q_OBJECT

public:
    PASearch();
    ~PASearch() override;

    bool Start(PADataModel *model, PAFilterModel *filter, PARecordStore *records, const QString &text,
               int column, bool useFiltered);
    bool FindNext(int currentRow);
    bool FindPrevious(int currentRow);
    // 0 nothing to show, 1 the hits text, 2 the not-found text.
    int FindMessage(QString &text) const;
    bool FoundAt(int k, int &position) const;
    int FoundCount() const { return m_iHits.load(); }
    bool Abort();
    void ClearStop() { m_fStop = false; }
    void Wake(bool restart, bool searchAll);
    void Stop();
    // Runs fn while no find step reads the records (a step under way stops at its next record
    // and ends as an aborted one does), for what frees the records the search reads.
    void RunExcluded(const std::function<void()> &fn);
    int CurrentCount() const;

    bool IsRunning() const { return m_fRunning.load(); }
    bool HasStarted() const { return m_fStarted.load(); }
    bool IsPending() const { return m_fPending.load(); }
    bool HasRecords() const;
    // Waits in bounded slices until the worker has no scanning left and waits for a wake-up, or
    // until msecs have passed; true when it is idle.
    bool WaitForIdle(int msecs);
    // Waits in bounded slices until the worker loop has ended and let go of the record lists.
    void WaitUntilLeft() { m_wake.WaitUntilLeft(); }

signals:
    void finished();
    void sig_Close();
    void sig_ShowFindingUI();
    void sig_ShowFindItemsUI();
    void sig_ShowFindMsg(int iMsg);
    void sig_FoundRec(int iRec);

public slots:
    void process();

private:
    bool Recheck();
    void FindStep();
    void SetSearchBound(int64_t bound);
    bool Filtered() const { return m_fUseFiltered.load(); }
    PARecordStore *SearchedStore() const;
    bool AcceptRow(int row) const; // under the list lock
    int LastMatchIndex() const;    // under the list lock

    std::vector<int> m_hits;
    mutable QMutex m_mainLock;
    PADataModel *m_pModel = nullptr;
    PAFilterModel *m_pFilter = nullptr;
    PARecordStore *m_pRecords = nullptr;
    std::atomic<const PARecordStore *> m_pCounted{nullptr}; // m_pRecords, for the pulse
    PAReportRecord m_pattern;
    std::atomic<bool> m_fPending{false};
    QString m_text; // written under the main lock by the GUI thread, read by it
    int m_iLastCount = 0;
    int m_iColumn = 0;
    std::atomic<int> m_iHits{0};
    std::atomic<int> m_iPos{-2};
    std::atomic<bool> m_fStop{true};
    std::atomic<bool> m_fRefreshAfterClear{false};
    std::atomic<bool> m_fRunning{false};
    std::atomic<bool> m_fStarted{false};
    std::atomic<bool> m_fUseFiltered{false};
    std::atomic<bool> m_fRestart{false};
    PAWakeCounter m_wake;       // wake-ups of the worker, and its idle and end states
    uint64_t m_seen = 0;        // under m_wake.lock: the wake-ups the worker has taken in
    bool m_fIdle = false;       // under m_wake.lock
    std::vector<uint8_t> m_matches;
    mutable QMutex m_listLock;
};

class PASearchUI : public QObject
{
    Q_OBJECT

public:
    explicit PASearchUI(PASearch *search);

    void Wake(bool stop);
    bool IsRunning() const { return m_fRunning.load(); }
    bool HasStarted() const { return m_fStarted.load(); }
    void WaitUntilLeft() { m_wake.WaitUntilLeft(); }

signals:
    void finished();
    void sig_Close();

public slots:
    void UpdateUI();

private:
    std::atomic<PASearch *> m_pSearch;
    PAWakeCounter m_wake;
    std::atomic<bool> m_fRunning{false};
    std::atomic<bool> m_fStarted{false};
};
