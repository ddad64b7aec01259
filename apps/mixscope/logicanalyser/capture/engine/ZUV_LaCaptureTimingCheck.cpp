// Capture settings prescribed by a timing-check configuration: checked as a whole on copies of
// the controller's values, and applied only when every check passes.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "common/triggers/LaTrigRecord.h"
#include "common/triggers/RoundSampleRate.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Channel numbers from here up are analog, so 8194 is analog channel 2.
constexpr int32_t kAnalogBase = 8192;
// The closing 0 is a member of the list like the others, so a logic rate of zero passes the check.
constexpr int64_t kAllowedLogicRates[] = {4800000000, 4000000000, 2400000000, 2000000000, 1000000000, 500000000,
                                          250000000,  200000000,  100000000,  50000000,   20000000,   10000000,
                                          5000000,    2000000,    1000000,    500000,     200000,     100000,
                                          50000,      20000,      10000,      0};

// What the items prescribe, before anything is applied.
struct TimingCheckPlan
{
    int64_t logicRate = 0;
    int64_t analogRate = 0;
    bool transitional = false;
    int64_t trigPos = 0;
    LP4W_DSO_CH_CFG chCfg{};
    int64_t lengthMbit = 0;
    // Two entries per instrument, filled with the current thresholds before the items are read.
    QList<int64_t> thresholds; // mV
    QList<int32_t> channels;
    QStringList labels;
    QString trigLabel;
    // As applied below: 0 low, 1 high, 3 rising, 4 falling, 5 either edge; 6 and above select the
    // analog trigger, where 7 sets its extra field.
    int64_t condition = 0;
    int64_t level = 0; // mV
    bool hysteresis = false;
    bool digitalListed = false;
    bool analogListed = false;
    // Starts true, is cleared by item type 0 and set again by types 15 and 16, so the order of the
    // items decides. It matters only for the 25 MHz case.
    bool ratesForced = true;
};

// Tries a whole number first and a real number second. The fraction is cut off, so the text "12.9"
// gives 12. On failure the output is left untouched.
bool ToInt(const QVariant &v, int64_t *out)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok) {
        *out = n;
        return true;
    }
    // Whole numbers written with a point ("100000000.0") are taken as well.
    const double d = v.toDouble(&ok);
    // The bound lies just under the largest 64-bit integer, since casting a double outside that
    // range is undefined.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
        return false;
    *out = static_cast<int64_t>(d);
    return true;
}

bool ToReal(const QVariant &v, double *out)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

