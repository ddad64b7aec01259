// The I3C tests' acquisition set-up: channels, vertical scale and time base, the SCL edge
// trigger or the I3C protocol trigger program, the two decoder entries, and the analysis input
// with MIPI I3C's SDA rise times.
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/EvTriggerProgram.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Offsets of the I3C general block (busBlockA) and the trigger block (busBlockB).
constexpr int kDecoderSettings = 24;
// Byte positions in the trigger block; BuildTriggerProgram reads the first four bytes, so its
// argument must hold at least these.
constexpr int kAddressValue = 0, kAddressMask = 1, kCccCode = 2, kTriggerFlags = 3;
constexpr uint8_t kTriggerOnCcc = 0x02, kAnyCcc = 0x01;

// The clause-program image of the trigger: the program, the protocol parameters and the
// condition bytes, and where each part lies.
constexpr int kImageSize = 267, kParamsAt = 97, kParamBytes = 26, kConditionsAt = 123, kConditionBytes = 144;
// Where the packed clause starts in the finished block; the bytes before it stay zero.
constexpr int kProgramAt = 48;

// Sample rates by the most bus lines in one channel group.
int64_t RateOfLinesInGroup(int lines)
{
    // The more lines share a group, the lower the rate: 1 GS/s for one, 500 MS/s for two, 250 MS/s
    // for any other number.
    switch (lines) {
    case 1: return 1000000000;
    case 2: return 500000000;
    default: return 250000000;
    }
}

template <typename T>
void PutLe(uint8_t *p, T v)
{
    qToLittleEndian<T>(v, p);
}

} // namespace

// Fills the condition bytes from the settings and lays out the block as 48 zero bytes, the packed
// clause, 26 parameter bytes and 144 condition bytes. The parameter bytes stay zero.
QByteArray I3C_EV::BuildTriggerProgram(const uint8_t *trigger)
{
    const bool ccc = trigger[kTriggerFlags] & kTriggerOnCcc;
    uint8_t image[kImageSize] = {};
    // The first condition byte selects the kind: 2 for a command code, 1 for an address alone.
    image[kConditionsAt] = ccc ? 0x02 : 0x01;
    image[kConditionsAt + 1] = trigger[kAddressValue];
    image[kConditionsAt + 2] = ccc ? trigger[kCccCode] : 0;
    image[kConditionsAt + 4] = trigger[kAddressMask];
    // Flags 0x02 give 0xFF here, so the code byte counts; flags 0x03 give 0x00, which accepts any
    // code. For an address trigger the code and this byte are both 0.
    image[kConditionsAt + 5] = ccc ? ((trigger[kTriggerFlags] & kAnyCcc) ? 0x00 : 0xFF) : 0;

    QByteArray block(kTriggerBlockSize, '\0');
    uint8_t *out = reinterpret_cast<uint8_t *>(block.data());
    // The clause's packed length decides where the parameter and condition bytes follow, so it
    // must be packed first.
    const int packed = PackSingleStateClause(out + kProgramAt);
    std::memcpy(out + kProgramAt + packed, image + kParamsAt, kParamBytes);
    std::memcpy(out + kProgramAt + packed + kParamBytes, image + kConditionsAt, kConditionBytes);
    return block;
}

_BUS_DECODE_CFG I3C_EV::DecoderEntry(bool state, const uint8_t *general, int32_t scl, int32_t sda,
                                    int32_t triggerLevelUv)
{
    static_assert(sizeof(_BUS_DECODE_CFG) == 1336);
    _BUS_DECODE_CFG cfg;
    // Clears the padding as well, and leaves every field not set below at zero.
    std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(cfg.szDecodeName, "I3C", 4);
    // The packet decoder gives packet fields and modes, the state decoder the bus words with
    // their drive and mode (the decoder's drive lane), without a report table.
    cfg.wDecoderWord = state ? 0x0101 : 0x1001;
    cfg.wChCount = 2;
    cfg.u64SampleRate = 0;
    cfg.uParams[0] = 0x60000000;
    cfg.uParams[1] = 0x76543210;
    cfg.uParams[2] = 8;
    // The first three words are fixed; the rest come from the settings at their own index. Word 3
    // is read from bytes 36 to 39 of the general block, word 31 from bytes 148 to 151.
    for (int w = 3; w < 32; ++w)
        cfg.uParams[w] = qFromLittleEndian<uint32_t>(general + kDecoderSettings + 4 * w);
    // The decoder's first channel is SCL and its second SDA.
    cfg.uChannelMap[0] = uint32_t(scl);
    cfg.uChannelMap[1] = uint32_t(sda);
    const char *report = state ? "I3C_State" : "I3C";
    std::memcpy(cfg.szBusName, report, std::strlen(report) + 1);
    cfg.cColor = -1;
    cfg.byFormat = 0;
    cfg.byRowFlags = state ? 0x10 : 0;
    cfg.fAnalog = 0;
    // The level arrives in µV and the thresholds are in mV: 600000 becomes 600.
    for (int32_t &t : cfg.iThreshold)
        t = triggerLevelUv / 1000;
    return cfg;
}

