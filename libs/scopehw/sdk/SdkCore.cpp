// The scope SDK: the process-wide state, initialisation and shutdown, the capture with its
// validation, the status and the error code.
#include "libs/scopehw/sdk/SdkState.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopehw/sdk/JxSegRollHelper.h"
#include "libs/scopehw/sdk/PointerCheck.h"
#include "platform/os/ModuleFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>

// Holds the process-wide SDK state and carries a capture from the caller's record to the
// instruments. An initialisation opens the devices and builds the context; the capture exports
// then edit that context, validate it, turn its trigger fields into a trigger object, send the
// numbered parameters and start the run. Controller, context and segmented helper are shared
// state, so an export that drives them begins with a device check, and the status calls also take
// the helper's mutex once a helper exists. A failure leaves a number that uDsoSDKGetErrorCode
// hands back.
static_assert(sizeof(SdkCaptureSettings) == 200, "the capture record is 200 bytes");
// uDsoSDKCapture reads these fields straight from the caller's memory, so a moved field would be
// misread without any error at run time.
static_assert(offsetof(SdkCaptureSettings, channelBits) == 144, "channel bits at 144");
static_assert(offsetof(SdkCaptureSettings, voltDivs) == 184, "volt/div array at 184");

namespace scopesdk {

// The state is built on the first call, which the language makes safe between threads; later
// access to its members is not locked here.
SdkState &Sdk()
{
    static SdkState state;
    return state;
}

SdkContext::SdkContext()
{
    // The first two channels start switched on and the rest off. Position 8000 is the neutral one:
    // ValidateContext subtracts 8000, so it adds nothing to the offset.
    for (int k = 0; k < kMaxChannels; ++k) {
        flags[size_t(k)] = k < 2 ? 0 : kChannelOff;
        voltDiv[size_t(k)] = 100000;
        position[size_t(k)] = 8000;
        probe[size_t(k)] = 1.0;
    }
}

// Defaulted here, where JxSegRollHelper.h is included, so that the helper in segRoll is deleted as
// a complete type.
SdkContext::~SdkContext() = default;

// Stops the segmented helper before the controller it works on; the result is the controller's
// alone. A controller must exist, which the callers' device check ensures.
bool StopAll()
{
    SdkState &s = Sdk();
    if (s.context && s.context->segRoll)
        s.context->segRoll->Stop();
    return s.ctrl->Stop();
}

// Gives a lock on the helper's mutex, or an empty lock that owns nothing when no segmented capture
// has made a helper. The caller has to keep the returned object in a variable for as long as it
// uses the controller.
std::unique_lock<std::mutex> ControllerLock()
{
    SdkState &s = Sdk();
    if (s.context && s.context->segRoll)
        return std::unique_lock<std::mutex>(s.context->segRoll->controllerMutex());
    return {};
}

// Clears the last error before testing, so a call that passes this check starts from 0 and an
// earlier failure's code is gone.
bool DeviceCheck()
{
    SdkState &s = Sdk();
    s.lastError = 0;
    if (!s.ctrl || !s.context || s.ctrl->GetDeviceCount() <= 0)
        return Fail(28);
    return true;
}

// As DeviceCheck, but it tests the index against the device count stored in the context at
// initialisation: with two devices, 0 and 1 pass.
bool DeviceIndexCheck(int32_t device)
{
    SdkState &s = Sdk();
    s.lastError = 0;
    if (!s.ctrl || !s.context || device < 0 || device >= s.context->deviceCount)
        return Fail(28);
    return true;
}

// Reads the context without testing it, so a device check must have passed first. Four channels
// belong to each device: two devices allow 0 to 7, as far as kMaxChannels reaches.
bool ChannelCheck(int32_t channel)
{
    if (channel < 0 || channel >= 4 * Sdk().context->deviceCount || channel >= kMaxChannels)
        return Fail(3);
    return true;
}

// Moves the current folder of the whole process for the lifetime of the object, which affects
// relative paths in other threads too. A configured library folder wins over the module's own.
FolderSwitch::FolderSwitch()
    : previous_(QDir::currentPath()), folder_(Sdk().libraryFolder.isEmpty() ? ModuleFolder() : Sdk().libraryFolder)
{
    if (!folder_.isEmpty())
        QDir::setCurrent(folder_);
}

FolderSwitch::~FolderSwitch()
{
    QDir::setCurrent(previous_);
}

namespace {

// The files an instrument cannot run without, beside the library.
const char *const kRequiredFiles[] = {"libusbport.so", "ZD5TFwPack.bin"};

std::unique_ptr<SdkContext> MakeContext(DsoHwCtrl &ctrl, int devices)
{
    auto c = std::make_unique<SdkContext>();
    c->deviceCount = devices;
    // The lists of device 0 stand for every opened device. ValidateContext later looks the
    // settings up in them.
    c->resolutions = ctrl.GetResolutionList(0);
    c->timeBases = ctrl.GetTimeBaseList(0);
    c->recordLengths = ctrl.GetRecordLengthList(0);
    c->voltDivs = ctrl.GetVoltDivList(0);
    const QList<int64_t> offsets = ctrl.GetOffsetRangeList(0);
    // Offset ranges come in groups of four: the first value is passed over, then upper limit,
    // lower limit and step follow. Group number n belongs to volt/div entry n, which is how
    // ValidateContext pairs them; an incomplete last group is dropped.
    for (int i = 0; i + 3 < offsets.size(); i += 4) {
        c->offsetUpper << offsets[i + 1];
        c->offsetLower << offsets[i + 2];
        c->offsetStep << offsets[i + 3];
    }
    ctrl.GetDeviceParam(0, DsoHwQuery::kMemorySize, &c->memorySize);
    return c;
}

// Both initialisations; serials null takes every oscilloscope found.
int32_t Initialise(const QStringList *serials)
{
    SdkState &s = Sdk();
    FolderSwitch folder;
    for (const char *name : kRequiredFiles)
        if (!QFileInfo::exists(folder.folder() + QLatin1Char('/') + QLatin1String(name)))
            return Fail(22);
    // A second initialisation is refused until uDsoSDKShutdown has cleared both.
    if (s.ctrl || s.context)
        return Fail(31);
    s.ctrl = std::make_unique<DsoHwCtrl>(QString());
    if (s.configureController)
        s.configureController(*s.ctrl);
    QList<QString> names;
    for (const _DEV_INFO &info : s.ctrl->ScanDevices())
        if (info.kind == 9 && (!serials || serials->contains(info.name))) {
            names << info.name;
            s.devices << info;
        }
    // 14 means that no scanned device matched, 46 that none of the matching ones could be opened.
    const int32_t error = names.isEmpty() ? 14 : s.ctrl->OpenDevices(names) <= 0 ? 46 : 0;
    if (error) {
        // Undoes the half-made state; a controller left behind would make the next attempt fail
        // with 31.
        s.devices.clear();
        s.ctrl.reset();
        return Fail(error);
    }
    s.context = MakeContext(*s.ctrl, s.ctrl->GetDeviceCount());
    return s.context->deviceCount;
}


// The trigger object of the context's type, its sources and levels set; null for a bad type.
std::unique_ptr<TrigParam> MakeTrigger(const SdkContext &c)
{
    std::unique_ptr<TrigParam> t;
    // Divides the context's time by 1000 for the trigger object: 1500000 is handed over as 1500
    // with unit 0.
    const auto nanoseconds = [&c](TrigTime &time) {
        time.dbTime = double(c.triggerTime / 1000);
        time.iUnit = 0;
    };
    switch (c.triggerType) {
    case 0: {
        auto edge = std::make_unique<TrigParam_Edge>();
        edge->iSlope = c.slope;
        t = std::move(edge);
        break;
    }
    case 1: {
        auto video = std::make_unique<TrigParam_Video>();
        video->iTrigOn = std::clamp(c.videoStandard, 0, 3);
        video->iLine = c.videoLine;
        t = std::move(video);
        break;
    }
    // Width and runt share one time and one comparison; a comparison outside 1 to 3 falls back to
    // 0.
    case 2: case 3: {
        // Of the three pulse values only the second, the comparison, reaches the object.
        const int32_t condition = c.pulse[1] >= 1 && c.pulse[1] <= 3 ? c.pulse[1] : 0;
        if (c.triggerType == 2) {
            auto width = std::make_unique<TrigParam_Width>();
            nanoseconds(width->tTime[0]);
            width->tTime[1] = TrigTime{};
            width->iMode = condition;
            t = std::move(width);
        } else {
            auto runt = std::make_unique<TrigParam_Runt>();
            nanoseconds(runt->tTime[0]);
            runt->tTime[1] = TrigTime{};
            runt->iMode = condition;
            t = std::move(runt);
        }
        break;
    }
    case 4: case 5: {
        // The pattern object serves the state trigger too, without a duration.
        auto pattern = std::make_unique<TrigParam_Pattern>();
        pattern->iCondition[0] = c.pattern[0];
        pattern->iCondition[1] = c.pattern[1];
        if (c.triggerType == 4) {
            nanoseconds(pattern->tTime[0]);
            pattern->iCondition[2] = c.patternQualifier == 1 ? 5 : 0;
        }
        t = std::move(pattern);
        break;
    }
    default:
        return nullptr;
    }
    // The object decides how many sources it takes, and the second bound keeps the index within
    // the four context entries.
    for (int i = 0; i < t->GetChannelCount() && i < 4; ++i) {
        t->SetSource(i, c.triggerSource[size_t(i)]);
        t->SetLevel(i, c.triggerLevel[size_t(i)]);
    }
    return t;
}

// Every numbered parameter of the context to every device, then the trigger and the commit.
void SendContext(DsoHwCtrl &ctrl, const SdkContext &c, TrigParam *trigger)
{
    for (int i = 0; i < c.deviceCount; ++i) {
        // SetDeviceParam gets a bare address, so the casts below fix the width that each parameter
        // number is sent with. The address is that of the lambda's own copy and is good only
        // during the call.
        const auto send = [&ctrl, i](uint32_t id, auto value) { ctrl.SetDeviceParam(i, id, &value); };
        send(1005, int32_t(c.resolution));
        send(1004, int32_t(c.param1004));
        send(1000, int64_t(c.sampleRate));
        send(1001, int32_t(c.recordLength));
        send(1007, int32_t(c.runMode));
        send(1500, int32_t(c.param1500));
        send(1501, int64_t(c.secondaryRate));
        send(1502, int64_t(c.param1502));
        send(1503, int64_t(c.param1503));
        send(2001, int32_t(c.waitMode == 2 ? 1 : 0));
        send(2002, int64_t(c.holdoff));
        send(2003, int64_t(c.delay + c.triggerPosition));
        send(2004, int32_t(c.triggerCoupling));
        for (int k = 0; k < 4; ++k) {
            // Channels are numbered through all devices: k = 1 on device 1 is channel 5.
            const int ch = 4 * i + k;
            if (ch >= kMaxChannels)
                break;
            const size_t at = size_t(ch);
            // Each channel has its own block of numbers, 0x10000 apart: channel 1 starts at 68536,
            // so its probe factor goes out as 68542.
            const uint32_t base = 3000u + 0x10000u * uint32_t(ch);
            send(base + 6, double(c.probe[at]));
            // One flags word feeds three parameters: bits 4 to 7, bits 0 to 3, and the off bit,
            // which is sent inverted as 1 for on.
            send(base + 0, int32_t((c.flags[at] >> 4) & 0xF));
            send(base + 1, int32_t(c.flags[at] & 0xF));
            send(base + 2, int32_t((c.flags[at] & kChannelOff) ? 0 : 1));
            send(base + 3, int32_t(c.voltDiv[at]));
            send(base + 7, int32_t(c.position[at]));
            send(base + 5, int64_t(c.offset[at]));
        }
        // The trigger and then the commit go last, after every setting of this device has been
        // sent.
        ctrl.SetDeviceParam(i, DsoHwParam::kTrigger, trigger);
        ctrl.SetDeviceParam(i, DsoHwParam::kCommit, nullptr);
    }
}

// Runs a capture from the context as it stands. The folder switch comes first and lasts to the
// end, so relative paths resolve in the library folder throughout.
bool CaptureNow()
{
    FolderSwitch folder;
    if (!DeviceCheck())
        return false;
    SdkState &s = Sdk();
    // The running acquisition is stopped before validation, so a capture refused for its settings
    // still leaves the instruments stopped.
    StopAll();
    SdkContext &c = *s.context;
    if (const int32_t invalid = ValidateContext(c))
        return Fail(invalid);
    // Any segment count but 1 takes the segmented path. The helper is made for the first such
    // capture and stays in the context for later ones.
    const bool segmented = c.segmentCount != 1;
    c.runMode = segmented ? 258 : 0;
    if (segmented && !c.segRoll) {
        c.segRoll = std::make_unique<JxSegRollHelper>(s.ctrl.get(), QString());
        if (s.configureHelper)
            s.configureHelper(*c.segRoll);
    }
    // The trigger object lives until this function returns; SendContext only borrows it.
    std::unique_ptr<TrigParam> trigger = MakeTrigger(c);
    if (!trigger)
        return Fail(10);
    SendContext(*s.ctrl, c, trigger.get());
    if (segmented) {
        // Prepared once the settings are in the instruments: the acquisition size is theirs.
        c.segRoll->SetContext(&c);
        c.segRoll->SetFolder(s.workDir.isEmpty() ? folder.folder() : s.workDir);
        // A failed preparation ends here with 49, before the run is started.
        if (!c.segRoll->Prepare())
            return Fail(49);
    }
    s.ctrl->Run(0);
    if (segmented)
        c.segRoll->Release();
    return true;
}

} // namespace

// Returns 0 or the error number of the first rule broken, and changes nothing. The order matters:
// the rate picks the channel count, that picks the resolution entry, and the entry limits rate and
// record length.
int32_t ValidateContext(const SdkContext &c)
{
    int64_t top;
    switch (c.resolution) {
    case 8: top = 250000000; break;
    case 12: top = 125000000; break;
    case 14: case 15: case 16: top = 100000000; break;
    default: return 44;
    }
    const int n = c.channelCount();
    int used = 4;
    // From the top rate upwards the busiest group of four channels counts: one or two channels on
    // need an entry for that many, while none, three or four need an entry for four. Below the top
    // rate four are assumed.
    if (c.sampleRate >= top) {
        int most = 0;
        for (int g = 0; g < n; g += 4) {
            int on = 0;
            for (int k = g; k < g + 4 && k < n; ++k)
                on += (c.flags[size_t(k)] & kChannelOff) ? 0 : 1;
            most = std::max(most, on);
        }
        used = most == 1 || most == 2 ? most : 4;
    }
    const scopehw::ResolutionRecord *entry = nullptr;
    for (const scopehw::ResolutionRecord &r : c.resolutions)
        if (r.bits == c.resolution && r.channels >= used) {
            entry = &r;
            break;
        }
    if (!entry)
        return 47;
    // The multiplier bits raise the base rate, bit 1 by four and otherwise bit 0 by two.
    const int64_t entryTop = entry->baseRate * ((entry->multiplier & 2) ? 4 : (entry->multiplier & 1) ? 2 : 1);
    const int64_t rate = c.sampleRate;
    if (entryTop < rate || entry->secondRate < c.secondaryRate || rate <= 0 || c.secondaryRate <= 0)
        return 16;
    // A rate below the top must divide it evenly; above it only twice and four times are allowed.
    // With 8 bits, 125000000 passes, 100000000 leaves a remainder and fails, and 500000000 passes
    // if the entry reaches it.
    if (rate < top ? top % rate != 0 : !(rate == top || rate == 2 * top || rate == 4 * top))
        return 16;
    // Bits stored per sample: 12 bits take 16, doubled when param1500 is set. Four 12-bit channels
    // thus divide the memory size by 64, or by 128.
    int64_t width = entry->bits == 8 ? 8 : 16;
    if (c.param1500)
        width *= 2;
    if (c.recordLength < 1000 || c.recordLength > c.memorySize / (used * width))
        return 13;
    // Picoseconds per sample, 4000 at 250000000. The trigger may lie up to half a record from the
    // centre: 1000 samples allow 2000000 either way.
    const int64_t period = int64_t(1e12 / double(rate));
    if (std::llabs(c.triggerPosition) > c.recordLength * period / 2)
        return 7;
    if (c.triggerType < 0 || c.triggerType > 5)
        return 10;
    // Pattern and state triggers use four sources, so all four are tested; the others use just the
    // first.
    const int sources = c.triggerType == 4 || c.triggerType == 5 ? 4 : 1;
    for (int i = 0; i < sources; ++i)
        if (c.triggerSource[size_t(i)] > 4)
            return 45;
    for (int k = 0; k < n; ++k) {
        const size_t at = size_t(k);
        if (c.probe[at] == 0.0)
            return 15;
        // The volt/div is divided by the probe factor before the lookup: 1000000 with a factor of
        // 10 must be listed as 100000.
        const int64_t perDiv = int64_t(double(c.voltDiv[at]) / c.probe[at]);
        const int step = c.voltDivs.indexOf(perDiv);
        if (step < 0)
            return 5;
        // The position counts as further offset, 2000 units to a division: 10000 at 100000 per
        // division adds 100000. The sum must lie in the range of the matched volt/div step.
        const int64_t effective = c.voltDiv[at] * ((c.position[at] - 8000) / 2000) + c.offset[at];
        if (step >= c.offsetLower.size() || effective < c.offsetLower[step] || effective > c.offsetUpper[step])
            return 6;
    }
    return 0;
}

} // namespace scopesdk

