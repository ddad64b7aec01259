/*
 * Lays out a drawing area beside a table of spectrum peaks and fills that table. Each update
 * builds a new model from bin positions and values, hands it to the view, sorts it by value and
 * then fits the columns to the texts. The table starts hidden, and filling it does not show it;
 * visibility is switched separately.
 */
#include "apps/scopeapp/waveform/FFTReport.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// A standard item that orders by the number its text holds, so that 10.000 sorts above 9.000
// and -5.000 above -55.000.
class NumberItem : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;
    // The model's sort calls this for the value column. Text that is not a number counts as 0.
    bool operator<(const QStandardItem &other) const override
    {
        return text().toDouble() < other.text().toDouble();
    }
};

} // namespace

FFTReport::FFTReport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFTReport"));
    resize(711, 300);
    setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    wdWave = new QWidget(this);
    wdWave->setObjectName(QStringLiteral("wdWave"));
    wdWave->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    wdWave->setFont(QFont(QStringLiteral("Arial")));
    horizontalLayout->addWidget(wdWave);
    TablePeak = new QTableView(this);
    TablePeak->setObjectName(QStringLiteral("TablePeak"));
    TablePeak->setMinimumWidth(50);
    TablePeak->setMaximumWidth(120);
    TablePeak->setFont(QFont(QStringLiteral("Arial")));
    TablePeak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablePeak->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablePeak->setStyleSheet(
        QStringLiteral("color: rgb(255,255,255); background-color: rgb(0, 0, 0); gridline-color: rgb(255, 255, 255)"));
    // The header has its own sheet because it would otherwise take on the table's white on black.
    TablePeak->horizontalHeader()->setStyleSheet(
        QStringLiteral("color: rgb(0,0,0); background-color: rgb(212, 212, 212); gridline-color: rgb(255, 255, 255)"));
    TablePeak->verticalHeader()->hide();
    TablePeak->horizontalHeader()->show();
    TablePeak->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TablePeak->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalLayout->addWidget(TablePeak);
    TablePeak->hide();
}

void FFTReport::setPeakTableVisible(bool visible) { TablePeak->setVisible(visible); }

// The prefix goes before the volt or dBm unit but after "dB" for kind 1: prefix 1 gives "mV",
// "dBmV" and "mdBm". Degrees ignore the prefix, and a prefix outside 0 to 4 adds nothing.
QString FFTReport::unitText(int prefix, int kind)
{
    static const char *const prefixes[] = {"u", "m", "", "K", "M"};
    const QString p = prefix >= 0 && prefix < 5 ? QLatin1String(prefixes[prefix]) : QString();
    switch (kind) {
    case 0: return p + QLatin1String("V");
    case 1: return QLatin1String("dB") + p + QLatin1String("V");
    case 2: return p + QLatin1String("dBm");
    case 3: return QString(QChar(176));
    default: return QString();
    }
}

// The positions set the number of rows; a missing value reads as 0.0, and surplus values are
// ignored.
void FFTReport::updatePeakTable(int64_t binWidth, const QList<int64_t> &positions, const QList<double> &values,
                                int prefix, int kind)
{
    const int rows = positions.size();
    auto *model = new QStandardItemModel(rows, 2, this);
    for (int i = 0; i < rows; ++i) {
        // Bin index times millihertz per bin gives millihertz: bin 5 at 200 is 1000, or one hertz.
        model->setItem(i, 0, new QStandardItem(dso::FormatHertz(positions[i] * binWidth, 3)));
        // The value in millionths of the base unit, then one thousandth per prefix step.
        double v = values.value(i) * 1e6;
        // A value of 0.25 starts as 250000; prefix 1 shows it as 250.000 and prefix 2 as 0.250.
        for (int k = 0; k < prefix; ++k)
            v /= 1000.0;
        model->setItem(i, 1, new NumberItem(QString::asprintf("%.3f", v)));
    }
    QStringList headers{tr("Frequence")};
    if (kind >= 0 && kind <= 2)
        headers << tr("Magnitude(%1)").arg(unitText(prefix, kind));
    else if (kind == 3)
        headers << tr("Degree(%1)").arg(unitText(prefix, kind));
    model->setHorizontalHeaderLabels(headers);
    TablePeak->setModel(model);
    // Sorting moves whole rows, so each frequency stays beside its value.
    TablePeak->sortByColumn(1, Qt::DescendingOrder);
    // The old model goes only after the view has switched to the new one. The view does not own
    // its model, so without this, old models would pile up under the dialog until it is destroyed.
    // On the first update the pointer is null and nothing is deleted.
    delete m_model;
    m_model = model;
    // Has to come last, since the widths are measured from the headers and values now in the
    // model.
    fitColumns();
}

void FFTReport::fitColumns()
{
    // Replaces the Arial set in the constructor, and is applied before measuring so that the size
    // hints use the same font.
    const QFont font = UserFont(0);
    TablePeak->setFont(font);
    const QFontMetrics fm(font);
    // Each column at least as wide as its longest text, header and values ("297.852KHz" is
    // wider than "  Frequence  "), so that no frequency is cut.
    const QAbstractItemView *view = TablePeak;
    // The hint is asked for through the base class, where sizeHintForColumn is public; QTableView
    // declares it protected.
    const int first = std::max({fm.horizontalAdvance(QStringLiteral("  Frequence  ")), view->sizeHintForColumn(0),
                                TablePeak->horizontalHeader()->sectionSizeHint(0)});
    const int second = std::max({fm.horizontalAdvance(QStringLiteral("  Magnitude(mdbm)  ")), view->sizeHintForColumn(1),
                                 TablePeak->horizontalHeader()->sectionSizeHint(1)});
    TablePeak->setColumnWidth(0, first);
    TablePeak->setColumnWidth(1, second);
    // Equal minimum and maximum fix the table's width, replacing the constructor's 50 to 120, so
    // the drawing area takes the rest. The 10 pixels are room beyond the two columns.
    TablePeak->setMinimumWidth(first + second + 10);
    TablePeak->setMaximumWidth(first + second + 10);
}
