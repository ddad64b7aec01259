/*
 * Builds the cell widgets for each visible limit parameter and tracks how many limit texts are
 * invalid. EVTableItems holds the logic of one row: typing in an edit runs checkEdit, and a click
 * on the check box enables or greys the row. Both end in a signal that makes EVTable count all
 * rows again and report the sum with its kind. setItems has to run first, since the row accessors
 * index straight into the rows it made.
 */
#include "apps/scopeapp/ev/EVTable.h"

#include "apps/scopeapp/ev/EvLimitFormat.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kBlack = QStringLiteral("color: rgb(0,0,0)");
const QString kRed = QStringLiteral("color: rgb(255,0,0)");
} // namespace

EVTableItems::EVTableItems(QWidget *parent) : QWidget(parent) {}

// The cell widgets are made as children of this object's parent, the table, because setItems then
// hands them to setCellWidget.
void EVTableItems::init(int row, const EV_PARAM_SPEC &parameter)
{
    m_row = row;
    QWidget *host = parentWidget();
    m_checkCell = new QWidget(host);
    auto *layout = new QHBoxLayout(m_checkCell);
    layout->setContentsMargins(0, 0, 0, 0);
    m_checkBox = new QCheckBox(m_checkCell);
    m_checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_checkBox->setChecked(parameter.bEnable);
    layout->addWidget(m_checkBox);
    layout->addWidget(new QLabel(parameter.strSymbol, m_checkCell));
    connect(m_checkBox, &QCheckBox::clicked, this, &EVTableItems::on_CheckBox_Clicked);

    m_description = new QLabel(parameter.strDescription, host);

    // The texts are set before the edits are connected: the initial texts count as valid.
    m_minimum = new QLineEdit(parameter.strMin, host);
    m_minEditable = parameter.bMinEditable;
    m_minimum->setEnabled(m_minEditable && parameter.bEnable);
    connect(m_minimum, &QLineEdit::textChanged, this, &EVTableItems::on_LineEditMin_Changed);
    m_maximum = new QLineEdit(parameter.strMax, host);
    m_maxEditable = parameter.bMaxEditable;
    m_maximum->setEnabled(m_maxEditable && parameter.bEnable);
    connect(m_maximum, &QLineEdit::textChanged, this, &EVTableItems::on_LineEditMax_Changed);

    m_unitType = parameter.iValueKind;
    // The edits already have their enabled state; this call brings the description in line with
    // the check box too. setItems connects the row only after init, so the signal does not reach
    // the table.
    on_CheckBox_Clicked(parameter.bEnable);
}

bool EVTableItems::isChecked() const
{
    return m_checkBox && m_checkBox->isChecked();
}

void EVTableItems::setChecked(bool checked)
{
    if (!m_checkCell)
        return;
    // QCheckBox::setChecked does not raise clicked, so the enabled states are set here and not
    // through on_CheckBox_Clicked, and the table gets no signal.
    m_checkBox->setChecked(checked);
    m_description->setEnabled(checked);
    m_minimum->setEnabled(m_minEditable && checked);
    m_maximum->setEnabled(m_maxEditable && checked);
}

int64_t EVTableItems::minimumValue(bool *unlimited) const
{
    if (!m_minimum)
        return 0;
    // The comparison is by text, so typing a change and then undoing it gives the stored value
    // back. Any other text is parsed.
    if (m_stored[0].set && m_minimum->text() == m_stored[0].text) {
        if (unlimited)
            *unlimited = m_stored[0].unlimited;
        return m_stored[0].value;
    }
    return ParseEVLimit(m_minimum->text(), m_unitType, unlimited);
}

int64_t EVTableItems::maximumValue(bool *unlimited) const
{
    if (!m_maximum)
        return 0;
    if (m_stored[1].set && m_maximum->text() == m_stored[1].text) {
        if (unlimited)
            *unlimited = m_stored[1].unlimited;
        return m_stored[1].value;
    }
    return ParseEVLimit(m_maximum->text(), m_unitType, unlimited);
}

void EVTableItems::setStoredLimits(int64_t minimum, bool minimumUnlimited, int64_t maximum, bool maximumUnlimited)
{
    // The edit's present text becomes the key to the stored value, so the texts have to be set
    // before this call; a different text set later is parsed instead.
    if (m_minimum)
        m_stored[0] = {true, m_minimum->text(), minimum, minimumUnlimited};
    if (m_maximum)
        m_stored[1] = {true, m_maximum->text(), maximum, maximumUnlimited};
}

void EVTableItems::setMinimumText(const QString &text)
{
    if (m_minimum)
        m_minimum->setText(text);
}

void EVTableItems::setMaximumText(const QString &text)
{
    if (m_maximum)
        m_maximum->setText(text);
}

void EVTableItems::on_CheckBox_Clicked(bool fChecked)
{
    if (m_maxEditable)
        m_maximum->setEnabled(fChecked);
    if (m_minEditable)
        m_minimum->setEnabled(fChecked);
    m_description->setEnabled(fChecked);
    // Only the invalid edits of checked rows count in the table's total.
    m_pending = fChecked ? m_errorCount : -m_errorCount;
    emit sig_CheckBox_Clicked(m_pending);
}

