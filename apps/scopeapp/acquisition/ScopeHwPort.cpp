#include "apps/scopeapp/acquisition/AcqPorts.h"

#include "libs/scopehw/scopehw.h"

namespace {

template <typename F> F bound(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

} // namespace

using namespace DsoHwOrdinal;

int ScopeHwPort::GetDeviceCount() { return bound<Count>(kGetDeviceCount)(m_ctrl); }
int ScopeHwPort::GetChannelCount() { return bound<Count>(kGetChannelCount)(m_ctrl); }
bool ScopeHwPort::ApplySettings(const CtrlPanelParam &p) { return bound<Apply>(kApplySettings)(m_ctrl, p); }
bool ScopeHwPort::Run(bool fresh) { return bound<RunFn>(kRun)(m_ctrl, fresh ? 1 : 0); }
int ScopeHwPort::GetAcqStatus() { return bound<Count>(kGetAcqStatus)(m_ctrl); }
bool ScopeHwPort::ForceTrigger() { return bound<Flag>(kForceTrigger)(m_ctrl); }
bool ScopeHwPort::Stop() { return bound<Flag>(kStop)(m_ctrl); }
WAVE_DATA *ScopeHwPort::ReadWaveform(bool newRead) { return bound<Read>(kReadWaveform)(m_ctrl, newRead ? 1 : 0); }
int ScopeHwPort::GetLastError() { return bound<Count>(kGetLastError)(m_ctrl); }
void ScopeHwPort::SetReadProgress(std::atomic<double> *progress) { bound<Progress>(kSetReadProgress)(m_ctrl, progress); }
bool ScopeHwPort::GetDeviceParam(int dev, uint32_t id, int64_t *out)
{
    return bound<DevParam>(kGetDeviceParam)(m_ctrl, dev, id, out);
}
bool ScopeHwPort::SetDeviceData(int dev, uint32_t id, void *value)
{
    return bound<DevData>(kSetDeviceData)(m_ctrl, dev, id, value);
}
bool ScopeHwPort::GetDeviceData(int dev, uint32_t id, void *out)
{
    return bound<DevData>(kGetDeviceData)(m_ctrl, dev, id, out);
}
void ScopeHwPort::AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly) { bound<Alloc>(kAllocWaveBuffers)(m_ctrl, w, sizesOnly); }
bool ScopeHwPort::CompensateAdcGain(bool *stop) { return bound<Calibrate>(kCompensateAdcGain)(m_ctrl, stop); }
bool ScopeHwPort::CompensateSignalPath(bool *stop) { return bound<Calibrate>(kCompensateSignalPath)(m_ctrl, stop); }
bool ScopeHwPort::IsWatchDogExpired() { return m_ctrl->IsWatchDogExpired(); }
