// The setters: each checks the new value against the device tables in the record, keeps the
// horizontal invariant, clamps what depends on it and answers change flags.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"

#include <algorithm>
#include <cmath>

using namespace ChangeFlag;
using jx::scope::SatAdd;
using jx::scope::SatMul;
using jx::scope::SatSub;
using jx::scope::TruncToI64;

namespace {

constexpr int64_t kPs = CtrlPanelParam::kPs;
// Roll mode's caps. At both of them the screen lasts 10,000,000 / 1,000,000 = 10 s, which is 1 s
// per division.
constexpr int64_t kRollRateLimit = 1000000;
constexpr int64_t kRollLengthLimit = 10000000;
// What a persistence switch always reports: re-arm, trigger type, display, acquisition, length.
constexpr uint32_t kPersistenceFlags = 0x80001284u;

// The rate that shows `length` points over ten divisions of `timeDiv`.
double RateFor(int64_t timeDiv, int64_t length)
{
    // With 100 µs/div (100,000,000 ps) and 10,000 points: 10^12 / 10^9 x 10,000 = 10,000,000 S/s.
    // timeDiv must not be 0.
    return double(kPs) / (double(timeDiv) * 10.0) * double(length);
}

// The time/div of `length` points at `rate`.
int64_t TimeDivFor(int64_t rate, int64_t length)
{
    // Worked in double because 10^12 x length would overflow int64 from about 9.2 million points.
    // At 10 MS/s and 10,000 points the screen is 10^9 ps, so the result is 10^8 ps, or 100 µs.
    // Callers make sure the rate is positive.
    return TruncToI64(double(kPs) / double(rate) * double(length)) / 10;
}

// The largest entry of an ascending list not above x.
bool LargestAtMost(const QList<int64_t> &list, double x, int64_t &found)
{
    // Searches from the largest entry down. When every entry is above x, or the list is empty,
    // found is left untouched and the caller must use the return value.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (double(list[i]) <= x) {
            found = list[i];
            return true;
        }
    }
    return false;
}

// Needed after ResolveChannel as well, since iCurChannel may hold any number after a load.
bool Valid(int ch) { return ch >= 0 && ch < CtrlPanelParam::kChannels; }

// A position whose offset volt/div x position must stay within the entry's offset limits.
double ClampToOffsets(const CtrlPanelParam &p, int index, double voltDiv, double position)
{
    // Without limits for this entry, or with a zero scale that could not be divided by, the
    // position passes unchanged.
    if (index < 0 || index >= p.listOffsetMax.size() || index >= p.listOffsetMin.size() || voltDiv == 0.0)
        return position;
    // At 100,000 µV/div, position 6 means an offset of 600,000 µV. With a limit of 500,000 the
    // position becomes 5.
    const int64_t offset = TruncToI64(voltDiv * position);
    if (offset > p.listOffsetMax[index])
        return double(p.listOffsetMax[index]) / voltDiv;
    if (offset < p.listOffsetMin[index])
        return double(p.listOffsetMin[index]) / voltDiv;
    return position;
}

// Demo step: 10^(digits - 2) above 10, else 1.
int64_t DemoStep(int64_t v)
{
    // The unsigned subtraction gives the magnitude of the most negative int64 too, where -v would
    // overflow.
    const uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    if (magnitude <= 10)
        return 1;
    // 1,234 has four digits, so the step is 100; 100 gives 10, and 11 to 99 give 1.
    int digits = 0;
    for (uint64_t m = magnitude; m; m /= 10)
        ++digits;
    int64_t step = 1;
    for (int k = 0; k < digits - 2; ++k)
        step *= 10;
    return step;
}

} // namespace

// In validation mode the ordinary setters report their change without asking for a re-arm.
// WheelTimeDiv also uses a zero from here as its test for validation.
uint32_t CtrlPanelParam::Rearm() const
{
    return uModeFlags & (ModeFlag::kValidation | ModeFlag::kValidationFreeRun) ? 0 : kRearm;
}

// Index of the current rate; when it is not a list entry, -1 for a rate at or above the first
// entry, else one less than the entries above it.
int CtrlPanelParam::RateIndex() const
{
    const int at = listSampleRate.indexOf(i64SampleRate);
    if (at >= 0 || listSampleRate.isEmpty() || i64SampleRate >= listSampleRate.first())
        return at;
    int above = 0;
    while (above < listSampleRate.size() && listSampleRate[above] > i64SampleRate)
        ++above;
    return above - 1;
}

// The effective rate equals the real one except at the top table rate, where a short time/div asks
// for more points than can be sampled. At 10 ns/div and 1,000 points the wanted rate is 10 GS/s;
// the largest interpolated entry not above it is taken. Call this after rate, length or time/div
// changes.
void CtrlPanelParam::UpdateEffectiveRate()
{
    int64_t rate = i64SampleRate;
    if (!listSampleRate.isEmpty() && rate == listSampleRate.last() && i64TimeDiv > 0) {
        const double wanted = RateFor(i64TimeDiv, i64RecordLength);
        if (!LargestAtMost(listSampleRateEx, wanted, rate))
            rate = TruncToI64(wanted);
    }
    // Applied last so that interpolation cannot lift a roll above 1 MS/s.
    if (IsRollMode())
        rate = std::min(rate, kRollRateLimit);
    i64EffectiveRate = rate;
}

