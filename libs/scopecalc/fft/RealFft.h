// The processor's transform of real samples: X[k] = Σ x[i]·e^(-j·2π·i·k/N) for k = 0 … N/2 (the
// other half mirrors it), by FFTW's real-input plans. A plan is made once per length and kept;
// making and freeing plans is serialised, as FFTW's planner shares state between threads.
#pragma once

#include <cstdint>

class RealFft
{
public:
    RealFft() = default;
    ~RealFft();
    RealFft(const RealFft &) = delete;
    RealFft &operator=(const RealFft &) = delete;

    // Transforms n samples (n >= 1); writes the n/2 + 1 bins' parts to re and im, which may be
    // the input array itself.
    void Forward(const double *samples, int32_t n, double *re, double *im);

private:
    void release();

    int32_t m_n = 0;
    double *m_in = nullptr;    // the plan's own arrays, aligned as FFTW plans them
    void *m_out = nullptr;     // n/2 + 1 complex bins
    void *m_plan = nullptr;
};
