/*
 * Applies a list of setting sections to a panel record, working on a copy that replaces the
 * caller's record only after every check has passed. The loop gathers values and channel settings;
 * what depends on several sections, such as the trigger's channel or the allowed rates, is settled
 * after it, so sections may come in any order. A failure reports the kind of section it belongs
 * to. A separate helper formats a value with a fitting unit.
 */
#include "common/scope/ev/PowerSeqSettings.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"

#include <QSet>

#include <cmath>
#include <cstring>

namespace {

constexpr int64_t kMiB = 1048576;

// Tries the integer form first, which keeps large values exact. The text "1e9" takes the double
// path, which drops any fraction. The 9.2e18 bound stays below 2^63, where the cast would no
// longer be defined. On failure the output is untouched.
bool ToInt64(const QVariant &v, int64_t &out)
{
    bool ok = false;
    const qlonglong x = v.toLongLong(&ok);
    if (ok) {
        out = x;
        return true;
    }
    // A rate or length written with a fraction ("1e9").
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
        return false;
    out = int64_t(d);
    return true;
}

// The label into the record's 64-byte name; false when it does not fit with its NUL.
bool SetName(CtrlPanelParam &p, int idx, const QString &label)
{
    // Counts UTF-8 bytes, not characters, so an accented letter takes more than one.
    const QByteArray bytes = label.toUtf8();
    if (bytes.size() >= CtrlPanelParam::kNameSize)
        return false;
    // Clearing first supplies the NUL and removes the tail of a longer old name.
    std::memset(p.szChannelName[idx], 0, CtrlPanelParam::kNameSize);
    std::memcpy(p.szChannelName[idx], bytes.constData(), size_t(bytes.size()));
    return true;
}

} // namespace