uint32_t CtrlPanelParam::SetSampleRate(int64_t rate)
{
    // Takes table entries and nothing between them. A listed rate is reported as changed even if
    // it was already set.
    if (rate <= 0 || !listSampleRate.contains(rate))
        return 0;
    i64SampleRate = rate;
    uint32_t flags = kSampleRate;
    const int64_t timeDiv = TimeDivFor(rate, i64RecordLength);
    // At the top real rate time/div only ever drops: a longer screen is interpolated.
    if (timeDiv != i64TimeDiv && (rate != listSampleRate.last() || i64TimeDiv >= timeDiv)) {
        // At a top rate of 1 GS/s and 10,000 points, timeDiv is 1 µs: a current 2 µs drops to 1
        // µs, while 500 ns stays.
        i64TimeDiv = timeDiv;
        flags |= kTimeDiv;
    }
    UpdateEffectiveRate();
    return flags | Rearm();
}

uint32_t CtrlPanelParam::StepSampleRate(int step)
{
    int i = RateIndex();
    // Keeps the index found before the step, not the one the step leads to.
    iSampleRateIdx = i;
    // The table ascends, so a negative step selects the next higher rate and zero or a positive
    // step the next lower.
    i += step < 0 ? 1 : -1;
    if (i < 0 || i >= listSampleRate.size())
        return 0;
    return SetSampleRate(listSampleRate[i]);
}

// The rate for the current length at `timeDiv`: the largest real rate that fits.
uint32_t CtrlPanelParam::RefitRate(int64_t timeDiv)
{
    // Expects i64TimeDiv to be stored already, because UpdateEffectiveRate reads it. Rounding down
    // keeps ten divisions within the record: 80 µs/div and 10,000 points want 12.5 MS/s, and with
    // 10 MS/s as the nearest entry below, the screen uses 8,000 points. If no entry fits, the old
    // rate stays.
    int64_t rate = 0;
    if (!LargestAtMost(listSampleRate, RateFor(timeDiv, i64RecordLength), rate) || rate == i64SampleRate) {
        UpdateEffectiveRate();
        return kTimeDiv;
    }
    i64SampleRate = rate;
    UpdateEffectiveRate();
    return kTimeDiv | kSampleRate | Rearm();
}

uint32_t CtrlPanelParam::SetTimeDiv(int64_t timeDiv)
{
    // There is no early exit for an unchanged value: SetResolution and SetChannelOn pass the
    // current time/div to refit the rate after the tables were rebuilt.
    if (timeDiv <= 0 || !listTimeDiv.contains(timeDiv))
        return 0;
    i64TimeDiv = timeDiv;
    return RefitRate(timeDiv);
}

uint32_t CtrlPanelParam::SetTimeDivByIndex(int index)
{
    if (index < 0 || index >= listTimeDiv.size())
        return 0;
    return SetTimeDiv(listTimeDiv[index]);
}

uint32_t CtrlPanelParam::StepTimeDiv(int step)
{
    // A time/div that is not in the table counts as entry 0, so a step up leads to entry 1 and a
    // step down changes nothing. A step of 0 goes down.
    int i = std::max(0, listTimeDiv.indexOf(i64TimeDiv));
    i += step < 1 ? -1 : 1;
    if (i < 0 || i >= listTimeDiv.size())
        return 0;
    return SetTimeDiv(listTimeDiv[i]);
}

uint32_t CtrlPanelParam::SetTimeDivAtLeast(int64_t timeDiv)
{
    // Rounds up to a table entry: with 1, 2 and 5 µs, a request for 3 µs gives 5 µs. A request
    // above the last entry is kept as it is, which is why the value is stored here directly and
    // not through SetTimeDiv, which refuses unlisted values.
    for (int64_t entry : listTimeDiv) {
        if (entry >= timeDiv) {
            timeDiv = entry;
            break;
        }
    }
    if (timeDiv <= 0)
        return 0;
    i64TimeDiv = timeDiv;
    return RefitRate(timeDiv);
}

