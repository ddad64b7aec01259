// What the math and FFT workers share: the pass over the host's settings and acquisition (gated
// on a valid, non-roll acquisition), a result list of one record per entry handed to the
// facade, and the report with the worker's result kind.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"

#include <QList>
#include <QVariant>

#include <mutex>

class SCOPECALC_API CalWaveWorker : public VirtualAnalysisTh
{
public:
    using GetCtrlParamFn = CtrlPanelParam (*)();
    using ResultFn = int (*)(int kind);
    using GetWaveDataFn = WAVE_DATA (*)();
    using ForceInitialFn = bool (*)();              // kept, never called
    using GetEnvPropertyFn = QVariant (*)(int key); // kept, never called
    using ResultUpdateFn = void (*)();              // the facade copies the result list

    ~CalWaveWorker() override;

    void SetStartCal() override;
    void Wakeup() override;
    void run() override;

    // A copy of the last computing pass's results, one record per entry.
    QList<WAVE_CAL_DATA> GetResults() const;

protected:
    CalWaveWorker(int resultKind, GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData,
                  ForceInitialFn forceInitial, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate);
    // The records of one pass over the fetched settings and acquisition.
    virtual QList<WAVE_CAL_DATA> computeAll(bool screenWindow) = 0;

    CtrlPanelParam m_ctrlParam;
    WAVE_DATA m_waveData;

private:
    struct Steps;
    bool pass(); // false: the acquisition was rejected, nothing is reported

    const int m_resultKind;
    AnalysisWake m_wake;
    mutable std::mutex m_resultMutex;
    QList<WAVE_CAL_DATA> m_results;
    GetCtrlParamFn m_getCtrlParam;
    ResultFn m_result;
    GetWaveDataFn m_getWaveData;
    ForceInitialFn m_forceInitial;
    GetEnvPropertyFn m_getEnvProperty;
    ResultUpdateFn m_resultUpdate;
};
