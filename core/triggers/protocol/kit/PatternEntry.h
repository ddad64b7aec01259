#pragma once
// The condition editors' pattern entries: a line edit holding one value of `width` bits as a
// bit-pattern text ("12h", "XXh", "1X0Xb"), read into value and care mask and shown back, and
// the value checker watching a row of such entries at one width.

#include "core/triggers/clause/PatternWord.h"

#include <QList>

class QLineEdit;
class cEditValueChecker;

namespace jx::triggers::kit {

// The entry's text read into width (1 to 32) positions; an empty or unreadable text gives all
// don't care.
void ReadPatternEntry(const QLineEdit *edit, int width, uint32_t &value, uint32_t &mask);
void ShowPatternEntry(QLineEdit *edit, uint32_t value, uint32_t mask, int width);
// "XXh" for 8 bits, "XXXXh" for 16: one X per started four bits.
QString DontCareText(int width);
// The checker forgets every entry and watches these at width.
void WatchPatternEntries(cEditValueChecker &checker, const QList<QLineEdit *> &edits, int width);

} // namespace jx::triggers::kit
