/*
 * Plays the automation library from prepared answers and keeps a record of how it was used. A test
 * sets status scripts, counts and failure switches; the calls made through the AcqAutomation
 * interface consume these and update counters and lists, which the getters return as copies. The
 * mutex guards that exchange between threads, and it isn't recursive, so a method holding it must
 * not call another one that locks.
 */
#include "testing/scopeapi_fake/FakeScopeApi.h"

#include <algorithm>

void FakeScopeApi::scriptStatus(Kind kind, std::vector<int> statuses)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces what is left of an earlier script. An empty list keeps the poll answering its last
    // status.
    m_script[kind].assign(statuses.begin(), statuses.end());
}

void FakeScopeApi::setCounts(Kind kind, uint64_t tests, uint64_t fails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tests[kind] = tests;
    m_fails[kind] = fails;
}

void FakeScopeApi::setHeaderFlag(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wave.flag33 = on ? 1 : 0;
}

void FakeScopeApi::setCreateFails(bool fails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_createFails = fails;
}

// Generates the locked getters; the lock is still held while the return value is copied.
#define FAKE_GETTER(type, name, expr)          \
    type FakeScopeApi::name const              \
    {                                          \
        std::lock_guard<std::mutex> lock(m_mutex); \
        return expr;                           \
    }
FAKE_GETTER(int, forceStops(Kind kind), m_forceStops[kind])
FAKE_GETTER(int, starts(Kind kind, bool freeRun), m_starts[kind][freeRun ? 1 : 0])
FAKE_GETTER(int, statusPolls(Kind kind), m_polls[kind])
FAKE_GETTER(int, clears(Kind kind), m_clears[kind])
FAKE_GETTER(std::vector<std::string>, standards(), m_standards)
FAKE_GETTER(std::vector<int>, opModes(), m_modes)
FAKE_GETTER(int, psSettingsCalls(), m_psSettings)
FAKE_GETTER(QString, coreFolder(), m_folder)
FAKE_GETTER(int, cores(), m_cores)
FAKE_GETTER(int, shutdowns(), m_shutdowns)
#undef FAKE_GETTER

bool FakeScopeApi::CreateCore(AcqHardware *, DsoDisplay *, AcqAnalysis *, const QString &folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A refused creation leaves the counter and folder untouched, so cores() counts successes
    // only.
    if (m_createFails)
        return false;
    ++m_cores;
    m_folder = folder;
    return true;
}

bool FakeScopeApi::SetOPMode(int mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modes.push_back(mode);
    return true;
}

bool FakeScopeApi::EV_SetSettings(const char *standard, const EV_SETTINGS *)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The name is recorded before it is judged, so refused standards appear in standards() too.
    m_standards.emplace_back(standard ? standard : "");
    const bool unknown = std::find(m_unknown.begin(), m_unknown.end(), m_standards.back()) != m_unknown.end();
    // An accepted standard resets the error, so LastError() reflects the latest EV_SetSettings
    // call.
    m_lastError = unknown ? kUnknownStandard : 0;
    return !unknown;
}

int FakeScopeApi::LastError()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

void FakeScopeApi::setUnknownStandards(std::vector<std::string> names)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unknown = std::move(names);
}

bool FakeScopeApi::PS_SetSettings(const QList<PowerSeqItem> &)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_psSettings;
    return true;
}

uint64_t FakeScopeApi::EV_GetTestCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tests[EV];
}

uint64_t FakeScopeApi::EV_GetTestFailCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fails[EV];
}

uint64_t FakeScopeApi::PS_GetTestCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tests[PS];
}

uint64_t FakeScopeApi::PS_GetTestFailCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fails[PS];
}

WAVE_DATA *FakeScopeApi::GetWaveData()
{
    // Runs before any lock is taken, so the hook may call this object's setters and getters
    // without deadlock.
    if (spy)
        spy(true);
    // The record stays owned by this object, and setHeaderFlag changes it in place.
    return &m_wave;
}

void FakeScopeApi::start(Kind kind, bool freeRun)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_starts[kind][freeRun ? 1 : 0];
}

int FakeScopeApi::poll(Kind kind)
{
    if (spy)
        spy(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_polls[kind];
    // The last entry is never popped: a script of 1, 2 answers 1, 2, 2 and so on. With no script
    // yet the answer is 0.
    if (!m_script[kind].empty()) {
        m_last[kind] = m_script[kind].front();
        if (m_script[kind].size() > 1)
            m_script[kind].pop_front();
    }
    return m_last[kind];
}

// Callers pass a member counter by reference without locking; the increment itself happens under
// the lock.
void FakeScopeApi::bump(int &counter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++counter;
}
