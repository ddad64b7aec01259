/*
 * Table model for the scale settings of the regulators, where the cells beside the address column
 * are combo boxes and line edits placed on the view. The model itself supplies only address and
 * header texts; values are read and written through the widgets, kept in m_widgets by column, then
 * row. The revision, 0 or 1, decides the columns and item texts. To change it, delete the widgets,
 * set the revision, allocate the arrays and create the widgets again, in that order. A new VR type
 * in a row refills that row's I_OUT scales.
 */
#include "apps/mixscope/protocol/modules/duz3/MultipleVRTableViewEx.h"

#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

const char *const kHeaders1[9] = {"Address",         "VR",              "I_OUT Scale",
                                  "I_IN Scale",      "V_IN Scale",      "I_OUT Custom (A)",
                                  "I_IN Custom (A)", "V_IN_MIN Custom (V)", "V_IN_MAX Custom (V)"};
const char *const kHeaders2[11] = {"Address",          "VR",
                                   "I_OUT Scale",      "I_IN Scale",
                                   "V_IN Scale",       "PWR Scale",
                                   "I_OUT Custom (A)", "I_IN Custom (A)",
                                   "V_IN_MIN Custom (V)", "V_IN_MAX Custom (V)",
                                   "PWR_MAX Custom (W)"};

// The item table of a combo column (by revision).
template <std::size_t N>
void fill(QComboBox *box, const jx::pa::Duz3ScaleEntry (&items)[N], bool longText, int count = int(N))
{
    // The scale code is stored as the item's user data, so values are found by code and not by
    // list position. The count is held to the array's size.
    for (int i = 0; i < count && i < int(N); ++i)
        box->addItem(QString::fromLatin1(longText ? items[i].first : items[i].second), items[i].code);
}

} // namespace

MultipleVRTableViewEx::MultipleVRTableViewEx(QObject *parent, int revision)
    : QAbstractTableModel(parent), m_iRevision(revision)
{
    AllocateWidgetArrays();
}

MultipleVRTableViewEx::~MultipleVRTableViewEx() = default;

int MultipleVRTableViewEx::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no rows; a revision other than 0 or 1 gives an
    // empty table.
    return parent.isValid() || (m_iRevision != 0 && m_iRevision != 1) ? 0 : kRows;
}

int MultipleVRTableViewEx::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_iRevision == 0 ? 9 : m_iRevision == 1 ? 11 : 0;
}

QVariant MultipleVRTableViewEx::data(const QModelIndex &index, int role) const
{
    // Addresses are shown from 1: row 0 reads "1". Other cells have no model text, as their
    // widgets show the value.
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0 && index.row() < kRows)
        return QString::number(index.row() + 1);
    return QVariant();
}

QVariant MultipleVRTableViewEx::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole)
        return QFont(QStringLiteral("Arial"), 9);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (m_iRevision == 0 && section >= 0 && section < 9)
            return QString::fromLatin1(kHeaders1[section]);
        if (m_iRevision == 1)
            return section >= 0 && section < 11 ? QString::fromLatin1(kHeaders2[section]) : QString();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

MultipleVRTableViewEx::Kind MultipleVRTableViewEx::kindOf(int column) const
{
    if (column <= 0 || column >= columnCount())
        return None;
    // Revision 0 has combos in columns 1 to 4 and edits in 5 to 8; revision 1 has combos in 1 to 5
    // and edits in 6 to 10.
    const int combos = m_iRevision == 1 ? 5 : 4;
    return column <= combos ? Combo : Edit;
}

void MultipleVRTableViewEx::AllocateWidgetArrays()
{
    // This only forgets the old pointers and deletes nothing, so DeleteCellWidgets must come
    // first.
    m_widgets.assign(size_t(columnCount()), std::vector<QWidget *>(kRows, nullptr));
}

// Changes the column count at once but not m_widgets, which keeps its old size until
// AllocateWidgetArrays is called.
void MultipleVRTableViewEx::SetRevision(int revision) { m_iRevision = revision; }

// The VR type limits the choice: type 0 gets the first eight current scales, type 1 the first
// three, and another value leaves the box empty.
void MultipleVRTableViewEx::fillIOutScales(QComboBox *box, int vrType) const
{
    const bool longText = m_iRevision == 0;
    if (vrType == 0)
        fill(box, jx::pa::Duz3CurrentScalesHigh, longText, 8);
    else if (vrType == 1)
        fill(box, jx::pa::Duz3CurrentScalesHigh, longText, 3);
}

