/*
 * Recomputes report tables from the text in their cells once exclusions are known. For each detail
 * table it removes the fully excluded rows, relabels the rest, gathers statistics and writes them
 * to the overview row with the same title. Values are compared in base units, while the minimum
 * and maximum are copied as the original cell text. The order matters: the occurrences dropped by
 * the removal and statistics passes are added up and then taken off the overview's old count.
 */
#include "apps/scopeapp/shell/support/EVReanalysis.h"

#include "apps/scopeapp/reports/EVRowValue.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Gives -1 for a null model or a missing title; Text turns that into an empty string and SetText
// into no write.
int Column(const QAbstractItemModel *m, const char *title)
{
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(title), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString Text(const QAbstractItemModel *m, int row, int column)
{
    return column < 0 ? QString() : m->index(row, column).data(Qt::DisplayRole).toString().trimmed();
}

void SetText(QAbstractItemModel *m, int row, int column, const QString &text)
{
    if (column >= 0)
        m->setData(m->index(row, column), text, Qt::EditRole);
}

// Converts to base units and hands back the trimmed unit separately: "12.5 ns" gives 1.25e-8 and
// "ns".
bool Scaled(const QString &text, double *value, QString *unit = nullptr)
{
    QString u;
    double v = 0;
    if (!CellNumber(text, &v, &u))
        return false;
    *value = v * UnitFactor(u);
    if (unit)
        *unit = u.trimmed();
    return true;
}

// The whole part of the cell's number when it is at least 1, else `otherwise`.
int CountOf(const QString &text, int otherwise)
{
    double v = 0;
    QString u;
    return CellNumber(text, &v, &u) && v >= 1 ? int(std::floor(v)) : otherwise;
}

} // namespace

bool CellNumber(const QString &text, double *value, QString *unit)
{
    const QString t = text.trimmed();
    int n = 0;
    while (n < t.size()) {
        const QChar c = t.at(n);
        if (!(c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
              c == QLatin1Char('E') || c == QLatin1Char('e')))
            break;
        ++n;
    }
    if (n == 0)
        return false;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    if (!ok)
        return false;
    *value = v;
    *unit = t.mid(n);
    return true;
}

double UnitFactor(const QString &unitText)
{
    // Takes off the base unit so that a lone prefix letter remains: "kHz" leaves "k". Anything
    // else, such as a bare "V" or an unknown longer unit, counts as 1. Case matters, since "m" is
    // 1e-3 and "M" 1e6.
    QString u = unitText.trimmed();
    if (u.endsWith(QLatin1String("Hz")))
        u.chop(2);
    else if (u.endsWith(QLatin1Char('V')) || u.endsWith(QLatin1Char('s')))
        u.chop(1);
    if (u.size() != 1)
        return 1.0;
    switch (u.at(0).unicode()) {
    case 'G': return 1e9;
    case 'K': case 'k': return 1e3;
    case 'M': return 1e6;
    case 'T': return 1e12;
    case 'm': return 1e-3;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    // The micro sign and the Greek letter mu look alike but are separate characters, so both are
    // accepted.
    case 'u': case 0x00B5: case 0x03BC: return 1e-6;
    default: return 1.0;
    }
}

QString StripRichText(const QString &text)
{
    QString t = text;
    // Tags go before the entities are replaced, so an escaped "&lt;b&gt;" survives as visible
    // text.
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return t.trimmed();
}

