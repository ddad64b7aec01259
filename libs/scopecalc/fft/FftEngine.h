// The FFT worker's working state for one channel and its transform-and-spectrum: window,
// transform (radix-2 on the OpenCL device when one is ready, else the processor's real-input
// transform), conversion into one of four units and the peak marks. Tables and plans that depend
// on N and the window only are kept between calls.
#pragma once

#include "common/dsp/Radix2Fft.h"
#include "libs/scopecalc/fft/RealFft.h"
#include "common/scope/AnalysisItems.h"
#include "common/scope/wave/WaveRecords.h"

#include <cstdint>
#include <vector>

class FftOpenCL;

class FftEngine
{
public:
    static constexpr int64_t kMaxPoints = 524288;

    // The device back end, when there is one (not owned); its ready flag picks the path.
    explicit FftEngine(FftOpenCL *device = nullptr) : m_device(device) {}

    // Transforms the largest power of two of `samples` (volts) by the entry's window and unit
    // into r's values and peak marks; false when there is nothing to transform.
    bool Spectrum(const FFT_CH_SETTING &entry, const std::vector<double> &samples, WAVE_CAL_DATA &r);

    // Marks up to `count` peaks over values 1 .. end: a value that ends three strictly rising
    // ones is taken while fewer than count are held, else replaces the first held one below it.
    static void MarkPeaks(const QList<double> &values, int count, WAVE_CAL_DATA &r);

    // How the last transform ran (for the tests and the bench).
    bool LastOnDevice() const { return m_lastOnDevice; }
    int TableBuilds() const { return m_tableBuilds; }
    int WindowBuilds() const { return m_windowBuilds; }
    double CorrectionFactor() const { return m_cf; }
    const std::vector<double> &Window() const { return m_window; }

private:
    void buildWindow(int code, int n);
    void transformOnProcessor();

    FftOpenCL *m_device;
    int32_t m_n = -1;
    int32_t m_windowCode = -1;
    jxdsp::Radix2Tables m_tables;
    std::vector<double> m_window;
    double m_cf = 1.0;
    RealFft m_fft;                         // the processor's plan for N
    std::vector<double> m_re, m_im;        // the transform in place (processor)
    std::vector<double> m_packed, m_bins;  // interleaved input and output (device)
    bool m_lastOnDevice = false;
    int m_tableBuilds = 0;
    int m_windowBuilds = 0;
};
