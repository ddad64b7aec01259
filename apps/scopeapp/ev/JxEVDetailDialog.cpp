/*
 * Turns sample positions and microvolts into a table of formatted text whose rows can be located,
 * excluded and exported. setDetailData builds a fresh item model and clears the row keys and
 * marks, so setRowKeys and setMarkedRows must come after it. The row number is the shared key: it
 * indexes the model, m_records, m_rowKeys and m_marked alike. Table events reach the private slots
 * by object name. A mark made in the menu goes through setMark, which recolours the rows and
 * signals the change, and saveCsv later leaves the marked rows out.
 */
#include "apps/scopeapp/ev/JxEVDetailDialog.h"

#include "common/format/ScopeFormat.h"
#include "core/seams/ModalDialogs.h"
#include "platform/files/PlaceFile.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The Greek capital delta, put before Time and Volt in the headers of the difference columns.
const QChar kDelta(0x0394);

// Takes picoseconds, the unit setDetailData gets from sample position times sample period.
QString TimeText(double ps)
{
    return dso::FormatTimeValue(ps, 3, false);
}

// Takes microvolts, as the records hold them, so single levels and differences are formatted
// alike.
QString VoltText(double microvolts)
{
    return dso::FormatVoltage(microvolts, 1000, true);
}

} // namespace

