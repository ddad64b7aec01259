// The ordinal look-up: each entry takes the controller first and calls its member.
#include "libs/scopehw/scopehw.h"

#include "common/scope/wave/WaveRecords.h"

namespace {

// Static functions have plain function addresses, which member functions of DsoHwCtrl do not, so
// these can be handed out as untyped pointers. A null controller is answered here without a call,
// and the answer depends on the return type: false, an empty list, a null pointer or a number
// chosen per entry.
struct Entries
{
    static QList<_DEV_INFO> Scan(DsoHwCtrl *c) { return c ? c->ScanDevices() : QList<_DEV_INFO>(); }
    static QList<_DEV_INFO> ScanDemo(DsoHwCtrl *c) { return c ? c->ScanDemoDevices() : QList<_DEV_INFO>(); }
    // The name list arrives by value and is moved on, so the entry owns its copy and the caller's
    // list stays as it was. A null controller reports 0.
    static int Open(DsoHwCtrl *c, QList<QString> n) { return c ? c->OpenDevices(std::move(n)) : 0; }
    static bool Close(DsoHwCtrl *c) { return c && c->CloseDevices(); }
    static bool Apply(DsoHwCtrl *c, const CtrlPanelParam &s) { return c && c->ApplySettings(s); }
    static bool SetData(DsoHwCtrl *c, int d, uint32_t id, void *v) { return c && c->SetDeviceData(d, id, v); }
    // The result goes through an int64_t pointer, so this entry needs a signature of its own,
    // while SetData, GetData and SetParam pass void pointers and can share one.
    static bool GetParam(DsoHwCtrl *c, int d, uint32_t id, int64_t *v) { return c && c->GetDeviceParam(d, id, v); }
    static bool GetData(DsoHwCtrl *c, int d, uint32_t id, void *v) { return c && c->GetDeviceData(d, id, v); }
    static QList<int64_t> TimeBase(DsoHwCtrl *c, int d) { return c ? c->GetTimeBaseList(d) : QList<int64_t>(); }
    static QList<scopehw::ResolutionRecord> Resolution(DsoHwCtrl *c, int d)
    {
        return c ? c->GetResolutionList(d) : QList<scopehw::ResolutionRecord>();
    }
    static QList<int64_t> VoltDiv(DsoHwCtrl *c, int d) { return c ? c->GetVoltDivList(d) : QList<int64_t>(); }
    static QList<int64_t> Length(DsoHwCtrl *c, int d) { return c ? c->GetRecordLengthList(d) : QList<int64_t>(); }
    static QList<int64_t> Offset(DsoHwCtrl *c, int d) { return c ? c->GetOffsetRangeList(d) : QList<int64_t>(); }
    static bool Run(DsoHwCtrl *c, uint8_t f) { return c && c->Run(f); }
    static bool Force(DsoHwCtrl *c) { return c && c->ForceTrigger(); }
    // With no controller the status is -1 rather than 0, and Type does the same, while Channels,
    // Devices and LastError give 0. A caller that tests these numbers depends on the difference.
    static int Status(DsoHwCtrl *c) { return c ? c->GetAcqStatus() : -1; }
    static bool Stop(DsoHwCtrl *c) { return c && c->Stop(); }
    static bool ResetAverage(DsoHwCtrl *c) { return c && c->ResetAverage(); }
    static WAVE_DATA *Read(DsoHwCtrl *c, int f) { return c ? c->ReadWaveform(f) : nullptr; }
    // Unlike SetParam, this one takes no device index; the member it calls settles the device.
    static bool SetFirst(DsoHwCtrl *c, uint32_t id, void *v) { return c && c->SetFirstDeviceParam(id, v); }
    static bool SetParam(DsoHwCtrl *c, int d, uint32_t id, void *v) { return c && c->SetDeviceParam(d, id, v); }
    static bool Discard(DsoHwCtrl *c) { return c && c->DiscardWaveform(); }
    static bool DiscardAlt(DsoHwCtrl *c) { return c && c->DiscardWaveformAlt(); }
    static int Type(DsoHwCtrl *c) { return c ? c->GetDeviceType() : -1; }
    static int Channels(DsoHwCtrl *c) { return c ? c->GetChannelCount() : 0; }
    static int Devices(DsoHwCtrl *c) { return c ? c->GetDeviceCount() : 0; }
    // The model name comes from a static member, so this entry takes the id alone and works before
    // a controller exists. Calling it with a controller in front would not match its signature.
    static QString Model(int id) { return DsoHwCtrl::GetModelName(id); }
    static bool Demo(DsoHwCtrl *c) { return c && c->IsDemoDevice(); }
    static bool AdcGain(DsoHwCtrl *c, bool *s) { return c && c->CompensateAdcGain(s); }
    static bool SignalPath(DsoHwCtrl *c, bool *s) { return c && c->CompensateSignalPath(s); }
    static bool Factory(DsoHwCtrl *c) { return c && c->RestoreFactoryCalibration(); }
    static int LastError(DsoHwCtrl *c) { return c ? c->GetLastError() : 0; }
    // Nothing is returned, so with a null controller the call does nothing and the caller cannot
    // tell; the record at w is then left untouched.
    static void Alloc(DsoHwCtrl *c, WAVE_DATA *w, bool s) { if (c) c->AllocWaveBuffers(w, s); }
    static bool Free(DsoHwCtrl *c, WAVE_DATA *w, bool k) { return c && c->FreeWaveBuffers(w, k); }
    static void Env(DsoHwCtrl *c, DsoHwCtrl::EnvCallback f) { if (c) c->SetEnvCallback(std::move(f)); }
    // Only the address of the atomic is passed on, not its value at the time of the call.
    static void Progress(DsoHwCtrl *c, std::atomic<double> *p) { if (c) c->SetReadProgress(p); }
    static bool Valid(DsoHwCtrl *c, int d) { return c && c->IsValidDevice(d); }
};

// F is written out at each use instead of being deduced, so the compiler checks the entry's
// address against the pointer type named for that ordinal before the type is erased. A changed
// parameter in Entries then fails to build here. The caller must cast back to exactly that type.
template <typename F> void *entry(F f)
{
    return reinterpret_cast<void *>(f);
}

} // namespace

