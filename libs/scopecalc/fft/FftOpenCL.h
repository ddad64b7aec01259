// The OpenCL back end of the FFT worker: device enumeration and set-up, and the radix-2
// transform and window tables as kernels on a device with 64-bit floats. Every message goes to
// the log the worker hands in. Once set up it is used only by the worker's thread.
#pragma once

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "libs/scopecalc/fft/FftDevices.h"

#include <vector>

class FftOpenCL
{
public:
    explicit FftOpenCL(FftLog log);
    ~FftOpenCL();
    FftOpenCL(const FftOpenCL &) = delete;
    FftOpenCL &operator=(const FftOpenCL &) = delete;

    // Enumerates, chooses by the device file and the default rules, and sets up; true when ready.
    bool SelectFFTDevice(const QString &deviceFile);
    void EnumerateFFTDevices();
    bool SwitchFFTDevice(int index);
    bool InitOpenCL(cl_platform_id platform, cl_device_id device);
    void ReleaseOpenCL();

    bool Ready() const { return m_ready; }
    int SelectedDevice() const { return m_selected; }
    const QList<FFT_DEVICE_INFO> &Devices() const { return m_devices; }

    // The N-point transform of `in` (N interleaved complex values) reordered by `table`; false
    // when any call fails, and `out` is then not to be used.
    bool TransformOpenCL(const std::vector<double> &in, const std::vector<int32_t> &table, std::vector<double> &out);
    // Window `code` of N points on the device; false when its buffer cannot be made or the kernel fails.
    bool WindowOpenCL(int code, int n, std::vector<double> &w);

    // The kernels' source text.
    static const char *const kProgramSource;
    // Test seams: a program to build in place of the kernels (null restores them), and a final
    // read that asks for more than its buffer holds (the device then refuses it).
    static void SetProgramSourceForTest(const char *source);
    static void SetFailingReadForTest(bool fail);

private:
    void releaseKernels();

    FftLog m_log;
    QList<FFT_DEVICE_INFO> m_devices;
    int m_selected = -1;
    bool m_ready = false;
    cl_platform_id m_platform = nullptr;
    cl_device_id m_device = nullptr;
    cl_context m_context = nullptr;
    cl_command_queue m_queue = nullptr;
    cl_program m_program = nullptr;
    cl_kernel m_bitReversal = nullptr;
    cl_kernel m_butterfly = nullptr;
    cl_kernel m_window = nullptr;
};