// Builds the fixed widgets only. There is no table model until the first setDetailData, so m_model
// stays null and the methods that use it test for that.
JxEVDetailDialog::JxEVDetailDialog(const QFont &reportFont, QWidget *parent) : QDialog(parent), m_font(reportFont)
{
    setObjectName(QStringLiteral("JxEVDetailDialog"));
    setWindowTitle(tr("Detail"));
    resize(730, 407);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_lbName = new QLabel(tr("Detail Name:"), this);
    m_lbName->setObjectName(QStringLiteral("lbName"));
    QFont nameFont = m_lbName->font();
    nameFont.setPointSize(12);
    m_lbName->setFont(nameFont);
    layout->addWidget(m_lbName);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("DetailLayout"));
    grid->setSpacing(0);
    QFont bold = m_font;
    bold.setBold(true);
    // All label pairs are created once and hidden; setDetailData then only fills and shows as many
    // as it needs.
    for (int i = 0; i < kSummaryPairs; ++i) {
        m_headers[i] = new QLabel(this);
        m_headers[i]->setFont(bold);
        m_headers[i]->setAlignment(Qt::AlignCenter);
        m_headers[i]->setStyleSheet(QStringLiteral("QLabel{border:2px solid rgb(0, 0, 0);}"));
        m_headers[i]->hide();
        grid->addWidget(m_headers[i], 0, i);
        m_values[i] = new QLabel(this);
        m_values[i]->setFont(m_font);
        m_values[i]->setAlignment(Qt::AlignCenter);
        m_values[i]->setStyleSheet(QStringLiteral("QLabel{border:1px solid rgb(0, 0, 0);}"));
        m_values[i]->hide();
        grid->addWidget(m_values[i], 1, i);
    }
    layout->addLayout(grid);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("DetailReport"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With editing off, a double-click on a cell is free to locate the waveform instead of opening
    // an editor.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the table would not emit customContextMenuRequested, and the menu slot
    // would never run.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setFont(m_font);
    layout->addWidget(m_table);

    auto *bottom = new QHBoxLayout();
    bottom->addStretch();
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFont(QFont(QStringLiteral("Arial"), 10));
    m_btnClose->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
    m_btnClose->setMinimumWidth(80);
    m_btnClose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(m_btnClose);
    layout->addLayout(bottom);

    // Binds the on_<object>_<signal> slots to the children named DetailReport and btnClose. The
    // names must be set before this call, and renaming a widget or a slot alone leaves it
    // unconnected without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// The modified note is added only to the label. m_title stays as given, because saveCsv builds the
// proposed file name from it.
void JxEVDetailDialog::showTitle()
{
    QFont f = m_font;
    f.setPointSize(16);
    f.setBold(true);
    m_lbName->setFont(f);
    m_lbName->setText(m_fModified ? m_title + QStringLiteral("  [Modified - not original]") : m_title);
}

void JxEVDetailDialog::setDetailData(const QString &title, const QStringList &names, const QStringList &values,
                                     int n, const QList<const EVParamRecord *> &records, int64_t sampleRate)
{
    m_title = title;
    showTitle();
    // Only 16 pairs have labels: the pairs after the 16th are not shown.
    const int shown = std::min(std::max(n, 0), int(kSummaryPairs));
    // Runs over all the pairs, not just the shown ones, so labels left from a parameter with more
    // pairs are blanked and hidden. A list shorter than n gives empty text, since value(i) returns
    // an empty string past the end.
    for (int i = 0; i < kSummaryPairs; ++i) {
        const bool on = i < shown;
        m_headers[i]->setText(on ? names.value(i) : QString());
        m_values[i]->setText(on ? values.value(i) : QString());
        m_headers[i]->setVisible(on);
        m_values[i]->setVisible(on);
    }

    // Only the pointers are kept, and a double-click reads through them later, so the records must
    // stay alive as long as this table can be clicked.
    m_records = records;
    // The first record decides for the whole table. An empty list or a null first record gives the
    // time layout.
    const bool frequency = !records.isEmpty() && records.first() && records.first()->iKind == 2;
    auto *model = new QStandardItemModel(records.size(), 5, this);
    model->setHorizontalHeaderLabels({tr("Time"), frequency ? tr("Frequency") : QStringLiteral("%1Time").arg(kDelta),
                                      tr("Volt"), QStringLiteral("%1Volt").arg(kDelta), tr("Result")});
    // The sample period in whole picoseconds: 2.5 GS/s gives 400. A rate of 0 or less gives 0, and
    // then every time in the table is zero.
    const int64_t p = sampleRate > 0 ? int64_t(1e12 / double(sampleRate)) : 0;
    for (int r = 0; r < records.size(); ++r) {
        const EVParamRecord *rec = records[r];
        // A null record leaves its row without items but keeps it in the table, so row numbers
        // still match the record indices.
        if (!rec)
            continue;
        // Positions may be fractional: at 400 ps per sample, 10.5 is 4200 ps.
        const double t1 = double(p) * rec->dbPoint1, t2 = double(p) * rec->dbPoint2, d = t2 - t1;
        model->setItem(r, 0, new QStandardItem(QStringLiteral("(%1, %2)").arg(TimeText(t1), TimeText(t2))));
        // 1e12 divided by a period in ps gives hertz: 1000 ps is 1e9 Hz. A zero or negative period
        // has no usable frequency and is shown as a time.
        auto *second = new QStandardItem(frequency && d > 0 ? dso::FormatFreqValue(1e12 / d, 3, dso::kNoMinimum)
                                                            : TimeText(d));
        // The tooltip carries the unrounded difference in ps, which the formatted cell may
        // shorten.
        second->setToolTip(frequency ? QStringLiteral("Period: %1 (%2 ps)").arg(TimeText(d)).arg(d, 0, 'f', 3)
                                     : QStringLiteral("%1 ps").arg(d, 0, 'f', 3));
        model->setItem(r, 1, second);
        model->setItem(r, 2, new QStandardItem(QStringLiteral("(%1, %2)").arg(VoltText(rec->dbVolt1), VoltText(rec->dbVolt2))));
        model->setItem(r, 3, new QStandardItem(VoltText(rec->dbVolt2 - rec->dbVolt1)));
        auto *result = new QStandardItem();
        // Values other than 1 and 0, such as the record's default of 2, mean not judged and show
        // dashes.
        if (rec->ucResult == 1) {
            result->setText(QStringLiteral("Pass"));
            result->setBackground(QColor(0, 225, 0));
            result->setForeground(QColor(Qt::black));
        } else if (rec->ucResult == 0) {
            result->setText(QStringLiteral("Fail"));
            result->setBackground(QColor(255, 0, 0));
            result->setForeground(QColor(Qt::white));
        } else {
            result->setText(QStringLiteral("---"));
            result->setBackground(QColor(Qt::white));
            result->setForeground(QColor(Qt::black));
        }
        model->setItem(r, 4, result);
    }
    // The view gets the new model before the old one is deleted, so it never points at a destroyed
    // model. On the first call m_model is null and the delete does nothing.
    m_table->setModel(model);
    delete m_model;
    m_model = model;
    // Widths come from sample texts measured in the report font: wide for the columns holding a
    // pair of values, narrow for the differences.
    const QFontMetrics fm(m_font);
    const int wide = fm.horizontalAdvance(QStringLiteral(" (100.000MHz,100.000MHz) "));
    const int narrow = fm.horizontalAdvance(QStringLiteral(" 100.000MHz "));
    m_table->setColumnWidth(0, wide);
    m_table->setColumnWidth(2, wide);
    m_table->setColumnWidth(1, narrow);
    m_table->setColumnWidth(3, narrow);
    m_table->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral(" Result ")));
    // Both number the rows of the table just replaced; kept, they would mark and name unrelated
    // occurrences.
    m_rowKeys.clear();
    m_marked.clear();
    refreshRowColours();
}

