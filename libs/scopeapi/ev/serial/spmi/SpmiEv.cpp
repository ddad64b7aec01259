/*
 * Turns the user's SPMI test settings into limit records and a scope set-up, then turns each
 * decode into filtered records. SetSettings comes first, because the panel set-up, the analysis
 * and the address filter all read m_settings. It builds one limit record per enabled check and
 * collects the voltage levels those checks use. ApplyToCtrlPanel derives channels, rate, record
 * length, trigger and decoder entry from the same settings. Analyse runs the decoder and passes
 * its output through SetRecords to ApplyAddressFilter, which fills parallel lists holding one
 * entry per decoded record.
 */
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

VirtualEV *MakeSpmiEv() { return new SPMI_EV(); }

// The decoder's display items take these colour indexes (eight 4-bit entries per word).
constexpr uint32_t kSpmiColoursA = 0x365491A0;
constexpr uint32_t kSpmiColoursB = 0x78B2;

} // namespace

bool RegisterSPMIEV() { return VirtualEV::Register(VirtualEV::kMipiSpmi, MakeSpmiEv); }

SPMI_EV::SPMI_EV() : SerialBusEV(kGroups) {}

SPMI_EV::~SPMI_EV() = default;

void SPMI_EV::DeriveLevels(int32_t refMv)
{
    // The casts truncate to whole millivolts: 1800 mV gives 540, 900 and 1260.
    m_iV30 = int32_t(0.3 * double(refMv));
    m_iV50 = int32_t(0.5 * double(refMv));
    m_iV70 = int32_t(0.7 * double(refMv));
}

// Returns false when the block yields no limit or the slot is out of range. The contains checks
// keep one row and one key per parameter, however many check rows or calls ask for it.
bool SPMI_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                          int64_t *minimum, int64_t *maximum)
{
    if (!spmi_ev::ReadLimit(limitBlock, group, param, minEnabled, maxEnabled, minimum, maximum))
        return false;
    // Comes after ReadLimit, so the outputs may already be written when this returns false. It
    // guards the slot index used below and by SetSettings for m_aLimits.
    if (!validSlot(group, param))
        return false;
    const EV_PARAM_KEY key{group, param};
    if (!m_lstParamRows.contains(key))
        m_lstParamRows.append(key);
    if (!m_lstEnabledKeys.contains(key))
        m_lstEnabledKeys.append(key);
    m_bEnabled[size_t(slot(group, param))] = 1;
    return true;
}

bool SPMI_EV::SetSettings(EV_SETTINGS *settings)
{
    BeginSettings(settings);
    m_iBusMode = 0;
    const spmi_ev::BusSettings bus = spmi_ev::ReadBusBlock(m_settings->busBlockA);
    // Microvolts to millivolts by integer division: 1800000 becomes 1800.
    m_iRefLevel_mV = int32_t(bus.workingVoltageUv / 1000);
    DeriveLevels(m_iRefLevel_mV);
    const int32_t line[2] = {m_settings->lines[0].sSource, m_settings->lines[1].sSource};
    const int32_t level[2] = {m_iV30, m_iV70};
    const int mask = spmi_ev::SignalMask(bus);

    for (const spmi_ev::CheckRow &row : spmi_ev::kChecks) {
        const spmi_ev::EdgeSpec start{line[row.startLine], row.startEdge, level[row.startLevel]};
        const spmi_ev::EdgeSpec end{line[row.endLine], row.endEdge, level[row.endLevel]};
        // Tested before LookupLimit, which registers the parameter as enabled; a check on a line
        // outside the mask must not gain an overview row.
        if ((spmi_ev::SignalBitOf(row, start.channel, line[0]) & mask) == 0)
            continue;
        EV_LIMIT_RECORD record;
        record.group = row.group;
        record.param = row.param;
        spmi_ev::PackLimitBytes(record.busBytes, start, end);
        if (!LookupLimit(row.group, row.param, m_settings->limitBlock, &record.minEnabled, &record.maxEnabled,
                         &record.minLimit, &record.maxLimit))
            continue;
        m_aLimits[size_t(slot(row.group, row.param))].append(record);
        m_lstLimits.append(record);
    }
    // Gathers the start and end levels of the kept records, each distinct level once.
    for (const EV_LIMIT_RECORD &record : m_lstLimits)
        for (int32_t mv : {spmi_ev::StartEdgeOf(record.busBytes).level, spmi_ev::EndEdgeOf(record.busBytes).level})
            if (!m_lstLevels.contains(mv))
                m_lstLevels.append(mv);
    return true;
}

