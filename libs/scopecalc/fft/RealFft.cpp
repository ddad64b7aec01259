#include "libs/scopecalc/fft/RealFft.h"

#include <fftw3.h>

#include <cstring>
#include <mutex>

namespace {

std::mutex &PlannerLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

RealFft::~RealFft() { release(); }

void RealFft::release()
{
    std::lock_guard<std::mutex> lock(PlannerLock());
    if (m_plan)
        fftw_destroy_plan(static_cast<fftw_plan>(m_plan));
    fftw_free(m_in);
    fftw_free(m_out);
    m_plan = nullptr;
    m_in = nullptr;
    m_out = nullptr;
    m_n = 0;
}

void RealFft::Forward(const double *samples, int32_t n, double *re, double *im)
{
    if (n < 1)
        return;
    if (n != m_n) {
        release();
        std::lock_guard<std::mutex> lock(PlannerLock());
        m_in = fftw_alloc_real(size_t(n));
        auto *out = fftw_alloc_complex(size_t(n / 2 + 1));
        m_out = out;
        // An estimated plan: a measured one costs seconds at the largest lengths, more than the
        // transforms it would save on a screen's worth of acquisitions.
        m_plan = fftw_plan_dft_r2c_1d(n, m_in, out, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
        m_n = n;
    }
    std::memcpy(m_in, samples, sizeof(double) * size_t(n));
    fftw_execute(static_cast<fftw_plan>(m_plan));
    const auto *out = static_cast<const fftw_complex *>(m_out);
    for (int32_t k = 0; k <= n / 2; ++k) {
        re[k] = out[k][0];
        im[k] = out[k][1];
    }
}
