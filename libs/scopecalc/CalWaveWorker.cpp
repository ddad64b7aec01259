/*
 * Runs the compute pass that its derived workers share, on the loop inherited from
 * VirtualAnalysisTh. The loop calls back into Steps, whose full pass fetches settings and wave
 * through the host's function pointers, has computeAll build the records and swaps them in under
 * the result mutex. Report then calls the list update callback first and the result callback
 * second, so whoever answers the second can already work with the fresh list. GetResults copies
 * under the same mutex.
 */
#include "libs/scopecalc/CalWaveWorker.h"

#include "libs/scopecalc/CalWaveInputs.h"

struct CalWaveWorker::Steps final : VirtualAnalysisTh::PassSteps
{
    explicit Steps(CalWaveWorker &w) : self(w) {}
    void FullPass() override { report = self.pass(); }
    bool SettingsOnlyPass() override { return report = true; } // nothing computed, still reported
    void Report() override
    {
        if (!report)
            return;
        if (self.m_resultUpdate)
            self.m_resultUpdate();
        if (self.m_result)
            self.m_result(self.m_resultKind);
    }
    void WaitSlice(int64_t ms) override { self.m_wake.WaitFor(ms, [this] { return self.pendingOrStopping(); }); }

    CalWaveWorker &self;
    bool report = false;
};

CalWaveWorker::CalWaveWorker(int resultKind, GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData,
                             ForceInitialFn forceInitial, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate)
    : m_resultKind(resultKind), m_getCtrlParam(getCtrlParam), m_result(result), m_getWaveData(getWaveData),
      m_forceInitial(forceInitial), m_getEnvProperty(getEnvProperty), m_resultUpdate(resultUpdate)
{
}

CalWaveWorker::~CalWaveWorker() = default;

void CalWaveWorker::SetStartCal()
{
    setFlag(kIdle, false);
    Wakeup();
}

void CalWaveWorker::Wakeup() { m_wake.Wake(); }

void CalWaveWorker::run()
{
    Steps steps(*this);
    RunLoop(steps);
}

QList<WAVE_CAL_DATA> CalWaveWorker::GetResults() const
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_results;
}

bool CalWaveWorker::pass()
{
    m_ctrlParam = m_getCtrlParam ? m_getCtrlParam() : CtrlPanelParam();
    m_waveData = m_getWaveData ? m_getWaveData() : WAVE_DATA();
    // A rejected acquisition or roll mode keeps the last results and tells nobody.
    if (!calwave::Usable(m_waveData) || calwave::RollMode(m_ctrlParam))
        return false;
    QList<WAVE_CAL_DATA> results = computeAll(calwave::ScreenWindowPath(m_ctrlParam, m_waveData));
    // Taken only after computeAll has finished, so readers wait just for the swap. Being declared
    // after results, the lock is released first and the old records are freed outside it.
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_results.swap(results);
    return true;
}
