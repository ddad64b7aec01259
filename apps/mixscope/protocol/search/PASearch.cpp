/*
 * Runs a text search over a record list, or over the filtered one, on a worker thread. Start
 * stores the pattern and lets Recheck decide whether there is work; process then calls FindStep
 * once per hit until the scan ends, and sleeps until the wake-up counter moves. The main lock
 * guards a whole step and the list lock the hits and flags; where both are needed, the main lock
 * comes first. A step can hold the main lock for long, so whoever needs it quickly sets m_fStop
 * first, which the lists read through a pointer. PASearchUI runs a second loop that signals
 * progress.
 */
#include "apps/mixscope/protocol/search/PASearch.h"

#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace {

constexpr int kWaitSliceMs = 100; // each wait is bounded; the caller's predicate decides
constexpr int kPulseMs = 500;

// The end of a loop: announced to the owner's wait, told to the window, and the thread quits.
template <typename Loop>
void LeaveLoop(Loop *loop, PAWakeCounter &wake)
{
    // The loop object is still used after this call, so an owner must also wait for the thread
    // before deleting it. The main thread is not told to quit below, as that would end the
    // application's event loop.
    wake.MarkLeft();
    emit loop->sig_Close();
    emit loop->finished();
    if (QThread *thread = QThread::currentThread(); thread != QCoreApplication::instance()->thread())
        thread->quit();
}

} // namespace

void PAWakeCounter::Wake()
{
    QMutexLocker locker(&lock);
    // Waiters compare this count with the one they saved, so several wake-ups during one busy
    // spell lead to a single new round.
    ++wakeups;
    cond.wakeAll();
}

void PAWakeCounter::MarkLeft()
{
    QMutexLocker locker(&lock);
    left = true;
    cond.wakeAll();
}

void PAWakeCounter::WaitUntilLeft()
{
    QMutexLocker locker(&lock);
    // Returns at once if the loop has already ended, but a loop that was never started keeps the
    // caller here for good.
    while (!left)
        cond.wait(&lock, kWaitSliceMs);
}

PASearch::PASearch() = default;

// A list's pointer is cleared just where it still holds this object's flag, since another search
// may have put its own there. The lists given to Start must still exist at this point.
PASearch::~PASearch()
{
    // The lists keep the stop flag's address; a later find must not read it after we are gone.
    if (m_pRecords && m_pRecords->m_pfStop == &m_fStop)
        m_pRecords->m_pfStop = nullptr;
    if (m_pFilter && m_pFilter->FilteredStore() && m_pFilter->FilteredStore()->m_pfStop == &m_fStop)
        m_pFilter->FilteredStore()->m_pfStop = nullptr;
}

bool PASearch::HasRecords() const
{
    // Read by the pulse while a step may hold the main lock for the whole scan.
    const PARecordStore *records = m_pCounted.load();
    return records && records->GetCount() != 0;
}

PARecordStore *PASearch::SearchedStore() const
{
    if (Filtered())
        return m_pFilter ? m_pFilter->FilteredStore() : nullptr;
    return m_pRecords;
}

int PASearch::CurrentCount() const
{
    if (!m_pRecords)
        return 0;
    if (Filtered())
        return m_pFilter ? int(m_pFilter->ExaminedCount()) : 0;
    // A null mutex makes the locker do nothing. Start and Recheck come here with the main lock
    // held, so code holding the table lock must not wait for the main lock.
    QMutexLocker lock(m_pModel ? m_pModel->TableLock() : nullptr);
    return int(std::min<uint64_t>(m_pRecords->GetCount(), INT32_MAX));
}

void PASearch::SetSearchBound(int64_t bound)
{
    if (PARecordStore *store = SearchedStore())
        store->m_iSearchEnd = bound;
}

