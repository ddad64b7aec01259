/*
 * Finds OpenCL devices, sets one up with its context, queue and three kernels, and runs a forward
 * complex radix-2 transform and the window tables on it. Enumeration fills a flat device list; a
 * switch takes an index into that list, releases what is held and builds everything anew. The
 * ready flag is raised once the last kernel exists, and both compute methods refuse to run without
 * it. The buffers live for one call, while the context, queue, program and kernels are shared by
 * all calls until the release. Failures come back as false, and those of set-up are also logged.
 */
#include "libs/scopecalc/fft/FftOpenCL.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Holds the pointer and not a copy of the text, so the text must stay alive until InitOpenCL has
// run. A change takes effect at the next InitOpenCL; a device that is already set up keeps its
// built program.
std::atomic<const char *> g_programOverride{nullptr};
std::atomic<bool> g_failingRead{false};

QString InfoText(cl_platform_id p, cl_platform_info what)
{
    // One byte less than the buffer is offered, so the last byte stays zero and the text is
    // terminated. A value that does not fit makes the query fail, which gives an empty string.
    char buffer[256] = {};
    if (clGetPlatformInfo(p, what, sizeof buffer - 1, buffer, nullptr) != CL_SUCCESS)
        return QString();
    return QString::fromLocal8Bit(buffer);
}

QString InfoText(cl_device_id d, cl_device_info what)
{
    char buffer[256] = {};
    if (clGetDeviceInfo(d, what, sizeof buffer - 1, buffer, nullptr) != CL_SUCCESS)
        return QString();
    return QString::fromLocal8Bit(buffer);
}

// T must be the exact type OpenCL defines for the queried item, as its size is passed along. A
// failed query gives zero, so a device whose double-precision query fails counts as one without
// FP64.
template <typename T> T Info(cl_device_id d, cl_device_info what)
{
    T value{};
    if (clGetDeviceInfo(d, what, sizeof value, &value, nullptr) != CL_SUCCESS)
        return T{};
    return value;
}

std::vector<cl_platform_id> Platforms()
{
    // The first call asks for the count alone and the second fills a list of that size. An error
    // and a count of zero both end as an empty list, so callers have one case to test.
    cl_uint count = 0;
    if (clGetPlatformIDs(0, nullptr, &count) != CL_SUCCESS || count == 0)
        return {};
    std::vector<cl_platform_id> list(count);
    if (clGetPlatformIDs(count, list.data(), nullptr) != CL_SUCCESS)
        return {};
    return list;
}

// The position in this list is what FFT_DEVICE_INFO keeps as deviceIndex. Enumeration and
// switching must therefore both list devices through here, with the same type filter, or the index
// would point at another device.
std::vector<cl_device_id> DevicesOf(cl_platform_id p)
{
    cl_uint count = 0;
    if (clGetDeviceIDs(p, CL_DEVICE_TYPE_ALL, 0, nullptr, &count) != CL_SUCCESS || count == 0)
        return {};
    std::vector<cl_device_id> list(count);
    if (clGetDeviceIDs(p, CL_DEVICE_TYPE_ALL, count, list.data(), nullptr) != CL_SUCCESS)
        return {};
    return list;
}

// Holds a buffer for the length of one transform.
struct Buffer
{
    cl_mem mem = nullptr;
    // Frees the memory object on every return path of a transform or window call. The struct must
    // not be copied, since both copies would release the same handle.
    ~Buffer()
    {
        if (mem)
            clReleaseMemObject(mem);
    }
};

} // namespace

// Each work item writes one element, reading from a different buffer than it writes, so items need
// no order among themselves. In a butterfly pass theta equals 2π·k/p2, because j2·p2 = N. For the
// upper half of a group k already includes p2/2, which adds π and flips the sign of the twiddle,
// so one formula a + b·w serves both halves. Window code 0 keeps the middle half: with size 8,
// size/4 is 2 and points 2 to 5 are 1. An unlisted code gives all zeros.
const char *const FftOpenCL::kProgramSource = R"CL(
#pragma OPENCL EXTENSION cl_khr_fp64 : enable
#define PI 3.1415926535