// Before the first title only the flag is stored; the showTitle call in setDetailData picks it up.
void JxEVDetailDialog::setModified(bool modified)
{
    m_fModified = modified;
    if (!m_title.isEmpty())
        showTitle();
}

// The two numbers are not used for display; setMark sends them along so the receiver knows which
// parameter the row belongs to.
void JxEVDetailDialog::setReportIdentity(int32_t type, int32_t item)
{
    m_iType = type;
    m_iItem = item;
}

// The list is indexed by table row. Rows beyond its end are reported with -1 for both indices.
void JxEVDetailDialog::setRowKeys(const QList<QPair<int32_t, int32_t>> &keys)
{
    m_rowKeys = keys;
}

// Replaces the whole set and recolours without emitting the mark signal, so restoring known marks
// does not echo back to the receiver.
void JxEVDetailDialog::setMarkedRows(const QSet<int32_t> &rows)
{
    m_marked = rows;
    refreshRowColours();
}

// Empties the summary pairs only; the table, the records and the marks stay as they are.
void JxEVDetailDialog::clearAndClose()
{
    for (int i = 0; i < kSummaryPairs; ++i) {
        m_headers[i]->clear();
        m_values[i]->clear();
        m_headers[i]->hide();
        m_values[i]->hide();
    }
    close();
}

// Reapplies font and text colour to every existing cell from m_marked, so it must run after each
// change of the marks or the model. Cells of null records have no item and are skipped.
void JxEVDetailDialog::refreshRowColours()
{
    if (!m_model)
        return;
    QFont plain = m_font;
    plain.setStrikeOut(false);
    for (int r = 0; r < m_model->rowCount(); ++r)
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (QStandardItem *item = m_model->item(r, c)) {
                item->setFont(plain);
                // The result column keeps its own colours.
                if (c + 1 < m_model->columnCount())
                    item->setForeground(m_marked.contains(r) ? QColor(255, 0, 0) : QColor(Qt::black));
            }
}

void JxEVDetailDialog::on_DetailReport_doubleClicked(const QModelIndex &index)
{
    // The index is checked against m_records because the model alone does not tell whether the row
    // has a record.
    if (!index.isValid() || index.row() >= m_records.size() || !m_records[index.row()])
        return;
    // Sends sample positions, not the times the table shows.
    emit sig_DetailReport_Locate_Waveform(m_records[index.row()]->dbPoint1, m_records[index.row()]->dbPoint2);
}

void JxEVDetailDialog::on_btnClose_clicked()
{
    close();
}

