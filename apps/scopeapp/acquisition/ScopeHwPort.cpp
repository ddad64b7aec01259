/*
 * Forwards each hardware call to the controller in m_ctrl, nearly always through a library entry
 * found by ordinal and cast to a function type. The controller goes in as the first argument
 * because the entries are called as plain functions. Nothing is cached, locked or checked here, so
 * results and failures reach the caller as the library gives them, and the order of calls is up to
 * the caller.
 */
#include "apps/scopeapp/acquisition/AcqPorts.h"

#include "libs/scopehw/scopehw.h"
#include <utility>

namespace {

// F has to match the entry behind n exactly, since the compiler cannot check the cast. Several
// entries share one type, such as Count for those that take only the controller and return an int.
template <typename F> F bound(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

} // namespace

using namespace DsoHwOrdinal;

int ScopeHwPort::GetDeviceCount() { return bound<Count>(kGetDeviceCount)(m_ctrl); }
int ScopeHwPort::GetChannelCount() { return bound<Count>(kGetChannelCount)(m_ctrl); }
bool ScopeHwPort::ApplySettings(const CtrlPanelParam &p) { return bound<Apply>(kApplySettings)(m_ctrl, p); }
// The entry takes a number instead of a bool, so the flag is turned into 1 or 0.
bool ScopeHwPort::Run(bool fresh) { return bound<RunFn>(kRun)(m_ctrl, fresh ? 1 : 0); }
// autoSetChannels polls this after Run and takes 4 as the end of its wait.
int ScopeHwPort::GetAcqStatus() { return bound<Count>(kGetAcqStatus)(m_ctrl); }
bool ScopeHwPort::ForceTrigger() { return bound<Flag>(kForceTrigger)(m_ctrl); }
bool ScopeHwPort::Stop() { return bound<Flag>(kStop)(m_ctrl); }
WAVE_DATA *ScopeHwPort::ReadWaveform(bool newRead) { return bound<Read>(kReadWaveform)(m_ctrl, newRead ? 1 : 0); }
int ScopeHwPort::GetLastError() { return bound<Count>(kGetLastError)(m_ctrl); }
// Only the pointer is handed over, so the atomic must outlive any use the library makes of it.
void ScopeHwPort::SetReadProgress(std::atomic<double> *progress) { bound<Progress>(kSetReadProgress)(m_ctrl, progress); }
bool ScopeHwPort::GetDeviceParam(int dev, uint32_t id, int64_t *out)
{
    return bound<DevParam>(kGetDeviceParam)(m_ctrl, dev, id, out);
}
bool ScopeHwPort::SetDeviceData(int dev, uint32_t id, void *value)
{
    return bound<DevData>(kSetDeviceData)(m_ctrl, dev, id, value);
}
// The id decides what out points to, and no size is passed, so the buffer must fit the id: 64
// bytes for a MeasBlock. The block is also input, as its channel field must be filled in before
// the call.
bool ScopeHwPort::GetDeviceData(int dev, uint32_t id, void *out)
{
    return bound<DevData>(kGetDeviceData)(m_ctrl, dev, id, out);
}
void ScopeHwPort::AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly) { bound<Alloc>(kAllocWaveBuffers)(m_ctrl, w, sizesOnly); }
// The library polls the stop word while the call runs, so it must stay valid until the return.
// Calibrate passes the word of its HwStopFlag, which StopCalibration sets from another thread.
bool ScopeHwPort::CompensateAdcGain(bool *stop) { return bound<Calibrate>(kCompensateAdcGain)(m_ctrl, stop); }
bool ScopeHwPort::CompensateSignalPath(bool *stop) { return bound<Calibrate>(kCompensateSignalPath)(m_ctrl, stop); }
// Called on the controller object itself and not through an ordinal.
bool ScopeHwPort::IsWatchDogExpired() { return m_ctrl->IsWatchDogExpired(); }

QList<_DEV_INFO> ScopeHwPort::ScanDevices() { return bound<DevList>(kScanDevices)(m_ctrl); }
QList<_DEV_INFO> ScopeHwPort::ScanDemoDevices() { return bound<DevList>(kScanDemoDevices)(m_ctrl); }
int ScopeHwPort::OpenDevices(const QList<QString> &names) { return bound<Open>(kOpenDevices)(m_ctrl, names); }
bool ScopeHwPort::CloseDevices() { return bound<Flag>(kCloseDevices)(m_ctrl); }
QList<int64_t> ScopeHwPort::GetTimeBaseList(int dev) { return bound<ValueList>(kGetTimeBaseList)(m_ctrl, dev); }
QList<scopehw::ResolutionRecord> ScopeHwPort::GetResolutionList(int dev)
{
    return bound<ResolutionList>(kGetResolutionList)(m_ctrl, dev);
}
QList<int64_t> ScopeHwPort::GetVoltDivList(int dev) { return bound<ValueList>(kGetVoltDivList)(m_ctrl, dev); }
QList<int64_t> ScopeHwPort::GetRecordLengthList(int dev) { return bound<ValueList>(kGetRecordLengthList)(m_ctrl, dev); }
QList<int64_t> ScopeHwPort::GetOffsetRangeList(int dev) { return bound<ValueList>(kGetOffsetRangeList)(m_ctrl, dev); }
bool ScopeHwPort::ResetAverage() { return bound<Flag>(kResetAverage)(m_ctrl); }
bool ScopeHwPort::SetFirstDeviceParam(uint32_t id, void *value)
{
    return bound<FirstParam>(kSetFirstDeviceParam)(m_ctrl, id, value);
}
// The one entry here that takes no controller: the name depends on the product id alone.
QString ScopeHwPort::GetModelName(int productId) { return bound<ModelName>(kGetModelName)(productId); }
bool ScopeHwPort::IsDemoDevice() { return bound<Flag>(kIsDemoDevice)(m_ctrl); }
bool ScopeHwPort::RestoreFactoryCalibration() { return bound<Flag>(kRestoreFactoryCalibration)(m_ctrl); }
void ScopeHwPort::SetEnvCallback(std::function<QVariant(int)> callback)
{
    // The callback arrived by value, so it is moved on to spare a second copy of what it captures.
    bound<Env>(kSetEnvCallback)(m_ctrl, std::move(callback));
}
