#include "libs/scopecalc/JxFFT.h"

#include "libs/scopecalc/CalWaveInputs.h"
#include "libs/scopecalc/ScopecalcLog.h"
#include "libs/scopecalc/fft/FftEngine.h"
#include "libs/scopecalc/fft/FftOpenCL.h"

#include <memory>

JxFFT::JxFFT(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
             GetFFTSettingsFn getFFTSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate)
    : CalWaveWorker(2, getCtrlParam, result, getWaveData, forceInitial, getEnvProperty, resultUpdate),
      m_device(new FftOpenCL(&scopecalc::Log)), m_getFFTSettings(getFFTSettings)
{
    // The back end is chosen once; without a ready device every transform runs on the processor.
    m_device->SelectFFTDevice(scopecalc::FftDeviceFile());
    m_engine.reset(new FftEngine(m_device.get()));
}

JxFFT::~JxFFT()
{
    if (IsRunning())
        Stop(true);
}

bool JxFFT::OnDevice() const { return m_device && m_device->Ready(); }

QList<WAVE_CAL_DATA> JxFFT::computeAll(bool screenWindow)
{
    QList<WAVE_CAL_DATA> results;
    // More than one enabled entry: each in turn on the one working state.
    for (const FFT_CH_SETTING &entry : m_ctrlParam.listFftItem)
        results.append(compute(entry, screenWindow));
    return results;
}

WAVE_CAL_DATA JxFFT::compute(const FFT_CH_SETTING &entry, bool screenWindow)
{
    WAVE_CAL_DATA r;
    r.channel = entry.iSource;
    if (!entry.bOn || !calwave::KnownChannel(m_waveData, entry.iSource))
        return r;
    std::unique_ptr<WaveBase> wave(m_waveData.CreateWave(entry.iSource));
    if (!wave)
        return r;
    const WaveScaleRecord c = calwave::ScaleOf(m_waveData, entry.iSource);
    std::vector<double> samples;
    if (screenWindow) {
        calwave::ScreenWindow(*wave, m_ctrlParam, samples, nullptr);
        for (double &v : samples)
            v = calwave::Volts(c, v);
    } else {
        const int64_t n = std::min<int64_t>(wave->GetLength(), FftEngine::kMaxPoints);
        samples.resize(size_t(std::max<int64_t>(n, 0)));
        for (int64_t s = 0; s < n; ++s)
            samples[size_t(s)] = calwave::Volts(c, wave->GetSample(int(s)));
    }
    r.valid = m_engine->Spectrum(entry, samples, r);
    return r;
}