void JxEVDetailDialog::on_DetailReport_customContextMenuRequested(const QPoint &pos)
{
    openContextMenu(pos);
}

// Updates the set, then the colours, then emits, so a receiver that reads markedRows already sees
// the new state.
void JxEVDetailDialog::setMark(int row, bool mark)
{
    if (mark)
        m_marked.insert(row);
    else
        m_marked.remove(row);
    refreshRowColours();
    const bool keyed = row >= 0 && row < m_rowKeys.size();
    emit sig_DetailReport_MarkChanged(m_iType, m_iItem, keyed ? m_rowKeys[row].first : -1,
                                      keyed ? m_rowKeys[row].second : -1, row, mark);
}

void JxEVDetailDialog::openContextMenu(const QPoint &pos)
{
    // indexAt expects viewport coordinates, and the menu position below is mapped from the
    // viewport for the same reason.
    const QModelIndex index = m_table->indexAt(pos);
    const int row = index.isValid() ? index.row() : -1;
    QMenu menu(this);
    QAction *save = menu.addAction(tr("Save to CSV..."));
    // These stay null when the click hit no row. The test for a null choice below returns first,
    // so a dismissed menu cannot match them.
    QAction *mark = nullptr, *unmark = nullptr;
    if (row >= 0) {
        menu.addSeparator();
        mark = menu.addAction(tr("Mark to exclude"));
        unmark = menu.addAction(tr("Unmark"));
        mark->setEnabled(!m_marked.contains(row));
        unmark->setEnabled(m_marked.contains(row));
    }
    QAction *chosen = modalDialogs().execMenu(menu, m_table->viewport()->mapToGlobal(pos));
    if (!chosen)
        return;
    if (chosen == save) {
        if (!saveCsv()) {
            QMessageBox box(QMessageBox::Warning, tr("Save EV Detail Report"), tr("Failed to save the report to CSV."),
                            QMessageBox::Ok, this);
            modalDialogs().execMessageBox(box);
        }
    } else if (chosen == mark || chosen == unmark) {
        setMark(row, chosen == mark);
    }
}

bool JxEVDetailDialog::saveCsv()
{
    if (!m_model)
        return false;
    QString name = m_title;
    // Titles may carry subscript tags, which do not belong in a file name.
    name.remove(QStringLiteral("<sub>")).remove(QStringLiteral("</sub>"));
    if (name.isEmpty())
        name = tr("Detail");
    QString path = modalDialogs().saveFileName(this, tr("Save EV Detail Report to CSV"),
                                               QStringLiteral("EV_Detail_%1_Report.csv").arg(name),
                                               tr("CSV Files (*.csv)"));
    if (path.isEmpty())
        return false;
    // Added only when missing, in any letter case: "run1" becomes "run1.csv", while "RUN1.CSV"
    // stays.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    QStringList headers;
    for (int c = 0; c < m_model->columnCount(); ++c)
        headers << m_model->headerData(c, Qt::Horizontal).toString();
    QByteArray out = headers.join(QLatin1Char(',')).toLocal8Bit() + '\n';
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Marked rows are excluded occurrences and are left out of the file.
        if (m_marked.contains(r))
            continue;
        QStringList cells;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QString text = m_model->index(r, c).data().toString();
            // Quotes are doubled and each cell is quoted, because cells such as "(a, b)" contain
            // the separator. The Greek mu becomes a plain u, so the unit does not depend on the
            // local 8-bit encoding.
            text.replace(QLatin1Char('"'), QStringLiteral("\"\"")).replace(QChar(0x03BC), QLatin1Char('u'));
            cells << QLatin1Char('"') + text + QLatin1Char('"');
        }
        out += cells.join(QLatin1Char(',')).toLocal8Bit() + '\n';
    }
    // Written beside the file and put in its place: a failed write leaves the old report whole.
    std::string error;
    return jxfiles::writeWholeFile(path.toStdString(), out.constData(), size_t(out.size()), error);
}