// Up means a shorter time/div. The neighbour is found by comparison and not by index, so it also
// works from a time/div between two entries; at the end of the table the value stays.
uint32_t CtrlPanelParam::WheelTimeDiv(bool up)
{
    int64_t timeDiv = i64TimeDiv;
    if (up) {
        for (int i = listTimeDiv.size() - 1; i >= 0; --i) {
            if (listTimeDiv[i] < i64TimeDiv) {
                timeDiv = listTimeDiv[i];
                break;
            }
        }
    } else {
        for (int64_t entry : listTimeDiv) {
            if (entry > i64TimeDiv) {
                timeDiv = entry;
                break;
            }
        }
    }
    if (timeDiv <= 0 || listSampleRate.isEmpty())
        return 0;
    int64_t rate = TruncToI64(RateFor(timeDiv, i64RecordLength));
    bool accepted = false;
    // The screen is too short for the fastest real rate. The table's time/div is kept and
    // UpdateEffectiveRate supplies the interpolated rate.
    if (rate > listSampleRate.last()) {
        rate = listSampleRate.last();
        accepted = true;
    }
    const bool validation = Rearm() == 0;
    // When the computed rate is not a real one, the rate moves by one entry and time/div follows
    // it. With 10,000 points and a step from 100 to 50 µs, the rate would be 20 MS/s; if the table
    // goes from 10 to 25 MS/s, 25 is taken and time/div becomes 40 µs. In validation mode the
    // computed rate is used as it is.
    if (!accepted && !validation && !listSampleRate.contains(rate)) {
        const int h = RateIndex() + (up ? 1 : -1);
        if (h < 0) {
            rate = listSampleRate.first();
        } else if (h < listSampleRate.size()) {
            rate = listSampleRate[h];
            timeDiv = TimeDivFor(rate, i64RecordLength);
        } else {
            rate = listSampleRate.last();
        }
    }
    uint32_t flags = 0;
    if (timeDiv != i64TimeDiv) {
        i64TimeDiv = timeDiv;
        // The limit of five divisions shrinks with time/div. While running, a position of 400 µs
        // becomes 250 µs when 100 µs/div changes to 50.
        const int64_t position = ClampHorzPos(i64HorzPos, timeDiv);
        flags = kTimeDiv;
        if (position != i64HorzPos) {
            i64HorzPos = position;
            flags = kTimeDiv | kHorzPos | kTrigParams;
        }
    }
    if (rate != i64SampleRate) {
        i64SampleRate = rate;
        flags |= kSampleRate | Rearm();
    }
    UpdateEffectiveRate();
    return flags;
}

uint32_t CtrlPanelParam::SetRecordLength(int64_t length)
{
    const QList<int64_t> lengths = GetRecordLengthList();
    if (lengths.isEmpty())
        return 0;
    // Clamped to the ends of the list but not rounded to an entry. Calling with the current length
    // is how other setters fit it to a list that has changed.
    length = std::clamp(length, lengths.first(), lengths.last());
    if (length == i64RecordLength)
        return 0;
    i64RecordLength = length;
    uint32_t flags = kRecordLength | Rearm();
    if (iHorzMode == 1) {
        int64_t rate = 0;
        // SetSampleRate derives time/div again from the rounded rate. Going to 25,000 points at
        // 100 µs/div wants 25 MS/s; if 20 is the largest that fits, time/div becomes 125 µs.
        if (i64TimeDiv > 0 && LargestAtMost(listSampleRate, RateFor(i64TimeDiv, length), rate) && rate != i64SampleRate)
            flags |= SetSampleRate(rate);
    } else if (i64SampleRate > 0) {
        int64_t timeDiv = 0;
        // Here the rate leads. At 10 MS/s, 25,000 points give 250 µs/div, which becomes 200 µs in
        // a table of 100, 200 and 500. SetTimeDiv then checks whether a higher rate now fits.
        const double wanted = double(kPs) / double(i64SampleRate) * double(length) / 10.0;
        if (LargestAtMost(listTimeDiv, wanted, timeDiv) && timeDiv != i64TimeDiv)
            flags |= SetTimeDiv(timeDiv);
    }
    return flags;
}

// Roll: at most five divisions short of the end, never negative. Running (or no limits
// known): the trigger at most five divisions left of centre, at least -50 s. Stopped: the
// limits of the stored acquisition.
int64_t CtrlPanelParam::ClampHorzPos(int64_t position, int64_t timeDiv) const
{
    // At 100 µs/div this is 500 µs; the product saturates instead of overflowing.
    const int64_t fiveDivisions = SatMul(5, timeDiv);
    // The outer max wins when the stored end is nearer than five divisions, so the result is then
    // 0.
    if (uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))
        return std::max<int64_t>(0, std::min(position, SatSub(i64HorzPosMax, fiveDivisions)));
    if (iRunState != 0 || i64HorzPosMin == i64HorzPosMax)
        return std::max<int64_t>(std::min(position, fiveDivisions), -50 * kPs);
    // The limits are sorted first because std::clamp requires its lower bound not to exceed its
    // upper one.
    return std::clamp(position, std::min(i64HorzPosMin, i64HorzPosMax), std::max(i64HorzPosMin, i64HorzPosMax));
}

