// The SPI test's set-up: settings to levels, channel map and limit records; the capture set-up
// with its trigger; the decode of one acquisition into record groups.
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/spi/SpiEvConfig.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <algorithm>

namespace {

// Turns a settings record into levels, a channel map and limit records, sets up the capture panel
// from them, and splits decoder output into record lists. SetSettings has to run first, because
// ApplyToCtrlPanel reads the stored settings and channel numbers it leaves behind.
// ApplyToCtrlPanel in turn keeps the record length, which SetRecords later uses as the position of
// the last record. Analyse runs the decoder plug-in and passes its positions and codes to
// SetRecords.
VirtualEV *MakeSpiEv() { return new SPI_EV(); }

} // namespace

bool RegisterSPIEV() { return VirtualEV::Register(VirtualEV::kSpi, MakeSpiEv); }

SPI_EV::SPI_EV() : SerialBusEV(kGroups) {}

SPI_EV::~SPI_EV() = default;

bool SPI_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                         int64_t *minimum, int64_t *maximum)
{
    return LookupGroupLimit(spi_ev::LimitGroup(group), group, param, limitBlock, minEnabled, maxEnabled, minimum,
                            maximum);
}

bool SPI_EV::SetSettings(EV_SETTINGS *settings)
{
    using namespace spi_ev;
    // The code below reads m_settings and not the argument, so this call comes before it.
    BeginSettings(settings);
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    m_iBusMode = bus.mode;
    // Microvolts become millivolts: 3300000 gives 3300. The percentages multiply before they
    // divide, so 30 percent of 3300 is 99000 / 100 = 990.
    m_iRefLevel_mV = int32_t(bus.vddUv / 1000);
    m_iEdgeLow_mV = m_iRefLevel_mV * bus.edgeLowPct / 100;
    m_iEdgeHigh_mV = m_iRefLevel_mV * bus.edgeHighPct / 100;
    m_iTimingLow_mV = m_iRefLevel_mV * bus.timingLowPct / 100;
    m_iTimingHigh_mV = m_iRefLevel_mV * bus.timingHighPct / 100;

    // The bus modes without chip select read the maps of the modes with it, less that line; the
    // one data-line modes measure SDO on channel 0.
    const int mode = bus.mode & 3;
    m_iClkCh = m_settings->lines[0].sSource;
    // A mode without chip select gets channel -1, whatever the settings' line table holds.
    m_iCsCh = HasChipSelect(mode) ? m_settings->lines[1].sSource : -1;
    m_iSdiCh = m_settings->lines[2].sSource;
    m_iSdoCh = HasSdo(mode) ? m_settings->lines[3].sSource : 0;

    const int32_t Lt = m_iTimingLow_mV, Ht = m_iTimingHigh_mV;
    const int32_t mid = int32_t(m_iRefLevel_mV * 0.5);
    // Turns a level code of the check table into millivolts. The SDI, SDO and chip select codes
    // depend on polarity: kCsLow is the lower timing level for an active-low select and the upper
    // one otherwise. An unknown code gives 0.
    auto levelOf = [&](int8_t code) -> int32_t {
        switch (code) {
        case kLt: return Lt;
        case kHt: return Ht;
        case kLe: return m_iEdgeLow_mV;
        case kHe: return m_iEdgeHigh_mV;
        case kMid: return mid;
        case kSdiLow: return bus.sdiFalling ? Lt : Ht;
        case kSdiHigh: return bus.sdiFalling ? Ht : Lt;
        case kSdoLow: return bus.sdoFalling ? Lt : Ht;
        case kSdoHigh: return bus.sdoFalling ? Ht : Lt;
        case kCsHigh: return bus.csActiveLow ? Ht : Lt;
        case kCsLow: return bus.csActiveLow ? Lt : Ht;
        default: return 0;
        }
    };
    // The order is fixed by the table: startLine and endLine index this array, so they must stay
    // within 0 to 3.
    const int32_t channelOf[4] = {m_iClkCh, m_iCsCh, m_iSdiCh, m_iSdoCh};
    for (const CheckRow &row : kChecks) {
        EV_LIMIT_RECORD record;
        record.group = row.group;
        record.param = row.param;
        CheckBytes check;
        check.flagA = row.flagA;
        check.flagB = row.flagB;
        check.phase = row.phase;
        check.flagC = row.flagC;
        check.startChannel = channelOf[row.startLine];
        check.startEdge = EdgeOf(row.startEdge, bus);
        check.startLevel = levelOf(row.startLevel);
        check.endChannel = channelOf[row.endLine];
        check.endEdge = EdgeOf(row.endEdge, bus);
        check.endLevel = levelOf(row.endLevel);
        PutCheck(record.busBytes, check);
        // A check whose limit lookup fails is left out of both the slot and the flat list.
        if (!LookupLimit(row.group, row.param, m_settings->limitBlock, &record.minEnabled, &record.maxEnabled,
                         &record.minLimit, &record.maxLimit))
            continue;
        m_aLimits[size_t(slot(row.group, row.param))].append(record);
        m_lstLimits.append(record);
    }
    // Levels are gathered from the kept records alone, so a skipped check adds none. The start
    // level goes in before the end level.
    for (const EV_LIMIT_RECORD &record : m_lstLimits) {
        const CheckBytes check = CheckOf(record.busBytes);
        AddLevel(check.startLevel);
        AddLevel(check.endLevel);
    }
    return true;
}

