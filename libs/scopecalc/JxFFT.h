// The FFT worker: on each pass it windows and transforms the channel of every enabled FFT entry
// and converts the bins into the entry's unit, one result record per entry. The transform runs
// on an OpenCL device with 64-bit floats when one was set up at construction, else on the
// processor; a transform the device fails is done on the processor.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <mutex>

class FftEngine;
class FftOpenCL;

class SCOPECALC_API JxFFT : public VirtualAnalysisTh
{
public:
    using GetCtrlParamFn = CtrlPanelParam (*)();
    using ResultFn = int (*)(int kind);            // 2 after an FFT pass
    using GetWaveDataFn = WAVE_DATA (*)();
    using ForceInitialFn = bool (*)();             // kept, never called
    using GetFFTSettingsFn = _FFT_SETTINGS (*)();  // kept: the pass takes the settings record's list
    using GetEnvPropertyFn = QVariant (*)(int key); // kept, never called
    using ResultUpdateFn = void (*)();             // the facade copies the result list

    JxFFT(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
          GetFFTSettingsFn getFFTSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate);
    ~JxFFT() override;

    void SetStartCal() override;
    void Wakeup() override;
    void run() override;

    QList<WAVE_CAL_DATA> GetResults() const;
    // True when transforms run on the OpenCL device chosen at construction.
    bool OnDevice() const;

private:
    struct Steps;
    bool pass();
    WAVE_CAL_DATA compute(const FFT_CH_SETTING &entry, bool screenWindow);

    AnalysisWake m_wake;
    mutable std::mutex m_resultMutex;
    QList<WAVE_CAL_DATA> m_results;
    CtrlPanelParam m_ctrlParam;
    WAVE_DATA m_waveData;
    std::unique_ptr<FftOpenCL> m_device;
    std::unique_ptr<FftEngine> m_engine;
    GetCtrlParamFn m_getCtrlParam;
    ResultFn m_result;
    GetWaveDataFn m_getWaveData;
    ForceInitialFn m_forceInitial;
    GetFFTSettingsFn m_getFFTSettings;
    GetEnvPropertyFn m_getEnvProperty;
    ResultUpdateFn m_resultUpdate;
};
