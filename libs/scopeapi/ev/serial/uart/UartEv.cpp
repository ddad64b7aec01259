// The UART test's set-up: settings to frame format, levels and limit records; the capture set-up;
// the decode of one acquisition into the records' positions and states.
#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/uart/UartEvConfig.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <algorithm>
#include <cstring>

namespace {

VirtualEV *MakeUartEv() { return new UART_EV(); }

} // namespace

// The registry gets a function and not an object, so a UART_EV is built only when that function is
// called.
bool RegisterUARTEV() { return VirtualEV::Register(VirtualEV::kUart, MakeUartEv); }

UART_EV::UART_EV() : SerialBusEV(kGroups) {}

UART_EV::~UART_EV() = default;

// Blocks that already start with the tag are left alone, so calling this twice does no harm. The
// result is true only when the block was rewritten.
bool UART_EV::UpgradeLimitBlock(uint8_t *block)
{
    if (!block || std::memcmp(block, uart_ev::kLimitTag, 4) == 0)
        return false;
    // The steps copy into a separate buffer so that none overwrites bytes a later step still has
    // to read. Bytes that no step fills end up zero.
    uint8_t upgraded[4096] = {};
    std::memcpy(upgraded, uart_ev::kLimitTag, 4);
    for (const uart_ev::CopyStep &step : uart_ev::kUpgradeMap)
        std::memcpy(upgraded + step.to, block + step.from, size_t(step.bytes));
    // All 4096 bytes are written back, so the caller's block must be at least that large.
    std::memcpy(block, upgraded, sizeof upgraded);
    return true;
}

bool UART_EV::LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                          int64_t *minimum, int64_t *maximum)
{
    return LookupGroupLimit(uart_ev::LimitGroup(group), group, param, limitBlock, minEnabled, maxEnabled, minimum,
                            maximum);
}

bool UART_EV::SetSettings(EV_SETTINGS *settings)
{
    BeginSettings(settings);
    // This has to come before the limit lookups below, which read the block in its tagged layout.
    UpgradeLimitBlock(m_settings->limitBlock);

    const uart_ev::BusSettings bus = uart_ev::ReadBusBlock(m_settings->busBlockA);
    m_i64BaudRate = bus.baudRate;
    m_u8DataBitsCode = bus.dataBitsCode;
    // Parity 1 or 2 adds one bit. Data bits code 4 gives 4 + 4 + 1 = 9 with parity 1, and 8 with
    // parity 0.
    m_u8FrameBits = uint8_t(bus.dataBitsCode + 4 + (bus.parity == 1 || bus.parity == 2 ? 1 : 0));
    m_u8Polarity = bus.polarity;
    m_u8ReportSize = bus.reportSize;
    m_u8Parity = bus.parity;
    m_u8StopBitsCode = bus.stopBitsCode;
    m_bInvertBits = (bus.options & 2) != 0;
    m_bBitOrder = (bus.options & 1) != 0;
    m_iHigh_mV = int32_t(double(bus.highUv) / 1000.0);
    m_iLow_mV = int32_t(double(bus.lowUv) / 1000.0);

    m_iRefLevel_mV = int32_t(bus.referenceUv / 1000);

    const double H = double(bus.highUv) / 1000.0, L = double(bus.lowUv) / 1000.0;
    // Dividing microvolts by 10000 gives a tenth of the swing in millivolts. For 3300000 over 0, S
    // is 330 and the levels are 330, 990, 1650, 2310 and 2970 mV. They are computed from the
    // unrounded H and L and truncated only at the end.
    const double S = double(bus.highUv - bus.lowUv) / 10000.0; // a tenth of the swing, mV
    m_iLevel50_mV = int32_t((H + L) * 0.5);
    m_iLevel10_mV = int32_t(L + S);
    m_iLevel30_mV = int32_t(L + 3 * S);
    m_iLevel90_mV = int32_t(H - S);
    m_iLevel70_mV = int32_t(H - 3 * S);
    // The check rows refer to levels by their index here, so this order must agree with kChecks.
    const int32_t level[5] = {m_iLevel10_mV, m_iLevel30_mV, m_iLevel50_mV, m_iLevel70_mV, m_iLevel90_mV};

    const int32_t channel = m_settings->lines[0].sSource;
    for (const uart_ev::CheckRow &row : uart_ev::kChecks) {
        EV_LIMIT_RECORD record;
        record.group = row.group;
        record.param = row.param;
        uart_ev::CheckBytes check;
        check.stateCount = 1;
        check.states[0] = row.state;
        check.graceEdges = row.grace;
        // The bus has a single line, so both edges of a check are measured on the same channel.
        check.channelA = check.channelB = channel;
        check.edgeA = row.edgeA;
        check.levelA = level[row.levelA];
        check.edgeB = row.edgeB;
        check.levelB = level[row.levelB];
        uart_ev::PutCheck(record.busBytes, check);
        // A row without a limit is skipped before anything is stored. The check bytes are already
        // packed into the record, so a kept record describes its own measurement.
        if (!LookupLimit(row.group, row.param, m_settings->limitBlock, &record.minEnabled, &record.maxEnabled,
                         &record.minLimit, &record.maxLimit))
            continue;
        m_aLimits[size_t(slot(row.group, row.param))].append(record);
        m_lstLimits.append(record);
    }
    // Levels are taken from the stored records, so those used only by skipped rows are not added.
    for (const EV_LIMIT_RECORD &record : m_lstLimits) {
        const uart_ev::CheckBytes check = uart_ev::CheckOf(record.busBytes);
        AddLevel(check.levelA);
        AddLevel(check.levelB);
    }
    return true;
}

