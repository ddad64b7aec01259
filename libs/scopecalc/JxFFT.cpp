#include "libs/scopecalc/JxFFT.h"

#include "libs/scopecalc/CalWaveInputs.h"
#include "libs/scopecalc/ScopecalcLog.h"
#include "libs/scopecalc/fft/FftEngine.h"
#include "libs/scopecalc/fft/FftOpenCL.h"

#include <memory>

struct JxFFT::Steps final : VirtualAnalysisTh::PassSteps
{
    explicit Steps(JxFFT &f) : self(f) {}
    void FullPass() override { report = self.pass(); }
    bool SettingsOnlyPass() override { return report = true; }
    void Report() override
    {
        if (!report)
            return;
        if (self.m_resultUpdate)
            self.m_resultUpdate();
        if (self.m_result)
            self.m_result(2);
    }
    void WaitSlice(int64_t ms) override { self.m_wake.WaitFor(ms, [this] { return self.pendingOrStopping(); }); }

    JxFFT &self;
    bool report = false;
};

JxFFT::JxFFT(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
             GetFFTSettingsFn getFFTSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate)
    : m_device(new FftOpenCL(&scopecalc::Log)), m_getCtrlParam(getCtrlParam), m_result(result),
      m_getWaveData(getWaveData), m_forceInitial(forceInitial), m_getFFTSettings(getFFTSettings),
      m_getEnvProperty(getEnvProperty), m_resultUpdate(resultUpdate)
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

void JxFFT::SetStartCal()
{
    setFlag(kIdle, false);
    Wakeup();
}

void JxFFT::Wakeup() { m_wake.Wake(); }

void JxFFT::run()
{
    Steps steps(*this);
    RunLoop(steps);
}

QList<WAVE_CAL_DATA> JxFFT::GetResults() const
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_results;
}

bool JxFFT::OnDevice() const { return m_device && m_device->Ready(); }

bool JxFFT::pass()
{
    m_ctrlParam = m_getCtrlParam ? m_getCtrlParam() : CtrlPanelParam();
    m_waveData = m_getWaveData ? m_getWaveData() : WAVE_DATA();
    if (!calwave::Usable(m_waveData) || calwave::RollMode(m_ctrlParam))
        return false;
    const bool screen = calwave::ScreenWindowPath(m_ctrlParam, m_waveData);
    QList<WAVE_CAL_DATA> results;
    // More than one enabled entry: each in turn on the one working state.
    for (const FFT_CH_SETTING &entry : m_ctrlParam.listFftItem)
        results.append(compute(entry, screen));
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_results.swap(results);
    return true;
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