__kernel void bit_reversal(__global double2 *output, __global const double2 *input, __global const int *table,
                           const int size)
{
    int g = get_global_id(0);
    if (g < size)
        output[g] = input[table[g]];
}

__kernel void fft_butterfly(__global double2 *output, __global const double2 *input, const int j2, const int p2,
                            const int N)
{
    int g = get_global_id(0);
    if (g >= N)
        return;
    int j = g / p2;
    int k = g % p2;
    int y1 = j * p2 + k;
    double theta = 2.0 * PI * (double)(k * j2) / (double)N;
    double c = cos(theta);
    double s = sin(theta);
    double2 a, b;
    if (k >= p2 / 2) {
        a = input[j * p2 + k - p2 / 2];
        b = input[y1];
    } else {
        a = input[y1];
        b = input[y1 + p2 / 2];
    }
    output[y1] = (double2)(a.x + b.x * c + b.y * s, a.y + b.y * c - b.x * s);
}

__kernel void gen_window(__global double *window, const int size, const int window_type)
{
    int i = get_global_id(0);
    if (i >= size)
        return;
    double n1 = (double)(size - 1);
    double x = 2.0 * PI * (double)i / n1;
    double w = 0.0;
    switch (window_type) {
    case 0: w = (i >= size / 4 && i < 3 * (size / 4)) ? 1.0 : 0.0; break;
    case 1: w = 0.42 - 0.5 * cos(x) + 0.08 * cos(2.0 * x); break;
    case 2: w = 0.5 - 0.5 * cos(x); break;
    case 3: w = 0.54 - 0.46 * cos(x); break;
    case 4: w = 0.35875 - 0.48829 * cos(x) + 0.14128 * cos(2.0 * x) - 0.01168 * cos(3.0 * x); break;
    case 5: w = i <= (size - 1) / 2 ? (double)i * 2.0 / n1 : 2.0 - (double)i * 2.0 / n1; break;
    case 6: w = sin(PI * (double)i / n1); break;
    case 7: {
        double d = PI * (2.0 * (double)i / n1 - 1.0);
        w = fabs(d) <= 1e-15 ? 1.0 : sin(d) / d;
        break;
    }
    case 8: {
        double d = 2.5 * (double)(i - size / 2) / (double)(size / 2);
        w = exp(-d * d / 2.0);
        break;
    }
    default: w = 0.0; break;
    }
    window[i] = w;
}
)CL";

void FftOpenCL::SetProgramSourceForTest(const char *source) { g_programOverride.store(source); }
void FftOpenCL::SetFailingReadForTest(bool fail) { g_failingRead.store(fail); }

FftOpenCL::FftOpenCL(FftLog log) : m_log(std::move(log)) {}

FftOpenCL::~FftOpenCL() { ReleaseOpenCL(); }