uint32_t CtrlPanelParam::SetHorzPos(int64_t position)
{
    // Callers can pass any value; the answer is 0 if clamping leads back to the present position.
    // A move does not ask for a re-arm.
    position = ClampHorzPos(position, i64TimeDiv);
    if (position == i64HorzPos)
        return 0;
    i64HorzPos = position;
    return kHorzPos | kTrigParams;
}

uint32_t CtrlPanelParam::SetResolution(int bits)
{
    // The order matters: the tables are rebuilt with the new bits in place, then the length is
    // fitted to its list, then the rate to that length. The flags from SetRecordLength can be
    // dropped because the return value reports the length anyway.
    iAdcBits = bits;
    UpdateRateTables();
    SetRecordLength(i64RecordLength);
    return kAcquisition | Rearm() | kSampleRate | kRecordLength | SetTimeDiv(i64TimeDiv);
}

uint32_t CtrlPanelParam::SetAcquireMode(int mode)
{
    iAcqMode = mode;
    return kAcquisition | Rearm();
}

uint32_t CtrlPanelParam::SetAverageCount(int count)
{
    iAvgCount = count;
    return kAcquisition | Rearm();
}

uint32_t CtrlPanelParam::SetHiResBits(int bits)
{
    iHiResBits = bits;
    return kAcquisition | Rearm();
}

uint32_t CtrlPanelParam::SetChannelOn(int ch, bool on)
{
    ch = ResolveChannel(ch);
    if (!Valid(ch))
        return 0;
    // Counts at least one, so switching off the last channel compares 1 with 1 and leaves the
    // rates and the length alone. Slots from iChannelCount upward do not count.
    auto countOn = [this] {
        int n = 0;
        for (int c = 0; c < std::min(kChannels, iChannelCount); ++c)
            n += IsChannelOn(c);
        return std::max(1, n);
    };
    const int before = countOn();
    if (on) {
        i64ChannelWord[ch] &= ~int64_t(kChannelOff);
        // Switching on places the channel in panel 0 alone, whatever panels it was in before.
        iPanelMask[ch] = 1;
    } else {
        i64ChannelWord[ch] |= int64_t(kChannelOff);
        iPanelMask[ch] = 0;
    }
    uint32_t flags = kChannel;
    // A different number of active channels calls for the same sequence as in SetResolution:
    // tables, length, rate. In roll mode a re-arm is requested even if the rate stays.
    if (countOn() != before) {
        UpdateRateTables();
        SetRecordLength(i64RecordLength);
        flags = SetTimeDiv(i64TimeDiv) | kChannel | kSampleRate | kRecordLength;
        if (IsRollMode())
            flags |= kRearm;
    }
    if (IsDemo())
        flags |= kDemo;
    return flags;
}

uint32_t CtrlPanelParam::SetVoltDiv(int index, int ch)
{
    ch = ResolveChannel(ch);
    if (index < 0 || index >= listVoltDiv.size() || !Valid(ch))
        return 0;
    const double factor = dbProbeFactor[ch];
    // The table holds values at probe factor 1, so the factor is applied here, and the comparison
    // below is between scaled values.
    const int64_t voltDiv = TruncToI64(double(listVoltDiv[index]) * factor);
    if (voltDiv == i64VoltDiv[ch])
        return 0;
    i64VoltDiv[ch] = voltDiv;
    uint32_t flags = kVoltDiv;
    if (index < listOffsetMax.size() && index < listOffsetMin.size() && voltDiv != 0) {
        // The limits are scaled by the factor as well. With an entry of 100,000 µV, factor 10 and
        // position 6, the offset is 6,000,000 µV against a limit of 500,000 x 10, so the position
        // becomes 5.
        const int64_t offset = TruncToI64(double(voltDiv) * dbPosition[ch]);
        const double high = double(listOffsetMax[index]) * factor;
        const double low = double(listOffsetMin[index]) * factor;
        if (double(offset) > high) {
            dbPosition[ch] = high / double(voltDiv);
            flags |= kPosition;
        } else if (double(offset) < low) {
            dbPosition[ch] = low / double(voltDiv);
            flags |= kPosition;
        }
    }
    return flags | Rearm();
}

uint32_t CtrlPanelParam::SetVoltDivValue(int ch, int64_t value)
{
    ch = ResolveChannel(ch);
    if (!Valid(ch))
        return 0;
    for (int i = 0; i < listVoltDiv.size(); ++i) {
        // Must truncate exactly as SetVoltDiv does, or a value shown for a channel would not be
        // found again. A value between two entries changes nothing.
        if (TruncToI64(double(listVoltDiv[i]) * dbProbeFactor[ch]) == value)
            return SetVoltDiv(i, ch);
    }
    return 0;
}

uint32_t CtrlPanelParam::StepVoltDiv(int step, int ch)
{
    ch = ResolveChannel(ch);
    if (!Valid(ch))
        return 0;
    const int at = listVoltDiv.indexOf(RawVoltDiv(ch));
    if (at < 0)
        return 0;
    // The table starts with the largest scale, so a positive step gives fewer volts per division.
    // SetVoltDiv answers 0 for an index past either end.
    return SetVoltDiv(at + (step <= 0 ? -1 : 1), ch);
}