void ApplyExclusionMarksToTables(QAbstractItemModel *overview, const QList<ModifiedDetail> &details,
                                 const QList<EVExclusionMark> &marks)
{
    const int oMin = Column(overview, "Min"), oMean = Column(overview, "Mean"), oMax = Column(overview, "Max"),
              oCount = Column(overview, "Count"), oResult = Column(overview, "Result");
    for (int i = 0; i < details.size(); ++i) {
        QAbstractItemModel *d = details.at(i).model;
        if (!d)
            continue;
        const int cMin = Column(d, "Min"), cMean = Column(d, "Mean"), cMax = Column(d, "Max"),
                  cCount = Column(d, "Count"), cResult = Column(d, "Result");
        // Rows are identified by the value under UserRole in column 0, not by their label, which
        // the relabel pass rewrites.
        const auto tag = [d](int row) { return d->index(row, 0).data(Qt::UserRole).value<EVRowValue>(); };
        // Removal pass.
        long long removed = 0;
        QList<int> gone;
        for (int j = 0; j < d->rowCount(); ++j) {
            const EVRowValue v = tag(j);
            const int n = v.count;
            bool whole = false;
            int k = 0;
            for (const EVExclusionMark &m : marks) {
                // k counts list entries, so it relies on the list holding each mark once. Of three
                // occurrences, marks on 0 and 1 give k = 2 and the row stays; a further mark on 2
                // removes it.
                if (m.iDetailIdx != i || m.iAcqIdx != v.waveform || m.iFrameIdx != v.frame)
                    continue;
                whole = whole || m.iMeasIdx == -1;
                k += m.iMeasIdx >= 0 && m.iMeasIdx < n ? 1 : 0;
            }
            if (whole || (n <= 1 && k > 0) || (k >= n && n > 0)) {
                gone << j;
                // Must be read before the row goes; a cell without a usable count adds nothing.
                removed += CountOf(Text(d, j, cCount), 0);
            }
        }
        // From the bottom up, so that the remaining indices in gone stay valid.
        for (int g = gone.size() - 1; g >= 0; --g)
            d->removeRow(gone.at(g));
        // Relabel: acquisition and a running number within it.
        int previous = INT32_MIN, number = 0;
        for (int j = 0; j < d->rowCount(); ++j) {
            const int a = tag(j).waveform;
            // Acquisitions 1, 1, 2 become 1-1, 1-2, 2-1. The number restarts whenever the row
            // above differs, so rows of one acquisition have to be adjacent.
            number = a == previous ? number + 1 : 1;
            previous = a;
            d->setData(d->index(j, 0), QStringLiteral("%1-%2").arg(a).arg(number), Qt::DisplayRole);
        }
        // Statistics pass.
        QString minText, maxText, unitText;
        double minValue = 0, maxValue = 0, total = 0;
        long long weight = 0;
        bool haveMin = false, haveMax = false, haveMean = false, pass = true;
        for (int j = 0; j < d->rowCount(); ++j) {
            const EVRowValue v = tag(j);
            double x = 0;
            if (Scaled(Text(d, j, cMin), &x) && (!haveMin || x < minValue)) {
                minValue = x;
                minText = Text(d, j, cMin);
                haveMin = true;
            }
            if (Scaled(Text(d, j, cMax), &x) && (!haveMax || x > maxValue)) {
                maxValue = x;
                maxText = Text(d, j, cMax);
                haveMax = true;
            }
            double mean = 0;
            QString unit;
            const bool meanNumber = Scaled(Text(d, j, cMean), &mean, &unit);
            // The first mean that has a unit decides the unit in which the overview mean is
            // written.
            if (meanNumber && unitText.isEmpty() && !unit.isEmpty())
                unitText = unit;
            int m = CountOf(Text(d, j, cCount), 1);
            int k = 0;
            for (const EVExclusionMark &mk : marks)
                k += mk.iDetailIdx == i && mk.iAcqIdx == v.waveform && mk.iFrameIdx == v.frame && mk.iMeasIdx >= 0;
            // A count of 5 with two marks becomes 3 and removed grows by 2. The result is written
            // back to the cell, so applying the same marks to the same table again would count it
            // down again.
            if (k > 0 && meanNumber) {
                const int kept = std::max(m - k, 0);
                removed += m - kept;
                SetText(d, j, cCount, QString::number(kept));
                m = kept;
            }
            if (meanNumber) {
                // Weights each mean by its remaining count: 2 ns over three occurrences and 6 ns
                // over one give 3 ns.
                weight += m;
                total += double(m) * mean;
                haveMean = true;
            }
            const QString result = Text(d, j, cResult);
            // The verdict may be in English or translated. Empty cells and "---" are neutral, so a
            // table without any verdict passes.
            if (!result.isEmpty() && result != QLatin1String("---") &&
                result.compare(QLatin1String("Pass"), Qt::CaseInsensitive) != 0 &&
                result.compare(QObject::tr("Pass"), Qt::CaseInsensitive) != 0)
                pass = false;
        }
        // The overview row of this table.
        if (!overview)
            continue;
        const QString title = StripRichText(details.at(i).title);
        int row = -1;
        for (int r = 0; r < overview->rowCount() && row < 0; ++r)
            if (StripRichText(Text(overview, r, 0)).compare(title, Qt::CaseInsensitive) == 0)
                row = r;
        if (row < 0)
            continue;
        // No number is left in the table, so its overview cells are blanked rather than left
        // stale.
        if (!(haveMin || haveMax || haveMean)) {
            for (int c : {oMin, oMean, oMax, oCount, oResult})
                SetText(overview, row, c, QString());
            continue;
        }
        if (haveMin)
            SetText(overview, row, oMin, minText);
        if (haveMax)
            SetText(overview, row, oMax, maxText);
        // The weight can be 0 although means were found, when the marks used up each count; the
        // old mean then stays and no division by zero occurs.
        if (weight > 0)
            SetText(overview, row, oMean,
                    QString::number(total / double(weight) / UnitFactor(unitText), 'g', 6) + unitText);
        double before = 0;
        QString unused;
        // An old count of 10 with 2 removed becomes 8, never below 0; without a readable old count
        // the sum of the remaining counts is used.
        const bool counted = CellNumber(Text(overview, row, oCount), &before, &unused) && before >= 0;
        SetText(overview, row, oCount,
                QString::number(counted ? std::max<long long>(0, (long long)std::floor(before) - removed) : weight));
        SetText(overview, row, oResult, pass ? QObject::tr("Pass") : QObject::tr("Fail"));
    }
}
