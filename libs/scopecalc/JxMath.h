// The math-channel worker: on each pass it computes every math entry of the settings record from
// one or two acquired channels (in volts) and hands the facade one result record per entry.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/CalWaveWorker.h"

class SCOPECALC_API JxMath : public CalWaveWorker
{
public:
    using GetMathSettingsFn = _MATH_SETTINGS (*)(); // kept: the pass takes the settings record's list

    enum Operation { kAdd, kSubtract, kMultiply, kDivide, kXY, kAbsolute, kSquareRoot, kLog10, kLn, kExponential,
                     kIntegral, kOperationCount };

    JxMath(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
           GetMathSettingsFn getMathSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate);
    ~JxMath() override;

    // One entry over an acquisition (the pass's own step, open to the bench and the tests).
    static WAVE_CAL_DATA Compute(const MATH_CH_SETTING &entry, const CtrlPanelParam &settings, const WAVE_DATA &wave,
                                 bool screenWindow);

private:
    QList<WAVE_CAL_DATA> computeAll(bool screenWindow) override;

    GetMathSettingsFn m_getMathSettings;
};
