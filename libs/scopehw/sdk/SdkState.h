// The scope SDK's process-wide state: the controller, the settings context, the last error and
// the information records of the opened devices. Internal to libscopehw.so.
#pragma once

#include "libs/scopehw/scopehw.h"
#include "libs/scopehw/sdk/JxSDKFFT.h"
#include "libs/scopehw/sdk/JxSDKMeasurement.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class JxSegRollHelper;

namespace scopesdk {

constexpr int kMaxChannels = 32;
constexpr uint64_t kChannelOff = 0x100;   // flags bit 8

// Everything a capture sends, kept between captures.
struct SdkContext
{
    int32_t deviceCount = 0;
    QList<scopehw::ResolutionRecord> resolutions;
    QList<int64_t> timeBases, recordLengths, voltDivs;
    QList<int64_t> offsetUpper, offsetLower, offsetStep;   // per volt/div step
    int64_t memorySize = 0;            // device parameter 4098 of device 0, bytes
    int32_t runMode = 0;               // parameter 1007: 0 normal, 258 segmented/roll
    int64_t sampleRate = 10000000;
    int64_t recordLength = 10000;
    int64_t triggerPosition = 0;       // ps from the record centre
    int32_t segmentCount = 1;          // 1: normal capture
    int32_t waitMode = 0;              // 0-3
    int64_t waitTimeout = 1000000;
    int64_t holdoff = 0;
    int64_t delay = 0;                 // ps; parameter 2003 carries delay + trigger position
    int32_t triggerCoupling = 0;       // 0-3
    int32_t param1004 = 256;
    int32_t resolution = 8;            // ADC bits
    std::array<uint64_t, kMaxChannels> flags{};   // bits 0-3 bandwidth limit, 4-7 coupling, 8 off
    std::array<int64_t, kMaxChannels> voltDiv{};  // µV per division
    std::array<int64_t, kMaxChannels> offset{};   // µV
    std::array<int32_t, kMaxChannels> position{}; // 0-16000, 8000 centre, 2000 per division
    std::array<double, kMaxChannels> probe{};
    int64_t secondaryRate = 10000000;  // parameter 1501
    uint8_t param1500 = 0;             // doubles the sample width in the memory check
    int64_t param1502 = 1600000, param1503 = 1600000;
    int32_t triggerType = 0;           // 0 edge, 1 video, 2 width, 3 runt, 4 pattern, 5 state
    std::array<int32_t, 4> triggerSource{{0, 1, 2, 3}};   // 4: any other source
    std::array<int32_t, 4> pattern{};
    std::array<int64_t, 4> triggerLevel{{160000, 160000, 160000, 160000}};   // µV
    int32_t slope = 0, videoStandard = 0, videoLine = 0, pulse[3] = {0, 0, 0}, patternQualifier = 0;
    int64_t triggerTime = 0;           // ps
    std::unique_ptr<JxSegRollHelper> segRoll;   // segmented capture, made by the first one

    SdkContext();
    ~SdkContext();
    int channelCount() const { return std::min(4 * deviceCount, kMaxChannels); }
};

struct SdkState
{
    std::unique_ptr<DsoHwCtrl> ctrl;
    std::unique_ptr<SdkContext> context;
    int32_t lastError = 0;
    QList<_DEV_INFO> devices;          // the opened devices' scan records, in opening order
    QString workDir;                   // where capture logs go; empty: beside the library
    std::unique_ptr<JxSDKMeasurement> measure;   // made by the first measurement call
    std::unique_ptr<SdkMeasureSource> measureSource;
    std::unique_ptr<JxSDKFFT> fft;               // made by the first spectrum
    // Seams for tests that link the SDK's sources: the library's folder (empty: the module's
    // own), back ends of their own, the segmented capture's limits and its log names' clock.
    QString libraryFolder;
    std::function<void(DsoHwCtrl &)> configureController;   // before the scan
    std::function<void(JxSegRollHelper &)> configureHelper;
};

SdkState &Sdk();

// Sets the error and returns false: `return Fail(28);`.
inline bool Fail(int32_t code)
{
    Sdk().lastError = code;
    return false;
}

// The common prologue: error 0; 28 without a controller with open devices.
bool DeviceCheck();
// The device index check (28); clears the error first.
bool DeviceIndexCheck(int32_t device);
// A channel index of the context (3); assumes the device check passed.
bool ChannelCheck(int32_t channel);

// The library's folder is the current directory while one lives; the previous one comes back
// on every exit.
class FolderSwitch
{
public:
    FolderSwitch();
    ~FolderSwitch();
    FolderSwitch(const FolderSwitch &) = delete;
    FolderSwitch &operator=(const FolderSwitch &) = delete;
    const QString &folder() const { return folder_; }

private:
    QString previous_;
    QString folder_;
};

// Runs an export's body: the error cleared, any exception turned into the failure result.
template <typename R, typename F>
R Export(R failure, F body) noexcept
{
    try {
        Sdk().lastError = 0;
        return body();
    } catch (...) {
        return failure;
    }
}

// uDsoSDKStop's body: the segmented capture's workers end, then the instruments stop.
bool StopAll();

// The controller to the caller while the lock lives: a segmented capture's reader may be using it.
std::unique_lock<std::mutex> ControllerLock();

// The checks of a capture: 0, or the error code of the first that fails.
int32_t ValidateContext(const SdkContext &c);

// The raw read-out of device d: blocks of blockLength codes (the record length when 0).
bool ReadRaw(int32_t device, uint32_t *channelMask, uint16_t *buffer, double *centres, double *offsets,
             double *gains, int32_t *triggerPosition, int64_t blockLength);

} // namespace scopesdk
