// The SMBus test's set-up: settings to limit records and levels, the capture set-up, and the
// decode of one acquisition by the SMBus and I2C decoders into the bus states.
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include "common/scope/BusDecodeFields.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

#include <QObject>
#include <QtEndian>

#include <cstring>

namespace {

// Registered by RegisterSMBusEV as the factory's creator function; each call gives a new test
// object.
VirtualEV *MakeSMBusEV() { return new SMBUS_EV(); }

} // namespace

bool RegisterSMBusEV() { return VirtualEV::Register(VirtualEV::kSmBus, MakeSMBusEV); }

SMBUS_EV::SMBUS_EV() : SerialBusEV(kGroups) {}

// After a commit, RotateDecoders leaves m_pI2CDecoder and m_pShownI2CDecoder on one object, so the
// first delete runs only when they differ and the same decoder is not freed twice.
SMBUS_EV::~SMBUS_EV()
{
    // The first pair is the frame's; the second is released the same way.
    if (m_pI2CDecoder != m_pShownI2CDecoder)
        delete m_pI2CDecoder;
    if (!m_bI2CDecoderHandedOut)
        delete m_pShownI2CDecoder;
}

EV_MEASURE_DEF SMBUS_EV::AsMeasureDef(const EV_LIMIT_RECORD &record)
{
    // The copy is byte for byte, so the two types must keep equal sizes and the same layout; the
    // assertion catches only a change in size.
    static_assert(sizeof(EV_MEASURE_DEF) == sizeof(EV_LIMIT_RECORD));
    EV_MEASURE_DEF def;
    std::memcpy(static_cast<void *>(&def), &record, sizeof def);
    return def;
}

EV_LIMIT_RECORD SMBUS_EV::AsLimitRecord(const EV_MEASURE_DEF &def)
{
    EV_LIMIT_RECORD record;
    std::memcpy(static_cast<void *>(&record), &def, sizeof record);
    return record;
}

QList<EV_MEASURE_DEF> SMBUS_EV::measureDefs(int group, int param) const
{
    QList<EV_MEASURE_DEF> out;
    if (!validSlot(group, param))
        return out;
    for (const EV_LIMIT_RECORD &r : limits(group, param))
        out.append(AsMeasureDef(r));
    return out;
}

QList<EV_PACKET_RESULT> SMBUS_EV::packetResults(int group, int param) const
{
    static_assert(sizeof(EV_PACKET_RESULT) == sizeof(EV_MEAS_RECORD));
    QList<EV_PACKET_RESULT> out;
    if (!validSlot(group, param))
        return out;
    for (const EV_MEAS_RECORD &m : results(group, param)) {
        EV_PACKET_RESULT r;
        std::memcpy(static_cast<void *>(&r), &m, sizeof r);
        out.append(r);
    }
    return out;
}

QList<EV_MEASURE_DEF> SMBUS_EV::measureDefList() const
{
    QList<EV_MEASURE_DEF> out;
    for (const EV_LIMIT_RECORD &r : m_lstLimits)
        out.append(AsMeasureDef(r));
    return out;
}

bool SMBUS_EV::LookupLimit(int group, int param, const uint8_t *block, uint8_t *minEnabled, uint8_t *maxEnabled,
                           int64_t *minimum, int64_t *maximum)
{
    if (!SmbusParamMeasured(group, param))
        return false;
    EV_MEASURE_DEF r;
    const bool on = ReadSmbusLimit(block, group, param, r);
    *minEnabled = r.minEnabled;
    *maxEnabled = r.maxEnabled;
    *minimum = r.minLimit;
    *maximum = r.maxLimit;
    if (!on)
        return false;
    // Two lists grow here: each enabled template adds an entry to m_lstEnabledKeys, while
    // m_lstParamRows takes a key once. t_HD,DAT has eight templates, so when enabled it adds eight
    // keys but one row, and the rows follow template order.
    const EV_PARAM_KEY key{group, param};
    if (!m_lstParamRows.contains(key))
        m_lstParamRows.append(key);
    m_lstEnabledKeys.append(key);
    m_bEnabled[size_t(slot(group, param))] = 1;
    return true;
}