uint32_t CtrlPanelParam::SetPosition(double position, int ch)
{
    ch = ResolveChannel(ch);
    // A NaN would pass the comparisons below and be stored, because it is unequal to every
    // position.
    if (!Valid(ch) || !std::isfinite(position))
        return 0;
    const int at = listVoltDiv.indexOf(RawVoltDiv(ch));
    if (at >= 0)
        position = ClampToOffsets(*this, at, double(listVoltDiv[at]), position);
    // Compares the clamped value, so pushing further against a limit reports no change.
    if (position == dbPosition[ch])
        return 0;
    dbPosition[ch] = position;
    return kPosition;
}

uint32_t CtrlPanelParam::StepPosition(int step, int ch)
{
    ch = ResolveChannel(ch);
    if (!Valid(ch))
        return 0;
    // Works in whole tenths so that repeated steps land on multiples of 0.1: from 0.25 a step up
    // gives 0.3. A step of 0 counts as down.
    const double tenths = std::trunc(dbPosition[ch] * 10.0) + (step > 0 ? 1 : -1);
    return SetPosition(tenths / 10.0, ch);
}

// RawVoltDiv divides by the factor, so only a finite positive one is taken.
uint32_t CtrlPanelParam::SetProbe(int ch, int kind, double factor)
{
    ch = ResolveChannel(ch);
    if (!Valid(ch) || !std::isfinite(factor) || factor <= 0.0)
        return 0;
    // The table entry is looked up before the factor is replaced, because RawVoltDiv divides by
    // the stored one. The channel keeps that entry: 100,000 µV/div at factor 1 becomes 1,000,000
    // at factor 10.
    const int at = listVoltDiv.indexOf(RawVoltDiv(ch));
    if (at < 0)
        return 0;
    dbProbeFactor[ch] = factor;
    iProbeType[ch] = kind;
    i64VoltDiv[ch] = TruncToI64(double(listVoltDiv[at]) * factor);
    return kChannel | kVoltDiv;
}

// Only the first math item has its own scale in the user interface.
uint32_t CtrlPanelParam::SetMathVoltDiv(int index, int item)
{
    if (item == -1)
        item = iCurMathIdx;
    if (item != 0 || listMathItem.isEmpty() || index < 0 || index >= listVoltDiv.size())
        return 0;
    MathItem &math = listMathItem[0];
    if (listVoltDiv[index] == math.i64VoltDiv)
        return 0;
    math.i64VoltDiv = listVoltDiv[index];
    // Math scales carry no probe factor, so the table value is used directly. The position is
    // refitted after the scale, whose limits differ per entry.
    math.dbPosition = ClampToOffsets(*this, index, double(math.i64VoltDiv), math.dbPosition);
    return kMath | Rearm();
}

uint32_t CtrlPanelParam::SetMathPosition(double position)
{
    if (iCurMathIdx < 0 || iCurMathIdx >= listMathItem.size() || !std::isfinite(position))
        return 0;
    MathItem &math = listMathItem[iCurMathIdx];
    const int at = listVoltDiv.indexOf(math.i64VoltDiv);
    if (at >= 0)
        position = ClampToOffsets(*this, at, double(math.i64VoltDiv), position);
    if (position == math.dbPosition)
        return 0;
    math.dbPosition = position;
    return kMath;
}

uint32_t CtrlPanelParam::SetTrigType(int type)
{
    iTrigType = type;
    // Bit 13 marks a protocol trigger. iTrigType is stored first so that GetTrigParam finds the
    // object of the new type; without one, the type still changes.
    bProtocolTrig = (type & 0x2000) ? 1 : 0;
    if (TrigParam *trig = GetTrigParam())
        trig->SetProtocolFlag(bProtocolTrig);
    return kTrigType | Rearm();
}

uint32_t CtrlPanelParam::SetTrigLevel(int index, int64_t level)
{
    // Copies of the record share the trigger objects, so a level set here is seen by the copies
    // too. The flags are returned even when there is no object.
    if (TrigParam *trig = GetTrigParam())
        trig->SetLevel(index, level);
    return kTrigParams | Rearm();
}

// Steps of a tenth of time/div (at least 8 ns) between 60 ns and 10 s; below 60 ns it is off.
uint32_t CtrlPanelParam::StepTrigHoldoff(int direction)
{
    constexpr int64_t kLeast = 60000, kMost = 10 * kPs;
    // At 100 µs/div the step is 10 µs; below 80 ns/div the 8 ns minimum applies.
    const int64_t step = std::max<int64_t>(i64TimeDiv / 10, 8000);
    int64_t holdoff = i64TrigHoldoff;
    if (direction >= 0) {
        // From off, the first step up goes straight to 60 ns or to one step, whichever is larger.
        // At 100 µs/div that is 10 µs.
        if (holdoff < step || holdoff < kLeast)
            holdoff = std::max(kLeast, step);
        else
            holdoff = std::min(SatAdd(holdoff, step), kMost);
    } else {
        if (step >= holdoff || holdoff < kLeast)
            holdoff = 0;
        else
            holdoff = holdoff > step + kLeast ? holdoff - step : step;
    }
    if (holdoff == i64TrigHoldoff)
        return 0;
    i64TrigHoldoff = holdoff;
    return kTrigParams | Rearm();
}

