/*
 * Turns trigger settings into the bytes the record carries, and keeps no state. PhaseBytes places
 * up to eight phases over one data clock period, measured in sample periods. PackConditionPattern
 * lays the word entries out as one bit stream of values and masks, and UnpackConditionPattern
 * makes entry texts from such bytes. Both take digit counts and bit widths from the same word size
 * helpers, so a change there affects writing and reading together.
 */
#include "apps/scopeapp/triggers/MINILED_Encoding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scopeapp::triggers::miniled {

namespace {

// The truncation to a 32-bit integer the phase arithmetic uses, saturated so that an extreme
// rate cannot leave the range.
int32_t Trunc32(double value)
{
    if (!(value == value))
        return 0;
    const double t = std::trunc(value);
    // The limits are tested before the cast, since converting an out-of-range double to an integer
    // is undefined.
    if (t >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(t);
}

// Integer division rounds toward zero; this rounds down, so -1500 by 1000 gives -2 rather than -1.
// PhaseBytes needs that when a negative delay moves a phase before zero.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int DigitValue(QChar c)
{
    const char ch = c.toLatin1();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// Bits of one digit of an entry: the first takes the word's leftover bits r when there are any.
int DigitBits(int digit, int wordSizeIndex)
{
    // A 9-bit word leaves 1 bit, so its three digits take 1, 4 and 4 bits; words of 8, 12 and 16
    // bits leave none.
    const int r = WordBits(wordSizeIndex) % 4;
    return digit == 0 && r != 0 ? r : 4;
}

} // namespace

int PhaseCount(bool ddr, int32_t magnificationIndex)
{
    // DDR with index 3 would give 16 phases, which the cap below makes 8.
    const int exponent = (ddr ? 1 : 0) + std::clamp(magnificationIndex, 0, 3);
    return std::min(1 << exponent, kPhaseByteCount);
}

int PhaseBytes(int32_t sampleRate, int32_t dclkRate, bool ddr, int32_t magnificationIndex, int32_t delay,
               uint8_t out[kPhaseByteCount])
{
    std::fill(out, out + kPhaseByteCount, uint8_t(0));
    if (sampleRate <= 0 || dclkRate <= 0)
        return 0;
    // Clock rates of 465 Hz or less exceed 32 bits in picoseconds and saturate.
    const int32_t period = Trunc32(1e12 / double(dclkRate));        // P, ps
    const int32_t samplePeriod = Trunc32(1e12 / double(sampleRate)); // T, ps
    if (samplePeriod <= 0)
        return 0;
    const int n = PhaseCount(ddr, magnificationIndex);
    const double delayPs = double(delay) * 1e12 / double(sampleRate);
    // Phase k sits k/n of a period in, moved by the delay. With 1 GHz sampling, a 100 MHz DDR
    // clock and delay -1, the times are -1000 and 4000 ps. The coarse parts are then -1 and 4,
    // which the low five bits hold as 31 and 4.
    for (int k = 0; k < n; ++k) {
        const int32_t step = Trunc32(double(k) * double(period) / double(n));
        const int32_t t = Trunc32(double(step) + delayPs);
        const int64_t coarse = FloorDiv(t, samplePeriod);
        const int64_t fine = (int64_t(t) - coarse * samplePeriod) / samplePeriod;
        out[k] = uint8_t(((fine & 0x7) << 5) | (coarse & 0x1F));
    }
    return n;
}

int WordBits(int wordSizeIndex)
{
    return std::clamp(wordSizeIndex, 0, kWordSizeCount - 1) + 8;
}

int DigitsPerEntry(int wordSizeIndex)
{
    const int w = WordBits(wordSizeIndex);
    return w == 8 ? 2 : w <= 12 ? 3 : 4;
}

int EnabledEntryCount(int wordSizeIndex)
{
    // Rounds to the nearest count: 10-bit words get 13 entries, the last running 2 bits past the
    // pattern, while 9-bit words get 14.
    return std::min(kWordEntryCount, int(std::trunc(double(kPatternBits) / WordBits(wordSizeIndex) + 0.5)));
}

QString DontCareEntry(int wordSizeIndex)
{
    return QString(DigitsPerEntry(wordSizeIndex), QLatin1Char('X'));
}

QString FilterWordEntry(const QString &text, int wordSizeIndex)
{
    // Unwanted characters go before the cut to length, so g1xF becomes 1X for 8-bit words.
    QString kept;
    for (QChar c : text)
        if (DigitValue(c) >= 0 || c == QLatin1Char('x') || c == QLatin1Char('X'))
            kept.append(c);
    return kept.left(DigitsPerEntry(wordSizeIndex)).toUpper();
}

int DataShiftFromText(const QString &text)
{
    // Other characters are skipped, so 12a gives 12. Long digit runs are caught before toInt,
    // which returns 0 on overflow.
    QString digits;
    for (QChar c : text)
        if (c.isDigit() && c.toLatin1() >= '0' && c.toLatin1() <= '9')
            digits.append(c);
    // Many digits are simply a large shift.
    if (digits.size() > 5)
        return kMaxDataShift;
    return std::min(digits.toInt(), kMaxDataShift);
}

int SignificantBytes(const uint8_t mask[kPatternBytes])
{
    for (int i = kPatternBytes - 1; i >= 0; --i)
        if (mask[i])
            return i + 1;
    return 0;
}

// Bits fill each byte from its top, first entry first. For 8-bit words, entries 12 and 34 followed
// by don't-cares give the bytes 12 34, stored as 34 12 with lastBitIndex 15.
ConditionPattern PackConditionPattern(const QStringList &entries, int wordSizeIndex)
{
    ConditionPattern pattern;
    const int d = DigitsPerEntry(wordSizeIndex);
    int bit = 0;
    // An unknown bit still advances the position, so later words keep their place; its value and
    // mask both stay 0.
    auto put = [&](bool known, bool one) {
        if (bit >= kPatternBits)
            return;
        const uint8_t m = uint8_t(0x80u >> (bit % 8));
        if (known)
            pattern.mask[bit / 8] |= m;
        if (known && one)
            pattern.value[bit / 8] |= m;
        ++bit;
    };
    for (int e = 0; e < kWordEntryCount; ++e) {
        const QString text = e < entries.size() ? entries.at(e) : QString();
        for (int digit = 0; digit < d; ++digit) {
            const int bits = DigitBits(digit, wordSizeIndex);
            const int value = digit < text.size() ? DigitValue(text.at(digit)) : -1;
            if (value < 0) {
                for (int b = 0; b < bits; ++b)
                    put(false, false);
                continue;
            }
            // The digit's leading binary digits, written with at least as many digits as it has bits.
            QString binary = QString::number(value, 2);
            if (binary.size() < bits)
                binary = QString(bits - binary.size(), QLatin1Char('0')) + binary;
            for (int b = 0; b < bits; ++b)
                put(true, binary.at(b) == QLatin1Char('1'));
        }
    }
    const int h = SignificantBytes(pattern.mask);
    if (h > 0) {
        std::reverse(pattern.value, pattern.value + h);
        std::reverse(pattern.mask, pattern.mask + h);
        pattern.lastBitIndex = 8 * h - 1;
    }
    return pattern;
}

QStringList UnpackConditionPattern(const uint8_t storedValue[kPatternBytes], const uint8_t storedMask[kPatternBytes],
                                   int wordSizeIndex)
{
    uint8_t value[kPatternBytes];
    uint8_t mask[kPatternBytes];
    std::copy(storedValue, storedValue + kPatternBytes, value);
    std::copy(storedMask, storedMask + kPatternBytes, mask);
    // Stored bytes 34 12, both with masks set, become 12 34 before the stream is read.
    const int h = SignificantBytes(mask);
    std::reverse(value, value + h);
    std::reverse(mask, mask + h);

    const int d = DigitsPerEntry(wordSizeIndex);
    int bit = 0;
    QStringList entries;
    for (int e = 0; e < kWordEntryCount; ++e) {
        QString text;
        for (int digit = 0; digit < d; ++digit) {
            const int bits = DigitBits(digit, wordSizeIndex);
            int digitValue = 0;
            bool known = false;
            for (int b = 0; b < bits; ++b, ++bit) {
                // The shift comes before the limit check, so a digit cut by the pattern's end
                // keeps its places and takes the missing bits as 0.
                digitValue <<= 1;
                if (bit >= kPatternBits)
                    continue;
                const uint8_t m = uint8_t(0x80u >> (bit % 8));
                if (mask[bit / 8] & m) {
                    known = true;
                    if (value[bit / 8] & m)
                        digitValue |= 1;
                }
            }
            text.append(known ? QString::number(digitValue, 16).toUpper() : QStringLiteral("X"));
        }
        entries.append(text);
    }
    return entries;
}

} // namespace scopeapp::triggers::miniled