bool SPI_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    using namespace spi_ev;
    // Without a panel this succeeds and leaves the record length as it was.
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    // Read before SetDefault, from the layout the caller set. Four channels in two groups give 2;
    // with no group count, all channels form one group.
    const int perGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    p.SetDefault();
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    const int mode = bus.mode & 3;
    // The protocol trigger needs clock and chip select in the first group. With two channels per
    // group, clock 0 and select 1 qualify, but select 2 leads to the edge trigger. An absent
    // select, being -1, passes.
    const bool raw = m_iCsCh < perGroup && m_iClkCh < perGroup;

    // Channels sharing a group share its converter: the rate falls with the bus lines per group.
    // Every group counts, so that lines beyond the first groups still lower the rate.
    QList<int32_t> busLines = {m_iClkCh, m_iSdiCh};
    if (HasSdo(mode))
        busLines << m_iSdoCh;
    if (HasChipSelect(mode))
        busLines << m_iCsCh;
    const int64_t rate = RateForLines(BusiestGroup(busLines, perGroup));
    m_iRecordLength =
        int32_t(SetUpSerialCapture(p, {m_iCsCh, m_iClkCh, m_iSdiCh, m_iSdoCh}, rate, int32_t(bus.vddUv)));

    // Half the supply in microvolts: 3300000 gives 1650000 for the trigger level, and 1650 mV for
    // the decode entry below.
    const int32_t half = int32_t(bus.vddUv) / 2;
    if (raw) {
        m_pRawTrig->setProgram(kTriggerProtocolId, BuildTriggerProgram(bus, m_settings->busBlockB));
        m_pRawTrig->listChannel.clear();
        // A source's index is its place in this list, so it shifts with the mode: SDI is 2 behind
        // a chip select and 1 without one.
        QList<int32_t> sources = {m_iClkCh};
        if (HasChipSelect(mode))
            sources << m_iCsCh;
        sources << m_iSdiCh;
        if (HasSdo(mode))
            sources << m_iSdoCh;
        for (int i = 0; i < sources.size(); ++i)
            m_pRawTrig->SetSource(i, sources[i]);
        m_pRawTrig->SetLevel(0, half);
        p.iTrigType = kTriggerProtocolId;
        p.listTrigType = {kTriggerProtocolId};
        p.listTrigParam = {m_pRawTrig};
    } else {
        // The chip select's active edge: falling for an active-low one.
        m_pEdgeTrig->SetSource(0, m_iCsCh);
        m_pEdgeTrig->SetLevel(0, half);
        m_pEdgeTrig->iSlope = bus.csActiveLow ? 1 : 0;
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_pEdgeTrig};
    }

    p.listBus.clear();
    p.listBus.append(DecodeEntry(bus, m_iCsCh, m_iSdiCh, m_iSdoCh, m_iClkCh, half / 1000));
    return true;
}

bool SPI_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    QList<int64_t> positions;
    QList<uint32_t> codes;
    DecodeWithPlugin(input, param, workFolder, QStringLiteral("dec_spi.so"), positions, codes);
    // 500 MS/s gives 2000 ps. Without a positive rate the earlier period stays.
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    dso::LaDecodeHandler *decoder = m_pActiveDecoder;
    SetRecords(positions, codes);
    // A decode of at most one record shows nothing: its record is dropped.
    if (positions.size() <= 1) {
        // Only the decoder is emptied here; the lists SetRecords has just filled keep their
        // record.
        decoder->ClearDecodeData();
        decoder->StopDecode();
    }
    return true;
}

// Folds the flat code stream into four lists of equal length. Codes {1, 165, 60, 7} make two
// records: code 1 with words 165 and 60 at the first position, then code 7 at the fourth.
void SPI_EV::SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes)
{
    m_lstRecordPos.clear();
    m_lstRecordCodes.clear();
    m_lstRecordWord1.clear();
    m_lstRecordWord2.clear();
    const int count = std::min(positions.size(), codes.size());
    for (int i = 0; i < count;) {
        m_lstRecordPos.append(positions[i]);
        const int code = int(codes[i]);
        if (code == 1) {
            // A word: its two data words follow; missing ones read as 0.
            m_lstRecordCodes.append(1);
            m_lstRecordWord1.append(i + 1 < count ? int(codes[i + 1]) : 0);
            m_lstRecordWord2.append(i + 2 < count ? int(codes[i + 2]) : 0);
            // Steps over both data words, so a data word that happens to be 1 isn't taken for a
            // new record.
            i += 3;
        } else {
            m_lstRecordCodes.append(code);
            // Any other code fills both word lists with itself, which keeps the four lists in
            // step.
            m_lstRecordWord1.append(code);
            m_lstRecordWord2.append(code);
            i += 1;
        }
    }
    // The last record's own position is replaced by the capture's record length, even when it is
    // the only one. The check is needed because last() requires a non-empty list.
    if (!m_lstRecordPos.isEmpty())
        m_lstRecordPos.last() = m_iRecordLength;
}