uint32_t CtrlPanelParam::SetDigitalChOn(bool on)
{
    bDigitalOn = on ? 1 : 0;
    // The flag is stored first, then the unchanged length is passed again to fit it to the list
    // now in force.
    SetRecordLength(i64RecordLength);
    return kAcquisition | kRecordLength;
}

uint32_t CtrlPanelParam::SetHBarCursor(int panel, int bar, float value)
{
    if (panel < 0 || panel >= kPanels)
        return 0;
    if (bar == 1) {
        fHBar2[panel] = value;
    } else {
        // Linked bars keep their distance, so the shift must be computed before bar 1 is
        // overwritten. With bars at -0.5 and 0.5, moving the first to 0 takes the second to 1. Bar
        // 2 moves alone.
        if (wCursorFlags[panel] & 0x1000)
            fHBar2[panel] += value - fHBar1[panel];
        fHBar1[panel] = value;
    }
    return kCursorDigital;
}

uint32_t CtrlPanelParam::SetVBarCursor(int panel, int bar, int64_t value)
{
    if (panel < 0 || panel >= kPanels)
        return 0;
    if (bar == 1) {
        i64VBar2[panel] = value;
    } else {
        // The same linkage as for the level bars, with saturating sums so that extreme times do
        // not wrap.
        if (wCursorFlags[panel] & 0x1000)
            i64VBar2[panel] = SatAdd(i64VBar2[panel], SatSub(value, i64VBar1[panel]));
        i64VBar1[panel] = value;
    }
    return kCursorDigital;
}

// A demo setter with an explicit channel also selects it.
DemoSignal *CtrlPanelParam::DemoOf(int ch)
{
    // The range check comes before the selection, so a refused channel leaves iCurChannel alone.
    // The pointer leads into listDemoSignal and must not be kept once the list changes.
    const int resolved = ResolveChannel(ch);
    if (!Valid(resolved) || resolved >= listDemoSignal.size())
        return nullptr;
    if (ch != -1)
        iCurChannel = ch;
    return &listDemoSignal[resolved];
}

uint32_t CtrlPanelParam::SetDemoSignalOn(int on, int ch)
{
    DemoSignal *demo = DemoOf(ch);
    if (!demo)
        return 0;
    demo->iOn = on;
    return kDemo;
}

uint32_t CtrlPanelParam::SetDemoFunction(int kind, int ch)
{
    DemoSignal *demo = DemoOf(ch);
    if (!demo)
        return 0;
    demo->iKind = kind;
    return kDemo;
}

uint32_t CtrlPanelParam::SetDemoValue(int ch, int64_t DemoSignal::*field, int64_t value, bool nonNegative)
{
    DemoSignal *demo = DemoOf(ch);
    if (!demo)
        return 0;
    // Frequency and amplitude stop at 0, while the offset may be negative.
    demo->*field = nonNegative && value < 0 ? 0 : value;
    return kDemo;
}

uint32_t CtrlPanelParam::SetDemoFrequency(int64_t hz, int ch) { return SetDemoValue(ch, &DemoSignal::i64Frequency, hz, true); }
uint32_t CtrlPanelParam::SetDemoAmplitude(int64_t uv, int ch) { return SetDemoValue(ch, &DemoSignal::i64Amplitude, uv, true); }
uint32_t CtrlPanelParam::SetDemoOffset(int64_t uv, int ch) { return SetDemoValue(ch, &DemoSignal::i64Offset, uv, false); }

uint32_t CtrlPanelParam::StepDemoValue(int ch, int64_t DemoSignal::*field, int direction, bool nonNegative)
{
    DemoSignal *demo = DemoOf(ch);
    if (!demo)
        return 0;
    const int64_t v = demo->*field;
    // The step follows the present value, so up and down are not mirror images: 1,000 goes down by
    // 100 to 900, but 900 goes up by 10 to 910.
    int64_t next = direction > 0 ? SatAdd(v, DemoStep(v)) : SatSub(v, DemoStep(v));
    if (nonNegative && next < 1)
        next = 0;
    demo->*field = next;
    return kDemo;
}

uint32_t CtrlPanelParam::StepDemoFrequency(int direction, int ch) { return StepDemoValue(ch, &DemoSignal::i64Frequency, direction, true); }
uint32_t CtrlPanelParam::StepDemoAmplitude(int direction, int ch) { return StepDemoValue(ch, &DemoSignal::i64Amplitude, direction, true); }
uint32_t CtrlPanelParam::StepDemoOffset(int direction, int ch) { return StepDemoValue(ch, &DemoSignal::i64Offset, direction, false); }