void FftOpenCL::EnumerateFFTDevices()
{
    // Replaces the whole list, so indices from an earlier enumeration no longer hold. A device
    // that is set up is not touched.
    m_devices.clear();
    const std::vector<cl_platform_id> platforms = Platforms();
    if (platforms.empty()) {
        m_log(QStringLiteral("OpenCL: No platforms found"));
        return;
    }
    m_log(QStringLiteral("===== OpenCL Available Devices ====="));
    m_log(QStringLiteral("Platforms found: %1").arg(platforms.size()));
    for (size_t p = 0; p < platforms.size(); ++p) {
        const QString platformName = InfoText(platforms[p], CL_PLATFORM_NAME);
        // Both texts go in through a single arg call, so a percent sequence inside a platform name
        // is not taken for the next place marker.
        m_log(QStringLiteral("--- Platform %1 : %2 (%3) ---")
                  .arg(p)
                  .arg(platformName, InfoText(platforms[p], CL_PLATFORM_VERSION)));
        const std::vector<cl_device_id> devices = DevicesOf(platforms[p]);
        if (devices.empty())
            m_log(QStringLiteral("    (no devices)"));
        for (size_t d = 0; d < devices.size(); ++d) {
            const cl_device_id id = devices[d];
            FFT_DEVICE_INFO info;
            info.platformIndex = int32_t(p);
            info.deviceIndex = int32_t(d);
            info.platformName = platformName;
            info.deviceName = InfoText(id, CL_DEVICE_NAME);
            info.vendor = InfoText(id, CL_DEVICE_VENDOR);
            info.driverVersion = InfoText(id, CL_DRIVER_VERSION);
            // The type is a bit field, so it is tested by mask; a device reporting both bits is
            // listed as a GPU.
            const cl_device_type type = Info<cl_device_type>(id, CL_DEVICE_TYPE);
            info.type = (type & CL_DEVICE_TYPE_GPU)   ? QStringLiteral("GPU")
                        : (type & CL_DEVICE_TYPE_CPU) ? QStringLiteral("CPU")
                                                      : QStringLiteral("Other");
            info.computeUnits = int32_t(Info<cl_uint>(id, CL_DEVICE_MAX_COMPUTE_UNITS));
            // Shifting by 20 turns bytes into MiB: 8589934592 bytes give 8192.
            info.globalMemoryMiB = int64_t(Info<cl_ulong>(id, CL_DEVICE_GLOBAL_MEM_SIZE) >> 20);
            info.clockMHz = int32_t(Info<cl_uint>(id, CL_DEVICE_MAX_CLOCK_FREQUENCY));
            info.fp64 = Info<cl_device_fp_config>(id, CL_DEVICE_DOUBLE_FP_CONFIG) != 0;
            const cl_ulong local = Info<cl_ulong>(id, CL_DEVICE_LOCAL_MEM_SIZE);
            const size_t group = Info<size_t>(id, CL_DEVICE_MAX_WORK_GROUP_SIZE);
            // The number shown is the size of the list before the append, which becomes this
            // device's index across all platforms. With two devices on platform 0 and one on
            // platform 1, the last gets index 2, with platformIndex 1 and deviceIndex 0.
            m_log(QStringLiteral("    [%1] %2").arg(m_devices.size()).arg(info.deviceName));
            m_log(QStringLiteral("        Type: %1 | Vendor: %2 | Driver: %3")
                      .arg(info.type, info.vendor, info.driverVersion));
            m_log(QStringLiteral("        Compute Units: %1 | Clock: %2 MHz | Global Memory: %3 MB | Local Memory: %4 KB")
                      .arg(info.computeUnits)
                      .arg(info.clockMHz)
                      .arg(info.globalMemoryMiB)
                      .arg(qulonglong(local >> 10)));
            m_log(QStringLiteral("        Max Work Group: %1 | FP64: %2")
                      .arg(qulonglong(group))
                      .arg(info.fp64 ? QStringLiteral("Yes") : QStringLiteral("No")));
            m_devices.append(info);
        }
    }
    m_log(QStringLiteral("===================================="));
}

bool FftOpenCL::SelectFFTDevice(const QString &deviceFile)
{
    EnumerateFFTDevices();
    const int index = ChooseFFTDevice(m_devices, deviceFile, m_log);
    // A negative index means that no device was chosen; nothing is then released or set up.
    return index >= 0 && SwitchFFTDevice(index);
}