bool PASearch::Start(PADataModel *model, PAFilterModel *filter, PARecordStore *records, const QString &text,
                     int column, bool useFiltered)
{
    // A find step in progress stops at its next record and gives up the main lock.
    m_fStop = true;
    // The worker tests this again after it gets the main lock, so a step that was waiting there is
    // not taken for the old search.
    m_fPending = false;
    QMutexLocker lock(&m_mainLock);
    if (!model) {
        m_pModel = nullptr;
        m_pFilter = nullptr;
        m_pRecords = nullptr;
        m_pCounted = nullptr;
        {
            QMutexLocker list(&m_listLock);
            m_matches.clear();
            m_hits.clear();
        }
        m_iHits = 0;
        m_fStop = false;
        return false;
    }
    m_pModel = model;
    m_pFilter = filter;
    m_pRecords = records;
    m_pCounted = records;
    if (m_pRecords)
        m_pRecords->m_pfStop = &m_fStop;
    if (m_pFilter && m_pFilter->FilteredStore())
        m_pFilter->FilteredStore()->m_pfStop = &m_fStop;
    // The model gets the addresses of the flags and their lock, so Stop has to take them back
    // before this object goes.
    model->SetSearchMarks(&m_matches, filter, &m_listLock);

    m_text = text;
    m_fUseFiltered = useFiltered && filter;
    m_iLastCount = CurrentCount();
    m_iColumn = column;
    // -2 means that this text has not been scanned yet, -1 that the scan has ended, and 0 or more
    // is the position of the last hit.
    m_iPos = -2;
    bool hadHits = false;
    {
        QMutexLocker list(&m_listLock);
        hadHits = !m_hits.empty();
        m_matches.clear();
        m_hits.clear();
    }
    SetSearchBound(text.isEmpty() ? 0 : m_iLastCount);
    m_pattern = PAReportRecord();
    m_pattern.m_u8Flags = 0;
    if (!text.isEmpty()) {
        // Column 3 puts the text in cell 2 with flags 3; column 0, all columns, uses cell 0. A
        // column past the end is held to the last cell.
        const int cell = column <= 0 ? 0 : std::min(column - 1, PAReportRecord::kCells - 1);
        m_pattern.m_cells[cell] = text;
        m_pattern.m_u8Flags = uint8_t(std::clamp(column, 0, PAReportRecord::kCells));
        m_fRefreshAfterClear = false;
    } else if (hadHits) {
        // Clearing a search that had hits needs one more pass: FindStep finds nothing for the
        // empty text, and process then signals one repaint. Without old hits there is nothing to
        // wipe.
        m_fRefreshAfterClear = true;
    }
    m_iHits = 0;
    // This must come before Recheck, which drops the search while the flag is set.
    m_fStop = false;
    Recheck();
    lock.unlock();
    m_fRestart = false;
    m_wake.Wake();
    emit sig_ShowFindMsg(0);
    return m_fPending;
}

// Sets m_fPending to tell whether a scan is due, and from where. The caller holds the main lock.
bool PASearch::Recheck()
{
    if (m_fRefreshAfterClear) {
        m_fPending = true;
        return true;
    }
    if (m_text.isEmpty() || m_fStop) {
        m_fPending = false;
        SetSearchBound(0);
        return false;
    }
    const int n = CurrentCount();
    if (n == 0) {
        m_fPending = false;
        return false;
    }
    if (n == m_iLastCount && !m_fRestart) {
        m_fPending = m_iPos == -2;
        return m_fPending;
    }
    if (m_fRestart || m_iPos == -2) {
        m_iPos = -2;
        m_iHits = 0;
        m_fRestart = false;
        QMutexLocker list(&m_listLock);
        m_matches.clear();
        m_hits.clear();
    } else {
        // With 100,000 records scanned and 100 added, the position becomes 99,999 and FindStep
        // goes on at 100,000, keeping the old hits. After an abort this also passes over the
        // records the aborted scan did not reach.
        m_iPos = m_iLastCount - 1; // go on after the old end
    }
    m_iLastCount = n;
    SetSearchBound(n);
    m_fPending = true;
    return true;
}

void PASearch::FindStep()
{
    const int from = m_iPos == -2 ? 0 : m_iPos + 1;
    int64_t found = -1;
    if (!m_text.isEmpty()) {
        if (Filtered())
            found = m_pFilter ? m_pFilter->FindForward(&m_pattern, from) : -1;
        else if (m_pRecords)
            found = m_pRecords->FindNext(&m_pattern, from);
    }
    const int scanned = std::min(m_iLastCount, from);
    m_iPos = int(found);
    if (found < 0) {
        // The scan ended: the flags cover every scanned position, so a step past the last hit
        // finds nothing instead of wrapping.
        QMutexLocker list(&m_listLock);
        // A stopped step also ends with a negative result, but it has not looked at every
        // position, so the flags are not extended for it.
        if (!m_fStop && m_matches.size() < size_t(std::max(scanned, m_iLastCount)))
            m_matches.resize(size_t(std::max(scanned, m_iLastCount)), 0);
        return;
    }
    // The first hit is sent negated, 50000 as -50000, which sets it apart from the hits sent by
    // FindNext and FindPrevious. Position 0 looks the same either way.
    if (m_iHits == 0)
        emit sig_FoundRec(-int(found));
    ++m_iHits;
    QMutexLocker list(&m_listLock);
    // Fills the gap since the last hit with zeros so that the 1 lands at index found: after a hit
    // at 0, a hit at 10 grows the flags from 1 to 10 entries, then to 11.
    m_matches.resize(size_t(found), 0);
    m_hits.push_back(int(found));
    m_matches.push_back(1);
}

