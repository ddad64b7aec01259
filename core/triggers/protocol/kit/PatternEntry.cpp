/*
 * Connects line edits to the pattern text functions, clamping widths to 1 to 32 bits for reading
 * and showing.
 */
#include "core/triggers/protocol/kit/PatternEntry.h"

#include "core/triggers/clause/cEditValueChecker.h"

#include <QLineEdit>

#include <algorithm>

namespace jx::triggers::kit {

// A null edit reads like an empty one.
void ReadPatternEntry(const QLineEdit *edit, int width, uint32_t &value, uint32_t &mask)
{
    ReadPattern(edit ? edit->text() : QString(), std::clamp(width, 1, 32), value, mask);
}

void ShowPatternEntry(QLineEdit *edit, uint32_t value, uint32_t mask, int width)
{
    if (edit)
        edit->setText(PatternText(value, mask, std::clamp(width, 1, 32)));
}

// Width 9 gives (9 + 3) / 4 = 3, so "XXXh"; a width below 1 counts as 1.
QString DontCareText(int width)
{
    return QString((std::max(width, 1) + 3) / 4, QLatin1Char('X')) + QLatin1Char('h');
}

void WatchPatternEntries(cEditValueChecker &checker, const QList<QLineEdit *> &edits, int width)
{
    checker.RemoveAll();
    for (QLineEdit *edit : edits)
        checker.AddEdit(edit, width);
}

} // namespace jx::triggers::kit
