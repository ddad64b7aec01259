#pragma once
// The condition tree of a report search and the test of one cell against it.
//
// The root holds the first term. Alternatives for the same cell hang on anyAlt (one of them) and
// allAlt (all of them); further terms for the next selected columns on anyNext (OR) and allNext
// (AND). Each node owns what it links to.

#include "apps/mixscope/logicanalyser/SearchOption.h"

#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <memory>

struct SEARCH_COND
{
    uint64_t columnMask = 0;
    int32_t op = 0;
    int32_t flags = 0;
    QRegularExpression regex;
    QString term;             // lower-cased unless the case must match
    double low = 0;
    double high = 0;
    std::unique_ptr<SEARCH_COND> anyAlt;
    std::unique_ptr<SEARCH_COND> allAlt;
    std::unique_ptr<SEARCH_COND> allNext;
    std::unique_ptr<SEARCH_COND> anyNext;

    // The node at pos (same cell alternatives, then the next terms). multicore: the walk that
    // tests whole rows in parallel, where a cell holding one blank counts as having no text.
    bool Test(const SEARCH_POS &pos, int columnCount, bool multicore) const;

private:
    // The same with the cell's display value read already.
    bool TestCell(const SEARCH_POS &pos, const QVariant &value, int columnCount, bool multicore) const;
};

class SEARCH_COND_CREATE_HELPER
{
public:
    // The tree for the options (texts read as Latin-1).
    static SEARCH_COND CreateSearchCond(const SEARCH_OPTION &options);
};

// The number formed by the leading hexadecimal digits of text (after its white space is
// simplified); digits beyond the sixteenth shift the oldest out. 0 when there are none.
uint64_t LeadingHexValue(const QString &text);
