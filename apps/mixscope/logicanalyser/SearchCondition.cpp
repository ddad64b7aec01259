/*
 * Turns a search option record into linked condition nodes and tests report cells against them.
 * CreateSearchCond cuts the text into terms and Prepare readies each one as text, regular
 * expression or number, so that this work is not repeated for every cell. Test checks the column
 * mask and reads the cell; TestCell judges the value, asks the alternatives about that same value,
 * then moves on to the next selected column for the next term. Testing is const and leaves the
 * tree unchanged.
 */
#include "apps/mixscope/logicanalyser/SearchCondition.h"

#include "common/text/HexDigit.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QVariant>

namespace {

bool Selected(uint64_t mask, int column)
{
    // The remainder keeps the shift below 64, where it is defined; column 65 reads bit 1.
    return (mask >> (unsigned(column) % 64u)) & 1u;
}

// The cell's text as a whole hexadecimal number; false when it holds anything else. White space
// at either end is ignored; inside it would be a blank after simplifying, which is no digit.
bool CellHexValue(const QString &text, uint64_t &value)
{
    const QChar *b = text.constData();
    const QChar *e = b + text.size();
    while (b < e && b->isSpace())
        ++b;
    while (e > b && (e - 1)->isSpace())
        --e;
    // A cell without digits is no number, rather than 0.
    if (b == e)
        return false;
    value = 0;
    for (; b < e; ++b) {
        const int d = HexDigitValue(b->unicode());
        if (d < 0)
            return false;
        value = value << 4 | uint64_t(d);
    }
    return true;
}

// Plain-text tests against a term that is lower-cased already, for a text of ASCII characters,
// lower-cased on the fly instead of into a copy. False when the text holds anything else: the
// caller lower-cases a copy then, by the full rules.
char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool AsciiTextTests(const QString &text, const QString &term, bool &includes, bool &whole)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const int n = text.size();
    char16_t any = 0;
    // Or-ing all units together finds a non-ASCII character in one pass: a single unit of 0x80 or
    // more leaves a high bit set.
    for (int i = 0; i < n; ++i)
        any |= t[i];
    if (any >= 0x80)
        return false;
    const char16_t *p = reinterpret_cast<const char16_t *>(term.constData());
    const int m = term.size();
    includes = false;
    whole = false;
    // The term has at least one character here, as Prepare turns an empty one into kOpAlways.
    const char16_t head = p[0];
    for (int at = 0; at + m <= n; ++at) {
        if (AsciiLower(t[at]) != head)
            continue;
        int k = 1;
        while (k < m && AsciiLower(t[at + k]) == p[k])
            ++k;
        if (k == m) {
            includes = true;
            // With equal lengths the only possible start is 0, so a hit then covers the whole
            // text. Term "data" in "RxData" hits at 2, and 6 differs from 4: included, but not
            // whole.
            whole = n == m;
            break;
        }
    }
    return true;
}

