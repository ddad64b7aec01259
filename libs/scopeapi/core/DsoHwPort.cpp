/*
 * Forwards each port operation to the hardware controller by looking up the controller function
 * for an ordinal, casting it to the type that ordinal has, and calling it with the controller
 * pointer first. Results pass through unchanged apart from small conversions; only the resolution
 * list is rebuilt record by record. No state is kept besides the controller pointer, so order of
 * calls and locking are the caller's concern.
 */
#include "libs/scopeapi/core/DsoHwPort.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopehw/scopehw.h"

DsoHwPort::~DsoHwPort() = default;

namespace {

// F is not checked against the function behind the ordinal: a wrong pair compiles and then calls
// with the wrong signature, so type and ordinal have to be changed together.
template <typename F>
F entry(int ordinal)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(ordinal));
}

class CtrlPort final : public DsoHwPort
{
public:
    explicit CtrlPort(DsoHwCtrl *ctrl) : c(ctrl) {}

    QList<_DEV_INFO> ScanDevices() override { return entry<DsoHwOrdinal::DevList>(DsoHwOrdinal::kScanDevices)(c); }
    bool OpenDevices(const QList<QString> &names) override
    {
        return entry<DsoHwOrdinal::Open>(DsoHwOrdinal::kOpenDevices)(c, names) != 0;
    }
    // The entry has the same function type as Stop, but its result is dropped because the
    // interface reports none.
    void CloseDevices() override { entry<DsoHwOrdinal::Flag>(DsoHwOrdinal::kCloseDevices)(c); }
    bool ApplySettings(const CtrlPanelParam &s) override
    {
        return entry<DsoHwOrdinal::Apply>(DsoHwOrdinal::kApplySettings)(c, s);
    }
    bool Stop() override { return entry<DsoHwOrdinal::Flag>(DsoHwOrdinal::kStop)(c); }
    bool Run(uint8_t mode) override { return entry<DsoHwOrdinal::RunFn>(DsoHwOrdinal::kRun)(c, mode); }
    int GetAcqStatus() override { return entry<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetAcqStatus)(c); }
    void ForceTrigger() override { entry<DsoHwOrdinal::Flag>(DsoHwOrdinal::kForceTrigger)(c); }
    bool GetDeviceParam(int dev, uint32_t key, int64_t *out) override
    {
        return entry<DsoHwOrdinal::DevParam>(DsoHwOrdinal::kGetDeviceParam)(c, dev, key, out);
    }
    QList<ResolutionInfo> GetResolutionList(int dev) override
    {
        QList<ResolutionInfo> out;
        for (const scopehw::ResolutionRecord &r :
             entry<DsoHwOrdinal::ResolutionList>(DsoHwOrdinal::kGetResolutionList)(c, dev)) {
            ResolutionInfo i;
            i.i64MaxRate = r.baseRate;
            i.i64MaxRateEx = r.secondRate;
            i.iAdcBits = r.bits;
            i.sMaxChannels = int16_t(r.channels);
            // Bit 1 is tested first and wins over bit 0: a multiplier of 3 or 2 gives
            // kRateQuadruple, 1 gives kRateDouble, and 0 gives no flag.
            i.ucFlags = (r.multiplier & 2) ? ResolutionInfo::kRateQuadruple
                        : (r.multiplier & 1) ? ResolutionInfo::kRateDouble
                                             : 0;
            out << i;
        }
        return out;
    }
    QList<int64_t> GetTimeBaseList(int dev) override { return list(DsoHwOrdinal::kGetTimeBaseList, dev); }
    QList<int64_t> GetRecordLengthList(int dev) override { return list(DsoHwOrdinal::kGetRecordLengthList, dev); }
    QList<int64_t> GetVoltDivList(int dev) override { return list(DsoHwOrdinal::kGetVoltDivList, dev); }
    QList<int64_t> GetOffsetRangeList(int dev) override { return list(DsoHwOrdinal::kGetOffsetRangeList, dev); }
    int GetChannelCount() override { return entry<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetChannelCount)(c); }
    int GetDeviceCount() override { return entry<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetDeviceCount)(c); }
    WAVE_DATA *ReadWaveform(bool newRead) override
    {
        return entry<DsoHwOrdinal::Read>(DsoHwOrdinal::kReadWaveform)(c, newRead ? 1 : 0);
    }

private:
    QList<int64_t> list(int ordinal, int dev) { return entry<DsoHwOrdinal::ValueList>(ordinal)(c, dev); }
    // Used by each call and never deleted here, so the controller has to outlive the port.
    DsoHwCtrl *c;
};

} // namespace

// The port is allocated with new and the caller deletes it; the virtual destructor makes that work
// through a DsoHwPort pointer.
DsoHwPort *NewDsoHwCtrlPort(DsoHwCtrl *ctrl)
{
    return new CtrlPort(ctrl);
}