uint32_t CtrlPanelParam::SetZoomView(int view)
{
    iZoomView = view;
    return kZoomView;
}

// Persistence runs on 8 bits, 1,000 points, the edge trigger and no digital channels; what
// it changed is saved on entry and put back on exit.
uint32_t CtrlPanelParam::SetPersistence(int level, bool on)
{
    // The level is stored on each call, including one that changes nothing else.
    iPersistLevel = level;
    const bool wasOn = uModeFlags & ModeFlag::kPersistence;
    uint32_t flags = 0;
    if (on && !wasOn) {
        // Must come before the changes below, which overwrite what the exit path puts back. The
        // wasOn test stops a second call from saving the persistence settings over the user's own.
        SaveState(i64HorzPos);
        bPersistSaved = 1;
        bProtocolTrig = 0;
        if (bDigitalOn) {
            bDigitalOn = 0;
            SetRecordLength(i64RecordLength);
            flags = kAcquisition | kRecordLength;
        }
        if (iAdcBits != 8)
            flags |= SetResolution(8);
        if (i64RecordLength != 1000)
            flags |= SetRecordLength(1000);
        if (iTrigType != 0)
            flags |= SetTrigType(0);
        // Checked after the resolution and length calls, as they may change time/div. At 100
        // µs/div a saved position left of -500 µs is moved there.
        if (i64SavedHorzPos < SatMul(-5, i64TimeDiv))
            flags |= SetHorzPos(SatMul(-5, i64TimeDiv));
        // Kept so that the exit reports the same groups as changed again.
        iSavedFlags = flags;
        uModeFlags |= ModeFlag::kPersistence;
    } else if (!on && wasOn) {
        flags = SetRecordLength(i64SavedLength);
        // Set directly because SetTrigType would derive the protocol flag from the type instead of
        // taking the saved one.
        iTrigType = iSavedTrigType;
        bProtocolTrig = bSavedProtocolTrig;
        if (TrigParam *trig = GetTrigParam())
            trig->SetProtocolFlag(bProtocolTrig);
        flags |= SetResolution(iSavedAdcBits);
        std::swap(bDigitalOn, bSavedDigitalOn);
        // Comes after length and resolution, since ClampHorzPos depends on the time/div they leave
        // behind.
        flags |= SetHorzPos(i64SavedHorzPos);
        flags |= kTrigType | Rearm() | iSavedFlags;
        uModeFlags &= ~ModeFlag::kPersistence;
    }
    return flags | kPersistenceFlags;
}

uint32_t CtrlPanelParam::SetRollMode(bool on)
{
    if (on)
        uModeFlags |= ModeFlag::kRoll;
    else
        uModeFlags &= ~ModeFlag::kRoll;
    // The roll flag is set before the tables are rebuilt, and the caps follow below. These are
    // written directly, so a capped rate need not be a table entry.
    UpdateRateTables();
    if (on) {
        i64SampleRate = std::min(i64SampleRate, kRollRateLimit);
        i64EffectiveRate = std::min(i64EffectiveRate, kRollRateLimit);
        i64RecordLength = std::min(i64RecordLength, kRollLengthLimit);
        i64HorzPos = 0;
        if (i64SampleRate > 0)
            i64TimeDiv = TimeDivFor(i64SampleRate, i64RecordLength);
    }
    return kAll;
}

uint32_t CtrlPanelParam::SetStreamMode(bool on)
{
    if (on)
        uModeFlags |= ModeFlag::kStream;
    else
        uModeFlags &= ~ModeFlag::kStream;
    // Stream mode implies roll mode, so both flags go on and off together.
    return SetRollMode(on);
}

uint32_t CtrlPanelParam::ResetEffectiveRateLimit()
{
    i64MaxRateEx = 2000000000;
    // Lowers an effective rate above the restored 2 GS/s bound and leaves a smaller one alone. The
    // answer is 0, so callers see no change flag.
    i64EffectiveRate = std::min(i64EffectiveRate, i64MaxRateEx);
    UpdateRateTables();
    return 0;
}

uint32_t CtrlPanelParam::SetValidationMode(int mode)
{
    // -1 leaves validation mode and keeps iValidationMode; another value enters it, running
    // freely. The answer includes the re-arm flag, which Rearm would withhold here.
    if (mode == -1) {
        uModeFlags &= ~(ModeFlag::kValidation | ModeFlag::kValidationFreeRun | ModeFlag::kValidationPaused);
    } else {
        uModeFlags |= ModeFlag::kValidation | ModeFlag::kValidationFreeRun;
        iValidationMode = mode;
    }
    return kModeSwitch;
}

