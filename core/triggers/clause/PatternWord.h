#pragma once
// A value and mask of up to 32 bits as the condition editors type and show them: the pattern
// text of common_triggers' BitPattern ("12h", "XXh", "1X0X0000b"), most significant bit first.

#include <QString>

#include <cstdint>

namespace jx::triggers {

// The pattern text of `width` bits: a mask bit 0 shows as don't-care.
QString PatternText(uint32_t value, uint32_t mask, int width);
// A pattern text read into `width` positions: mask bit 1 where the position is compared, value
// bit 1 where it reads '1'; an unreadable text gives all don't-care.
void ReadPattern(const QString &text, int width, uint32_t &value, uint32_t &mask);

} // namespace jx::triggers
