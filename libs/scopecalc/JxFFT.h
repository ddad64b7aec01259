// The FFT worker: on each pass it windows and transforms the channel of every enabled FFT entry
// and converts the bins into the entry's unit, one result record per entry. The transform runs
// on an OpenCL device with 64-bit floats when one was set up at construction, else on the
// processor; a transform the device fails is done on the processor.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/CalWaveWorker.h"

#include <memory>

class FftEngine;
class FftOpenCL;

class SCOPECALC_API JxFFT : public CalWaveWorker
{
public:
    using GetFFTSettingsFn = _FFT_SETTINGS (*)();  // kept: the pass takes the settings record's list

    JxFFT(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
          GetFFTSettingsFn getFFTSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate);
    ~JxFFT() override;

    // True when transforms run on the OpenCL device chosen at construction.
    bool OnDevice() const;

private:
    QList<WAVE_CAL_DATA> computeAll(bool screenWindow) override;
    WAVE_CAL_DATA compute(const FFT_CH_SETTING &entry, bool screenWindow);

    std::unique_ptr<FftOpenCL> m_device;
    bool m_onDevice = false;   // the device was chosen: a ready GPU
    std::unique_ptr<FftEngine> m_engine;
    GetFFTSettingsFn m_getFFTSettings;
};
