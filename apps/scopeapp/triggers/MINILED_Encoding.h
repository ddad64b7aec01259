#pragma once
// The arithmetic of the Mini/Micro LED trigger, apart from its widgets: the GCLK phase bytes the
// instrument samples the data clock with, and the word entries of a condition packed into the
// 16 value and 16 mask bytes of its pattern (and back).

#include <QString>
#include <QStringList>

#include <cstdint>

namespace scopeapp::triggers::miniled {

constexpr int kPhaseByteCount = 8;
constexpr int kWordEntryCount = 16;
constexpr int kPatternBytes = 16;
constexpr int kPatternBits = 8 * kPatternBytes;
constexpr int kMaxDataShift = 4096;
constexpr int kMaxDclkEdgeCount = 63; // the condition keeps the count in 6 bits
constexpr int kWordSizeCount = 9;     // indexes 0 .. 8 for words of 8 .. 16 bits

// Phases used: 2^(DDR + magnification index), at most the eight bytes there are.
int PhaseCount(bool ddr, int32_t magnificationIndex);

// Writes the eight phase bytes (bits 7..5 fine part, 4..0 coarse part, unused ones 0) and
// returns the phases used. A rate that is not above 0 gives all bytes 0 and returns 0: there is
// no clock to place the phases on.
int PhaseBytes(int32_t sampleRate, int32_t dclkRate, bool ddr, int32_t magnificationIndex, int32_t delay,
               uint8_t out[kPhaseByteCount]);

// Bits per word (w), hexadecimal digits per entry (d) and word entries in use for a word size index.
int WordBits(int wordSizeIndex);
int DigitsPerEntry(int wordSizeIndex);
int EnabledEntryCount(int wordSizeIndex);
// An entry of d digits that are all don't-care ("XX", "XXX", "XXXX").
QString DontCareEntry(int wordSizeIndex);

// What a key release leaves in a word entry: hexadecimal digits and "X" only, at most d of
// them, upper case.
QString FilterWordEntry(const QString &text, int wordSizeIndex);
// The data shift a shift text holds: its digits read as a decimal number, at most 4096.
int DataShiftFromText(const QString &text);

struct ConditionPattern
{
    uint8_t value[kPatternBytes] = {};
    uint8_t mask[kPatternBytes] = {};  // 1 = bit compared
    int32_t lastBitIndex = 0;          // 8 x significant bytes - 1; 0 with none
};

// The entries as the instrument compares them: stream order, significant bytes reversed. An
// entry with fewer than d digits reads its missing digits as "X"; bits past the 128th are dropped.
ConditionPattern PackConditionPattern(const QStringList &entries, int wordSizeIndex);
// The 16 entry texts of a stored pattern.
QStringList UnpackConditionPattern(const uint8_t value[kPatternBytes], const uint8_t mask[kPatternBytes],
                                   int wordSizeIndex);
// 1 + the index of the last byte with a mask, 0 when no byte has one.
int SignificantBytes(const uint8_t mask[kPatternBytes]);

} // namespace scopeapp::triggers::miniled