bool I3C_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    CtrlPanelParam &p = *param;
    // Channel and group counts are read before SetDefault resets the panel. The clamp keeps the
    // channel loops inside the panel's arrays.
    const int channels = std::clamp<int>(p.iChannelCount, 0, CtrlPanelParam::kChannels);
    int n = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : 0;
    // More groups than channels (or none) would leave no channel in a group: one group holds all.
    if (n < 1)
        n = std::max(p.iChannelCount, 1);
    p.SetDefault();
    const int32_t scl = m_settings->lines[0].sSource;
    const int32_t sda = m_settings->lines[1].sSource;
    const int32_t vdd = int32_t(qFromLittleEndian<int64_t>(m_settings->busBlockA + kI3cWorkingVoltage));
    // The protocol trigger is used only when both lines lie in the first channel group; otherwise
    // the scope triggers on an SCL edge.
    const bool protocol = scl < n && sda < n;

    // The most bus lines in one channel group; a source outside the 256 channels is no line.
    int counter[256] = {};
    // With four channels per group, sources 0 and 1 share a group and count 2, giving 500 MS/s;
    // sources 0 and 4 count 1 each, giving 1 GS/s.
    for (int32_t s : {scl, sda})
        if (s >= 0 && s < 256)
            ++counter[s / n];
    int c = 0;
    for (int g = 0; g < n && g < 256; ++g)
        c = std::max(c, counter[g]);
    // A count of 0 would select the slowest rate.
    c = std::max(c, 1);

    for (int i = 0; i < channels; ++i)
        p.SetChannelOn(i, i == scl || i == sda);

    // Looks for a scale at which the working voltage spans between the minimum and maximum number
    // of divisions. With bounds 2 and 4, 1200000 µV gives h = 120000; an entry of 50000 fits
    // (100000 < 120000 < 200000) and becomes 500000 µV per division. The last fitting entry wins;
    // if none fits, 1 V per division stays.
    const int64_t h = vdd / 10;
    int64_t g = 1000000;
    const int64_t lo = int32_t(m_settings->general.iMinDivisions), hi = int32_t(m_settings->general.iMaxDivisions);
    for (int64_t v : p.listVoltDiv)
        if (lo * v < h && h < hi * v)
            g = v * 10;
    for (int i = 0; i < channels; ++i) {
        p.SetVoltDivValue(i, g);
        p.SetPosition(m_settings->general.dbVerticalPosition, i);
        p.i64ChannelWord[i] &= ~int64_t(0x1000);
    }

    const int64_t rate = RateOfLinesInGroup(c);
    // In ps: 500 MS/s gives 2000. A count of 1000 clocks of 80000 ps then needs 40000 samples.
    const int64_t period = int64_t(1e12 / double(rate));
    const int64_t len = int64_t(int32_t(m_settings->general.iClockCount)) *
                        int64_t(m_settings->general.i64ClockPeriod) / period;
    p.SetRecordLength(len);
    p.SetSampleRate(rate);
    // The trigger position is a percentage of the whole record time: 50 % of 80000000 ps is
    // 40000000 ps.
    p.SetHorzPos(int64_t(double(period * len) * (m_settings->general.iTriggerPosition / 100.0)));
    p.i64TimeDiv = period * len / 10;

    // Half the working voltage, in µV, serves as trigger level and as the decoders' threshold.
    const int32_t t = vdd / 2;
    if (protocol) {
        m_pRawTrig->setProgram(kProtocolTrigId, BuildTriggerProgram(m_settings->busBlockB));
        m_pRawTrig->SetSource(0, scl);
        m_pRawTrig->SetSource(1, sda);
        m_pRawTrig->SetLevel(0, t);
        m_pRawTrig->SetLevel(1, t);
        p.iTrigType = kProtocolTrigId;
        p.listTrigType = {kProtocolTrigId};
        p.listTrigParam = {m_pRawTrig};
    } else {
        m_pEdgeTrig->SetSource(0, scl);
        m_pEdgeTrig->SetLevel(0, t);
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_pEdgeTrig};
    }
    // Both decoders get the same lines, settings and level; the packet decoder comes first, the
    // state decoder second.
    p.listBus = {DecoderEntry(false, m_settings->busBlockA, scl, sda, t),
                 DecoderEntry(true, m_settings->busBlockA, scl, sda, t)};
    return true;
}