bool SMBUS_EV::SetSettings(EV_SETTINGS *settings)
{
    if (!settings || !m_settings)
        return true;
    *m_settings = *settings;
    uint8_t *bus = m_settings->busBlockA;
    uint8_t *limitBlock = m_settings->limitBlock;
    // The block is repaired first because the mode and class it yields choose the default limits,
    // which must be in limitBlock before LookupLimit reads them below.
    const SmbusMode mode = NormaliseSmbusBusBlock(bus);
    m_iBusMode = mode.mode;
    m_iSpecClass = mode.specClass;
    WriteSmbusDefaultLimits(limitBlock, bus, mode);

    m_lstEnabledKeys.clear();
    m_lstParamRows.clear();
    m_lstLevels.clear();
    m_lstLimits.clear();

    const SmbusLevels levels = SmbusLevelsOfClass(m_iSpecClass);
    m_iEdgeLow_mV = levels.edgeLow;
    m_iVilMax_mV = levels.vilMax;
    // The block keeps the supply in microvolts: 3300000 becomes 3300 mV.
    m_iRefLevel_mV = int32_t(qFromLittleEndian<uint64_t>(bus + smbus_block::kSupply) / 1000);
    m_iVihMin_mV = levels.vihMin;
    m_iEdgeHigh_mV = levels.edgeHigh;
    m_iTimingLow_mV = levels.timingLow;
    m_iTimingHigh_mV = levels.timingHigh;

    const int32_t scl = m_settings->lines[0].sSource;
    const int32_t sda = m_settings->lines[1].sSource;
    // def is a copy of a template with points and states filled in; LookupLimit adds the enables
    // and limits, and a disabled parameter yields no record.
    for (EV_MEASURE_DEF def : SmbusRecordTemplates(scl, sda, levels)) {
        if (!LookupLimit(def.group, def.index, limitBlock, &def.minEnabled, &def.maxEnabled, &def.minLimit,
                         &def.maxLimit))
            continue;
        const EV_LIMIT_RECORD record = AsLimitRecord(def);
        m_aLimits[size_t(slot(def.group, def.index))].append(record);
        m_lstLimits.append(record);
    }
    // Collects the distinct thresholds in order of first use. Class 0 gives at most four (800,
    // 2100, 650 and 2250 mV); class 2 gives at most two, as its timing and edge levels coincide.
    for (const EV_LIMIT_RECORD &r : m_lstLimits) {
        const EV_MEASURE_DEF d = AsMeasureDef(r);
        for (int32_t level : {d.edgeAThreshold, d.edgeBThreshold})
            if (!m_lstLevels.contains(level))
                m_lstLevels.append(level);
    }
    return true;
}

bool SMBUS_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    const int g = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : 0;
    p.SetDefault();
    const int scl = m_settings->lines[0].sSource;
    const int sda = m_settings->lines[1].sSource;
    const uint64_t supplyUv = qFromLittleEndian<uint64_t>(m_settings->busBlockA + smbus_block::kSupply);
    // This stays in microvolts, like the trigger level and vertical scale derived from it, while
    // the record thresholds are in millivolts.
    const int32_t supply = int32_t(supplyUv);
    // With four channels per group, SCL on 5 and SDA on 6 share a group that is not the first, so
    // they get the fixed sample rate but the edge trigger. A group count of zero makes both tests
    // false.
    const bool firstGroup = g > 0 && scl < g && sda < g;
    const bool sameGroup = g > 0 && scl / g == sda / g;

    for (int ch = 0; ch < p.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch)
        p.SetChannelOn(ch, ch == scl || ch == sda);

    const int64_t tenth = supply / 10;
    // The result is ten times the last listed v for which a tenth of the supply lies strictly
    // between iMinDivisions and iMaxDivisions times v; 1000000 stays if none fits. With 2 and 5
    // divisions and a supply of 3300000, v = 100000 fits, as 200000 < 330000 < 500000, and gives
    // 1000000.
    int64_t voltDiv = 1000000;
    for (int64_t v : p.listVoltDiv)
        if (int64_t(m_settings->general.iMinDivisions) * v < tenth && tenth < int64_t(m_settings->general.iMaxDivisions) * v)
            voltDiv = 10 * v;
    for (int ch = 0; ch < p.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch) {
        p.SetVoltDivValue(ch, voltDiv);
        p.SetPosition(m_settings->general.dbVerticalPosition, ch);
        p.i64ChannelWord[ch] &= ~int64_t(0x1000);
    }

    const int64_t rate = sameGroup ? 500000000 : int64_t(m_settings->general.i64SampleRate);
    // P is the sample period in picoseconds and L the number of samples that cover the wanted
    // clocks. At 500000000 samples per second P is 2000, and 100 clocks of 10000000 ps need 500000
    // samples. A zero rate makes both zero instead of dividing by zero.
    const int64_t P = rate > 0 ? int64_t(1e12 / double(rate)) : 0;
    const int64_t L = P > 0 ? int64_t(uint64_t(m_settings->general.iClockCount) * m_settings->general.i64ClockPeriod /
                                      uint64_t(P))
                            : 0;
    p.SetRecordLength(L);
    p.SetSampleRate(rate);
    p.SetHorzPos(int64_t(double(L * P) * (m_settings->general.iTriggerPosition / 100.0)));
    p.i64TimeDiv = L * P / 10;

    const int64_t level = supply / 2;
    if (firstGroup) {
        m_pRawTrig->setProgram(kSmbusTriggerId, SmbusTriggerProgram());
        m_pRawTrig->SetSource(0, scl);
        m_pRawTrig->SetSource(1, sda);
        m_pRawTrig->SetLevel(0, level);
        m_pRawTrig->SetLevel(1, level);
        p.iTrigType = kSmbusTriggerId;
        p.listTrigType = {kSmbusTriggerId};
        p.listTrigParam = {m_pRawTrig};
    } else {
        m_pEdgeTrig->SetSource(0, scl);
        m_pEdgeTrig->SetLevel(0, level);
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_pEdgeTrig};
    }

    const SmbusLevels levels = SmbusLevelsOfClass(m_iSpecClass);
    // SetUpDecoders relies on this order: entry 0 becomes the active SMBus decoder and entry 1 the
    // I2C decoder that supplies the bus states.
    p.listBus = {SmbusDecodeEntry(false, scl, sda, levels), SmbusDecodeEntry(true, scl, sda, levels)};
    return true;
}