// Turns an ordinal into the address of its entry, under an unmangled C name. The address belongs
// to a function, not to a controller, so one look-up serves any number of controllers.
extern "C" void *DsoHwCtrlOrdinal(int32_t ordinal)
{
    using namespace DsoHwOrdinal;
    // The types in angle brackets come from DsoHwOrdinal and partly share names with the
    // functions, as in Open, Apply and Read; the Entries:: prefix keeps the two apart. Entries of
    // equal signature share a type: Status, Type, Channels, Devices and LastError are all Count.
    switch (ordinal) {
    case kScanDevices: return entry<DevList>(&Entries::Scan);
    case kScanDemoDevices: return entry<DevList>(&Entries::ScanDemo);
    case kOpenDevices: return entry<Open>(&Entries::Open);
    case kCloseDevices: return entry<Flag>(&Entries::Close);
    case kApplySettings: return entry<Apply>(&Entries::Apply);
    case kSetDeviceData: return entry<DevData>(&Entries::SetData);
    case kGetDeviceParam: return entry<DevParam>(&Entries::GetParam);
    case kGetDeviceData: return entry<DevData>(&Entries::GetData);
    case kGetTimeBaseList: return entry<ValueList>(&Entries::TimeBase);
    case kGetResolutionList: return entry<ResolutionList>(&Entries::Resolution);
    case kGetVoltDivList: return entry<ValueList>(&Entries::VoltDiv);
    case kGetRecordLengthList: return entry<ValueList>(&Entries::Length);
    case kGetOffsetRangeList: return entry<ValueList>(&Entries::Offset);
    case kRun: return entry<RunFn>(&Entries::Run);
    case kForceTrigger: return entry<Flag>(&Entries::Force);
    case kGetAcqStatus: return entry<Count>(&Entries::Status);
    case kStop: return entry<Flag>(&Entries::Stop);
    case kResetAverage: return entry<Flag>(&Entries::ResetAverage);
    case kReadWaveform: return entry<Read>(&Entries::Read);
    case kSetFirstDeviceParam: return entry<FirstParam>(&Entries::SetFirst);
    case kSetDeviceParam: return entry<DevData>(&Entries::SetParam);
    case kDiscardWaveform: return entry<Flag>(&Entries::Discard);
    case kDiscardWaveformAlt: return entry<Flag>(&Entries::DiscardAlt);
    case kGetDeviceType: return entry<Count>(&Entries::Type);
    case kGetChannelCount: return entry<Count>(&Entries::Channels);
    case kGetDeviceCount: return entry<Count>(&Entries::Devices);
    case kGetModelName: return entry<ModelName>(&Entries::Model);
    case kIsDemoDevice: return entry<Flag>(&Entries::Demo);
    case kCompensateAdcGain: return entry<Calibrate>(&Entries::AdcGain);
    case kCompensateSignalPath: return entry<Calibrate>(&Entries::SignalPath);
    case kRestoreFactoryCalibration: return entry<Flag>(&Entries::Factory);
    case kGetLastError: return entry<Count>(&Entries::LastError);
    case kAllocWaveBuffers: return entry<Alloc>(&Entries::Alloc);
    case kFreeWaveBuffers: return entry<Free>(&Entries::Free);
    case kSetEnvCallback: return entry<Env>(&Entries::Env);
    case kSetReadProgress: return entry<Progress>(&Entries::Progress);
    case kIsValidDevice: return entry<Valid>(&Entries::Valid);
    // An unknown ordinal gives null, so the result must be tested before it is cast and called.
    default: return nullptr;
    }
}