bool FftOpenCL::SwitchFFTDevice(int index)
{
    // Needs an earlier enumeration, as an empty list refuses every index. This check and the FP64
    // one come before the release, so a refused request leaves the current device working; a
    // failure further down leaves none ready.
    if (index < 0 || index >= m_devices.size()) {
        m_log(QStringLiteral("OpenCL: Invalid device index %1").arg(index));
        return false;
    }
    const FFT_DEVICE_INFO &info = m_devices[index];
    if (!info.fp64) {
        m_log(QStringLiteral("OpenCL: Device %1 does not support FP64").arg(info.deviceName));
        return false;
    }
    ReleaseOpenCL();
    const std::vector<cl_platform_id> platforms = Platforms();
    // The platforms and devices are listed afresh, and the stored positions are checked against
    // the new lists, which may be shorter than at enumeration.
    if (info.platformIndex < 0 || size_t(info.platformIndex) >= platforms.size()) {
        m_log(QStringLiteral("OpenCL: Invalid platform index"));
        return false;
    }
    const std::vector<cl_device_id> devices = DevicesOf(platforms[size_t(info.platformIndex)]);
    if (info.deviceIndex < 0 || size_t(info.deviceIndex) >= devices.size()) {
        m_log(QStringLiteral("OpenCL: Invalid device index within platform"));
        return false;
    }
    m_log(QStringLiteral("OpenCL: Switching to device [%1] %2").arg(index).arg(info.deviceName));
    m_selected = index;
    return InitOpenCL(platforms[size_t(info.platformIndex)], devices[size_t(info.deviceIndex)]);
}

// Copes with a half-finished set-up: null handles are skipped and all are null afterwards, so a
// second call does nothing. It leaves m_ready alone; ReleaseOpenCL clears that.
void FftOpenCL::releaseKernels()
{
    for (cl_kernel *k : {&m_bitReversal, &m_butterfly, &m_window}) {
        if (*k)
            clReleaseKernel(*k);
        *k = nullptr;
    }
    if (m_program)
        clReleaseProgram(m_program);
    if (m_queue)
        clReleaseCommandQueue(m_queue);
    if (m_context)
        clReleaseContext(m_context);
    m_program = nullptr;
    m_queue = nullptr;
    m_context = nullptr;
}