void PASearch::process()
{
    m_fRunning = true;
    m_fStarted = true;
    m_iPos = -1;
    {
        QMutexLocker wake(&m_wake.lock);
        m_seen = m_wake.wakeups;
    }
    while (m_fRunning) {
        if (m_fPending) {
            QMutexLocker lock(&m_mainLock);
            // Start or Stop may have run while this thread waited for the lock, so both flags are
            // read again.
            if (!m_fPending || !m_fRunning)
                continue;
            FindStep();
            if (m_iPos == -1) {
                m_fPending = false;
                m_fRefreshAfterClear = false;
                if (m_pRecords && m_pRecords->GetCount() != 0)
                    emit sig_ShowFindItemsUI();
            }
            // Leaving the block frees the main lock between two hits, which gives Start, Stop and
            // RunExcluded their turn.
            continue;
        }
        {
            QMutexLocker wake(&m_wake.lock);
            m_fIdle = true;
            m_wake.cond.wakeAll();
            // This wait has no time limit, so whoever clears m_fRunning must raise the counter
            // afterwards, as Stop does.
            while (m_seen == m_wake.wakeups && m_fRunning)
                m_wake.cond.wait(&m_wake.lock);
            m_seen = m_wake.wakeups;
            m_fIdle = false;
        }
        if (!m_fRunning)
            break;
        QMutexLocker lock(&m_mainLock);
        Recheck();
    }
    {
        // The lists are released before LeaveLoop announces the end, because WaitUntilLeft tells
        // its caller that the worker has let go of them.
        QMutexLocker lock(&m_mainLock);
        if (m_pRecords)
            m_pRecords->ReleaseReader();
        if (m_pFilter && m_pFilter->FilteredStore())
            m_pFilter->FilteredStore()->ReleaseReader();
    }
    LeaveLoop(this, m_wake);
}