// The cell's text: the variant's own string when it holds one (no copy), else its conversion
// into storage.
const QString &CellText(const QVariant &value, QString &storage)
{
    // The returned reference points into value or storage, so both must outlive its use.
    if (value.userType() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    storage = value.toString();
    return storage;
}

void Append(std::unique_ptr<SEARCH_COND> &chain, std::unique_ptr<SEARCH_COND> node,
            std::unique_ptr<SEARCH_COND> SEARCH_COND::*link)
{
    // Walking the owning pointers themselves treats an empty chain and the tail of a long one
    // alike, and keeps the terms in typed order.
    std::unique_ptr<SEARCH_COND> *end = &chain;
    while (*end)
        end = &((**end).*link);
    *end = std::move(node);
}

// Fills one node from its term.
void Prepare(SEARCH_COND &node, const SEARCH_OPTION &o, const QString &term)
{
    node.columnMask = o.columnMask;
    node.op = o.op;
    node.flags = o.flags;
    // An empty term accepts any cell in a selected column. The two text-presence operators are
    // exempt because they need no term.
    if (term.isEmpty() && o.op != kOpHasText && o.op != kOpEmpty) {
        node.op = kOpAlways;
        return;
    }
    const bool matchCase = o.flags & kFlagMatchCase;
    if (o.op >= kOpInclude && o.op <= kOpNotWhole) {
        if (o.flags & kFlagRegExp) {
            QRegularExpression::PatternOptions opts = QRegularExpression::DontCaptureOption;
            if (!matchCase)
                opts |= QRegularExpression::CaseInsensitiveOption;
            node.regex = QRegularExpression(term, opts);
        } else {
            node.term = matchCase ? term : term.toLower();
        }
        return;
    }
    if (o.op != kOpValue)
        return;
    const int compare = o.flags & kCompareMask;
    if (compare == 5 || compare == 6) {
        // The bounds come from their own halves of the text field, not from the term.
        const char *high = o.text + SEARCH_OPTION::kBoundBytes;
        // The length limit stops the read at the end of a half that is filled without a
        // terminator.
        node.low = double(LeadingHexValue(QString::fromLatin1(o.text, int(qstrnlen(o.text, SEARCH_OPTION::kBoundBytes)))));
        node.high = double(LeadingHexValue(QString::fromLatin1(high, int(qstrnlen(high, SEARCH_OPTION::kBoundBytes)))));
        return;
    }
    // "Not equal" must hold for every listed number, so its list uses '&' and allAlt; the other
    // comparisons need one hit and use '|' and anyAlt. "10|20" puts 16 in this node and 32 in one
    // alternative. An empty part counts as 0.
    const bool notEqual = compare == 2;
    const QStringList parts = term.simplified().split(notEqual ? QLatin1Char('&') : QLatin1Char('|'));
    node.low = double(LeadingHexValue(parts.value(0)));
    for (int i = 1; i < parts.size(); ++i) {
        auto alt = std::make_unique<SEARCH_COND>();
        alt->columnMask = o.columnMask;
        alt->op = o.op;
        alt->flags = o.flags;
        alt->low = double(LeadingHexValue(parts[i]));
        Append(notEqual ? node.allAlt : node.anyAlt, std::move(alt),
               notEqual ? &SEARCH_COND::allAlt : &SEARCH_COND::anyAlt);
    }
}

bool Blank(const QString &s)
{
    return s.size() == 1 && s[0] == QLatin1Char(' ');
}

} // namespace

uint64_t LeadingHexValue(const QString &text)
{
    uint64_t v = 0;
    // Reading stops at the first non-digit: "1Fh" gives 1, then 1 * 16 + 15 = 31. Inner white
    // space stops it too, so "12 34" gives 18.
    for (QChar c : text.simplified()) {
        const int d = HexDigitValue(c.unicode());
        if (d < 0)
            break;
        v = v << 4 | uint64_t(d);
    }
    return v;
}

SEARCH_COND SEARCH_COND_CREATE_HELPER::CreateSearchCond(const SEARCH_OPTION &o)
{
    const QString text = QString::fromLatin1(o.text, int(qstrnlen(o.text, SEARCH_OPTION::kTextBytes)));
    const int logic = o.flags & kColumnLogicMask;
    QStringList terms;
    // A single-column search keeps separator characters as part of its term. Otherwise empty parts
    // are kept so that terms stay lined up with the selected columns: with a comma, "12,,FF" makes
    // three nodes, the middle one accepting anything.
    if (logic == kSingleColumn)
        terms << text;
    else
        terms = text.split(QChar(QLatin1Char(char(o.separator))), Qt::KeepEmptyParts);

    SEARCH_COND root;
    Prepare(root, o, terms.value(0));
    std::unique_ptr<SEARCH_COND> SEARCH_COND::*link = logic == kAnyColumn ? &SEARCH_COND::anyNext : &SEARCH_COND::allNext;
    for (int i = 1; i < terms.size(); ++i) {
        auto node = std::make_unique<SEARCH_COND>();
        Prepare(*node, o, terms[i]);
        Append(root.*link, std::move(node), link);
    }
    return root;
}

