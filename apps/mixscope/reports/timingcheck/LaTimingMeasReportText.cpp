// What the timing-check table shows: column titles, cell texts, the verdict colours, greyed
// cells, size hints and the two user roles.
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"

#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "core/format/UnitFormat.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QSize>

namespace {

// Indexed by column, so the order must match the strap cases of DisplayText. The last four titles,
// from column 7, belong to the rule and pass-count columns that both tables share.
const char *const kStrapTitles[11] = {
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Channel"),     QT_TRANSLATE_NOOP("LaTimingMeasReport", "Signal"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Sample"),      QT_TRANSLATE_NOOP("LaTimingMeasReport", "Sample Edge"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Design Value"), QT_TRANSLATE_NOOP("LaTimingMeasReport", "Value"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Result"),      QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label A Rule"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label B Rule"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label A Pass Count"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label B Pass Count"),
};

// The same for the timing table, where the four shared columns start at 9. The lengths 11 and 13
// are repeated as bounds in TimingTableTitle and must change together with the arrays.
const char *const kTimingTitles[13] = {
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Timing Spec."),  QT_TRANSLATE_NOOP("LaTimingMeasReport", "Description"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label Name A"),  QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label Name B"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Type"),          QT_TRANSLATE_NOOP("LaTimingMeasReport", "Min. Limit"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Max. Limit"),    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Value"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Pass/Fail"),     QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label A Rule"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label B Rule"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label A Pass Count"),
    QT_TRANSLATE_NOOP("LaTimingMeasReport", "Label B Pass Count"),
};

// Texts of the LaTimingMeasReport context: lupdate reads the calls made through this class.
struct TimingReportText {
    Q_DECLARE_TR_FUNCTIONS(LaTimingMeasReport)
};

QString Analyzing()
{
    return TimingReportText::tr("Analyzing") + QStringLiteral("...");
}

QString PassCountText(int32_t count)
{
    // Zero means that no count was asked for and shows as dashes; 3 shows as "3 time(s)" with the
    // unit translated.
    return count == 0 ? QStringLiteral("---") : QString::number(count) + QLatin1Char(' ') + TimingReportText::tr("time(s)");
}

} // namespace

const char *TimingTableTitle(bool hwStrap, int column)
{
    // A column outside the table gives an empty string and not null, so callers can pass the
    // result straight to tr().
    if (column < 0 || column >= (hwStrap ? 11 : 13))
        return "";
    return hwStrap ? kStrapTitles[column] : kTimingTitles[column];
}

QVariant LaTimingMeasReport::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return TimingReportText::tr(TimingTableTitle(m_fHwStrapMode, section));
}

bool LaTimingMeasReport::HasResult(int row) const
{
    // Tells whether the row has been measured, not whether the measurement found anything; that is
    // the result's valid flag. Row must already be a valid index into m_checks, since only its
    // upper end is compared, and with the result count.
    return m_pResults && m_iResultCount != 0 && row < m_iResultCount && m_checks[row].computed;
}

const LA_RUNTIME_MEAS_VAR *LaTimingMeasReport::ResultOf(int row) const
{
    // Unlike HasResult, this ignores the row's computed flag and accepts any row number, giving
    // null for one without a result.
    return m_pResults && row >= 0 && row < m_iResultCount ? &m_pResults[row] : nullptr;
}

bool LaTimingMeasReport::HasValidResult(int row) const
{
    const LA_RUNTIME_MEAS_VAR *r = ResultOf(row);
    return r && r->valid;
}

bool LaTimingMeasReport::TypeInMode(int type) const
{
    // Strap rows have types 512 to 517 and timing rows 256 to 288. The ranges do not overlap, so
    // data() can use this test to leave rows of the other table blank.
    return m_fHwStrapMode ? type >= kSampleEdgeBase && type < kSampleEdgeBase + kSampleEdgeCount
                          : type >= kTimingTypeBase && type < kTimingTypeBase + kTimingTypeCount;
}

