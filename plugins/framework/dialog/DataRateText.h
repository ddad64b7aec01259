#pragma once
// The data-rate texts of the line-coding dialogs: a decimal number (C locale) with an optional
// unit letter, "M" or "m" for 10^6 and "K" or "k" for 10^3, in bits per second ("2.5M",
// "250k", "9600"). The number is read first, then scaled, and only then truncated, so "2.5M"
// is 2,500,000 and not 2,000,000.

#include <cstdint>
#include <string>
#include <string_view>

namespace DataRateText {

// The text's value in bits per second: its number times its unit letter's scale, or times
// `scale` when it has none (a dialog whose unit is chosen beside the text). Blanks around the
// number and the letter are passed over. False for a text without a number or with anything
// after the unit.
bool Parse(std::string_view text, double scale, double *bitsPerSecond);

// The rate a dialog stores: the absolute value of Parse's result truncated to an integer and
// limited to [least, most]; a text without a number gives `least`.
int64_t Stored(std::string_view text, double scale, int64_t least, int64_t most);

// The line decoding and line encoding dialogs' reading of their rate text, which shows a unit
// word after the number ("2 MHz", "44.10 KHz"): the leading number as the C library reads one
// (blanks before it passed over; a text without one is 0), times 10^6 when the text holds an "M"
// or "m" anywhere, else times 10^3 when it holds a "K" or "k"; truncated toward zero and held
// inside the 32-bit word the rate is kept in.
int32_t LineRate(std::string_view text);

// The baud texts of the serial dialogs: the first `maxChars` characters read as the C library
// reads a decimal integer (blanks before it passed over, then a sign and digits; a text that
// does not start with a number is 0), held inside a 32-bit integer. A negative number keeps its
// 32-bit pattern, as the settings word it goes to is unsigned.
uint32_t LeadingInteger(std::string_view text, size_t maxChars);

// The rate as those dialogs show it: "1 MHz" for none (0 or less), whole megahertz or kilohertz
// as "%d MHz" / "%d KHz", hundredths of them as "%.2f MHz" / "%.2f KHz", else "%d Hz".
std::string LineRateText(int32_t rate);

} // namespace DataRateText