bool SEARCH_COND::Test(const SEARCH_POS &pos, int columnCount, bool multicore) const
{
    if (!Selected(columnMask, pos.column))
        return false;
    return TestCell(pos, pos.model->index(int(pos.row), pos.column).data(Qt::DisplayRole), columnCount, multicore);
}

bool SEARCH_COND::TestCell(const SEARCH_POS &pos, const QVariant &value, int columnCount, bool multicore) const
{
    QString scratch;
    bool result = false;
    switch (op) {
    case kOpHasText:
    case kOpEmpty: {
        bool has = value.isValid();
        if (has && multicore)
            has = !Blank(CellText(value, scratch));
        result = op == kOpHasText ? has : !has;
        break;
    }
    case kOpInclude:
    case kOpNotInclude:
    case kOpWhole:
    case kOpNotWhole: {
        const QString &text = CellText(value, scratch);
        // Cells that are empty or hold one blank fail all four operators, the negated ones
        // included.
        if (text.isEmpty() || Blank(text))
            break;
        bool includes, whole;
        if (flags & kFlagRegExp) {
            const QRegularExpressionMatch m = regex.match(text);
            includes = m.hasMatch();
            // The match found must span the whole text for the cell to count as whole.
            whole = includes && m.capturedStart() == 0 && m.capturedEnd() == text.size();
        } else if (flags & kFlagMatchCase) {
            whole = text == term;
            includes = text.contains(term);
        } else if (!AsciiTextTests(text, term, includes, whole)) {
            const QString lower = text.toLower();
            whole = lower == term;
            includes = lower.contains(term);
        }
        result = op == kOpInclude ? includes : op == kOpNotInclude ? !includes : op == kOpWhole ? whole : !whole;
        break;
    }
    case kOpValue: {
        uint64_t v = 0;
        // A cell that is not a pure hexadecimal number fails every comparison, "not equal" too.
        if (!CellHexValue(CellText(value, scratch), v))
            break;
        const double d = double(v);
        switch (flags & kCompareMask) {
        case 1: result = d == low; break;
        case 2: result = d != low; break;
        case 3: result = d > low; break;
        case 4: result = d < low; break;
        // Both range tests leave out the bounds themselves: with 10 and 20 hexadecimal, a cell of
        // 10 is neither inside nor outside.
        case 5: result = low < d && d < high; break;
        case 6: result = d < low || d > high; break;
        default: break;
        }
        break;
    }
    case kOpAlways:
        result = true;
        break;
    default:
        break;
    }

    // Alternatives look at the same cell (under the same mask): its value is read once.
    if (allAlt && result)
        result = allAlt->TestCell(pos, value, columnCount, multicore);
    // For "not equal" with "10&20", a cell of 20 passes this node (32 against 16) but fails in
    // allAlt (32 against 32), so the result is false.
    if (anyAlt && !result)
        result = anyAlt->TestCell(pos, value, columnCount, multicore);

    // The verdict on this cell is kept apart because result is overwritten below; a failing
    // allNext must not lead into anyNext.
    const bool wasTrue = result;
    // The next cell is read only when it can still change the outcome: AND goes on after a
    // success, OR after a failure.
    if ((allNext && wasTrue) || (anyNext && !wasTrue)) {
        SEARCH_POS next = pos;
        if (!pos.upward) {
            // Columns outside the mask are skipped: with columns 0, 1 and 3 selected, the term
            // after column 1 looks at column 3. An upward search steps towards lower columns
            // instead.
            int c = pos.column + 1;
            while (c < columnCount && !Selected(columnMask, c))
                ++c;
            next.column = c;
        } else {
            int c = pos.column;
            while (c > 0) {
                --c;
                if (Selected(columnMask, c))
                    break;
            }
            next.column = c;
        }
        if (allNext && wasTrue)
            result = allNext->Test(next, columnCount, multicore);
        if (anyNext && !wasTrue)
            result = anyNext->Test(next, columnCount, multicore);
    }
    return result;
}