// Needs arrays allocated for the current revision, since they are indexed here without a check:
// going from revision 0 to 1 raises the columns from 9 to 11.
void MultipleVRTableViewEx::CreateCellWidgets(QTableView *view)
{
    m_pView = view;
    const bool longText = m_iRevision == 0;
    for (int column = 0; column < columnCount(); ++column) {
        for (int row = 0; row < kRows; ++row) {
            QWidget *widget = nullptr;
            if (kindOf(column) == Combo) {
                auto *box = new QComboBox(view);
                switch (column) {
                case 1:
                    // Filled before the connection is made, because adding the first item selects
                    // it and emits currentIndexChanged. The row property lets the shared slot tell
                    // which row changed.
                    fill(box, jx::pa::Duz3VrTypes, longText);
                    box->setProperty("row", row);
                    if (m_iRevision == 0)
                        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                &MultipleVRTableViewEx::onVRTypeChangedRevision_1);
                    else
                        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                &MultipleVRTableViewEx::onVRTypeChangedRevision_2);
                    break;
                case 2:
                    // The full list is offered until the row's VR type first changes.
                    fill(box, jx::pa::Duz3CurrentScalesHigh, longText);
                    break;
                case 3:
                    fill(box, jx::pa::Duz3CurrentScalesLow, longText);
                    break;
                case 4:
                    fill(box, jx::pa::Duz3VoltageScales, longText);
                    break;
                default:
                    fill(box, jx::pa::Duz3PowerScales, longText);
                    break;
                }
                widget = box;
            } else if (kindOf(column) == Edit) {
                widget = new QLineEdit(view);
            }
            if (!widget)
                continue;
            widget->setFont(view->font());
            m_widgets[size_t(column)][size_t(row)] = widget;
            view->setIndexWidget(index(row, column), widget);
        }
    }
}

void MultipleVRTableViewEx::DeleteCellWidgets()
{
    // The view lets go of its index widgets itself (and deletes them): a widget deleted behind
    // its back would stay in its editor list.
    for (size_t column = 0; column < m_widgets.size(); ++column)
        for (size_t row = 0; row < m_widgets[column].size(); ++row) {
            QWidget *&w = m_widgets[column][row];
            if (!w)
                continue;
            // The index must still be valid under the current revision, as the view ignores an
            // invalid one. After a switch from 1 to 0, columns 9 and 10 could no longer be removed
            // this way.
            if (m_pView)
                m_pView->setIndexWidget(index(int(row), int(column)), nullptr);
            else
                delete w;
            w = nullptr;
        }
}

QWidget *MultipleVRTableViewEx::CellWidget(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= int(m_widgets.size()))
        return nullptr;
    return m_widgets[size_t(column)][size_t(row)];
}

// Set the VR type in column 1 before the I_OUT scale in column 2, because a type change refills
// the scale box and drops its selection.
void MultipleVRTableViewEx::SetComboValue(int row, int value, int column)
{
    auto *box = qobject_cast<QComboBox *>(CellWidget(row, column));
    if (!box)
        return;
    const int i = box->findData(value);
    // A code that is not in the list selects the second entry.
    box->setCurrentIndex(i >= 0 ? i : 1);
}

int MultipleVRTableViewEx::GetComboValue(int row, int column) const
{
    auto *box = qobject_cast<QComboBox *>(CellWidget(row, column));
    // Gives 0 both for a cell without a combo and for a combo with nothing selected, so 0 alone
    // does not prove a choice.
    return box ? box->currentData(Qt::UserRole).toInt() : 0;
}

void MultipleVRTableViewEx::SetEditValue(int row, double value, int column)
{
    auto *edit = qobject_cast<QLineEdit *>(CellWidget(row, column));
    if (!edit)
        return;
    char text[64];
    // Five decimals are kept, so a value can come back rounded: 0.123456 is shown and read back as
    // 0.12346.
    std::snprintf(text, sizeof text, "%.5f", value);
    edit->setText(QString::fromLatin1(text));
}

double MultipleVRTableViewEx::GetEditValue(int row, int column) const
{
    auto *edit = qobject_cast<QLineEdit *>(CellWidget(row, column));
    if (!edit)
        return 0.0;
    // The leading decimal number of the text ("1.5V" reads 1.5, "abc" 0), in the C locale.
    const QByteArray text = edit->text().toLatin1();
    return std::strtod(text.constData(), nullptr);
}

// The index is the position in the type list, not the item's code. A null sender, as in a direct
// call of the slots, changes nothing.
void MultipleVRTableViewEx::vrTypeChanged(QObject *sender, int index)
{
    if (!sender)
        return;
    const int row = sender->property("row").toInt();
    if (auto *scale = qobject_cast<QComboBox *>(CellWidget(row, 2))) {
        // Clearing and refilling would otherwise emit a selection change for each intermediate
        // state. The earlier scale is not kept; the second entry is selected.
        const QSignalBlocker block(scale);
        scale->clear();
        fillIOutScales(scale, index);
        scale->setCurrentIndex(1);
    }
    // Columns 5 and 10 are the power scale and its custom maximum, which exist only at revision 1.
    // An index other than 0 or 1 leaves their state alone.
    if (m_iRevision == 1 && (index == 0 || index == 1)) {
        // A type 2 regulator reports no power: its power cells are off.
        if (QWidget *w = CellWidget(row, 5))
            w->setEnabled(index == 0);
        if (QWidget *w = CellWidget(row, 10))
            w->setEnabled(index == 0);
    }
}

// sender() is valid only while a slot runs from a signal, so it is read here and passed on. Both
// slots share one handler, which checks the revision itself.
void MultipleVRTableViewEx::onVRTypeChangedRevision_1(int iIndex) { vrTypeChanged(sender(), iIndex); }
void MultipleVRTableViewEx::onVRTypeChangedRevision_2(int iIndex) { vrTypeChanged(sender(), iIndex); }
