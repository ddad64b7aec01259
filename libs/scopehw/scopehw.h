// scopehw: the hardware library of the four-channel oscilloscopes. DsoHwCtrl finds the attached
// instruments, opens a chosen set of them as one logical instrument whose channels are numbered
// across all devices, pushes settings, arms, polls and reads acquisitions into one WAVE_DATA, and
// runs the calibration routines. It reaches the instruments only through the USB device manager
// libusbport.so, loaded by name at run time (beside this library, else from the current folder),
// and takes their FPGA images from files of the image's name in the current folder or from the
// pack "ZD5TFwPack.bin" beside it.
//
// The constructor, destructor, IsWatchDogExpired and ReconnectDevice are exported by name; every
// other operation has an ordinal only: a host binds it through DsoHwCtrlOrdinal (the numbers are
// the DsoHwOrdinal constants below, each entry taking the controller first).
//
// Inside: the manager binding (cUSB3), the image pack reader, the instrument interface
// AbstractDsoHW and its back end ZD5T_HW (numbered parameters, register and FPGA images,
// calibration records, trigger fields, the slots), and the demo signal source.
//
// The scope SDK (sdk/ScopeSdk.h, plain C, the uDsoSDK* exports) drives one such controller for
// programs outside this suite.
#pragma once

#include "libs/scopehw/core/DevInfo.h"
#include "libs/scopehw/sdk/ScopeSdk.h"   // the scope SDK's C exports, and SCOPEHW_API

#include <QList>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>


class CtrlPanelParam;
struct WAVE_DATA;

namespace scopehw {
class AbstractDsoHW;
class WaveCacheHelper;
class PersistenceAccumulator;
class cUSB3;
struct ResolutionRecord;
}

class DsoHwCtrl
{
public:
    using EnvCallback = std::function<QVariant(int)>;

    // folder: the program folder, ending with a separator.
    SCOPEHW_API explicit DsoHwCtrl(QString folder);
    SCOPEHW_API ~DsoHwCtrl();
    DsoHwCtrl(const DsoHwCtrl &) = delete;
    DsoHwCtrl &operator=(const DsoHwCtrl &) = delete;

    // True when any active device's USB traffic has been silent for over 1000 ms while it runs.
    SCOPEHW_API bool IsWatchDogExpired();
    // Brings back the lost active devices (status 255) at the USB index that carries their serial.
    SCOPEHW_API bool ReconnectDevice();

    // ---- The ordinal-only operations (their numbers in DsoHwOrdinal).
    QList<_DEV_INFO> ScanDevices();                        // 1
    QList<_DEV_INFO> ScanDemoDevices();                    // 2
    int OpenDevices(QList<QString> names);                 // 3
    bool CloseDevices();                                   // 4
    bool ApplySettings(const CtrlPanelParam &s);           // 5
    bool SetDeviceData(int dev, uint32_t id, void *value); // 6
    bool GetDeviceParam(int dev, uint32_t id, int64_t *out); // 7
    bool GetDeviceData(int dev, uint32_t id, void *out);   // 8
    QList<int64_t> GetTimeBaseList(int dev);               // 9
    QList<scopehw::ResolutionRecord> GetResolutionList(int dev); // 10
    QList<int64_t> GetVoltDivList(int dev);                // 11
    QList<int64_t> GetRecordLengthList(int dev);           // 12
    QList<int64_t> GetOffsetRangeList(int dev);            // 13
    bool Run(uint8_t first);                               // 14
    bool ForceTrigger();                                   // 15
    int GetAcqStatus();                                    // 16
    bool Stop();                                           // 17
    bool ResetAverage();                                   // 18
    WAVE_DATA *ReadWaveform(int flags);                    // 19
    bool SetFirstDeviceParam(uint32_t id, void *value);    // 20
    bool SetDeviceParam(int dev, uint32_t id, void *value); // 21
    bool DiscardWaveform();                                // 22
    bool DiscardWaveformAlt();                             // 23
    int GetDeviceType();                                   // 24
    int GetChannelCount();                                 // 25
    int GetDeviceCount();                                  // 26
    static QString GetModelName(int productId);            // 27
    bool IsDemoDevice();                                   // 28
    bool CompensateAdcGain(bool *stop);                    // 29
    bool CompensateSignalPath(bool *stop);                 // 30
    bool RestoreFactoryCalibration();                      // 31
    int GetLastError();                                    // 32
    void AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly);   // 33
    bool FreeWaveBuffers(WAVE_DATA *w, bool keepBuffers);  // 34
    void SetEnvCallback(EnvCallback callback);             // 35
    // The reads add to *progress (0 to 1 a device) from the reading thread, its only writer; the
    // host reads it from any thread.
    void SetReadProgress(std::atomic<double> *progress);   // 36
    bool IsValidDevice(int dev);                           // 100

    // A back end of another kind joins the found list (the tests' recording back ends).
    void AdoptFoundDevice(scopehw::AbstractDsoHW *device);
    const CtrlPanelParam &appliedSettings() const { return *applied_; }
    bool rollFlag() const { return roll_; }
    scopehw::WaveCacheHelper *postProcessor() const { return post_.get(); }
    // The persistence display's hit maps of the acquisitions read, emptied by a display change.
    scopehw::PersistenceAccumulator *persistence() const { return persistence_.get(); }

