// The RFFE test's set-up: settings to levels and limit records; the capture set-up; the decode
// of one acquisition into its first records and their contexts.
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEvConfig.h"

#include <algorithm>

namespace {

VirtualEV *MakeRffeEv() { return new RFFE_EV(); }

} // namespace

bool RegisterRFFEEV() { return VirtualEV::Register(VirtualEV::kMipiRffe, MakeRffeEv); }

RFFE_EV::RFFE_EV() : SerialBusEV(kGroups) {}

RFFE_EV::~RFFE_EV() = default;

bool RFFE_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                          int64_t *minimum, int64_t *maximum)
{
    return LookupGroupLimit(rffe_ev::LimitGroup(group), group, param, limitBlock, minEnabled, maxEnabled, minimum,
                            maximum);
}

bool RFFE_EV::SetSettings(EV_SETTINGS *settings)
{
    using namespace rffe_ev;
    // The statements below read m_settings, so this call comes first.
    BeginSettings(settings);
    const BusSettings bus = ReadSettings(m_settings->busBlockA, m_settings->limitBlock);
    m_iBusMode = bus.frequencyRange;
    m_bBusOwnerTestPoint = bus.busOwner;
    m_bSyncRead = bus.syncRead;
    // Microvolts become whole millivolts, and the casts drop any fraction: 1800000 uV gives 1800
    // mV and levels of 540, 900 and 1260 mV.
    m_iRefLevel_mV = int32_t(bus.vioUv / 1000);
    m_iV30 = int32_t(0.3 * m_iRefLevel_mV);
    m_iV50 = int32_t(0.5 * m_iRefLevel_mV);
    m_iV70 = int32_t(0.7 * m_iRefLevel_mV);
    const int32_t line[2] = {m_settings->lines[0].sSource, m_settings->lines[1].sSource};
    const int32_t level[3] = {m_iV30, m_iV50, m_iV70};
    BuildCheckRecords<CheckBytes>(kChecks, kCheckCount, line, level, LimitGroup,
                                  [](int i, CheckBytes &check) { check.mask = kChecks[i].mask; });
    return true;
}

bool RFFE_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    using namespace rffe_ev;
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    // Computed before SetDefault, from the counts as the caller passed them: 8 channels in 2
    // groups give 4 per group. A group count of 0 takes all channels as one group instead of
    // dividing by zero.
    const int perGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    p.SetDefault();
    const BusSettings bus = ReadSettings(m_settings->busBlockA, m_settings->limitBlock);
    const int32_t sclk = m_settings->lines[0].sSource, sdata = m_settings->lines[1].sSource;
    // Lines sharing a channel group share its converter; every group counts. Without a line
    // there is nothing to acquire: the settings are refused.
    const int n = BusiestGroup({sclk, sdata}, perGroup);
    if (n == 0)
        return false;
    const int32_t vio = int32_t(uint32_t(uint64_t(bus.vioUv)));
    SetUpSerialCapture(p, {sclk, sdata}, RateForLines(n), vio);

    const int32_t half = vio / 2;
    // The raw protocol trigger is used while both indexes lie in the first channel group; with 4
    // channels per group, SDATA on index 4 falls back to an edge trigger on SCLK. Both triggers
    // take half the supply in microvolts, 900000 for 1.8 V.
    if (sclk < perGroup && sdata < perGroup) {
        m_pRawTrig->setProgram(kTriggerProtocolId, BuildTriggerProgram(m_settings->busBlockB));
        m_pRawTrig->SetSource(0, sclk);
        m_pRawTrig->SetSource(1, sdata);
        m_pRawTrig->SetLevel(0, half);
        p.iTrigType = kTriggerProtocolId;
        p.listTrigType = {kTriggerProtocolId};
        p.listTrigParam = {m_pRawTrig};
    } else {
        m_pEdgeTrig->SetSource(0, sclk);
        m_pEdgeTrig->SetLevel(0, half);
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_pEdgeTrig};
    }
    p.listBus.clear();
    p.listBus.append(DecodeEntry(bus, sclk, sdata));
    return true;
}

bool RFFE_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    QList<int64_t> positions;
    QList<uint32_t> codes;
    DecodeWithPlugin(input, param, workFolder, QStringLiteral("dec_rffe.so"), positions, codes, kMostRecords);
    // Without a sample rate the previous period stays. The cast drops the fraction: 3 GS/s gives
    // 333 ps.
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    SetRecords(positions, codes);
    return true;
}

// Carries one running context through the records and stores it beside each, so an index means the
// same record in all three lists. Inputs of unequal length are cut to the shorter.
void RFFE_EV::SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes)
{
    using namespace rffe_ev::context;
    using namespace rffe_ev::code;
    m_lstRecordPos.clear();
    m_lstRecordCodes.clear();
    m_lstRecordContext.clear();
    // A frame's start and everything up to its first high-speed read are at the normal rate; an
    // HSDR data record moves the context to the high-speed rate until the next frame.
    uint32_t C = RangeBit(m_iBusMode) | (m_bBusOwnerTestPoint ? kBom : kNonBom) | kWrite | kNormalRate;
    bool pendingRead = false;
    int dataCount = 0;
    for (int i = 0; i < std::min(positions.size(), codes.size()) && i < kMostRecords; ++i) {
        const uint32_t code = codes[i];
        m_lstRecordPos.append(positions[i]);
        if (code & kFrameStart) {
            // The test point and range bits come from the settings and survive the reset.
            C = (C & ~(kRead | kSyncRead | 0x00100000u | kHsdr)) | kWrite | kNormalRate;
        } else if (code & kCommand) {
            // The command itself still counts as write phase; the flag lets the first data record
            // after it switch the phase.
            if (rffe_ev::IsReadCommand(code & kKindMask))
                pendingRead = true;
            dataCount = 0;
        } else if (code & kData) {
            // Rate and phase change independently, so one record can change both: for a first
            // synchronous-read record, 0x88880000 becomes 0x84880000 here and 0x84280000 below.
            if (code & kHsdrData)
                C = (C & ~kNormalRate) | kHsdr;
            if (dataCount == 0 && pendingRead) {
                C = (C & ~kPhases) | (m_bSyncRead ? kSyncRead : kRead);
                pendingRead = false;
            }
            ++dataCount;
        }
        m_lstRecordCodes.append(code);
        // Stored after the updates, so a record already carries the change it causes.
        m_lstRecordContext.append(C);
    }
}
