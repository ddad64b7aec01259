/*
 * Encodes I2S trigger settings into the shared trigger record and builds the firmware block from
 * that record. WriteI2SRecord does most of the work: it clears the record, turns the form's texts
 * into numbers, and stores both the choices the dialog reads back and the codes derived from them.
 * Value words are shifted to the top of 32 bits, so their sign sits in bit 31 whatever the sample
 * width. BuildI2SBlock derives only the channel bytes and copies the parameters as they stand, so
 * the record must be complete before it runs.
 */
#include "core/triggers/protocol/i2s/I2SRecord.h"

#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace jx::triggers::i2s {

using kit::RecordView;

namespace {

// A preset's display bytes (+152..+157) and its counts (+256..+261).
struct I2SPresetRow
{
    uint8_t shown[kTimingCount];
    uint8_t hold, setup, periodMax, periodMin, highMin, lowMin;
};

// Indexed by I2SPreset, master first. Each byte is the TimingCount of the matching text in
// PresetTimingTexts: 360 ns gives 71, 440 gives 87 and 0 gives 255, so the two tables must change
// together.
constexpr I2SPresetRow kI2SPresets[2] = {
    {{71, 87, 31, 31, 255, 19}, 19, 255, 87, 71, 31, 31},
    {{71, 87, 31, 31, 11, 255}, 255, 11, 87, 71, 31, 31},
};

// The largest positive code of a sample word, in 32-bit arithmetic.
int64_t I2SLargestCode(int dataBits)
{
    return (int64_t(1) << (std::clamp(dataBits, 1, 32) - 1)) - 1;
}

// A product bounded to the codes of a signed 32-bit word, keeping -|x| defined.
int32_t I2SBoundedCode(double x)
{
    // Casting an out-of-range double to int32_t is undefined, so NaN and the infinities are
    // settled here and the rest is clamped before the cast.
    if (!std::isfinite(x))
        return std::isnan(x) ? 0 : (x > 0 ? std::numeric_limits<int32_t>::max() : -std::numeric_limits<int32_t>::max());
    const double t = std::trunc(x);
    constexpr double top = double(std::numeric_limits<int32_t>::max());
    return int32_t(std::clamp(t, -top, top));
}

int I2SFullScale(int fullScale) { return fullScale == 0 ? 2000 : fullScale; }

// The negation runs in 64 bits and the result wraps to a two's complement word: -64 and 64 both
// give 0xFFFFFFC0.
uint32_t I2SNegAbs(int32_t v) { return uint32_t(-int64_t(std::abs(int64_t(v)))); }
uint32_t I2SPosAbs(int32_t v) { return uint32_t(std::abs(int64_t(v))); }

// Text that is not a whole decimal number, such as "12.5", gives 0.
int I2SDecimal(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    return int(std::clamp<qlonglong>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

uint8_t I2SCompareCode(int method, int compare)
{
    if (method == kMute)
        return 4;
    if (method == kClip)
        return 5;
    // At least and at most trade places: kAtLeast (2) gives 3 and kAtMost (3) gives 2. Mute and
    // clip above share the codes of in range and not in range.
    static constexpr uint8_t codes[kCompareCount] = {0, 1, 3, 2, 4, 5};
    return compare >= 0 && compare < kCompareCount ? codes[compare] : 0;
}

} // namespace

const std::array<const char *, kTimingCount> &PresetTimingTexts(int preset)
{
    static const std::array<const char *, kTimingCount> master = {"360", "440", "160", "160", "0", "100"};
    static const std::array<const char *, kTimingCount> slave = {"360", "440", "160", "160", "60", "0"};
    return preset == kSlave ? slave : master;
}

uint8_t TimingCount(int ns)
{
    // Adding 4 before the integer division rounds up: 12 ns gives 16 / 5 = 3 steps, returned as 2.
    const int t = std::max(ns, 0);
    return uint8_t((t + 4) / 5 - 1);
}

double LeadingNumber(const QString &text)
{
    // Matches only the front of the text, so "12.5mV" gives 12.5.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0.0;
    const double v = m.captured(0).trimmed().toDouble();
    return std::isfinite(v) ? v : 0.0;
}

// With 8 bits the largest code is 127, so 1000 mV of 2000 gives 63.5, cut to 63. In dB the sign is
// ignored: 20 and -20 both give 0.1 * 127, cut to 12.
int32_t LevelToCode(bool useDb, double level, int dataBits, int fullScale)
{
    const double c = double(I2SLargestCode(dataBits));
    if (!useDb)
        return I2SBoundedCode(level / I2SFullScale(fullScale) * c);
    if (level == 0.0)
        return 0;
    const double d = std::pow(10.0, -std::fabs(level) / 20.0);
    return I2SBoundedCode(std::min(c, d * c));
}

void WriteI2SRecord(const I2SForm &form, ClauseTrigRecord &record)
{
    // Must be read before the memset wipes it.
    const uint64_t rate = record.sampleRate;
    std::memset(&record, 0, sizeof record);
    record.sampleRate = rate;
    RecordView r(record);

    r.SetU32(off::kSck, uint32_t(form.sck));
    r.SetU32(off::kWs, uint32_t(form.ws));
    r.SetU32(off::kSd, uint32_t(form.sd));

    const int n = std::clamp(form.dataBits, 1, 32);
    r.SetBits(off::kDataBits, 0, 5, uint32_t(n - 1));
    const int s = (32 - n) % 32;
    const uint32_t below = s == 0 ? 0u : (1u << s) - 1u;

    const int method = std::clamp(form.method, 0, kMethodCount - 1);
    r.SetU8(off::kMethod, uint8_t(method));
    r.SetU8(off::kCompare, uint8_t(std::clamp(form.compare, 0, kCompareCount - 1)));
    r.SetU8(off::kWritten, 1);
    // ReadRecord decodes these same two bits, so both mappings must change together.
    r.SetBits(off::kLevel, 4, 2, form.audio == kLeft ? 0u : form.audio == kRight ? 3u : 2u);

    const int fullScale = form.fullScale.trimmed().isEmpty() ? 2000 : I2SDecimal(form.fullScale);
    r.SetI32(off::kFullScale, fullScale);

    const double numberA = LeadingNumber(form.entryA);
    const double numberB = LeadingNumber(form.entryB);
    std::memcpy(r.Bytes() + off::kNumberA, &numberA, 8);
    std::memcpy(r.Bytes() + off::kNumberB, &numberB, 8);

    const int unit = std::clamp(form.unit, 0, 2);
    r.SetU8(off::kUnit, uint8_t(unit));
    const bool level = method >= kRisingEdge && method <= kGlitch;
    const bool band = method == kMute || method == kClip;
    uint32_t valueA = 0, maskA = 0, valueB = 0, maskB = 0;
    if (unit == kUnitDb || unit == kUnitVoltage) {
        const bool db = unit == kUnitDb;
        const int32_t codeA = LevelToCode(db, numberA, n, fullScale);
        if (level) {
            valueA = valueB = uint32_t(codeA);
        } else if (db || band) {
            // One entry gives a band around zero, from -|code| to |code|; entry B is not used.
            valueA = I2SNegAbs(codeA);
            valueB = I2SPosAbs(codeA);
        } else {
            valueA = uint32_t(codeA);
            valueB = uint32_t(LevelToCode(false, numberB, n, fullScale));
        }
        // Left-aligns the code: with 8 bits, 63 becomes 0x3F000000 and -63 becomes 0xC1000000.
        valueA <<= s;
        valueB <<= s;
        maskA |= below;
        maskB |= below;
    } else {
        uint32_t careA = 0, careB = 0, rawA = 0, rawB = 0;
        ReadPattern(form.entryA, n + 1, rawA, careA);
        ReadPattern(form.entryB, n + 1, rawB, careB);
        r.SetU32(off::kPatternA, rawA);
        r.SetU32(off::kCareA, careA);
        r.SetU32(off::kPatternB, rawB);
        r.SetU32(off::kCareB, careB);
        valueA = rawA << s;
        maskA = careA << s;
        valueB = rawB << s;
        maskB = careB << s;
        if (band) {
            const uint32_t word = n == 32 ? rawA : rawA & ((1u << n) - 1u);
            // Sign-extends the n-bit word: with 8 bits, 0xC0 is 192, and 192 - 256 gives -64.
            int64_t c = word;
            if (n < 32 && (word >> (n - 1)) & 1u)
                c -= int64_t(1) << n;
            else if (n == 32)
                c = int32_t(word);
            // The lowest code has no positive twin: in 8 bits -128 would give +128, which shifts
            // to 0x80000000 and reads as negative. It is raised to -127.
            c = std::max(c, -I2SLargestCode(n));
            valueA = uint32_t(-std::abs(c)) << s;
            valueB = uint32_t(std::abs(c)) << s;
        }
    }

    r.SetBits(off::kCompareCode, 0, 3, I2SCompareCode(method, form.compare));

    const int frames = I2SDecimal(form.duration);
    // Stored less one, so 65536 frames still fit in 16 bits. A count outside 1..65536 is stored as
    // 0, which reads back as 1.
    r.SetU16(off::kDuration, frames >= 1 && frames <= 65536 ? uint16_t(frames - 1) : 0);

    if (level) {
        r.SetBits(off::kLevel, 0, 2, uint32_t(method));
        r.SetBit(off::kKind, 7, true);
    } else if (method == kTimingViolation) {
        r.SetBit(off::kKind, 5, true);
    } else {
        r.SetBit(off::kKind, 7, true);
    }

    if (form.preset == kCustom) {
        r.SetU8(off::kPreset, kCustom);
        uint8_t count[kTimingCount];
        for (int e = 0; e < kTimingCount; ++e) {
            // The display byte keeps the nanoseconds themselves, hence the clamp: "300" is stored
            // as 255 with a count of 50.
            const int ns = std::clamp(I2SDecimal(form.timing[size_t(e)]), 0, kCustomTimingMaxNs);
            r.SetU8(off::kTimingShown + e, uint8_t(ns));
            count[e] = TimingCount(ns);
        }
        r.SetU8(off::kPeriodMinCount, count[kPeriodMin]);
        r.SetU8(off::kPeriodMaxCount, count[kPeriodMax]);
        r.SetU8(off::kLowMinCount, count[kLowDutyMin]);
        r.SetU8(off::kHighMinCount, count[kHighDutyMin]);
        r.SetU8(off::kSetupCount, count[kSetupTime]);
        r.SetU8(off::kHoldCount, count[kHoldTime]);
    } else {
        // Any other preset number falls back to master, which keeps the index inside the two-row
        // table.
        const int preset = form.preset == kSlave ? kSlave : kMaster;
        const I2SPresetRow &row = kI2SPresets[preset];
        r.SetU8(off::kPreset, uint8_t(preset));
        std::memcpy(r.Bytes() + off::kTimingShown, row.shown, kTimingCount);
        r.SetU8(off::kHoldCount, row.hold);
        r.SetU8(off::kSetupCount, row.setup);
        r.SetU8(off::kPeriodMaxCount, row.periodMax);
        r.SetU8(off::kPeriodMinCount, row.periodMin);
        r.SetU8(off::kHighMinCount, row.highMin);
        r.SetU8(off::kLowMinCount, row.lowMin);
    }

    if (method == kDataMatch) {
        if (form.compare == kInRange || form.compare == kNotInRange) {
            // Puts the lower bound in A, comparing as signed because bit 31 is the sign:
            // 0x40000000 and 0xC0000000 change places. Each mask moves with its value.
            if (int32_t(valueA) > int32_t(valueB)) {
                std::swap(valueA, valueB);
                std::swap(maskA, maskB);
            }
        } else {
            // A single comparison has one operand, so whatever entry B held is replaced.
            valueB = valueA;
            maskB = maskA;
        }
    }
    r.SetU32(off::kValueA, valueA);
    r.SetU32(off::kMaskA, maskA);
    r.SetU32(off::kValueB, valueB);
    r.SetU32(off::kMaskB, maskB);
}

// Does not clear the record first. The written mark makes the dialog read these channels instead
// of applying its defaults.
void MakeI2SDefaultRecord(ClauseTrigRecord &record, const uint16_t channels[3])
{
    RecordView r(record);
    r.SetU32(off::kSck, channels[0]);
    r.SetU32(off::kWs, channels[1]);
    r.SetU32(off::kSd, channels[2]);
    r.SetBit(off::kKind, 6, true);
    r.SetU8(off::kWritten, 1);
}

std::unique_ptr<uint8_t[]> BuildI2SBlock(const ClauseTrigRecord &record)
{
    auto block = std::make_unique<uint8_t[]>(kI2SBlockSize);
    std::memset(block.get(), 0, kI2SBlockSize);
    // The view needs a non-const record, but only reads are made through it here.
    RecordView r(const_cast<ClauseTrigRecord &>(record));
    block[8] = uint8_t(RemapTrigChannel(int(r.U32(off::kSck)), false, false));
    block[9] = uint8_t(RemapTrigChannel(int(r.U32(off::kWs)), false, false));
    block[10] = uint8_t(RemapTrigChannel(int(r.U32(off::kSd)), false, false));
    std::memcpy(block.get() + 48, r.Bytes() + kI2SParamsOffset, kI2SParamsSize);
    return block;
}

} // namespace jx::triggers::i2s