uint32_t CtrlPanelParam::SetEVRun(bool on)
{
    if (!IsValidationMode())
        return 0;
    if (on)
        uModeFlags = (uModeFlags | ModeFlag::kValidationFreeRun) & ~ModeFlag::kValidationPaused;
    else
        uModeFlags &= ~(ModeFlag::kValidationFreeRun | ModeFlag::kValidationPaused);
    return kRearm;
}

uint32_t CtrlPanelParam::SetRunState(bool run)
{
    // Has no effect outside validation mode. kRearm is returned outright because Rearm answers 0
    // while the validation bit is set.
    if (!IsValidationMode())
        return 0;
    if (run) {
        iRunState = -1;
        uModeFlags &= ~ModeFlag::kValidationPaused;
    } else {
        iRunState = 0;
    }
    return kRearm;
}

uint32_t CtrlPanelParam::SetEVPause(bool on)
{
    if (IsValidationMode()) {
        if (on)
            uModeFlags |= ModeFlag::kValidationPaused;
        else
            uModeFlags &= ~ModeFlag::kValidationPaused;
    }
    // A pause is not reported as a change; whoever needs it must read the mode flags.
    return 0;
}

CtrlPanelSubItem *CtrlPanelParam::FftItem(int item)
{
    // An index outside the list gives a null pointer, on which the FFT setters answer 0. The
    // pointer is valid until the list changes.
    return item >= 0 && item < listFftItem.size() ? &listFftItem[item] : nullptr;
}

uint32_t CtrlPanelParam::ZoomFftSpan(double a, double b, bool zoomIn, int item)
{
    CtrlPanelSubItem *fft = FftItem(item);
    if (!fft)
        return 0;
    constexpr int64_t kTop = kPs;
    const int64_t start = fft->i64StartFreq, stop = fft->i64EndFreq;
    const int64_t width = SatSub(stop, start);
    int64_t newStart = start, newStop = stop;
    if (zoomIn) {
        // a moves the stop edge and b the start edge, each by half its share of the width. With 0
        // to 1,000 and both at 0.5, the span becomes 250 to 750; zooming out by the same values
        // adds 250 on each side and restores it. A width of 1 or less is not narrowed.
        if (width > 1) {
            newStop = SatSub(stop, TruncToI64(double(width) * a) / 2);
            newStart = SatAdd(start, TruncToI64(double(width) * b) / 2);
        }
    } else {
        newStop = SatAdd(stop, TruncToI64(double(width) * a));
        newStart = SatSub(start, TruncToI64(double(width) * b));
    }
    newStart = std::clamp<int64_t>(newStart, 0, kTop);
    newStop = std::clamp<int64_t>(newStop, 0, kTop);
    // A span that would close or turn over keeps the side that moved more where it was.
    if (newStop <= newStart) {
        if (a >= b)
            newStop = stop;
        else
            newStart = start;
    }
    // If the span is still closed after one edge was put back, the stored edges stay as they were.
    if (newStop > newStart) {
        fft->i64StartFreq = newStart;
        fft->i64EndFreq = newStop;
    }
    fft->i64SpanPerDiv = SatSub(fft->i64EndFreq, fft->i64StartFreq) / 10;
    return 1;
}

uint32_t CtrlPanelParam::PanFftSpan(int64_t delta, int item)
{
    CtrlPanelSubItem *fft = FftItem(item);
    if (!fft)
        return 0;
    const int64_t start = SatAdd(fft->i64StartFreq, delta), stop = SatAdd(fft->i64EndFreq, delta);
    // Both edges must stay between 0 and 10^12, otherwise the whole move is dropped. Clamping one
    // edge would change the width and leave i64SpanPerDiv out of date.
    if (start >= 0 && start <= kPs && stop >= 0 && stop <= kPs) {
        fft->i64StartFreq = start;
        fft->i64EndFreq = stop;
    }
    return 1;
}

uint32_t CtrlPanelParam::MoveFftOffset(int64_t delta, int item)
{
    CtrlPanelSubItem *fft = FftItem(item);
    // The unit indexes i64RefLevel and i64Scale, so values outside 0 to 3 must be turned away
    // first.
    if (!fft || fft->iVertUnit < 0 || fft->iVertUnit > 3)
        return 0;
    int64_t &offset = fft->i64RefLevel[fft->iVertUnit];
    if (fft->iVertUnit == 3) {
        // Unit 3 uses a tenth of delta in integer division, so a delta below 10 in size moves
        // nothing. The result is clamped, unlike the other units, where a move past the limit is
        // dropped.
        offset = std::clamp<int64_t>(SatSub(offset, delta / 10), -90, 270);
    } else {
        const int64_t moved = SatSub(offset, delta);
        // The lower end of the view, eight scale steps below the reference. Both ends must lie
        // within ±10^12 for the move to count.
        const int64_t bottom = SatSub(moved, SatMul(8, fft->i64Scale[fft->iVertUnit]));
        if (moved >= -kPs && moved <= kPs && bottom >= -kPs && bottom <= kPs)
            offset = moved;
    }
    return 1;
}