// A rule is stored as a mode and a number whose unit depends on the mode: dashes for -1, a
// fraction of the amplitude for 0 and 1, otherwise millivolts. Only the fraction modes can add the
// level found by the measurement.
QString LaTimingMeasReport::RuleText(int row, bool b) const
{
    const TimingCheckItem &c = m_checks[row];
    const int mode = b ? c.ruleModeB : c.ruleModeA;
    const double level = b ? c.ruleLevelB : c.ruleLevelA;
    if (mode == -1)
        return QStringLiteral("---");
    if (mode == 0 || mode == 1) {
        QString text = FormatPercent(level);
        // The level the fraction came to, where the measurement found one: a digital label has
        // none, and an empty "()" would read as a value gone missing.
        const QString found = HasResult(row) ? (b ? m_pResults[row].textLevelB : m_pResults[row].textLevelA) : QString();
        if (!found.isEmpty())
            text += QStringLiteral(" (") + found + QLatin1Char(')');
        return text;
    }
    // FormatVoltage takes microvolts, so a level of 800 mV is passed as 800000.
    return FormatVoltage(level * 1000.0, 1000);
}

QString LaTimingMeasReport::DisplayText(int row, int column) const
{
    const TimingCheckItem &c = m_checks[row];
    // The four shared columns are answered before the switches, so the cases below hold only what
    // differs between the two tables. Moving these columns means changing this number, the one in
    // Foreground and the title arrays.
    const int first = m_fHwStrapMode ? 7 : 9; // the rule and pass-count columns
    if (column == first)
        return RuleText(row, false);
    if (column == first + 1)
        return RuleText(row, true);
    if (column == first + 2)
        return PassCountText(c.passCountA);
    if (column == first + 3)
        return PassCountText(c.passCountB);
    if (m_fHwStrapMode) {
        switch (column) {
        case 0: {
            const int i = FindLabelIndex(c.labelA);
            // A label that is not in the capture has no channel to name; m_pLabels must not be
            // indexed with the negative result.
            if (i < 0)
                return QStringLiteral("---");
            const int ch = m_pLabels[i].Channel(0);
            // Channels from 8192 up are shown with 8192 taken off, so 8195 reads CH3 just as 3
            // does.
            return QStringLiteral("CH%1").arg(ch >= 8192 ? ch - 8192 : ch);
        }
        case 1: return c.labelA;
        case 2: return c.labelB;
        case 3: return TimingReportText::tr(SampleEdgeDisplayName(c.type));
        case 4: return QString::number(qint64(c.minLimit));
        case 5:
            // The strap table shows the waiting text only while m_fCalculating is set, and dashes
            // once it is clear without a valid result. The timing table instead shows it for as
            // long as the row has no result.
            if (m_fCalculating)
                return Analyzing();
            return HasValidResult(row) ? m_pResults[row].textAvg : QStringLiteral("---");
        case 6:
            return HasValidResult(row) ? QString::fromLatin1(c.failed ? "Fail" : "Pass") : QString();
        default: return QString();
        }
    }
    switch (column) {
    case 0: return c.specName;
    case 1: return c.description;
    case 2: return c.labelA;
    case 3: return c.labelB;
    case 4: return TimingReportText::tr(TimingTypeDisplayName(c.type));
    case 5: return c.minText;
    case 6: return c.maxText;
    case 7:
        if (!HasResult(row))
            return Analyzing();
        return m_pResults[row].valid ? m_pResults[row].textMin : QStringLiteral("---");
    case 8:
        if (!HasResult(row))
            return QString();
        if (!m_pResults[row].valid)
            return QStringLiteral("---");
        // A row with neither limit has nothing to be judged against, so its verdict stays empty
        // although a value was measured.
        if (!c.hasMin && !c.hasMax)
            return QString();
        return QString::fromLatin1(c.failed ? "Fail" : "Pass");
    default: return QString();
    }
}