bool SPMI_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    // Taken from the panel as it came in, before SetDefault. A group count of 0 treats all
    // channels as one group.
    const int channelsPerGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    p.SetDefault();
    const int sclk = m_settings->lines[0].sSource;
    const int sdata = m_settings->lines[1].sSource;
    const spmi_ev::BusSettings bus = spmi_ev::ReadBusBlock(m_settings->busBlockA);
    const int32_t vdd = int32_t(bus.workingVoltageUv);

    // Channels sharing a group share its converter: the rate falls with the lines per group.
    // Every group counts, so that lines beyond the first groups still lower the rate.
    int n = 0;
    if (channelsPerGroup > 0) {
        for (int ch : {sclk, sdata}) {
            if (ch < 0)
                continue;
            int inGroup = 0;
            for (int other : {sclk, sdata})
                if (other >= 0 && other / channelsPerGroup == ch / channelsPerGroup)
                    ++inGroup;
            n = std::max(n, inGroup);
        }
    }
    const int64_t rate = n == 2 ? 500000000 : n >= 3 ? 250000000 : 1000000000;

    for (int ch = 0; ch < p.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch)
        p.SetChannelOn(ch, ch == sclk || ch == sdata);

    const int lines = std::min<int>(int(m_settings->iLineCount), EV_SETTINGS::kLines);
    for (int k = 0; k < lines; ++k) {
        const int c = m_settings->lines[k].sSource;
        if (c < 0 || c >= p.iChannelCount || c >= CtrlPanelParam::kChannels)
            continue;
        // An unset attenuation of 0 counts as 1, since the swing is divided by it.
        int64_t probe = m_settings->lines[k].ucProbeAtten;
        if (probe == 0 || probe == 1)
            probe = 1;
        const int64_t swing = int64_t(vdd) / probe;
        int64_t scale = 1000000;
        // Picks a scale at which the swing at the scope input lies strictly between the minimum
        // and maximum divisions; the last fitting entry wins, and 1000000 stays when none fits.
        // For 1.8 V through a 10x probe the swing is 180000 uV; with limits of 3 and 8 divisions,
        // 50000 fits (150000 to 400000) and gives 500000 at the probe tip.
        for (int64_t v : p.listVoltDiv)
            if (v * int64_t(m_settings->general.iMinDivisions) < swing && swing < v * int64_t(m_settings->general.iMaxDivisions))
                scale = v * probe;
        p.SetVoltDivValue(c, scale);
        p.SetPosition(m_settings->general.dbVerticalPosition, c);
        p.i64ChannelWord[c] &= ~int64_t(0x1000);
    }

    const int64_t samplePeriod = int64_t(1e12 / double(rate));
    const int64_t clocks = std::max<int64_t>(m_settings->general.iClockCount, 1000);
    // Picoseconds, like samplePeriod. With both minimums in force the record spans 31.25 ms:
    // 31250000 samples at 1 GS/s or 15625000 at 500 MS/s.
    const int64_t period = std::max<int64_t>(int64_t(m_settings->general.i64ClockPeriod), 31250000);
    const int64_t length = period * clocks / samplePeriod;
    p.SetRecordLength(length);
    p.SetSampleRate(rate);
    // The time base first: the control panel bounds the position by the time per division.
    p.i64TimeDiv = length * samplePeriod / 10;
    p.SetHorzPos(int64_t(double(length * samplePeriod) * 0.4));

    // The trigger program comes from busBlockB, while the voltage and decoder version come from
    // busBlockA.
    m_pRawTrig->setProgram(spmi_ev::kTriggerProtocolId, spmi_ev::BuildTriggerProgram(m_settings->busBlockB));
    m_pRawTrig->SetSource(0, sclk);
    m_pRawTrig->SetSource(1, sdata);
    m_pRawTrig->SetSource(2, 2);
    m_pRawTrig->SetLevel(0, vdd / 2);
    m_pRawTrig->SetLevel(1, vdd / 2);
    p.iTrigType = spmi_ev::kTriggerProtocolId;
    p.listTrigType = {spmi_ev::kTriggerProtocolId};
    p.listTrigParam = {m_pRawTrig};

    _BUS_DECODE_CFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    // Ten bytes are the nine characters and their terminating zero.
    std::memcpy(cfg.szDecodeName, "MIPI SPMI", 10);
    std::memcpy(cfg.szBusName, "MIPI SPMI", 10);
    cfg.wDecoderWord = 1;
    cfg.wChCount = 2;
    cfg.uParams[0] = uint32_t(bus.versionIndex) * 256u;
    cfg.uParams[1] = kSpmiColoursA;
    cfg.uParams[2] = kSpmiColoursB;
    cfg.uChannelMap[0] = uint32_t(sclk);
    cfg.uChannelMap[1] = uint32_t(sdata);
    qToLittleEndian<uint32_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    // Thresholds are in millivolts, the trigger levels above in microvolts: 1.8 V gives 900 here
    // and 900000 there.
    for (int32_t &threshold : cfg.iThreshold)
        threshold = (vdd / 2) / 1000;
    p.listBus.clear();
    p.listBus.append(cfg);
    return true;
}

QString SPMI_EV::DirectPluginPath(const QString &workFolder)
{
    return SerialBusEV::DirectPluginPath(workFolder, QStringLiteral("dec_spmi.so"));
}

void SPMI_EV::SetUpDecoder(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder)
{
    SetUpPluginDecoder(input, param, workFolder, QStringLiteral("dec_spmi.so"));
}