bool IsEmptyValue(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

// One item into the plan; false when it is rejected (its type is the code).
bool ReadItem(const CaptureSettingItem &item, int devices, TimingCheckPlan &p)
{
    const QList<QVariant> &v = item.values;
    // An item must hold at least one full row of its own column count.
    if (v.size() < item.iColumns)
        return false;
    int64_t n = 0;
    double f = 0;
    switch (item.iItemType) {
    case 0:
        if (v.isEmpty() || !ToInt(v[0], &n))
            return false;
        // One value sets both rates; a later item of type 15 or 16 can still replace one of them.
        p.logicRate = p.analogRate = n;
        p.ratesForced = false;
        return true;
    case 1:
        return false;
    case 2:
        if (v.isEmpty() || !ToInt(v[0], &p.lengthMbit))
            return false;
        return true;
    case 3:
        // Values beyond two per instrument are ignored, and groups without a value keep the
        // current threshold.
        for (int j = 0; j < v.size() && j < 2 * devices && j < p.thresholds.size(); ++j) {
            if (!ToInt(v[j], &n))
                return false;
            // The value is divided down to millivolts: 1650000 becomes 1650.
            p.thresholds[j] = n / 1000;
        }
        return true;
    case 4:
    case 17: {
        const int columns = item.iColumns;
        // The minimum keeps the fixed reads at offsets 1 to 3 inside the row and rules out a
        // column count of zero, with which the row loop would not advance.
        if (columns < (item.iItemType == 4 ? 2 : 4))
            return false;
        // An incomplete last row is dropped: 10 values in 4 columns give two rows.
        for (int row = 0; (row + 1) * columns <= v.size(); ++row) {
            const int at = row * columns;
            if (!ToInt(v[at], &n) || n < INT32_MIN || n > INT32_MAX)
                return false;
            const int32_t channel = static_cast<int32_t>(n);
            if (item.iItemType == 17) {
                if (channel < kAnalogBase || channel >= kAnalogBase + kLp4wDsoChannels)
                    break; // the analog rows end here
                int64_t voltDiv = 0, probe = 1, bandwidth = 0, coupling = 0;
                double offset = 0, volts = 0;
                if (!ToReal(v[at + 2], &volts) || !ToReal(v[at + 3], &offset))
                    return false;
                voltDiv = static_cast<int64_t>(volts);
                // The columns from the fifth on are optional. A missing or empty one keeps its
                // default: probe factor 1, bandwidth 0, coupling 0.
                if (columns >= 5 && !IsEmptyValue(v[at + 4]) && !ToInt(v[at + 4], &probe))
                    return false;
                if (columns >= 6 && !IsEmptyValue(v[at + 5]) && !ToInt(v[at + 5], &bandwidth))
                    return false;
                if (columns >= 7 && !IsEmptyValue(v[at + 6]) && !ToInt(v[at + 6], &coupling))
                    return false;
                const int k = channel - kAnalogBase;
                p.chCfg.dbOffsetDiv[k] = offset;
                p.chCfg.i64VoltDiv[k] = voltDiv;
                // Bandwidth takes the low bits and coupling 1 adds 0x10, so bandwidth 2 with
                // coupling 1 gives 0x12. Bit 0x100 is added later for channels that are not
                // selected.
                p.chCfg.i64ChWord[k] = (bandwidth == 1 ? 1 : bandwidth == 2 ? 2 : 0) + (coupling == 1 ? 0x10 : 0);
                p.chCfg.dbProbeFactor[k] = static_cast<double>(probe);
            }
            // Channels and labels grow together, because the trigger label's position in one list
            // is used as an index into the other.
            p.channels << channel;
            p.labels << v[at + 1].toString();
            if (channel >= kAnalogBase)
                p.analogListed = true;
            else
                p.digitalListed = true;
        }
        return true;
    }
    case 5:
        if (v.size() < 2 || !ToInt(v[1], &p.condition))
            return false;
        // Only the text is kept here. It is matched to a channel after the last item, so the
        // trigger item may come before the channel items.
        p.trigLabel = v[0].toString();
        // The level is optional: a logic channel's trigger row leaves it empty.
        if (v.size() >= 4 && !IsEmptyValue(v[3])) {
            if (!ToInt(v[3], &n))
                return false;
            p.level = n / 1000;
        }
        return true;
    case 7:
        if (v.isEmpty() || !ToInt(v[0], &n))
            return false;
        p.transitional = n != 0;
        return true;
    case 10:
    case 14:
        if (v.isEmpty() || !ToInt(v[0], &n))
            return false;
        // Two item types share this flag, and either one can switch it on but not off.
        p.hysteresis = p.hysteresis || n != 0;
        return true;
    case 11:
        if (v.isEmpty() || !ToReal(v[0], &f) || std::fabs(f) > 1e15)
            return false;
        // The fraction becomes a percentage, 0.5 giving 50. The bound above keeps the product
        // within 64 bits.
        p.trigPos = static_cast<int64_t>(f * 100);
        return true;
    case 15:
    case 16:
        if (v.isEmpty() || !ToInt(v[0], &n))
            return false;
        (item.iItemType == 15 ? p.analogRate : p.logicRate) = n;
        p.ratesForced = true;
        return true;
    default:
        return true; // not a capture setting
    }
}

void SetBit(jx::triggers::ChannelMask128 &mask, int64_t channel, bool on)
{
    // A channel outside the mask is dropped silently instead of writing past it.
    if (channel >= 0 && channel < jx::triggers::kTrigChannelCount)
        jx::triggers::SetMaskBit(mask, static_cast<int>(channel), on ? 1 : 0);
}

} // namespace

