/*
 * Filters a table in the background while views keep reading it. ApplyFilter starts a run with a
 * fresh shared state, and the worker's loop examines source records in order, adding to the pass
 * flags, the row map and the filtered store under m_filterLock. On reaching the end it parks until
 * UpdateRecordSize wakes it for new rows. The GUI side collects progress with TakeProgress and
 * lets filterAcceptsRow and the Map methods answer from what has been examined so far. StopFilter
 * ends the run and returns to pass-through, where source and view rows are the same.
 */
#include "apps/mixscope/protocol/models/PAFilterModel.h"

#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

namespace {

constexpr int kWaitStepMs = 200; // every wait re-checks its predicate at least this often

// Counts the wake-up as well as signalling it, so one that arrives while the worker is busy still
// shows as a changed count. Takes wakeLock itself, so the caller must not hold it.
void wake(PAFilterWorkState &s)
{
    QMutexLocker lock(&s.wakeLock);
    ++s.wakeups;
    s.wake.wakeAll();
}

} // namespace

cHideItems::cHideItems(PAFilterModel *filter, std::shared_ptr<PAFilterWorkState> state)
    : m_pFilter(filter), m_state(std::move(state))
{
}

void cHideItems::process()
{
    PAFilterWorkState &s = *m_state;
    s.next = 0;
    s.reported = 0;
    s.passed = 0;
    auto *source = qobject_cast<PADataModel *>(m_pFilter->sourceModel());
    Examine(source);
    s.changed = true;
    s.next = source ? uint32_t(source->RecordCount()) : 0;
    s.reported = 0;
    if (source && source->Store())
        source->Store()->ReleaseReader();
    if (m_pFilter->m_pFiltered)
        m_pFilter->m_pFiltered->ReleaseReader();
    emit m_pFilter->sig_Finished();
    {
        // EndWorker may return, and the filter be destroyed, as soon as active is false. Nothing
        // after this block may touch m_pFilter.
        QMutexLocker lock(&s.wakeLock);
        s.active = false;
        s.wake.wakeAll();
    }
    emit finished();
    QThread::currentThread()->quit();
}

void cHideItems::Examine(PADataModel *source)
{
    PAFilterWorkState &s = *m_state;
    QElapsedTimer events, progress;
    events.start();
    progress.start();
    uint64_t seen;
    {
        QMutexLocker lock(&s.wakeLock);
        // Wake-ups are compared with this count before parking: if seen is 3 and a wake during the
        // examination makes it 4, the wait below is skipped and the record count is read again.
        seen = s.wakeups;
    }
    PAProtocolSession *session = source ? source->Session() : nullptr;
    const int table = source ? source->TableIndex() : 0;
    while (s.run.load()) {
        if (s.restart.exchange(false)) {
            // A new capture: start over at record 0 (asked for by the GUI, done here).
            QMutexLocker lock(&m_pFilter->m_filterLock);
            // The filtered store needs no clearing here, because UpdateRecordSize asks for a
            // restart only when it is already empty.
            m_pFilter->m_passFlags.clear();
            m_pFilter->m_passing.clear();
            s.reported = 0;
            s.next = 0;
            s.passed = 0;
        }
        const uint64_t n = source ? source->RecordCount() : 0;
        const uint32_t next = s.next.load();
        if (next >= n || s.stop.load()) {
            // Emitted each time the worker catches up or is asked to pause, not just at the end of
            // the run.
            emit m_pFilter->sig_Finished();
            s.changed = true;
            QMutexLocker lock(&s.wakeLock);
            while (s.wakeups == seen && s.run.load())
                s.wake.wait(&s.wakeLock, kWaitStepMs);
            seen = s.wakeups;
            s.changed = false;
            s.stop = false;
            continue;
        }
        const PAReportRecord record = *source->Store()->GetAt(next);
        // Record 0 passes without the module being asked.
        const bool pass = next == 0 || (session && session->RecordPasses(&record, table));
        if (!s.run.load())
            break; // stopped while the module decided: the record does not count
        {
            // All three grow under one lock so they stay in step. If records 0 and 3 of four pass,
            // the flags are 1,0,0,1, the map is 0,3, and filtered record 1 is source record 3.
            QMutexLocker lock(&m_pFilter->m_filterLock);
            if (pass) {
                m_pFilter->m_passing.push_back(next);
                m_pFilter->m_pFiltered->Append(&record);
            }
            m_pFilter->m_passFlags.push_back(pass ? 1 : 0);
        }
        s.passed += pass ? 1 : 0;
        // Advanced only after the flag is stored, so every record below next already has its
        // verdict.
        s.next = next + 1;
        if (events.elapsed() >= 300) {
            // The loop occupies the thread's own event loop, so pending events are handled from
            // here.
            QCoreApplication::processEvents();
            events.restart();
        }
        if (progress.elapsed() >= 1000) {
            s.changed = true;
            progress.restart();
        }
    }
}

PAFilterModel::PAFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

// The worker uses this object's members, so it has to end before they are destroyed.
PAFilterModel::~PAFilterModel() { EndWorker(true); }

QVariant PAFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    QMutexLocker lock(&m_titleLock);
    return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
}

void PAFilterModel::SetSourceStore(PARecordStore *store)
{
    m_pSource = store;
    auto filtered = std::make_unique<PAFileRecordStore>();
    filtered->SetContext(PAStoreContext(store));
    QMutexLocker lock(&m_filterLock);
    m_fHasLock = true;
    m_pFiltered = std::move(filtered);
}

void PAFilterModel::SetColumnTitles(const QStringList &titles)
{
    QMutexLocker lock(&m_titleLock);
    m_titles = titles;
}

