// The PDM test's set-up: settings to levels and limit records; the capture set-up; the decode
// of one acquisition into the kinds of its first records.
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEvConfig.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <algorithm>

namespace {

// Gives the caller a bare heap pointer and keeps no copy of it.
VirtualEV *MakePdmEv() { return new PDM_EV(); }

} // namespace

bool RegisterPDMEV() { return VirtualEV::Register(VirtualEV::kPdm, MakePdmEv); }

PDM_EV::PDM_EV() : SerialBusEV(kGroups) {}

PDM_EV::~PDM_EV() = default;

bool PDM_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                         int64_t *minimum, int64_t *maximum)
{
    // LimitGroup yields null for a group outside 0 to 2, so the layout passed on can be null.
    return LookupGroupLimit(pdm_ev::LimitGroup(group), group, param, limitBlock, minEnabled, maxEnabled, minimum,
                            maximum);
}

bool PDM_EV::SetSettings(EV_SETTINGS *settings)
{
    using namespace pdm_ev;
    BeginSettings(settings);
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    // Microvolts become whole millivolts, and the three levels drop any fraction. A supply of
    // 1,800,000 uV gives 1800 mV and levels of 540, 900 and 1260 mV.
    m_iRefLevel_mV = int32_t(bus.vddUv / 1000);
    m_iBusMode = bus.latchMode;
    m_iL30 = int32_t(0.3 * m_iRefLevel_mV);
    m_iL50 = int32_t(0.5 * m_iRefLevel_mV);
    m_iL70 = int32_t(0.7 * m_iRefLevel_mV);
    const int32_t line[2] = {m_settings->lines[0].sSource, m_settings->lines[1].sSource};
    const int32_t level[3] = {m_iL30, m_iL50, m_iL70};
    // Delay parameters own two rows in kChecks, one per data direction, so one enabled parameter
    // can add two records to the same slot.
    for (const CheckRow &row : kChecks) {
        EV_LIMIT_RECORD record;
        record.group = row.group;
        record.param = row.param;
        CheckBytes check;
        check.minEdges = row.group == 0 ? 1 : 0;
        check.channelA = line[row.lineA];
        check.edgeA = row.edgeA;
        check.levelA = level[row.levelA];
        check.channelB = line[row.lineB];
        check.edgeB = row.edgeB;
        check.levelB = level[row.levelB];
        PutCheck(record.busBytes, check);
        if (!LookupLimit(row.group, row.param, m_settings->limitBlock, &record.minEnabled, &record.maxEnabled,
                         &record.minLimit, &record.maxLimit))
            continue;
        // The same record goes into two lists: the one of its slot, and the flat one that
        // EvaluateAcquisition walks.
        m_aLimits[size_t(slot(row.group, row.param))].append(record);
        m_lstLimits.append(record);
    }
    // Levels are gathered from the accepted records only, so a disabled check adds none for the
    // walk to follow.
    for (const EV_LIMIT_RECORD &record : m_lstLimits) {
        const CheckBytes check = CheckOf(record.busBytes);
        AddLevel(check.levelA);
        AddLevel(check.levelB);
    }
    return true;
}

bool PDM_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    // Worked out from the panel as handed in, before SetDefault runs. Eight channels in two groups
    // give 4; a group count of 0 treats the channels as one group, which also avoids dividing by
    // zero.
    const int perGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    p.SetDefault();
    const pdm_ev::BusSettings bus = pdm_ev::ReadBusBlock(m_settings->busBlockA);
    const int32_t clk = m_settings->lines[0].sSource, data = m_settings->lines[1].sSource;
    // Lines sharing a channel group share its converter; every group counts. Without a line
    // there is nothing to acquire: the settings are refused.
    const int n = BusiestGroup({clk, data}, perGroup);
    // SetDefault has already run on the panel when the settings are refused here.
    if (n == 0)
        return false;
    const int32_t vdd = int32_t(uint32_t(uint64_t(bus.vddUv)));
    SetUpSerialCapture(p, {clk, data}, RateForLines(n), vdd);

    m_pEdgeTrig->SetSource(0, clk);
    // The trigger level is half the supply, still in microvolts: 1,800,000 gives 900,000.
    m_pEdgeTrig->SetLevel(0, vdd / 2);
    p.iTrigType = 0;
    p.listTrigType = {0};
    p.listTrigParam = {m_pEdgeTrig};
    p.listBus.clear();
    p.listBus.append(pdm_ev::DecodeEntry(bus, clk, data));
    return true;
}

bool PDM_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    QList<int64_t> positions;
    QList<uint32_t> codes;
    DecodeWithPlugin(input, param, workFolder, QStringLiteral("dec_pdm.so"), positions, codes, kMostRecords);
    // At 1 GS/s the period is 1000 ps. Without a positive rate the previous period stays.
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    SetRecords(positions, codes);
    return true;
}

void PDM_EV::SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes)
{
    m_lstRecordPos.clear();
    m_lstRecordKinds.clear();
    // Stops at the shorter list, so the two kept lists have equal length and one index serves
    // both.
    for (int i = 0; i < std::min(positions.size(), codes.size()) && i < kMostRecords; ++i) {
        m_lstRecordPos.append(positions[i]);
        // Code 0x20000005 has top bits 2 and is kept as kind 2; 0x30000005 has 3 and becomes 0,
        // which the evaluation does not measure in.
        const uint32_t top = codes[i] >> 28;
        m_lstRecordKinds.append(top == 1 || top == 2 ? int(top) : 0);
    }
}
