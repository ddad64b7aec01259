/*
 * Turns one list of spec results into texts, colours, column widths and channel numbers for a Qt
 * table view. The view asks data() for a cell; data() checks the index and the measurement code,
 * then mostly takes its text from DisplayText, which leaves rules, edges and type codes to small
 * helpers. The header array, DisplayText and the special cases in data() share one column
 * numbering and have to change together.
 */
#include "libs/scopeapi/powerseq/PowerSeqDetailReport.h"

#include "common/scope/ev/PowerSeqSettings.h"
#include "core/format/UnitFormat.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QSize>

#include <limits>

namespace {

// Indexed by column, in the order of the cases in DisplayText; a moved entry would label the wrong
// data. QT_TRANSLATE_NOOP only marks the literals, and headerData translates them when asked.
const char *const kHeaders[PowerSeqDetailReport::kColumns] = {
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Timing Spec."),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Description"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label Name A"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label Name B"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Type"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Min. Limit"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Max. Limit"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Value"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Pass/Fail"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label A Rule"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label B Rule"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label A Pass Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Label B Pass Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "Waveform Index"),
};

// Display names of the codes 256-288, in code order.
const char *const kTypeNames[33] = {
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A High Time"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Low Time"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A High Pulse Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Low Pulse Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise Edge Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall Edge Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Edge Count"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Slew Rate"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V Max"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V Min"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V PP"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V High"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V Low"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V Amplitude"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A V Mean"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise Time"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall Time"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Next CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Next CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Next CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Next CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Prev CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Prev CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Prev CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Prev CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Farest CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Rise to Farest CH B Fall"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Farest CH B Rise"),
    QT_TRANSLATE_NOOP("QAbstractTableModel", "CH A Fall to Farest CH B Fall"),
};

// The context has to be the one the literals above are marked with, or Qt finds no translation and
// returns the source text.
QString Tr(const char *text) { return QAbstractTableModel::tr(text); }

const QString kNoEntry = QStringLiteral("---");

QString RuleText(qint32 kind, double value, bool measured, const QString &engineText)
{
    if (kind == -1)
        return kNoEntry;
    // Kinds 0 and 1 hold a fraction. The threshold level from the engine is added in brackets only
    // for a measured spec.
    if (kind == 0 || kind == 1) {
        QString t = FormatPercent(value);
        if (measured)
            t += QStringLiteral(" (") + engineText + QLatin1Char(')');
        return t;
    }
    return PowerSeqDetailReport::VoltageText(value * 1000); // the rule's millivolts as microvolts
}

QString EdgeText(qint32 index)
{
    // Index 0, the first qualifying edge, shows as no entry; index 3 gives "3 time(s)" with the
    // unit translated.
    return index != 0 ? QString::number(index) + QLatin1Char(' ') + Tr("time(s)") : kNoEntry;
}

// The channel index of a channel word (8192 + index; -1 gives -8193); none for a word so low
// that the index would not be an int.
QVariant ChannelIndex(qint32 word)
{
    // Tested before subtracting, because signed overflow is undefined: the lowest word let through
    // is the int minimum + 8192, which gives exactly the minimum.
    return word >= std::numeric_limits<qint32>::min() + kPsChannelIdBase ? QVariant(word - kPsChannelIdBase)
                                                                          : QVariant();
}

} // namespace

// The list is held by value, so the table stays usable after the test clears or reloads its
// results. A null list gives an empty table.
PowerSeqDetailReport::PowerSeqDetailReport(const PowerSeqSpecList *specs, int acquisitionIndex)
    : QAbstractTableModel(nullptr), m_specs(specs ? *specs : PowerSeqSpecList()), m_acquisition(acquisitionIndex)
{
}

PowerSeqDetailReport::~PowerSeqDetailReport() = default;

QString PowerSeqDetailReport::VoltageText(double microvolts)
{
    QString t = FormatVoltage(microvolts, 1000);
    // The blank goes before the first letter, so "1.2V" becomes "1.2 V". Inserting pushes that
    // letter one place on; without the break the loop would meet it again and insert blanks
    // without end.
    for (int i = 0; i < t.size(); ++i)
        if (t[i].isLetter()) {
            t.insert(i, QLatin1Char(' '));
            break;
        }
    return t;
}

