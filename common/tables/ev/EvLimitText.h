#pragma once
// The limit texts of the EV limit tables and limit pages: "X" for no limit, or a decimal
// number followed by a unit word of the row's value kind ("4.7 us", "-0.5 V", "1000 kHz").

#include <QString>

#include <cstdint>

// Value kinds and the base unit of their values.
enum EVValueKind : int32_t
{
    kEVKindFrequency = 0, // hertz (bit/s)
    kEVKindVoltage = 1,   // microvolt
    kEVKindTime = 2,      // picosecond
    kEVKindBytes = 3,     // byte
    kEVKindPercent = 4,   // tenth of a percent
};

// The text in the kind's base unit, rounded to the nearest unit. Blanks are ignored and unit words
// compared without regard to case, the first word of the kind's list that ends the text taken;
// a text without one is read as a number of the base unit, a text that is no number gives 0.
// "X" in either case gives 0 and sets *noLimit; anything else clears it. No failure is reported:
// the limit edits check what users type before it is read. The arithmetic is decimal and exact
// ("3.45 us" is 3,450,000 ps, "1.001V" 1,001,000 uV); values beyond 64 bits stop at the 64-bit bounds.
int64_t ParseEVLimit(const QString &text, int valueKind, bool *noLimit = nullptr);