void I3C_EV::AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                                double *lowState) const
{
    // The reference is in mV and the results in volts: 1200 mV gives 0.36, 0.6 and 0.84 V, with
    // 1.2 V as the high state.
    const double V = m_iRefLevel_mV;
    *low = V * 0.3 / 1000;
    *middle = V * 0.5 / 1000;
    *high = V * 0.7 / 1000;
    *highState = V / 1000.0;
    *lowState = 0.0;
}

EvAnalysisInput *I3C_EV::PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || !m_settings)
        return nullptr;
    const int scl = m_settings->lines[0].sSource;
    // Without a valid SCL channel there is no analysis. A missing SDA channel only leaves the list
    // of rises empty.
    if (scl < 0 || scl >= param->iChannelCount)
        return nullptr;
    EvAnalysisInput *input = SerialBusEV::PrepareAnalysis(wave, param);
    if (!m_bDdr5)
        MeasureSdaRises(wave, param);
    return input;
}

// Sorts each SDA sample into a low, middle or high zone, times the crossings between low and high,
// and marks the rises that are slow against the median fall.
void I3C_EV::MeasureSdaRises(WAVE_DATA *wave, CtrlPanelParam *param)
{
    // Cleared before any early return, so no rises of an earlier waveform remain.
    m_lstSdaRises.clear();
    const int sda = m_settings->lines[1].sSource;
    if (sda < 0 || sda >= param->iChannelCount || sda >= 16 || sda >= wave->scaleRecords.size())
        return;
    std::unique_ptr<WaveBase> w(wave->CreateWave(sda));
    if (!w)
        return;
    double low = 0, middle = 0, high = 0, highState = 0, lowState = 0;
    AnalysisThresholds(&low, &middle, &high, &highState, &lowState);
    const WaveScaleRecord &cal = wave->scaleRecords[sda];
    // The change list's conversion, so that the zones and the logic levels agree.
    const double e = cal.probeFactor, g = cal.voltsPerCode, z = cal.zeroCode, o = cal.offset;
    // Zone 0 is at or below the low threshold, 2 at or above the high one, 1 between. The formula
    // equals e * (g * (code - z) + o): with e = 1, g = 0.01, z = 128 and o = 0, code 188 is 0.6 V.
    const auto zone = [&](int code) {
        const double v = e * g * double(code) - (g * z - o) * e;
        return v <= low ? 0 : v >= high ? 2 : 1;
    };

    struct Rise
    {
        int64_t at;
        int64_t duration;
    };
    std::vector<Rise> rises;
    std::vector<int64_t> falls;
    int previous = -1;
    int64_t riseStart = -1, fallStart = -1;
    const int64_t n = w->GetLength();
    for (int64_t k = 0; k < n; ++k) {
        const int z = zone(w->GetSample(int(k)));
        // The first sample only sets the starting zone, since no crossing can be known yet.
        if (previous < 0 || z == previous) {
            previous = z;
            continue;
        }
        // Leaving the low zone starts a rise, leaving the high zone a fall. If low is left at
        // sample 100 and high reached at 112, the rise is stored at 112 with duration 12.
        if (previous == 0)
            riseStart = k;
        else if (previous == 2)
            fallStart = k;
        // A jump across both thresholds in one sample, or an edge whose start was not seen, counts
        // as 1 sample, so a duration is never 0.
        if (z == 2)
            rises.push_back({k, riseStart >= 0 ? std::max<int64_t>(k - riseStart, 1) : 1});
        else if (z == 0)
            falls.push_back(fallStart >= 0 ? std::max<int64_t>(k - fallStart, 1) : 1);
        previous = z;
    }
    // Without a fall there is no median to compare with, and the list stays empty.
    if (falls.empty())
        return;
    std::sort(falls.begin(), falls.end());
    const size_t m = falls.size();
    // Falls of 4, 4, 6 and 8 samples give the median 5, so a rise is slow above 12.5 samples: 12
    // is not, 13 is.
    const double median = m % 2 ? double(falls[m / 2]) : (double(falls[m / 2 - 1]) + double(falls[m / 2])) / 2.0;
    for (const Rise &r : rises)
        m_lstSdaRises.append({r.at, median > 0 && double(r.duration) > 2.5 * median});
}
