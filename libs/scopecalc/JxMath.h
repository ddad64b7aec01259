// The math-channel worker: on each pass it computes every math entry of the settings record from
// one or two acquired channels (in volts) and hands the facade one result record per entry.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"

#include <QList>
#include <QVariant>

#include <mutex>

class SCOPECALC_API JxMath : public VirtualAnalysisTh
{
public:
    using GetCtrlParamFn = CtrlPanelParam (*)();
    using ResultFn = int (*)(int kind);            // 1 after a math pass
    using GetWaveDataFn = WAVE_DATA (*)();
    using ForceInitialFn = bool (*)();             // kept, never called
    using GetMathSettingsFn = _MATH_SETTINGS (*)(); // kept, never called
    using GetEnvPropertyFn = QVariant (*)(int key); // kept, never called
    using ResultUpdateFn = void (*)();             // the facade copies the result list

    enum Operation { kAdd, kSubtract, kMultiply, kDivide, kXY, kAbsolute, kSquareRoot, kLog10, kLn, kExponential,
                     kIntegral, kOperationCount };

    JxMath(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
           GetMathSettingsFn getMathSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate);
    ~JxMath() override;

    void SetStartCal() override;
    void Wakeup() override;
    void run() override;

    // A copy of the last computing pass's results, one record per math entry.
    QList<WAVE_CAL_DATA> GetResults() const;

    // One entry over an acquisition (the pass's own step, open to the bench and the tests).
    static WAVE_CAL_DATA Compute(const MATH_CH_SETTING &entry, const CtrlPanelParam &settings, const WAVE_DATA &wave,
                                 bool screenWindow);

private:
    struct Steps;
    bool pass(); // false: the acquisition was rejected, nothing is reported

    AnalysisWake m_wake;
    mutable std::mutex m_resultMutex;
    QList<WAVE_CAL_DATA> m_results;
    CtrlPanelParam m_ctrlParam;
    WAVE_DATA m_waveData;
    GetCtrlParamFn m_getCtrlParam;
    ResultFn m_result;
    GetWaveDataFn m_getWaveData;
    ForceInitialFn m_forceInitial;
    GetMathSettingsFn m_getMathSettings;
    GetEnvPropertyFn m_getEnvProperty;
    ResultUpdateFn m_resultUpdate;
};