bool UART_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    if (!param)
        return true;
    CtrlPanelParam &p = *param;
    // Defaults come first, as they would otherwise wipe the settings made below.
    p.SetDefault();
    const uart_ev::BusSettings bus = uart_ev::ReadBusBlock(m_settings->busBlockA);
    const int ch = m_settings->lines[0].sSource;
    const int channels = std::min<int>(p.iChannelCount, CtrlPanelParam::kChannels);
    for (int i = 0; i < channels; ++i)
        p.SetChannelOn(i, i == ch);

    // The swing over ten divisions, between three and seven of them.
    const int64_t d = bus.highUv - bus.lowUv;
    const int32_t tenth = int32_t(d / 10);
    int64_t voltDiv = 1000000;
    // The last matching entry wins. A swing of 3300000 uV gives a tenth of 330000: x = 100000 fits
    // (300000 < 330000 < 700000) and sets 1000000. If nothing fits, as with a zero swing, the
    // preset 1000000 stays.
    for (int64_t x : p.listVoltDiv)
        if (3 * x < tenth && tenth < 7 * x)
            voltDiv = 10 * x;
    double offset = 0.0;
    // The test for zero guards the division. With high 3300000 and low 0 the quotient is 7, so the
    // offset is 3.5 and the channel position -3.5.
    if (d != 0)
        offset = std::clamp(double(bus.highUv * 7 / d) - 3.5, -3.5, 3.5);
    for (int i = 0; i < channels; ++i) {
        p.SetVoltDivValue(i, voltDiv);
        p.SetPosition(-offset, i);
        p.i64ChannelWord[i] &= ~int64_t(0x1000);
    }

    const EV_SETTINGS_GENERAL &g = m_settings->general;
    const int64_t count = g.fDefaultClockCount ? int64_t(g.iDefaultClockCount) : int64_t(g.iClockCount);
    const int64_t P = bus.sampleRate > 0 ? int64_t(1e12 / double(bus.sampleRate)) : 0;
    // Record length is the time of the wanted clocks divided by the sample period in picoseconds.
    // At 1 GS/s P is 1000, so 1000 clocks of 10000 ps need 10000 samples. Without a sample rate
    // both P and n are 0.
    const int64_t n = P > 0 ? int64_t(uint64_t(count) * g.i64ClockPeriod / uint64_t(P)) : 0;
    m_settings->general.i64SampleRate = 50000000;
    p.SetRecordLength(n);
    p.SetSampleRate(bus.sampleRate);
    // n * P is the record's duration, and the trigger position is a percentage of it: 50 percent
    // of 10000000 ps is 5000000.
    p.SetHorzPos(int64_t(double(n * P) * (g.iTriggerPosition / 100.0)));
    p.i64TimeDiv = n * P / 10;

    m_pEdgeTrig->SetSource(0, ch);
    m_pEdgeTrig->SetLevel(0, (bus.highUv + bus.lowUv) / 2);
    p.iTrigType = 0;
    p.listTrigType = {0};
    p.listTrigParam = {m_pEdgeTrig};

    p.listBus.clear();
    // The middle level was computed by SetSettings, which must therefore run before this method.
    p.listBus.append(uart_ev::DecodeEntry(bus, ch, m_iLevel50_mV));
    return true;
}