private:
    QList<_DEV_INFO> collectFound();
    scopehw::AbstractDsoHW *device(int dev);
    int channelsPerDevice() const;
    bool forEachDevice(uint32_t id, void *value);
    QList<int64_t> valueList(int dev, int kind);

    QList<scopehw::AbstractDsoHW *> active_;
    QList<scopehw::AbstractDsoHW *> found_;
    QString runLibrary_;                       // never loaded: only its file name is kept
    std::unique_ptr<WAVE_DATA> wave_;
    std::unique_ptr<scopehw::WaveCacheHelper> post_;   // averaging or high resolution; none otherwise
    std::unique_ptr<scopehw::PersistenceAccumulator> persistence_;
    EnvCallback env_;
    std::unique_ptr<CtrlPanelParam> applied_;
    std::unique_ptr<scopehw::cUSB3> usb_;
    // Set by the acquisition worker's reads and by any thread's device look-up.
    std::atomic<int> lastError_{0};
    int channelCount_ = 4;
    bool roll_ = false;
    std::atomic<double> *progress_ = nullptr;
};

namespace DsoHwOrdinal {
constexpr int kScanDevices = 1, kScanDemoDevices = 2, kOpenDevices = 3, kCloseDevices = 4, kApplySettings = 5,
              kSetDeviceData = 6, kGetDeviceParam = 7, kGetDeviceData = 8, kGetTimeBaseList = 9,
              kGetResolutionList = 10, kGetVoltDivList = 11, kGetRecordLengthList = 12, kGetOffsetRangeList = 13,
              kRun = 14, kForceTrigger = 15, kGetAcqStatus = 16, kStop = 17, kResetAverage = 18,
              kReadWaveform = 19, kSetFirstDeviceParam = 20, kSetDeviceParam = 21, kDiscardWaveform = 22,
              kDiscardWaveformAlt = 23, kGetDeviceType = 24, kGetChannelCount = 25, kGetDeviceCount = 26,
              kGetModelName = 27, kIsDemoDevice = 28, kCompensateAdcGain = 29, kCompensateSignalPath = 30,
              kRestoreFactoryCalibration = 31, kGetLastError = 32, kAllocWaveBuffers = 33, kFreeWaveBuffers = 34,
              kSetEnvCallback = 35, kSetReadProgress = 36, kIsValidDevice = 100;

using DevList = QList<_DEV_INFO> (*)(DsoHwCtrl *);
using Open = int (*)(DsoHwCtrl *, QList<QString>);
using Flag = bool (*)(DsoHwCtrl *);
using Apply = bool (*)(DsoHwCtrl *, const CtrlPanelParam &);
using DevData = bool (*)(DsoHwCtrl *, int, uint32_t, void *);
using DevParam = bool (*)(DsoHwCtrl *, int, uint32_t, int64_t *);
using ValueList = QList<int64_t> (*)(DsoHwCtrl *, int);
using ResolutionList = QList<scopehw::ResolutionRecord> (*)(DsoHwCtrl *, int);
using RunFn = bool (*)(DsoHwCtrl *, uint8_t);
using Count = int (*)(DsoHwCtrl *);
using Read = WAVE_DATA *(*)(DsoHwCtrl *, int);
using FirstParam = bool (*)(DsoHwCtrl *, uint32_t, void *);
using ModelName = QString (*)(int);          // static: no controller
using Calibrate = bool (*)(DsoHwCtrl *, bool *);
using Alloc = void (*)(DsoHwCtrl *, WAVE_DATA *, bool);
using Free = bool (*)(DsoHwCtrl *, WAVE_DATA *, bool);
using Env = void (*)(DsoHwCtrl *, DsoHwCtrl::EnvCallback);
using Progress = void (*)(DsoHwCtrl *, std::atomic<double> *);
using Valid = bool (*)(DsoHwCtrl *, int);
} // namespace DsoHwOrdinal