void SMBUS_EV::SetUpDecoders(WFM_LIST *waves, CtrlPanelParam *param, const QString &folder)
{
    _BUS_DECODE_CFG entries[2];
    // A missing panel or entry leaves an all-zero configuration, and a decoder is still requested
    // for it.
    std::memset(static_cast<void *>(entries), 0, sizeof entries);
    for (int e = 0; e < 2; ++e)
        if (param && e < param->listBus.size())
            entries[e] = param->listBus[e];
    m_pActiveDecoder = MakeDecodeHandler(entries[0], waves, param, folder);
    m_pI2CDecoder = MakeDecodeHandler(entries[1], waves, param, folder);
    m_pI2CDecoderAlive = m_pI2CDecoder;
}

bool SMBUS_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    // An analysis that was never committed leaves its decoders behind: they go before the next.
    ReleasePendingDecoder();
    // The shown decoder is spared here; it stays in use until RotateDecoders replaces it.
    if (m_pI2CDecoder != m_pShownI2CDecoder)
        delete m_pI2CDecoder;
    m_pI2CDecoder = nullptr;

    SetUpDecoders(dynamic_cast<EdgeList *>(input), param, workFolder);
    uint32_t progress = 0;
    m_pActiveDecoder->StartDecode(&progress, true);
    progress = 0;
    m_pI2CDecoder->StartDecode(&progress, true);
    BuildBusStates(m_pI2CDecoder->GetEVPData(), m_pI2CDecoder->GetEVPBoundary(), m_pI2CDecoder->GetEVPSize());
    return true;
}

// Fills two parallel lists, where one index means the same decoder record in both. They are
// cleared before the null test, so an analysis without data leaves no states from the previous
// one.
void SMBUS_EV::BuildBusStates(const uint32_t *codes, const int64_t *positions, uint32_t count)
{
    m_lstBusRecordPos.clear();
    m_lstBusStates.clear();
    if (!codes || !positions)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        m_lstBusRecordPos.append(positions[i]);
        m_lstBusStates.append(SmbusStateOfCode(codes[i]));
    }
}

void SMBUS_EV::AnalysisThresholds(double *low, double *middle, double *high, double *highState, double *lowState) const
{
    *high = m_iVihMin_mV / 1000.0;
    *low = m_iVilMax_mV / 1000.0;
    *middle = (*high + *low) * 0.5;
    *highState = m_iRefLevel_mV / 1000.0;
    *lowState = 0.0;
}

void SMBUS_EV::RotateDecoders()
{
    SerialBusEV::RotateDecoders();
    m_pShownDecoderAlive = m_pShownDecoder;
    // Without this return, a second rotation would delete the decoder that both pointers name and
    // then go on showing it.
    if (m_pI2CDecoder == m_pShownI2CDecoder)
        return;
    if (m_pShownI2CDecoder && !m_bI2CDecoderHandedOut)
        delete m_pShownI2CDecoder;
    m_pShownI2CDecoder = m_pI2CDecoder;
    m_pShownI2CDecoderAlive = m_pShownI2CDecoder;
    m_bI2CDecoderHandedOut = false;
}

QList<dso::LaDecodeHandler *> SMBUS_EV::ShownDecoders() const
{
    // A decoder the host took over may be gone by now.
    return {m_pShownDecoderAlive.data(), m_pShownI2CDecoderAlive.data()};
}

QList<dso::LaDecodeHandler *> SMBUS_EV::GetReportDecoders()
{
    // The flags record that the caller now owns the decoders: RotateDecoders and the destructor
    // then leave the shown I2C decoder alone. Its flag is cleared when a new decoder takes its
    // place.
    m_bDecoderHandedOut = true;
    m_bI2CDecoderHandedOut = true;
    m_lstReportDecoders.clear();
    m_lstReportDecoders << m_pShownDecoder << m_pShownI2CDecoder;
    return m_lstReportDecoders;
}