UART_EV::UartBusState UART_EV::StateOfCode(uint32_t code)
{
    // Only the top byte counts and it must match exactly: 0x08000041 is data, while a combination
    // such as 0x09 in that byte gives kOther.
    switch (code >> 24) {
    case 0x01: return kStart;
    case 0x08: return kData;
    case 0x02: return kParity;
    case 0x04: return kStop;
    case 0x40:
    case 0x80: return kIdle;
    default: return kOther;
    }
}

bool UART_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    // A decoder that was never committed is not anybody's any more.
    ReleasePendingDecoder();
    SetUpPluginDecoder(input, param, workFolder, QStringLiteral("dec_uart.so"));
    // Without a panel or a valid rate the previous sample period is kept, which also avoids
    // dividing by zero.
    if (param && param->i64SampleRate > 0)
        m_i64SamplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    uint32_t progress = 0;
    m_pActiveDecoder->StartDecode(&progress, true);
    QList<int64_t> positions;
    QList<int32_t> states;
    const uint32_t count = m_pActiveDecoder->GetEVPSize();
    const int64_t *pos = m_pActiveDecoder->GetEVPBoundary();
    const uint32_t *codes = m_pActiveDecoder->GetEVPData();
    // If either array is missing, both lists stay empty and SetRecords still runs, so records of
    // an earlier acquisition do not linger.
    if (pos && codes) {
        positions.reserve(int(count));
        states.reserve(int(count));
        for (uint32_t j = 0; j < count; ++j) {
            positions.append(pos[j]);
            states.append(StateOfCode(codes[j]));
        }
    }
    SetRecords(positions, states);
    return true;
}

// The two lists are parallel: entry i of one belongs to entry i of the other, so callers must pass
// equal lengths.
void UART_EV::SetRecords(const QList<int64_t> &positions, const QList<int32_t> &states)
{
    m_lstRecordPos = positions;
    m_lstRecordState = states;
}

QString UART_EV::FormatValue(int group, double value)
{
    QString text = FormatEVValue(group, value);
    // Group 0 is shown as a bit rate, so "115.2 KHz" becomes "115.2 Kbps". The leading space in
    // the last pattern limits it to the unit without a prefix.
    if (group == 0) {
        text.replace(QLatin1String("GHz"), QLatin1String("Gbps"));
        text.replace(QLatin1String("MHz"), QLatin1String("Mbps"));
        text.replace(QLatin1String("KHz"), QLatin1String("Kbps"));
        text.replace(QLatin1String(" Hz"), QLatin1String(" bps"));
    }
    return text;
}

// Millivolts become volts, and the 10 and 90 percent levels also serve as the low and high states.
// All five pointers are written unconditionally and must be valid.
void UART_EV::AnalysisThresholds(double *low, double *middle, double *high, double *highState, double *lowState) const
{
    *low = m_iLevel10_mV / 1000.0;
    *middle = m_iLevel50_mV / 1000.0;
    *high = m_iLevel90_mV / 1000.0;
    *highState = *high;
    *lowState = *low;
}