using namespace scopesdk;

extern "C" {

int32_t uDsoSDKInit(void)
{
    return Export<int32_t>(0, [] { return Initialise(nullptr); });
}

int32_t uDsoSDKInitStack(const char *serials)
{
    // The names are matched against those of the scanned devices, so "A1, B2" opens either or
    // both. A list without names matches nothing and ends with 14.
    return Export<int32_t>(0, [serials] {
        if (!serials || !IsReadableRange(serials, 1))
            return int32_t(Fail(1));
        QStringList names;
        for (const QString &name : QString::fromLocal8Bit(serials).split(QLatin1Char(','), Qt::SkipEmptyParts))
            names << name.trimmed();
        return Initialise(&names);
    });
}

int32_t uDsoSDKShutdown(void)
{
    return Export<int32_t>(0, [] {
        if (!DeviceCheck())
            return false;
        SdkState &s = Sdk();
        // The helper was built with a raw pointer to the controller, so the context that owns it
        // has to go before the controller does.
        StopAll();
        s.context.reset();   // the segmented capture's workers end first, and its logs go
        s.ctrl->CloseDevices();
        s.ctrl.reset();
        s.measure.reset();
        s.measureSource.reset();
        s.fft.reset();
        // A later initialisation lists only the devices it opens.
        s.devices.clear();
        return true;
    });
}

int32_t uDsoSDKGetDeviceCount(void)
{
    return Export<int32_t>(0, [] { return Sdk().ctrl ? Sdk().ctrl->GetDeviceCount() : 0; });
}

// The next call that makes a device check clears this number, so it must be read straight after
// the failure.
int32_t uDsoSDKGetErrorCode(void)
{
    return Sdk().lastError;
}

int32_t uDsoSDKGetErrorCodeEx(void)
{
    return uDsoSDKGetErrorCode();
}

// Null settings capture with the context unchanged, as uDsoSDKCaptureEx does. Otherwise the record
// overwrites only the fields copied below; the trigger type, resolution and segment count keep
// their values.
int32_t uDsoSDKCapture(const SdkCaptureSettings *settings)
{
    return Export<int32_t>(0, [settings] {
        if (!DeviceCheck())
            return false;
        if (settings) {
            SdkContext &c = *Sdk().context;
            const int n = std::min(c.channelCount(), 12);
            // Every pointer is checked before the context changes.
            if (!IsReadableRange(settings, sizeof *settings))
                return Fail(1);
            // The caller's own array is used when given, otherwise the one inside the record.
            const int64_t *voltDivs = settings->voltDivs ? settings->voltDivs : settings->voltDiv;
            if (!IsReadableRange(voltDivs, size_t(n) * 8) || !IsReadableRange(settings->offsets, size_t(n) * 8))
                return Fail(1);
            c.sampleRate = settings->sampleRate;
            c.triggerLevel[0] = settings->triggerLevel;
            for (int i = 0; i < n; ++i) {
                c.voltDiv[size_t(i)] = voltDivs[i];
                c.offset[size_t(i)] = settings->offsets[i];
            }
            // Channel i uses bits i, 8 + i, 16 + i and 22 + i. For channel 0, 0x101 gives flags
            // 0x10 and switched on, and 0x400101 gives 0x11. Bit 22 + i wins over 16 + i, and
            // channels from the seventh on keep their flags.
            const uint32_t bits = settings->channelBits;
            for (int i = 0; i < 6 && i < c.channelCount(); ++i) {
                uint64_t f = 0;
                if (bits >> i & 1u)
                    f |= 1u << 4;
                if (bits >> (22 + i) & 1u)
                    f |= 1;
                else if (bits >> (16 + i) & 1u)
                    f |= 2;
                if (!(bits >> (8 + i) & 1u))
                    f |= kChannelOff;
                c.flags[size_t(i)] = f;
            }
            c.triggerPosition = settings->triggerPosition;
            c.waitTimeout = settings->waitTimeout;
            c.recordLength = settings->recordLength;
            c.videoLine = settings->videoLine;
            c.delay = settings->delay;
        }
        return CaptureNow();
    });
}

int32_t uDsoSDKCaptureEx(void)
{
    return Export<int32_t>(0, [] { return CaptureNow(); });
}

int32_t uDsoSDKDataReady(void)
{
    return Export<int32_t>(0, [] {
        if (!DeviceCheck())
            return false;
        const auto lock = ControllerLock();
        return Sdk().ctrl->GetAcqStatus() == 4;
    });
}

int32_t uDsoSDKGetStatus(int32_t device)
{
    return Export<int32_t>(64, [device] {
        if (!DeviceIndexCheck(device))
            return 64;
        // Held until the status has been read, so that the segmented helper cannot use the
        // controller under its mutex meanwhile.
        const auto lock = ControllerLock();
        switch (Sdk().ctrl->GetAcqStatus()) {
        case 0: case 4: return 0;
        case 1: return 5;
        case 2: return 3;
        case 3: return 9;
        default: return 1;
        }
    });
}

int32_t uDsoSDKForceTrig(void)
{
    return Export<int32_t>(0, [] {
        if (!DeviceCheck())
            return false;
        const auto lock = ControllerLock();
        return Sdk().ctrl->ForceTrigger();
    });
}

int32_t uDsoSDKStop(void)
{
    return Export<int32_t>(0, [] { return DeviceCheck() && StopAll(); });
}

int32_t uDsoSDKAutoset(void)
{
    return Export<int32_t>(0, [] { return DeviceCheck(); });
}

} // extern "C"