bool PASearch::WaitForIdle(int msecs)
{
    QDeadlineTimer deadline(msecs);
    QMutexLocker wake(&m_wake.lock);
    // m_fIdle alone is not enough: just after a Start the worker is still marked idle until it
    // takes in the wake-up. The counter and m_fPending close that gap.
    while (!(m_fIdle && m_seen == m_wake.wakeups && !m_fPending) && !m_wake.left) {
        if (deadline.hasExpired())
            return false;
        m_wake.cond.wait(&m_wake.lock, std::min<qint64>(kWaitSliceMs, std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

// Hits found so far are kept. The flag stays set until ClearStop or the next Start, and Recheck
// refuses to scan until then.
bool PASearch::Abort()
{
    if (!m_fStop) {
        m_fStop = true;
        emit sig_ShowFindMsg(1);
    }
    return true;
}

void PASearch::Wake(bool restart, bool searchAll)
{
    m_fRestart = restart;
    if (restart)
        m_fUseFiltered = !searchAll && m_pFilter;
    m_wake.Wake();
}

void PASearch::Stop()
{
    // Both flags before the lock: a step in progress holds it until it sees the stop flag.
    m_fStop = true;
    m_fRunning = false;
    {
        QMutexLocker lock(&m_mainLock);
        m_iHits = 0;
        if (m_pModel)
            m_pModel->SetSearchMarks(nullptr, nullptr, nullptr);
    }
    m_fRestart = false;
    m_wake.Wake();
}

// fn must not call Start or Stop, which would wait for the main lock held here. The old flag value
// is put back, so an aborted search stays aborted.
void PASearch::RunExcluded(const std::function<void()> &fn)
{
    // The flag first: a step in progress holds the lock until it sees it.
    const bool stopped = m_fStop.exchange(true);
    {
        QMutexLocker lock(&m_mainLock);
        fn();
    }
    m_fStop = stopped;
}

bool PASearch::FoundAt(int k, int &position) const
{
    QMutexLocker list(&m_listLock);
    if (k < 0 || size_t(k) >= m_hits.size())
        return false;
    position = m_hits[size_t(k)];
    return true;
}

bool PASearch::AcceptRow(int row) const
{
    if (row < 0 || size_t(row) >= m_matches.size() || !m_matches[size_t(row)])
        return false;
    return !Filtered() || (m_pFilter && m_pFilter->MapToSource(int64_t(row)) >= 0);
}

int PASearch::LastMatchIndex() const
{
    return int(m_matches.size()) - 1;
}

// Returns false if there are no hits or the search was stopped, and true even when no later hit
// exists. It starts again at row 0 just when currentRow is the last row or beyond.
bool PASearch::FindNext(int currentRow)
{
    if (m_iHits == 0)
        return false;
    int n = Filtered() ? (m_pFilter ? int(m_pFilter->ExaminedCount()) : 0) : m_iLastCount;
    QMutexLocker list(&m_listLock);
    // During a scan the flags reach no further than the last hit, so the row limit is cut to their
    // size.
    n = std::min(n, int(m_matches.size()));
    int start = currentRow < 0 ? 1 : currentRow + 1;
    if (start >= n)
        start = 0;
    for (int row = start; row < n && !m_fStop; ++row) {
        if (Filtered() && m_pFilter && m_pFilter->MapToSource(int64_t(row)) < 0)
            break;
        if (AcceptRow(row)) {
            // Unlocked before the signal, since a directly connected slot may call FoundAt, which
            // takes the same lock.
            list.unlock();
            emit sig_FoundRec(row);
            return true;
        }
    }
    return !m_fStop;
}

bool PASearch::FindPrevious(int currentRow)
{
    if (m_iHits == 0)
        return false;
    int n = Filtered() ? (m_pFilter ? int(m_pFilter->PassedCount()) : 0) : m_iLastCount;
    QMutexLocker list(&m_listLock);
    n = std::min(n, int(m_matches.size()));
    // Without a current row the search starts at n - 2: with 100,000 rows that is 99,998, so a hit
    // in the last row is passed over at first.
    int start = currentRow < 0 ? n - 2 : currentRow - 1;
    if (start < 0)
        start = n - 1;
    for (int row = start; row >= 0; --row) {
        if (Filtered() && m_pFilter && m_pFilter->MapToSource(int64_t(row)) < 0)
            break;
        if (AcceptRow(row)) {
            list.unlock();
            emit sig_FoundRec(row);
            return true;
        }
    }
    if (m_fStop)
        return false;
    // Nothing was found above the current row, so the search goes on from the end. Unlike
    // FindNext, this wraps from a middle row too.
    for (int row = Filtered() ? LastMatchIndex() : n - 1; row >= 0; --row) {
        if (AcceptRow(row)) {
            list.unlock();
            emit sig_FoundRec(row);
            return true;
        }
    }
    return true;
}

int PASearch::FindMessage(QString &text) const
{
    // The text is written by Start in this same thread; a scan step holds the main lock for
    // long, so the message does not take it.
    const QString searched = m_text;
    if (searched.isEmpty())
        return 0;
    const int hits = m_iHits;
    // No hits counts as "not found" just once the scan has ended; before that the text reads "0
    // Packet  found", with two spaces because the singular puts a blank in place of the "s".
    if (hits == 0 && m_iPos == -1) {
        text = tr("Search text '%1' not found!").arg(searched);
        return 2;
    }
    text = tr("'%1' %2 Packet%3 found").arg(searched).arg(hits).arg(hits > 1 ? QStringLiteral("s") : QStringLiteral(" "));
    return 1;
}

PASearchUI::PASearchUI(PASearch *search) : m_pSearch(search) {}

void PASearchUI::Wake(bool stop)
{
    // Before the loop has begun even a stop is ignored, so the owner must wait for HasStarted
    // first.
    if (!m_fRunning)
        return;
    if (stop)
        m_pSearch = nullptr;
    m_wake.Wake();
}

void PASearchUI::UpdateUI()
{
    m_fRunning = true;
    m_fStarted = true;
    uint64_t seen = 0;
    {
        QMutexLocker wake(&m_wake.lock);
        seen = m_wake.wakeups;
    }
    for (;;) {
        PASearch *search = m_pSearch;
        if (!search || !search->IsRunning())
            break;
        // The lock stays held while the signals go out, so a directly connected slot must not call
        // Wake on this object.
        QMutexLocker wake(&m_wake.lock);
        if (search->IsPending()) {
            if (search->HasRecords()) {
                emit search->sig_ShowFindingUI();
                emit search->sig_ShowFindItemsUI();
            }
            // The pulse interval, cut short by a wake-up so that an end never waits for it.
            if (seen == m_wake.wakeups)
                m_wake.cond.wait(&m_wake.lock, kPulseMs);
        } else {
            // The worker's start wakes us as well; a bounded wait re-reads its flags.
            while (seen == m_wake.wakeups && m_pSearch.load() && !m_pSearch.load()->IsPending()
                   && m_pSearch.load()->IsRunning())
                m_wake.cond.wait(&m_wake.lock, kWaitSliceMs);
        }
        seen = m_wake.wakeups;
    }
    m_fRunning = false;
    LeaveLoop(this, m_wake);
}