// The numbered parameters that cross from the controller (and the hosts) to an instrument's
// SetParam, and the routine ids of the same call. A channel's id is its base plus 0x10000 x the
// channel, counted across every open instrument (DsoHwParam::ForChannel).
namespace DsoHwParam {
enum Id : uint32_t {
    // settings, one batch per ApplySettings, ended by kCommit
    kSampleRate = 1000,       // int64 S/s
    kRecordLength = 1001,     // int64 samples
    kTimeScale = 1002,        // int64 ps/div
    kNoEffect = 1003,
    kAcquireMode = 1004,      // int
    kAdcBits = 1005,          // int: 8, 12, 14, 15 or 16
    kExternalSync = 1006,     // int 0/1
    kAcquisitionFlags = 1007, // int: the settings record's mode flags
    kGroupCount = 1008,       // int
    kMaxChannelsOn = 1009,    // int: most analog channels on in any one instrument
    kCommit = 1499,           // no value: the back end writes its register image
    kDigitalOn = 1500,        // int 0/1
    kDigitalRate = 1501,      // int64 S/s
    kDigitalLevel1 = 1502,    // int64 mV, group 0
    kDigitalLevel2 = 1503,    // int64 mV, group 1
    kDigitalMode = 1510,      // int 0/1
    kTrigger = 2000,          // const TrigParam *
    kTrigWait = 2001,         // int: the trigger mode while running, else 2
    kTrigHoldoff = 2002,      // int64 ps
    kHorzPos = 2003,          // int64 ps
    kTrigCoupling = 2004,     // int
    // per channel (ForChannel)
    kChCoupling = 3000,       // int
    kChBandwidth = 3001,      // int 0-2
    kChOn = 3002,             // int 0/1
    kChVoltDiv = 3003,        // int64 µV, probe included
    kChOffset = 3004,         // double, divisions
    kChOffsetVoltage = 3005,  // int64 µV
    kChProbe = 3006,          // double
    kChPositionCode = 3007,   // int, 8000 = centre
    kDemoOn = 4000,           // uint8_t
    kDemoKind = 4001,         // int
    kDemoFrequency = 4002,    // int64 Hz
    kDemoAmplitude = 4003,    // int64
    kDemoOffset = 4004,       // int64
    // routines
    kRunCalibration = 0x62170000u,         // signal-source callback or null
    kScanLogicThresholds = 0x62170001u,
    kSignalPathCompensation = 0x62170003u, // pointer to a stop byte
    kReloadFactoryCalibration = 0x62170004u,
    kAdcFineGainCompensation = 0x62170005u, // pointer to a stop byte
    kStackPosition = 0x62170010u,          // int
    kStackLinkCheck = 0x62173000u,         // SetDeviceData: int, -1 = the dummy image
    kStackLinkStatus = 0x62173005u,        // GetDeviceData
    kClockDebugImage = 0x62177020u,        // pointer to an int, non-zero = on
    kMemoryTest = 0x62177021u,
    kDecodeFrameTrailer = 0x62177040u,     // WAVE_DATA *
};
constexpr uint32_t kChannelStride = 0x10000;
constexpr uint32_t ForChannel(Id base, int channel) { return base + kChannelStride * uint32_t(channel); }
} // namespace DsoHwParam

// The numbered values an instrument answers to GetParam (DsoHwCtrl::GetDeviceParam) and the
// records it fills for GetData (GetDeviceData). The two numberings are apart: 4096 and 4097 name
// one thing in each.
namespace DsoHwQuery {
enum Param : uint32_t {
    kReadBytes = 1,          // bytes a frame reads: 2 MiB in roll or segmented mode, else the memory's
    kNoValue = 2,            // always 0
    kAnalogChannels = 3,
    kDigitalChannels = 4,
    kAnalogDepth = 5,        // samples an analog channel holds
    kDigitalDepth = 6,       // samples a digital channel holds
    kFrameLayout = 7,
    kConfigTop = 8,          // the top nibble of the acquisition configuration word
    kDigitalMask = 9,        // 0xFFFF, 0xFF, 0xF or 0 for 16, 8, 4 or no digital channels
    kSegmentBytes = 10,      // bytes a segment reads: 2 MiB in roll mode, else the memory's
    kFrameSampleBits = 11,
    kDieTemperature = 4096,  // 1/100 degree
    kBoardTemperature = 4097,
    kMemorySize = 4098,      // bytes
    kCalibrationState = 4099,
    kProductId = 4100,
    kExternalClock = 4101,   // 0/1
    kModelCode = 0x3060,
    kProbeType = 0x3070,
    kPendingCount = 0x99F9,
};
enum Data : uint32_t {
    kStatistics = 0x1100,    // the statistics record; its channel at byte 4 on the way in
    kDeviceInfo = 0x1110,    // _DEV_INFO
    kProbeName = 0x1111,     // QString, empty until a probe is identified
    kResolutionList = 4096,  // std::vector<ResolutionRecord>
    kChannelScales = 4097,   // ChannelScaleRecord[4]
};
} // namespace DsoHwQuery

extern "C" {
// The entry of an ordinal (cast it to its DsoHwOrdinal type); null for a number not in the table.
SCOPEHW_API void *DsoHwCtrlOrdinal(int32_t ordinal);
}
