// The I2S test's set-up: settings to levels and limit records; the capture set-up; the decode of
// one acquisition into its word list.
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEvConfig.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <algorithm>

namespace {

VirtualEV *MakeI2sEv() { return new I2S_EV(); }

// Decoder codes: bit 30 a marker; a word's code with bits 25 and 26 set heads a word wider than
// 16 bits, whose 32-bit value is the next code; bit 16 set is the right channel.
constexpr uint32_t kMarker = 0x40000000u;
constexpr uint32_t kWideHeader = 0x06000000u;
constexpr uint32_t kRight = 0x00010000u;

} // namespace

bool RegisterI2SEV() { return VirtualEV::Register(VirtualEV::kI2S, MakeI2sEv); }

I2S_EV::I2S_EV() : SerialBusEV(kGroups) {}

I2S_EV::~I2S_EV() = default;

bool I2S_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                         int64_t *minimum, int64_t *maximum)
{
    return LookupGroupLimit(i2s_ev::LimitGroup(group), group, param, limitBlock, minEnabled, maxEnabled, minimum,
                            maximum);
}

bool I2S_EV::SetSettings(EV_SETTINGS *settings)
{
    using namespace i2s_ev;
    BeginSettings(settings);
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    m_iWordSizeM1 = bus.wordSizeM1;
    m_iRefLevel_mV = int32_t(bus.vddUv / 1000);
    m_iSckChannel = m_settings->lines[0].sSource;
    m_iWsChannel = m_settings->lines[1].sSource;
    m_iSdChannel = m_settings->lines[2].sSource;
    m_iL30 = int32_t(0.3 * m_iRefLevel_mV);
    m_iL50 = int32_t(0.5 * m_iRefLevel_mV);
    m_iL70 = int32_t(0.7 * m_iRefLevel_mV);
    const int32_t line[3] = {m_iSckChannel, m_iWsChannel, m_iSdChannel};
    const int32_t level[2] = {m_iL30, m_iL70};
    BuildCheckRecords<CheckBytes>(kChecks, kCheckCount, line, level, LimitGroup,
                                  [](int i, CheckBytes &check) { check.one44 = i == 1 || i == 2 ? 0 : 1; });
    return true;
}

bool I2S_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    using namespace i2s_ev;
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    const int perGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    p.SetDefault();
    const BusSettings bus = ReadBusBlock(m_settings->busBlockA);
    const int32_t sck = m_settings->lines[0].sSource, ws = m_settings->lines[1].sSource,
                  sd = m_settings->lines[2].sSource;
    const bool raw = sck < perGroup && ws < perGroup && sd < perGroup;
    // Lines sharing a channel group share its converter; every group counts. Without a line
    // there is nothing to acquire: the settings are refused.
    const int n = BusiestGroup({sck, ws, sd}, perGroup);
    if (n == 0)
        return false;
    const int32_t vdd = int32_t(uint32_t(uint64_t(bus.vddUv)));
    m_iRecordLength = SetUpSerialCapture(p, {sck, ws, sd}, RateForLines(n), vdd);

    const int32_t half = vdd / 2;
    if (raw) {
        m_pRawTrig->setProgram(kTriggerProtocolId, BuildTriggerProgram(m_iWordSizeM1, m_settings->busBlockB));
        m_pRawTrig->SetSource(0, sck);
        m_pRawTrig->SetSource(1, ws);
        m_pRawTrig->SetSource(2, sd);
        m_pRawTrig->SetLevel(0, half);
        p.iTrigType = kTriggerProtocolId;
        p.listTrigType = {kTriggerProtocolId};
        p.listTrigParam = {m_pRawTrig};
    } else {
        m_pEdgeTrig->SetSource(0, sck);
        m_pEdgeTrig->SetLevel(0, half);
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_pEdgeTrig};
    }
    const _BUS_DECODE_CFG entry = DecodeEntry(bus, sck, ws, sd);
    m_bWideWords = (entry.uParams[0] & 0xFF) > 16;
    p.listBus.clear();
    p.listBus.append(entry);
    return true;
}

bool I2S_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    QList<int64_t> positions;
    QList<uint32_t> codes;
    DecodeWithPlugin(input, param, workFolder, QStringLiteral("dec_i2s.so"), positions, codes);
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    SetRecords(positions, codes);
    return true;
}

void I2S_EV::SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes)
{
    m_lstWordPos.clear();
    m_lstWordKind.clear();
    m_lstWordChannel.clear();
    m_lstWordData.clear();
    const int count = std::min(positions.size(), codes.size());
    for (int i = 0; i < count;) {
        const uint32_t c = codes[i];
        m_lstWordPos.append(positions[i]);
        if (c & kMarker) {
            m_lstWordKind.append(0);
            m_lstWordChannel.append(0);
            m_lstWordData.append(0);
            ++i;
            continue;
        }
        m_lstWordKind.append(1);
        m_lstWordChannel.append(c & kRight ? 0 : 1);
        // A word wider than 16 bits is two codes at its position, the header and its value (a
        // header without its value, the decode's last code, is an empty word).
        if (m_bWideWords && (c & kWideHeader) == kWideHeader) {
            m_lstWordData.append(i + 1 < count ? codes[i + 1] : 0u);
            i += 2;
        } else {
            m_lstWordData.append(c & 0xFFFFu);
            ++i;
        }
    }
    m_lstWordPos.append(m_iRecordLength);
    m_lstWordKind.append(0);
    m_lstWordChannel.append(0);
    m_lstWordData.append(0);
}