int PowerSeqDetailReport::rowCount(const QModelIndex &) const { return m_specs.size(); }

int PowerSeqDetailReport::columnCount(const QModelIndex &) const { return kColumns; }

QString PowerSeqDetailReport::TypeName(int type)
{
    return type >= kPsFirstCode && type <= kPsLastCode ? Tr(kTypeNames[type - kPsFirstCode]) : QString();
}

QString PowerSeqDetailReport::DisplayText(const PowerSeqSpec &s, int c) const
{
    switch (c) {
    case 0: return s.name;
    case 1: return s.description;
    case 2: return s.labelA;
    case 3: return s.labelB;
    case 4: return TypeName(s.type);
    case 5: return s.minText;
    case 6: return s.maxText;
    case 7: return s.measured ? s.valueText : kNoEntry;
    case 8:
        // The order matters: failed says nothing until the spec was measured and has at least one
        // limit, so both are tested first.
        if (!s.measured)
            return QString();
        if (!s.hasMin && !s.hasMax)
            return kNoEntry;
        return s.failed ? QStringLiteral("Fail") : QStringLiteral("Pass");
    case 9: return RuleText(s.ruleKindA, s.ruleValueA, s.measured, s.ruleTextA);
    case 10: return RuleText(s.ruleKindB, s.ruleValueB, s.measured, s.ruleTextB);
    case 11: return EdgeText(s.edgeIndexA);
    case 12: return EdgeText(s.edgeIndexB);
    case 13: return QString::number(m_acquisition + 1);
    default: return QString();
    }
}

QVariant PowerSeqDetailReport::data(const QModelIndex &index, int role) const
{
    const int r = index.row(), c = index.column();
    if (r < 0 || c < 0 || c >= kColumns || r >= m_specs.size())
        return QVariant();
    const PowerSeqSpec &s = m_specs[r];
    // A row with an unknown code stays blank in every role, colours and size included.
    if (s.type < kPsFirstCode || s.type > kPsLastCode)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (c == 8 && !s.measured)
            return QVariant();
        return DisplayText(s, c);
    case Qt::BackgroundRole:
        // The same condition as for the Pass/Fail words in DisplayText, so colour and verdict
        // appear together.
        if (c == 8 && s.measured && (s.hasMin || s.hasMax))
            return QColor(s.failed ? Qt::red : Qt::green);
        return QVariant();
    case Qt::ForegroundRole: {
        bool grey = false;
        // Columns 0 to 6 describe the spec and stay black. From the value column on, an unmeasured
        // spec is grey throughout; in a measured one only the edge and rule cells showing "---"
        // are.
        if (c >= 7) {
            grey = !s.measured || (c == 11 && s.edgeIndexA == 0) || (c == 12 && s.edgeIndexB == 0) ||
                   (c == 9 && s.ruleKindA == -1) || (c == 10 && s.ruleKindB == -1);
        }
        return QColor(grey ? Qt::gray : Qt::black);
    }
    case Qt::SizeHintRole: {
        const QFontMetrics fm(QFont(QStringLiteral("Courier"), 10));
        // Measured in a fixed Courier 10, not the view's font. The wider of cell and header
        // counts: 80 and 120 give 140 with the margin.
        const int w1 = fm.horizontalAdvance(DisplayText(s, c));
        const int w2 = fm.horizontalAdvance(Tr(kHeaders[c]));
        return QSize(std::max(w1, w2) + 20, 0);
    }
    case Qt::UserRole:
        if (c == 2)
            return ChannelIndex(s.channelA);
        // An empty label B gives -1 whatever channelB holds. A label that matched no channel gives
        // -8193 through ChannelIndex, so the two cases can be told apart.
        if (c == 3)
            return s.labelB.isEmpty() ? QVariant(-1) : ChannelIndex(s.channelB);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant PowerSeqDetailReport::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QVariant();
    return Tr(kHeaders[section]);
}
