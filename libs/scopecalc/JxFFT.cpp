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
    // An OpenCL device that is not a graphics processor runs on the same cores as the processor's
    // own transform, which is faster there than the device's radix-2 kernels: only a GPU is used.
    m_device->SelectFFTDevice(scopecalc::FftDeviceFile());
    const int selected = m_device->SelectedDevice();
    const bool gpu = selected >= 0 && selected < m_device->Devices().size() &&
                     m_device->Devices()[selected].type == QLatin1String("GPU");
    m_onDevice = m_device->Ready() && gpu;
    if (m_onDevice)
        scopecalc::Log(QStringLiteral("FFT: transforms run on the OpenCL device %1")
                           .arg(m_device->Devices()[selected].deviceName));
    else if (m_device->Ready())
        scopecalc::Log(QStringLiteral("FFT: transforms run on the processor (%1 is no GPU)")
                           .arg(m_device->Devices()[selected].deviceName));
    else
        scopecalc::Log(QStringLiteral("FFT: transforms run on the processor"));
    m_engine.reset(new FftEngine(m_onDevice ? m_device.get() : nullptr));
}

JxFFT::~JxFFT()
{
    if (IsRunning())
        Stop(true);
}

bool JxFFT::OnDevice() const { return m_onDevice; }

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