// Fills a plan with the controller's current values, lets the items overwrite it, checks the
// result and only then changes members. On failure the error item holds the type code of the
// setting at fault. Code 0 stands both for success and for a rejected logic rate, so callers must
// go by the return value.
bool ZUV_LaCapture::applyTimingCheckSettings(const QList<CaptureSettingItem> &items, int *piErrorItem)
{
    auto reject = [&](int c) {
        if (piErrorItem)
            *piErrorItem = c;
        return false;
    };
    const int D = m_iDevCnt;
    TimingCheckPlan p;
    p.logicRate = m_i64SampleRate;
    p.analogRate = m_i64DsoSampleRate;
    p.transitional = Transitional();
    p.trigPos = static_cast<int64_t>(std::min<uint64_t>(m_Trig.triggerPosition, uint64_t(INT64_MAX)));
    p.chCfg = m_ZD5TChCfg;
    // Bytes to Mbit: a depth of 1048576 bytes gives 8. The apply step multiplies by 131072 to go
    // back.
    p.lengthMbit = m_i64MemoryDepth * 8 / (int64_t(1) << 20);
    for (int i = 0; i < 2 * D && i < 16; ++i)
        p.thresholds << m_i32Threshold[i];

    for (const CaptureSettingItem &item : items)
        if (!ReadItem(item, D, p))
            return reject(item.iItemType);

    // 25 MHz is not in the allowed list, so this pair is lifted to 50 MHz on the logic side before
    // the list is searched.
    if (p.logicRate == 25000000 && p.analogRate == 25000000 && p.ratesForced)
        p.logicRate = 50000000;
    if (p.digitalListed &&
        std::find(std::begin(kAllowedLogicRates), std::end(kAllowedLogicRates), p.logicRate) ==
            std::end(kAllowedLogicRates))
        return reject(0);
    const uint64_t M = m_pWindow ? m_pWindow->GetMemorySize(0) : 0;
    // A memory size of 0 skips this check. Otherwise 32 MiB allows up to 256 Mbit. The negative
    // test comes before the unsigned cast, which would turn such a length into a huge one.
    if (M != 0 && (p.lengthMbit == 0 || p.lengthMbit < 0 || uint64_t(p.lengthMbit) > M * 8 / (uint64_t(1) << 20)))
        return reject(2);

    // The channel masks, on copies until every check has passed.
    uint32_t laSel = 0, dsoSel = 0;
    for (int32_t c : p.channels) {
        // The low four bits are the index within the kind of channel: 8195 gives 3.
        const int k = c & 0xF;
        const bool analog = c >= kAnalogBase;
        if (m_fSeries) {
            if (!analog && k < 16 * D)
                laSel |= 1u << k;
            if (analog && k < 4 * D)
                dsoSel |= 1u << k;
        } else if (k < 16 * D) {
            (analog ? dsoSel : laSel) |= 1u << k;
        }
    }
    // Series channels that were not listed are marked with 0x100 in the copied configuration,
    // which may still carry settings from before.
    if (m_fSeries)
        for (int j = 0; j < kLp4wDsoChannels && j < 4 * D; ++j)
            if (!(dsoSel & (1u << j)))
                p.chCfg.i64ChWord[j] |= 0x100;
    int32_t dataWidth = m_iDataWidth;
    // Without an analog channel the full set of 16 logic channels is selected, whatever was
    // listed. With one, transitional capture is refused.
    if (dsoSel == 0) {
        laSel = 0xFFFF;
        dataWidth = 16;
    } else if (p.transitional) {
        return reject(7);
    }
    // The limit of 20 V either way also covers thresholds carried over from the controller.
    for (int64_t t : p.thresholds)
        if (t < -20000 || t > 20000)
            return reject(3);
    int64_t d = 0;
    // The trigger label must name a listed channel; with duplicate labels the first one wins. 8207
    // is the analog base plus 15.
    if (!p.trigLabel.isEmpty()) {
        const int at = p.labels.indexOf(p.trigLabel);
        if (p.channels.size() != p.labels.size() || at < 0 || p.channels[at] > 8207)
            return reject(5);
        d = p.channels[at];
    }
    if (p.trigPos < 0 || p.trigPos > 100)
        return reject(11);

    // Every check passed: apply.
    m_iLASel = laSel;
    m_iDsoSel = dsoSel;
    m_iDataWidth = dataWidth;
    // Reads m_iDsoSel, so the new selection must be stored before this line. A negative rate is
    // raised to 0 ahead of the unsigned cast.
    const int64_t a = p.analogListed ? static_cast<int64_t>(NearestAnalogRate(uint64_t(std::max<int64_t>(p.analogRate, 0)),
                                                                              m_iDsoSel))
                                     : p.analogRate;
    m_i32ClockMode = 0;
    // A rate is applied only when channels of its kind were listed; otherwise the controller keeps
    // the one it has.
    if (p.digitalListed)
        setSampleRate(p.logicRate);
    if (p.analogListed) {
        if (Present())
            AnalyserPort::paSetDSOSampleRate(m_uiSlot[0], static_cast<uint64_t>(a));
        m_i64DsoSampleRate = a;
    }
    m_i64MemoryDepth = p.lengthMbit * 131072;
    std::memset(m_GlitchFilter, 0, 16);
    m_GlitchFilter[16] = 7;
    m_Trig.triggerPosition = static_cast<uint64_t>(p.trigPos);
    if (p.transitional)
        m_Trig.captureFlags |= kCaptureFlagTransitional;
    else
        m_Trig.captureFlags &= ~kCaptureFlagTransitional;
    m_fTrigStateMode = false;
    m_iLaWorkMode = LA_WORK_DEVICE_RAM;
    m_ui32ZuvWorkMode = p.hysteresis ? 0x300 : 0;
    if (m_fSeries)
        m_ZD5TChCfg = p.chCfg;
    onMemoryChanged(nullptr);
    for (int i = 0; i < p.thresholds.size(); ++i)
        setThreshold(static_cast<int>(p.thresholds[i]), i);
    // Without a trigger label the current trigger type and record stay in force.
    if (!p.trigLabel.isEmpty()) {
        uint8_t *rb = jx::triggers::RecordBytes(m_Trig);
        // Clears the type's setting bytes so that nothing from the previous trigger type is read
        // as part of the new one.
        std::memset(rb + jx::triggers::kTypeSettingOffset, 0, jx::triggers::kTypeSettingSize);
        jx::triggers::LaTrigRecord &la = *jx::triggers::LaRecordOf(m_Trig);
        if (p.condition >= 6) {
            m_Trig.trigType = 41;
            jx::triggers::ResetLaTrigRecordForType(la, 0);
            qToLittleEndian<qint32>(1, rb + 112);
            // The record takes a channel index counted from zero, so 8194 is stored as 2.
            qToLittleEndian<qint32>(static_cast<qint32>(d >= kAnalogBase ? d - kAnalogBase : d), rb + 116);
            qToLittleEndian<qint32>(p.condition == 7 ? 1 : 0, rb + 120);
            qToLittleEndian<qint32>(static_cast<qint32>(std::clamp<int64_t>(p.level, INT32_MIN, INT32_MAX)), rb + 124);
        } else {
            m_Trig.trigType = 2;
            jx::triggers::ResetLaTrigRecord(la);
            // A single level that is both the start and the final one.
            la.startLevels = 1;
            la.finalLevels = 1;
            la.levelIdMask[0] = 1;
            const int64_t c = p.condition;
            // A level condition needs the care bit as well as the value: condition 1 on channel 5
            // sets bit 5 in both masks, condition 0 only in the care mask. Edges use the rise and
            // fall masks, and condition 5 sets both.
            if (c == 0 || c == 1) {
                SetBit(la.levelValue[0], d, c == 1);
                SetBit(la.levelCare[0], d, true);
            } else if (c >= 3 && c <= 5) {
                SetBit(la.levelRise[0], d, c == 3 || c == 5);
                SetBit(la.levelFall[0], d, c == 4 || c == 5);
            }
        }
        // Must follow the writes above, since the blocks are made from m_Trig.
        rebuildTrigBlocks();
    }
    EmitCaptureInfo();
    updateCaptureInfoPic();
    // The depth is in bytes and the signal carries whole MiB.
    emit sig_UpdateMemory(static_cast<int>(m_i64MemoryDepth >> 20));
    EmitGlitchFilter(jx::triggers::RoundSampleRate(m_i64SampleRate));
    if (piErrorItem)
        *piErrorItem = 0;
    return true;
}