bool ApplyPowerSeqSettings(PowerSeqSettingStatus &status, const QList<PowerSeqSetting> &settings,
                           CtrlPanelParam &param)
{
    status = PowerSeqSettingStatus();
    auto fail = [&](int32_t code) {
        status.code = code;
        return false;
    };
    CtrlPanelParam copy(param);
    // Without a section of their own, the record's present rate and length are used, and still
    // have to pass the checks after the loop.
    int64_t rate = copy.i64SampleRate;
    int64_t length = copy.i64RecordLength;
    bool hasTrigger = false;
    QString trigLabel;
    int slope = 0;
    bool hasLevel = false;
    int64_t level = 0;
    int64_t position = 50;
    QSet<int> named;

    for (const PowerSeqSetting &s : settings) {
        const int32_t kind = s.firstCode;
        const int cols = s.secondCode;
        const QList<QVariant> &v = s.values;
        if (cols < 0 || v.size() < cols)
            return fail(kind);
        // Values beyond the last full row are ignored: 7 values in 3 columns make 2 rows.
        const int rows = cols > 0 ? v.size() / cols : 0;
        switch (kind) {
        case kPsSampleRate:
        case kPsAnalogSampleRate:
        case kPsDigitalSampleRate:
            if (v.isEmpty() || !ToInt64(v[0], rate) || rate <= 0)
                return fail(kind);
            break;
        case kPsRecordLength: {
            int64_t mib = 0;
            // The cap of 2^40 keeps the product with 2^20 within 2^60, so it cannot overflow.
            if (v.isEmpty() || !ToInt64(v[0], mib) || mib <= 0 || mib > (int64_t(1) << 40))
                return fail(kind);
            length = mib * kMiB;
            break;
        }
        case kPsChannel:
            for (int r = 0; r < rows; ++r) {
                bool ok = false;
                const int id = v[r * cols].toInt(&ok);
                if (!ok || cols < 2)
                    return fail(kind);
                if (id < kPsChannelIdBase)
                    continue; // a logic channel: nothing of the record names it
                const int idx = id - kPsChannelIdBase;
                if (idx >= copy.iChannelCount || idx >= CtrlPanelParam::kChannels ||
                    !SetName(copy, idx, v[r * cols + 1].toString()))
                    return fail(kind);
                // Staggers the channels by 0.2: index 0 goes to -3.0, index 5 to -2.0. The scale
                // is 1 V per division, in µV.
                copy.dbPosition[idx] = idx * 0.2 - 3.0;
                copy.i64VoltDiv[idx] = 1000000;
                named.insert(idx);
            }
            break;
        case kPsTrigger: {
            bool ok = false;
            if (v.size() < 2)
                return fail(kind);
            trigLabel = v[0].toString();
            slope = v[1].toInt(&ok);
            if (!ok)
                return fail(kind);
            // The level is taken only when values 2 and 3 are both valid; otherwise the trigger
            // keeps the level it has.
            if (v.size() > 3 && v[2].isValid() && v[3].isValid()) {
                if (!ToInt64(v[3], level))
                    return fail(kind);
                hasLevel = true;
            }
            hasTrigger = true;
            break;
        }
        case kPsTriggerPosition: {
            bool ok = false;
            const double f = v.isEmpty() ? 0.5 : v[0].toDouble(&ok);
            if (!v.isEmpty() && (!ok || !std::isfinite(f)))
                return fail(kind);
            // A fraction becomes a percentage, 0.25 giving 25. The 0 to 100 range is checked after
            // the loop.
            position = int64_t(std::llround(f * 100));
            break;
        }
        case kPsAnalogChannel:
            for (int r = 0; r < rows; ++r) {
                const int base = r * cols;
                bool ok = false;
                const int id = cols > 0 ? v[base].toInt(&ok) : -1;
                const int idx = id - kPsChannelIdBase;
                // Here a logic channel's id is an error, not skipped. The column test must precede
                // SetName, which reads value 1 of the row.
                if (!ok || cols < 4 || idx < 0 || idx >= copy.iChannelCount || idx >= CtrlPanelParam::kChannels ||
                    !SetName(copy, idx, v[base + 1].toString()))
                    return fail(kind);
                bool okScale = false, okPos = false;
                const double scale = v[base + 2].toDouble(&okScale); // millivolts per division
                const double pos = v[base + 3].toDouble(&okPos);
                if (!okScale || !okPos || !std::isfinite(scale) || !std::isfinite(pos))
                    return fail(kind);
                double probe = 1.0;
                if (cols >= 6) {
                    bool okProbe = false;
                    probe = v[base + 4].toDouble(&okProbe);
                    // Written as a negation so that NaN is refused too.
                    if (!okProbe || !(probe > 0))
                        return fail(kind);
                }
                // Value 5 is the bandwidth limit (1: 100 MHz, 2: 20 MHz) for the word's low bits,
                // value 6 the coupling (1: AC, the word's 0x10).
                const int bandwidth = cols > 5 ? v[base + 5].toInt() : 0;
                const bool ac = cols > 6 && v[base + 6].toInt() == 1;
                copy.i64VoltDiv[idx] = int64_t(std::llround(scale * 1000));
                copy.dbPosition[idx] = pos;
                copy.dbProbeFactor[idx] = probe;
                // Only the low byte is rebuilt: 0x1234 with a 20 MHz limit and AC coupling becomes
                // 0x1212.
                int64_t word = copy.i64ChannelWord[idx] & ~int64_t(0xFF);
                word |= int64_t(bandwidth == 1 ? 1 : bandwidth == 2 ? 2 : 0);
                if (ac)
                    word |= 0x10;
                copy.i64ChannelWord[idx] = word;
                named.insert(idx);
            }
            break;
        default:
            break; // sections that set nothing of the record
        }
    }

    // Channels first: which are on decides the rates the instruments allow.
    for (int ch = 0; ch < copy.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch)
        copy.SetChannelOn(ch, named.contains(ch));
    // Whichever rate section set the value, a refusal is reported as kPsSampleRate.
    if (!copy.listSampleRate.contains(rate) && !copy.listSampleRateEx.contains(rate))
        return fail(kPsSampleRate);
    // The length need not be a listed one; it must only not exceed the longest.
    bool lengthFits = false;
    for (int64_t l : copy.listRecordLength)
        lengthFits = lengthFits || l >= length;
    if (!lengthFits)
        return fail(kPsRecordLength);
    int trigChannel = -1;
    if (hasTrigger) {
        // Matched here because a channel's label may come in a later section than the trigger.
        // Only channels named by this list count.
        for (int ch : named)
            if (QString::fromUtf8(copy.szChannelName[ch]) == trigLabel)
                trigChannel = ch;
        if (trigChannel < 0 || (slope != 6 && slope != 7))
            return fail(kPsTrigger);
    }
    if (position < 0 || position > 100)
        return fail(kPsTriggerPosition);

    // Integer picoseconds per sample. At 2000 ps and 1,048,576 samples, a tenth of the record is
    // 209,715,200 ps per division; position 50 gives offset 0 and position 25 gives -524,288,000
    // ps.
    const int64_t psPerSample = CtrlPanelParam::kPs / rate;
    copy.i64RecordLength = length;
    copy.i64TimeDiv = length * psPerSample / 10;
    copy.i64HorzPos = (position - 50) * psPerSample * length / 100;
    copy.i64SampleRate = rate;
    copy.iValidationMode = 1;
    // Nothing after this can fail. The trigger object is reached through a pointer, so it is
    // changed only now, when a refused list can no longer touch it.
    param = copy;
    if (hasTrigger && !param.listTrigParam.isEmpty() && param.listTrigParam[0]) {
        param.iTrigType = param.listTrigType.isEmpty() ? 0 : param.listTrigType[0];
        param.bProtocolTrig = 0;
        TrigParam *t = param.listTrigParam[0].get();
        t->SetSource(0, trigChannel);
        if (hasLevel)
            t->SetLevel(0, level);
        // Slope codes 6 and 7 become the edge trigger's 0 (rising) and 1 (falling); other trigger
        // types keep their own condition.
        if (auto *edge = dynamic_cast<TrigParam_Edge *>(t))
            edge->iSlope = slope == 6 ? 0 : 1;
    }
    return true;
}

// Picks the last unit whose divisor does not exceed the magnitude, so divisors must ascend. With
// 1, 1000 and 1000000, -2500 prints as -2.500 and the second unit. Values below the first divisor,
// zero included, use the first unit.
QString FormatUnitScaled(double value, const char *const *units, const double *divisors, int count)
{
    if (count <= 0 || !units || !divisors)
        return QString::asprintf("%0.3lf", value);
    const double magnitude = std::fabs(value);
    int k = 0;
    for (int i = 0; i < count; ++i) {
        if (divisors[i] > magnitude)
            break;
        k = i;
    }
    return QString::asprintf("%0.3lf", value / divisors[k]) + QLatin1Char(' ') + QLatin1String(units[k]);
}