// Expects that no objects are held, since the handles are overwritten without being released;
// SwitchFFTDevice calls ReleaseOpenCL first for this reason. Each failing step frees what the
// earlier steps made and returns with nothing held.
bool FftOpenCL::InitOpenCL(cl_platform_id platform, cl_device_id device)
{
    m_platform = platform;
    m_device = device;
    cl_int error = CL_SUCCESS;
    m_context = clCreateContext(nullptr, 1, &device, nullptr, nullptr, &error);
    if (!m_context || error != CL_SUCCESS) {
        m_context = nullptr;
        m_log(QStringLiteral("OpenCL: Failed to create context"));
        return false;
    }
    // Properties of 0 give an in-order queue. TransformOpenCL relies on this: its passes pass no
    // events, yet each must see the finished result of the one before.
    m_queue = clCreateCommandQueue(m_context, device, 0, &error);
    if (!m_queue || error != CL_SUCCESS) {
        m_queue = nullptr;
        releaseKernels();
        m_log(QStringLiteral("OpenCL: Failed to create command queue"));
        return false;
    }
    // Loaded once into a local, so the null test and the use see the same pointer.
    const char *override = g_programOverride.load();
    const char *source = override ? override : kProgramSource;
    const size_t length = std::strlen(source);
    m_program = clCreateProgramWithSource(m_context, 1, &source, &length, &error);
    if (!m_program || error != CL_SUCCESS) {
        m_program = nullptr;
        releaseKernels();
        m_log(QStringLiteral("OpenCL: Failed to create program"));
        return false;
    }
    if (clBuildProgram(m_program, 1, &device, nullptr, nullptr, nullptr) != CL_SUCCESS) {
        // The log's length is asked first. The array has one byte more and is zero-filled, so the
        // text is terminated, and it is empty if the length query fails.
        size_t size = 0;
        clGetProgramBuildInfo(m_program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
        QByteArray log(int(size) + 1, '\0');
        clGetProgramBuildInfo(m_program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr);
        m_log(QStringLiteral("OpenCL build error: %1").arg(QString::fromLocal8Bit(log.constData())));
        releaseKernels();
        return false;
    }
    // The names must match the __kernel functions in the source. A program set for a test has to
    // define all three as well, or the set-up fails here.
    const struct
    {
        cl_kernel *kernel;
        const char *name;
    } kernels[] = {{&m_bitReversal, "bit_reversal"}, {&m_butterfly, "fft_butterfly"}, {&m_window, "gen_window"}};
    for (const auto &k : kernels) {
        *k.kernel = clCreateKernel(m_program, k.name, &error);
        if (!*k.kernel || error != CL_SUCCESS) {
            *k.kernel = nullptr;
            releaseKernels();
            m_log(QStringLiteral("OpenCL: Failed to create %1 kernel").arg(QLatin1String(k.name)));
            return false;
        }
    }
    m_ready = true;
    m_log(QStringLiteral("===== OpenCL FFT Active Device ====="));
    m_log(QStringLiteral("Device: %1").arg(InfoText(device, CL_DEVICE_NAME)));
    m_log(QStringLiteral("Compute Units: %1").arg(Info<cl_uint>(device, CL_DEVICE_MAX_COMPUTE_UNITS)));
    m_log(QStringLiteral("Global Memory: %1 MB").arg(qulonglong(Info<cl_ulong>(device, CL_DEVICE_GLOBAL_MEM_SIZE) >> 20)));
    m_log(QStringLiteral("Status: Ready"));
    m_log(QStringLiteral("==================================="));
    return true;
}

void FftOpenCL::ReleaseOpenCL()
{
    // Testing the flag is enough, because an InitOpenCL that failed has already released its own
    // parts.
    if (!m_ready)
        return;
    releaseKernels();
    m_ready = false;
}

bool FftOpenCL::TransformOpenCL(const std::vector<double> &in, const std::vector<int32_t> &table,
                                std::vector<double> &out)
{
    // N comes from the table and not from the input, which may be longer; its first 2·N doubles
    // are used. The passes below work for a power of two only, and the table must hold indices
    // from 0 to N - 1.
    const cl_int n = cl_int(table.size());
    if (!m_ready || n < 1 || in.size() < 2 * size_t(n))
        return false;
    cl_int e = CL_SUCCESS;
    Buffer input, output, reversal;
    const size_t bytes = size_t(n) * 2 * sizeof(double);
    // The data is copied when the buffer is made, so the caller's vector is never written and the
    // const_cast does no harm. The buffer is still read-write, because every second pass writes
    // its result into it.
    input.mem = clCreateBuffer(m_context, CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, bytes,
                               const_cast<double *>(in.data()), &e);
    if (e != CL_SUCCESS)
        return false;
    output.mem = clCreateBuffer(m_context, CL_MEM_READ_WRITE, bytes, nullptr, &e);
    if (e != CL_SUCCESS)
        return false;
    reversal.mem = clCreateBuffer(m_context, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, size_t(n) * sizeof(int32_t),
                                  const_cast<int32_t *>(table.data()), &e);
    if (e != CL_SUCCESS)
        return false;
    const size_t global = size_t(n);
    // Success is 0, so OR-ing the codes leaves 0 only if every call succeeded. The combined value
    // is no usable error code, just a test for failure.
    e = clSetKernelArg(m_bitReversal, 0, sizeof(cl_mem), &output.mem);
    e |= clSetKernelArg(m_bitReversal, 1, sizeof(cl_mem), &input.mem);
    e |= clSetKernelArg(m_bitReversal, 2, sizeof(cl_mem), &reversal.mem);
    e |= clSetKernelArg(m_bitReversal, 3, sizeof(cl_int), &n);
    if (e != CL_SUCCESS ||
        clEnqueueNDRangeKernel(m_queue, m_bitReversal, 1, nullptr, &global, nullptr, 0, nullptr, nullptr) != CL_SUCCESS)
        return false;
    // The reordered points are now in the output buffer, so the first pass reads from there and
    // overwrites the input, which is no longer needed.
    cl_mem current = output.mem, other = input.mem;
    for (cl_int half = n / 2; half >= 1; half /= 2) {
        // p2 is the group size of the pass and doubles as half shrinks. For N = 8 the pairs (half,
        // p2) are (4, 2), (2, 4) and (1, 8), three passes. For N = 1 the loop is skipped and the
        // reordered point is the result.
        const cl_int p2 = n / half;
        e = clSetKernelArg(m_butterfly, 0, sizeof(cl_mem), &other);
        e |= clSetKernelArg(m_butterfly, 1, sizeof(cl_mem), &current);
        e |= clSetKernelArg(m_butterfly, 2, sizeof(cl_int), &half);
        e |= clSetKernelArg(m_butterfly, 3, sizeof(cl_int), &p2);
        e |= clSetKernelArg(m_butterfly, 4, sizeof(cl_int), &n);
        if (e != CL_SUCCESS ||
            clEnqueueNDRangeKernel(m_queue, m_butterfly, 1, nullptr, &global, nullptr, 0, nullptr, nullptr) !=
                CL_SUCCESS)
            return false;
        // After the swap, current names the buffer just written, so the read below finds the
        // result whatever the number of passes: for N = 8 it is the input buffer, for N = 4 the
        // output buffer.
        std::swap(current, other);
    }
    out.assign(2 * size_t(n), 0.0);
    // The test seam doubles the request beyond the device buffer. The host vector grows with it,
    // so the read has room even if it is not refused, and only the first 2·N values are copied
    // out.
    const size_t readBytes = g_failingRead.load() ? 2 * bytes : bytes;
    std::vector<double> host(readBytes / sizeof(double), 0.0);
    // The blocking read waits for all queued passes. On failure, out has already been resized and
    // holds zeros.
    if (clEnqueueReadBuffer(m_queue, current, CL_TRUE, 0, readBytes, host.data(), 0, nullptr, nullptr) != CL_SUCCESS)
        return false;
    std::copy(host.begin(), host.begin() + std::ptrdiff_t(out.size()), out.begin());
    return true;
}

bool FftOpenCL::WindowOpenCL(int code, int n, std::vector<double> &w)
{
    if (!m_ready || n < 1)
        return false;
    cl_int e = CL_SUCCESS;
    Buffer buffer;
    buffer.mem = clCreateBuffer(m_context, CL_MEM_WRITE_ONLY, size_t(n) * sizeof(double), nullptr, &e);
    if (e != CL_SUCCESS)
        return false;
    // Kernel arguments are passed by address and size, so the values need cl_int variables of
    // their own, matching the kernel's int parameters.
    const cl_int size = n, type = code;
    const size_t global = size_t(n);
    e = clSetKernelArg(m_window, 0, sizeof(cl_mem), &buffer.mem);
    e |= clSetKernelArg(m_window, 1, sizeof(cl_int), &size);
    e |= clSetKernelArg(m_window, 2, sizeof(cl_int), &type);
    if (e != CL_SUCCESS ||
        clEnqueueNDRangeKernel(m_queue, m_window, 1, nullptr, &global, nullptr, 0, nullptr, nullptr) != CL_SUCCESS)
        return false;
    std::vector<double> host(size_t(n), 0.0);
    if (clEnqueueReadBuffer(m_queue, buffer.mem, CL_TRUE, 0, host.size() * sizeof(double), host.data(), 0, nullptr,
                            nullptr) != CL_SUCCESS)
        return false;
    // The caller's vector is replaced only after the read has succeeded; on any failure it keeps
    // its former contents.
    w.swap(host);
    return true;
}