// Colours only the verdict cell: red or green by the failed flag, which counts only once there is
// a valid result. The timing table has a third colour for a row that was measured without a valid
// value, where DisplayText shows dashes.
QVariant LaTimingMeasReport::Background(int row, int column) const
{
    const TimingCheckItem &c = m_checks[row];
    if (m_fHwStrapMode) {
        if (column == 6 && HasValidResult(row))
            return QColor(c.failed ? Qt::red : Qt::green);
        return {};
    }
    if (column == 8 && HasResult(row) && (c.hasMin || c.hasMax)) {
        if (!m_pResults[row].valid)
            return QColor(255, 189, 123);
        return QColor(c.failed ? Qt::red : Qt::green);
    }
    return {};
}

QVariant LaTimingMeasReport::Foreground(int row, int column) const
{
    const TimingCheckItem &c = m_checks[row];
    const QColor grey(Qt::gray), black(Qt::black);
    // A label name that FindLabelIndex does not find greys the cells that show it; in the strap
    // table this includes the channel cell, which is derived from label A.
    const bool noA = FindLabelIndex(c.labelA) < 0, noB = FindLabelIndex(c.labelB) < 0;
    if (m_fHwStrapMode) {
        if ((column == 0 || column == 1) && noA)
            return grey;
        if (column == 2 && noB)
            return grey;
    } else {
        if ((column == 2 && noA) || (column == 3 && noB))
            return grey;
    }
    const int resultSide = m_fHwStrapMode ? 5 : 7, rules = m_fHwStrapMode ? 7 : 9;
    // Everything from the value column rightwards, rules and pass counts included, stays grey
    // until the row has a result. After that only the rule and count cells that show dashes are
    // grey.
    if (column >= resultSide) {
        if (!HasResult(row))
            return grey;
        if ((column == rules && c.ruleModeA == -1) || (column == rules + 1 && c.ruleModeB == -1) ||
            (column == rules + 2 && c.passCountA == 0) || (column == rules + 3 && c.passCountB == 0))
            return grey;
    }
    return black;
}

QVariant LaTimingMeasReport::data(const QModelIndex &index, int role) const
{
    const int row = index.row(), column = index.column();
    // The bounds must be tested before TypeInMode, whose argument indexes m_checks; an invalid
    // QModelIndex has row -1 and stops at the first test.
    if (row < 0 || column < 0 || row >= m_checks.size() || column >= columnCount() ||
        !TypeInMode(m_checks[row].type))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, column);
    case Qt::BackgroundRole:
        return Background(row, column);
    case Qt::ForegroundRole:
        return Foreground(row, column);
    case Qt::SizeHintRole: {
        const QFontMetrics fm(QFont(QStringLiteral("Courier"), 10));
        // The width fits the wider of cell and title with 20 pixels to spare, so a column of short
        // values does not cut its title. The height of 0 leaves the row height to the view.
        const int w = std::max(fm.horizontalAdvance(DisplayText(row, column)),
                               fm.horizontalAdvance(headerData(column, Qt::Horizontal).toString()));
        return QSize(w + 20, 0);
    }
    case kPositionRole: {
        if (!HasValidResult(row))
            return {};
        const LA_RUNTIME_MEAS_VAR &r = m_pResults[row];
        // The strap table gives the one mark for every column. In the timing table only the two
        // label columns have a position, each its own mark, and the other columns return nothing.
        if (m_fHwStrapMode)
            return qint64(r.markA);
        if (column == 2)
            return qint64(r.markA);
        if (column == 3)
            return qint64(r.markB);
        return {};
    }
    case kLabelIndexRole: {
        const qint32 pair[2] = {FindLabelIndex(m_checks[row].labelA), FindLabelIndex(m_checks[row].labelB)};
        // Both indexes travel as the raw bytes of two qint32 in host order, A first, so the
        // receiver must copy them out the same way. A negative index means the label was not
        // found. QByteArray copies the bytes, so the local array may go out of scope.
        return QByteArray(reinterpret_cast<const char *>(pair), sizeof pair);
    }
    default:
        return {};
    }
}