bool SPMI_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    // A decoder that was never committed is not anybody's any more.
    ReleasePendingDecoder();
    SetUpDecoder(input, param, workFolder);
    // Without a usable rate the earlier sample period stays. 500 MS/s gives 2000 ps.
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriod_ps = 1000000000000LL / param->i64SampleRate;
    uint32_t progress = 0;
    if (!m_pActiveDecoder || !m_pActiveDecoder->StartDecode(&progress, true))
        return false;
    const uint32_t count = m_pActiveDecoder->GetEVPSize();
    const int64_t *positions = m_pActiveDecoder->GetEVPBoundary();
    const uint32_t *codes = m_pActiveDecoder->GetEVPData();
    QList<int64_t> pos;
    QList<uint32_t> code;
    // If either array is null the lists stay empty, and the analysis still succeeds with no
    // records.
    if (positions && codes) {
        pos.reserve(int(count));
        code.reserve(int(count));
        for (uint32_t i = 0; i < count; ++i) {
            pos.append(positions[i]);
            code.append(codes[i]);
        }
    }
    SetRecords(pos, code);
    return true;
}

// Positions and codes must be of equal length, as index i means the same record in every list. The
// filter runs last because it reads the codes just stored.
void SPMI_EV::SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes)
{
    m_lstRecordPos = positions;
    m_lstRecordCodes = codes;
    m_lstRecordClass.clear();
    m_lstRecordClass.reserve(codes.size());
    for (uint32_t code : codes)
        m_lstRecordClass.append(spmi_ev::RecordClassOf(code));
    ApplyAddressFilter();
}

// Cuts the records into transactions, each running from one Start to the next, and marks each
// transaction, or each of its segments, as a whole.
void SPMI_EV::ApplyAddressFilter()
{
    using namespace spmi_ev;
    const int n = m_lstRecordCodes.size();
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    const bool on = FilterOn(bus);
    m_lstRecordInFilter.clear();
    m_lstRecordInFilter.reserve(n);
    // With the filter on, every record begins as rejected, so those before the first Start stay
    // out.
    for (int i = 0; i < n; ++i)
        m_lstRecordInFilter.append(!on);
    if (!on)
        return;
    auto type = [this](int i) { return RecordTypeOf(m_lstRecordCodes[i]); };
    int i = 0;
    while (true) {
        while (i < n && type(i) != kStart)
            ++i;
        if (i >= n)
            break;
        int end = i + 1;
        while (end < n && type(end) != kStart)
            ++end;
        // Each Ssc record opens a segment judged on its own; without one, the whole transaction is
        // the segment. With a Start at 10, Ssc at 11 and 15 and the next Start at 20, the segments
        // are 11 to 14 and 15 to 19.
        QList<int> segmentStarts;
        for (int k = i + 1; k < end; ++k)
            if (type(k) == kSsc)
                segmentStarts.append(k);
        const bool split = !segmentStarts.isEmpty();
        if (!split)
            segmentStarts.append(i);
        for (int s = 0; s < segmentStarts.size(); ++s) {
            const int from = segmentStarts[s];
            const int to = s + 1 < segmentStarts.size() ? segmentStarts[s + 1] : end;
            bool haveSlave = false, haveCommand = false, register0 = false;
            uint32_t slave = 0;
            uint16_t registerAddress = 0;
            int registerBytes = 0;
            for (int k = from; k < to; ++k) {
                const uint32_t value = RecordValueOf(m_lstRecordCodes[k]);
                switch (type(k)) {
                case kSlaveAddress:
                    if (!haveSlave) {
                        haveSlave = true;
                        slave = value & 0xF;
                    }
                    break;
                case kCommandFrame:
                    haveCommand = true;
                    register0 = (value & 0x80) != 0;
                    break;
                case kRegisterAddress:
                    // Address bytes arrive high byte first: 0x12 then 0x34 gives 0x1234. Beyond
                    // two bytes, the cast keeps the last two.
                    registerAddress = uint16_t((registerAddress << 8) + (value & 0xFF));
                    ++registerBytes;
                    break;
                default:
                    break;
                }
            }
            bool match = false;
            // A segment without a command frame never matches, nor does a filter type other than 0
            // or 1. When no address bytes were decoded, a command with bit 7 set counts as an
            // access to register 0.
            if (haveCommand) {
                if (bus.filterType == 0)
                    match = haveSlave && slave == (bus.filterValue & 0xFu);
                else if (bus.filterType == 1)
                    match = registerBytes > 0 ? registerAddress == bus.filterValue
                                              : register0 && bus.filterValue == 0;
            }
            for (int k = from; k < to; ++k)
                m_lstRecordInFilter[k] = match;
            // The records from the Start up to the first Ssc belong to no segment, so they follow
            // the first segment's result.
            if (split && s == 0 && match)
                for (int k = i; k < from; ++k)
                    m_lstRecordInFilter[k] = true;
        }
        i = end;
    }
}

int SPMI_EV::AnalysisLineBound(CtrlPanelParam *) const
{
    // Clamped to the size of the lines array; 0 before any settings are given.
    return m_settings ? int(std::min<uint32_t>(m_settings->iLineCount, EV_SETTINGS::kLines)) : 0;
}