// Ends any earlier run first, so a single worker fills the map. Its new state object keeps flags
// left from the old run out of this one.
void PAFilterModel::ApplyFilter()
{
    StopFilter();
    if (!m_pFiltered)
        SetSourceStore(m_pSource);
    m_fPassThrough = false;
    m_fStoppedMark = false;
    m_state = std::make_shared<PAFilterWorkState>();
    m_state->run = true;
    // Set before the thread starts, so an EndWorker that comes before process() still waits for
    // it.
    m_state->active = true;
    auto *thread = new QThread;
    auto *worker = new cHideItems(this, m_state);
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &cHideItems::finished, thread, &QThread::quit);
    connect(worker, &cHideItems::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::started, worker, &cHideItems::process);
    thread->start();
    QThread::yieldCurrentThread();
    // Qt ignores setPriority on a thread that is not running, hence after start().
    thread->setPriority(QThread::LowestPriority);
    invalidateFilter();
    setDynamicSortFilter(true);
}

// Blocks until the worker has left its loop. Calling it with m_filterLock held, or from the
// worker's thread, would deadlock, since the worker needs that lock to finish its record.
void PAFilterModel::EndWorker(bool keepMap)
{
    if (!m_state)
        return;
    const std::shared_ptr<PAFilterWorkState> s = m_state;
    s->run = false;
    wake(*s);
    QMutexLocker lock(&s->wakeLock);
    while (s->active.load())
        s->wake.wait(&s->wakeLock, kWaitStepMs);
    lock.unlock();
    m_state.reset();
    (void)keepMap;
}

void PAFilterModel::StopFilter()
{
    // The worker learns that its run is over before the pass-through shows: a module test that
    // watches the filter's state must find the run ended when it returns, or the worker would
    // examine the next record before EndWorker says so.
    if (m_state)
        m_state->run = false;
    m_fPassThrough = true;
    if (m_state) {
        // The worker must be gone before the map and store are cleared, or it could append to them
        // afterwards.
        EndWorker(false);
        m_fStoppedMark = true;
    }
    if (m_fHasLock) {
        QMutexLocker lock(&m_filterLock);
        m_passFlags.clear();
        m_passing.clear();
        if (m_pFiltered)
            m_pFiltered->Clear();
    }
    setDynamicSortFilter(false);
    invalidateFilter();
}

// Unlike StopFilter, keeps the map, the filtered records and the filter mode, so the rows found so
// far stay in view.
void PAFilterModel::StopWorker() { EndWorker(true); }

// Does not wait: the worker parks before its next record and stays attached, and a later
// UpdateRecordSize lets it go on from there.
void PAFilterModel::RequestStop()
{
    if (m_state)
        m_state->stop = true;
}

bool PAFilterModel::UpdateRecordSize()
{
    if (!m_state)
        return false;
    if (m_fHasLock) {
        QMutexLocker lock(&m_filterLock);
        // As record 0 always passes, an empty store beside existing flags indicates that the store
        // was cleared for new data, so the map is stale.
        if (m_pFiltered && m_pFiltered->IsEmpty() && !m_passFlags.empty())
            m_state->restart = true;
    }
    wake(*m_state);
    return true;
}

// Gives the range examined since the last report, from inclusive and to exclusive: 0 to 120, then
// 120 to 200. After a StopFilter it returns true once and leaves both arguments untouched.
bool PAFilterModel::TakeProgress(uint32_t &from, uint32_t &to)
{
    if (m_fStoppedMark) {
        m_fStoppedMark = false;
        return true;
    }
    if (!m_state)
        return false;
    from = m_state->reported;
    to = m_state->next;
    const bool changed = m_state->changed.exchange(false);
    if (changed)
        m_state->reported = to;
    return changed;
}

int64_t PAFilterModel::MapToSource(int64_t row) const
{
    if (m_fPassThrough)
        return row;
    QMutexLocker lock(&m_filterLock);
    return row >= 0 && uint64_t(row) < m_passing.size() ? int64_t(m_passing[size_t(row)]) : -1;
}

int64_t PAFilterModel::MapToSource(const QModelIndex &proxyIndex) const
{
    return proxyIndex.isValid() ? MapToSource(int64_t(mapToSource(proxyIndex).row())) : -1;
}

// Binary search, valid because the worker appends source indices in ascending order. With a map of
// 0,3,7, source 3 gives row 1 and source 4 gives -1.
int64_t PAFilterModel::MapFromSource(int64_t x) const
{
    if (m_fPassThrough)
        return x;
    QMutexLocker lock(&m_filterLock);
    const std::vector<uint32_t> &p = m_passing;
    if (p.size() == 1)
        return int64_t(p[0]) == x ? 0 : -1;
    int64_t lo = 0, hi = int64_t(p.size()) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        if (int64_t(p[size_t(mid)]) > x)
            hi = mid - 1;
        else if (int64_t(p[size_t(mid)]) == x)
            return mid;
        else
            lo = mid + 1;
    }
    return -1;
}

int64_t PAFilterModel::FindForward(const PAReportRecord *pattern, int64_t start)
{
    return m_pFiltered ? m_pFiltered->FindNext(pattern, start) : -1;
}

bool PAFilterModel::FilteredRecord(int64_t position, PAReportRecord &out) const
{
    if (!m_pFiltered || position < 0 || uint64_t(position) >= m_pFiltered->GetCount())
        return false;
    out = *m_pFiltered->GetAt(uint64_t(position));
    return true;
}

bool PAFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!sourceModel())
        return false;
    if (m_fPassThrough)
        return true;
    QMutexLocker lock(&m_filterLock);
    // Rows not yet examined lie beyond the flags and stay hidden until the worker reaches them.
    return sourceRow >= 0 && size_t(sourceRow) < m_passFlags.size() && m_passFlags[size_t(sourceRow)];
}