void EVTableItems::on_LineEditMin_Changed(const QString &)
{
    checkEdit(m_minimum, 0);
    emit sig_LineEdit_Valid(m_pending);
    m_pending = 0;
}

void EVTableItems::on_LineEditMax_Changed(const QString &)
{
    checkEdit(m_maximum, 1);
    emit sig_LineEdit_Valid(m_pending);
    m_pending = 0;
}

// m_errorCount moves only when an edit's validity flips, so it stays between 0 and 2. For a time
// limit that was valid, typing 5 adds 1, 5n leaves the count alone, and 5ns takes the 1 off again.
bool EVTableItems::checkEdit(QLineEdit *edit, int slot)
{
    QString text = edit->text();
    // Blanks have to go first, as EVLimitRangeCheck refuses them: 5 ns would leave a number part
    // with a trailing space.
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    bool ok = false;
    // A lone X has no unit word, so it has to be accepted before ParseEVUnit turns it down.
    if (text.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
        ok = true;
    } else {
        QString number;
        const int exponent = ParseEVUnit(text, m_unitType, &number);
        ok = exponent >= 0 && EVLimitRangeCheck(number, EVLimitLowerBound(m_unitType),
                                                EVLimitUpperBound(m_unitType), exponent, m_unitType);
    }
    edit->setStyleSheet(ok ? kBlack : kRed);
    if (m_valid[slot] && !ok) {
        ++m_errorCount;
        m_pending = 1;
    } else if (!m_valid[slot] && ok) {
        --m_errorCount;
        m_pending = -1;
    }
    m_valid[slot] = ok;
    return ok;
}

EVTable::EVTable(QWidget *parent) : QTableWidget(parent) {}

// Hidden parameters get no row, and m_rowMap keeps the place of each shown one in the caller's
// list: with the second of three hidden it holds 0 and 2.
void EVTable::setItems(const QStringList &labels, const QList<EV_PARAM_SPEC> &parameters, int kind)
{
    clearItems();
    m_errorTotal = 0;
    QList<EV_PARAM_SPEC> kept;
    QList<uint16_t> map;
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters[i].bVisible) {
            kept.append(parameters[i]);
            map.append(uint16_t(i));
        }
    }
    setRowCount(kept.size());
    setColumnCount(4);
    m_rowMap = map;
    setHorizontalHeaderLabels(labels);
    for (int k = 0; k < kept.size(); ++k) {
        auto *row = new EVTableItems(this);
        // The row object is itself a child widget of the table and would be drawn over it once the
        // table is shown; only its cells are meant to be seen.
        row->hide();
        row->init(k, kept[k]);
        m_rows.append(row);
        connect(row, &EVTableItems::sig_LineEdit_Valid, this, &EVTable::on_LineEdit_Valid);
        connect(row, &EVTableItems::sig_CheckBox_Clicked, this, &EVTable::on_CheckBox_Clicked);
        setCellWidget(k, 0, row->checkCell());
        setCellWidget(k, 1, row->descriptionLabel());
        setCellWidget(k, 2, row->minimumEdit());
        setCellWidget(k, 3, row->maximumEdit());
    }
    resizeColumnsToContents();
    m_kind = kind;
    recount();
}

void EVTable::clearItems()
{
    clear();
    setRowCount(0);
    // The row objects sit in no cell, so removing the table's rows does not free them.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_rowMap.clear();
}

int EVTable::itemCount() const
{
    return m_rows.size();
}

bool EVTable::isItemEnabled(int row) const
{
    return m_rows[row]->isChecked();
}

void EVTable::setItemEnabled(int row, bool enabled)
{
    m_rows[row]->setChecked(enabled);
    // The row sends no signal for a change made by the program, so the total is refreshed here.
    recount();
}

int64_t EVTable::minimum(int row, bool *unlimited) const
{
    return m_rows[row]->minimumValue(unlimited);
}

int64_t EVTable::maximum(int row, bool *unlimited) const
{
    return m_rows[row]->maximumValue(unlimited);
}

void EVTable::setMinimumText(int row, const QString &text)
{
    m_rows[row]->setMinimumText(text);
}

void EVTable::setMaximumText(int row, const QString &text)
{
    m_rows[row]->setMaximumText(text);
}

void EVTable::setStoredLimits(int row, int64_t minimum, bool minimumUnlimited, int64_t maximum,
                              bool maximumUnlimited)
{
    m_rows[row]->setStoredLimits(minimum, minimumUnlimited, maximum, maximumUnlimited);
}

void EVTable::on_LineEdit_Valid(int)
{
    recount();
}

void EVTable::on_CheckBox_Clicked(int)
{
    recount();
}

// A checked row with two bad edits and an unchecked row with one give a total of 2.
void EVTable::recount()
{
    int total = 0;
    for (const EVTableItems *row : m_rows)
        total += row->countedErrors();
    m_errorTotal = total;
    emit sig_TableError_Changed(m_kind, m_errorTotal);
}
