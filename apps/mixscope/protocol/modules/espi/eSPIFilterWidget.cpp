/*
 * Lets the user edit the eSPI display filter: two hide options, a show or hide mode and a table of
 * conditions entered through a dialog. The widget works on m_copy, its own copy of the filter's
 * parameter block, where conditions lie in parallel arrays with a count. Adding and deleting
 * change the copy, while the check boxes and radio buttons hold their state themselves until
 * FilterApply. FilterApply writes both to the filter, FilterUpdate2UI reads the block back, and
 * FilterClear empties the conditions on both sides.
 */
#include "apps/mixscope/protocol/modules/espi/eSPIFilterWidget.h"

#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "common/triggers/BitPattern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cstring>

namespace B = PAParamBlock;
namespace F = eSPIFilterBlock;

namespace {
// The position is the selector number stored in a condition, and the dialog's combo box uses it as
// its index, so reordering would change the meaning of stored conditions.
const char *const kSelectors[34] = {
    "PUT_PC", "GET_PC", "PUT_NP", "GET_NP", "PUT_IOWR_SHORT", "PUT_IORD_SHORT", "PUT_MEMWR_SHORT", "PUT_MEMRD_SHORT",
    "PUT_VWIRE", "GET_VWIRE", "PUT_OOB", "GET_OOB", "PUT_FLASH", "GET_FLASH", "GET_STATUS", "SET_CONFIGURE",
    "GET_CONFIGURE", "OOB MSG", "Flash Read", "Flash Write", "Flash Erase", "Memory Read 32", "Memory Read 64",
    "Memory Write 32", "Memory Write 64", "Message", "Message + Data", "SC Without Data", "SC With Data(MC)",
    "SC With Data(FC)", "SC With Data(LC)", "SC With Data(OC)", "UC Without Data(LC)", "UC Without Data(OC)"};
// The position is the operator number that eSPIFilterConditionText and the dialog's label tables
// also use; the three must stay in step.
const char *const kOperators[7] = {"No Address Condition", "=", "!=", ">", "<", "In Range", "Not In Range"};

// toUpper also raises the suffix, so the replace restores it; hex digits contain no H. 0x62
// becomes "0000000000000062h".
QString hex16(uint64_t v) { return QStringLiteral("%1h").arg(qulonglong(v), 16, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("H"), QLatin1String("h")); }

// Text that does not parse yields 0, with no message to the user.
uint64_t patternValue(const QString &text)
{
    jx::triggers::BitPattern p;
    p.length = jx::triggers::BitPattern::kMaxLength;
    if (!p.fromText(text.trimmed().toLatin1().constData()))
        return 0;
    uint64_t v = 0;
    // The first character ends up as the highest bit, so 1, 0, 1 gives 5. A character other than
    // '1' counts as 0.
    for (int i = 0; i < p.length; ++i)
        v = v << 1 | (p.characters[i] == '1' ? 1u : 0u);
    return v;
}
} // namespace

// The number can come straight from a parameter block, so one outside the table gives an empty
// text instead of reading past its end.
QString eSPIFilterSelectorName(int s) { return s >= 0 && s < 34 ? QString::fromLatin1(kSelectors[s]) : QString(); }
QString eSPIFilterOperatorName(int op) { return op >= 0 && op < 7 ? QString::fromLatin1(kOperators[op]) : QString(); }

QString eSPIFilterConditionText(int op, uint64_t a, uint64_t b)
{
    switch (op) {
    case 1: return QStringLiteral("Address = ") + hex16(a);
    case 2: return QStringLiteral("Address != ") + hex16(a);
    case 3: return QStringLiteral("Address > ") + hex16(a);
    case 4: return QStringLiteral("Address < ") + hex16(a);
    case 5: return hex16(a) + QStringLiteral(" < Address < ") + hex16(b);
    case 6: return QStringLiteral("Address > ") + hex16(a) + QStringLiteral(" or Address < ") + hex16(b);
    // Operator 0 and unknown numbers show no condition.
    default: return QStringLiteral("---");
    }
}

// ---- condition dialog ----------------------------------------------------------------------

eSPIFilterSettingDlg::eSPIFilterSettingDlg(const eSPIFilterCondition &c, QWidget *parent) : QDialog(parent), m_condition(c)
{
    setObjectName(QStringLiteral("eSPIFilterSettingDlg"));
    setWindowTitle(tr("Hide Items Settings"));
    resize(371, 302);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("OP Code / Cycle Type (Command)"), this));
    m_pCommand = new QComboBox(this);
    m_pCommand->setObjectName(QStringLiteral("cbCommand"));
    for (const char *n : kSelectors)
        m_pCommand->addItem(QString::fromLatin1(n));
    layout->addWidget(m_pCommand);
    layout->addWidget(new QLabel(tr("Address"), this));
    m_pAddressCond = new QComboBox(this);
    m_pAddressCond->setObjectName(QStringLiteral("cbAddressCond"));
    for (const char *n : kOperators)
        m_pAddressCond->addItem(QString::fromLatin1(n));
    layout->addWidget(m_pAddressCond);
    m_pAddr = new QWidget(this);
    m_pAddr->setObjectName(QStringLiteral("wdAddrSetting"));
    auto *grid = new QGridLayout(m_pAddr);
    m_pText = new QLabel(m_pAddr);
    m_pValue = new QLineEdit(m_pAddr);
    m_pValue->setObjectName(QStringLiteral("edValue"));
    m_pText2 = new QLabel(m_pAddr);
    m_pValue2 = new QLineEdit(m_pAddr);
    m_pValue2->setObjectName(QStringLiteral("edValue2"));
    grid->addWidget(m_pText, 0, 0);
    grid->addWidget(m_pValue, 0, 1);
    grid->addWidget(m_pText2, 1, 0);
    grid->addWidget(m_pValue2, 1, 1);
    layout->addWidget(m_pAddr);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("OK"), this);
    auto *cancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &eSPIFilterSettingDlg::on_bnOK_clicked);
    connect(cancel, &QPushButton::clicked, this, &eSPIFilterSettingDlg::on_bnCancel_clicked);
    // Out-of-range numbers fall back to entry 0, so both boxes have a selection for
    // on_bnOK_clicked to store.
    m_pCommand->setCurrentIndex(c.selector >= 0 && c.selector < 34 ? c.selector : 0);
    m_pAddressCond->setCurrentIndex(c.op >= 0 && c.op < 7 ? c.op : 0);
    m_pValue->setText(hex16(c.a));
    m_pValue2->setText(hex16(c.b));
    connect(m_pAddressCond, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &eSPIFilterSettingDlg::on_cbAddressCond_currentIndexChanged);
    // The slot is called by hand because it was connected after the index was set, and the labels
    // have no text until it runs.
    on_cbAddressCond_currentIndexChanged(m_pAddressCond->currentIndex());
}

void eSPIFilterSettingDlg::on_cbAddressCond_currentIndexChanged(int op)
{
    // Together the labels read as a formula around the two edits: operator 5 gives "a < A < b" and
    // operator 6 "A > a or A < b".
    static const char *const first[7] = {"", "A =", "A !=", "A >", "A <", "", "A >"};
    static const char *const second[7] = {"", "", "", "", "", "< A <", "or A <"};
    if (op < 0 || op > 6)
        op = 0;
    m_pText->setText(QString::fromLatin1(first[op]));
    m_pText2->setText(QString::fromLatin1(second[op]));
    m_pValue->setVisible(op != 0);
    // Just the two range operators, 5 and 6, need a second bound.
    m_pValue2->setVisible(op >= 5);
    m_pAddr->setEnabled(op != 0);
}

// m_condition changes here alone, so a cancelled dialog keeps what it was given. The second value
// is stored even while its edit is hidden; operators below 5 leave it out of the condition text.
void eSPIFilterSettingDlg::on_bnOK_clicked()
{
    m_condition.selector = m_pCommand->currentIndex();
    m_condition.op = m_pAddressCond->currentIndex();
    m_condition.a = patternValue(m_pValue->text());
    m_condition.b = patternValue(m_pValue2->text());
    accept();
}

// ---- filter widget -------------------------------------------------------------------------

eSPIFilterWidget::eSPIFilterWidget(ceSPIFilter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    setObjectName(QStringLiteral("eSPIFilterWidget"));
    resize(313, 405);
    // The copy must be filled before loadControls and fillTable run at the end, as both read from
    // it.
    std::memcpy(m_copy, m_pFilter->Block(), F::kSize);
    auto *layout = new QVBoxLayout(this);
    m_pHideDetail = new QCheckBox(tr("Hide Detail Display"), this);
    m_pHideAlert = new QCheckBox(tr("Hide Alert"), this);
    layout->addWidget(m_pHideDetail);
    layout->addWidget(m_pHideAlert);
    auto *mode = new QHBoxLayout;
    m_pShow = new QRadioButton(tr("Show"), this);
    m_pHide = new QRadioButton(tr("Hide"), this);
    mode->addWidget(m_pShow);
    mode->addWidget(m_pHide);
    mode->addWidget(new QLabel(tr("items when condition matched."), this));
    layout->addLayout(mode);
    m_pTable = new QTableView(this);
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({tr("Command"), tr("Addr. Condition")});
    m_pTable->setModel(m_pModel);
    m_pTable->verticalHeader()->hide();
    // This relies on the resize above: a width of 313 leaves 284, split into columns of 113 and
    // 170 pixels.
    const int w = width() - 29;
    m_pTable->setColumnWidth(0, w * 40 / 100);
    m_pTable->setColumnWidth(1, w * 60 / 100);
    layout->addWidget(m_pTable);
    auto *buttons = new QHBoxLayout;
    m_pAdd = new QPushButton(QIcon(QStringLiteral(":/icon/res/AddCross.png")), tr("Add Condition"), this);
    m_pDelete = new QPushButton(tr("Delete Select"), this);
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pDelete);
    layout->addLayout(buttons);
    connect(m_pAdd, &QPushButton::clicked, this, &eSPIFilterWidget::on_bnAddCondition_clicked);
    connect(m_pDelete, &QPushButton::clicked, this, &eSPIFilterWidget::on_bnDelete_clicked);
    // The clicked signal comes from user actions and not from setChecked, so loadControls does not
    // report a change.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_pHide, m_pShow, m_pHideDetail, m_pHideAlert})
        connect(b, &QAbstractButton::clicked, this, &eSPIFilterWidget::On_WidgetChange);
    loadControls();
    fillTable();
}

// The stored count is clamped to 0..kMaxConditions, so loops over the conditions stay inside the
// arrays whatever the block holds.
int eSPIFilterWidget::ConditionCount() const
{
    const int32_t n = B::Get<int32_t>(m_copy, F::kCount);
    return n < 0 ? 0 : n > F::kMaxConditions ? F::kMaxConditions : n;
}

// Selector and operator are 4 bytes apart, the two addresses 8: condition 2 lies at kCommand + 8
// and kValueA + 16. The index is not checked, so callers stay below ConditionCount.
eSPIFilterCondition eSPIFilterWidget::ConditionAt(int i) const
{
    eSPIFilterCondition c;
    c.selector = B::Get<int32_t>(m_copy, F::kCommand + 4 * i);
    c.op = B::Get<int32_t>(m_copy, F::kOperator + 4 * i);
    c.a = B::Get<uint64_t>(m_copy, F::kValueA + 8 * i);
    c.b = B::Get<uint64_t>(m_copy, F::kValueB + 8 * i);
    return c;
}

// Appends behind the last condition and returns false, with nothing changed, when the arrays are
// full. The filter itself sees the new entry after FilterApply.
bool eSPIFilterWidget::AddCondition(const eSPIFilterCondition &c)
{
    const int n = ConditionCount();
    if (n >= F::kMaxConditions)
        return false;
    B::Put<int32_t>(m_copy, F::kCommand + 4 * n, c.selector);
    B::Put<int32_t>(m_copy, F::kOperator + 4 * n, c.op);
    B::Put<uint64_t>(m_copy, F::kValueA + 8 * n, c.a);
    B::Put<uint64_t>(m_copy, F::kValueB + 8 * n, c.b);
    B::Put<int32_t>(m_copy, F::kCount, n + 1);
    fillTable();
    m_bChanged = true;
    On_WidgetChange();
    return true;
}

void eSPIFilterWidget::loadControls()
{
    m_pShow->setChecked(m_copy[F::kMode] != 0);
    // In a group of exclusive radio buttons the checked one cannot be unchecked directly; checking
    // Hide is what clears Show.
    m_pHide->setChecked(m_copy[F::kMode] == 0);
    m_pHideDetail->setChecked(m_copy[F::kHideDetails] != 0);
    m_pHideAlert->setChecked(m_copy[F::kHideAlerts] != 0);
}

// Rebuilds the table so that row i shows condition i, which on_bnDelete_clicked depends on. The
// buttons follow the count: no adding when full, no deleting when empty.
void eSPIFilterWidget::fillTable()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const int n = ConditionCount();
    for (int i = 0; i < n; ++i) {
        const eSPIFilterCondition c = ConditionAt(i);
        m_pModel->appendRow({new QStandardItem(eSPIFilterSelectorName(c.selector)),
                             new QStandardItem(eSPIFilterConditionText(c.op, c.a, c.b))});
    }
    m_pAdd->setEnabled(n < F::kMaxConditions);
    m_pDelete->setEnabled(n > 0);
}

void eSPIFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // Bytes before kMode keep the filter's own values. The copy has to come first, since m_copy
    // still holds the flags as last loaded and would overwrite the ones taken from the controls
    // below.
    std::memcpy(b + F::kMode, m_copy + F::kMode, F::kSize - F::kMode);
    b[F::kMode] = m_pShow->isChecked() ? 1 : 0;
    b[F::kHideDetails] = m_pHideDetail->isChecked() ? 1 : 0;
    b[F::kHideAlerts] = m_pHideAlert->isChecked() ? 1 : 0;
    b[F::kEnabled] = 1;
    m_bChanged = false;
}

void eSPIFilterWidget::FilterClear()
{
    m_copy[F::kMode] = m_copy[F::kHideDetails] = m_copy[F::kHideAlerts] = 0;
    // A count of 0 is enough to drop the conditions; their old bytes stay in the arrays and are
    // overwritten by later additions.
    B::Put<int32_t>(m_copy, F::kCount, 0);
    uint8_t *b = m_pFilter->Block();
    B::Put<int32_t>(b, F::kCount, 0);
    b[F::kEnabled] = 0;
    m_bChanged = false;
    loadControls();
    fillTable();
}

// Edits not yet applied are lost, because the filter's block replaces the working copy.
void eSPIFilterWidget::FilterUpdate2UI()
{
    ClearChildWidgets(this);
    std::memcpy(m_copy, m_pFilter->Block(), F::kSize);
    loadControls();
    fillTable();
    m_bChanged = false;
}

void eSPIFilterWidget::on_bnAddCondition_clicked()
{
    // The dialog lives on the stack past exec, so its condition can still be read after it closes.
    eSPIFilterSettingDlg dlg(eSPIFilterCondition{}, this);
    if (dlg.exec() == QDialog::Accepted)
        AddCondition(dlg.Condition());
}

void eSPIFilterWidget::on_bnDelete_clicked()
{
    // Without a current cell the row is -1 and nothing happens. One row, the current one, is
    // deleted per click.
    const int r = m_pTable->currentIndex().row();
    const int n = ConditionCount();
    if (r < 0 || r >= n)
        return;
    m_pModel->removeRow(r);
    // Later entries move down one place, in rising order so that each is read before it is
    // overwritten. With four conditions and row 1 deleted, 2 goes to 1, 3 goes to 2, and the count
    // becomes 3.
    for (int i = r; i + 1 < n; ++i) {
        B::Put<int32_t>(m_copy, F::kCommand + 4 * i, B::Get<int32_t>(m_copy, F::kCommand + 4 * (i + 1)));
        B::Put<int32_t>(m_copy, F::kOperator + 4 * i, B::Get<int32_t>(m_copy, F::kOperator + 4 * (i + 1)));
        B::Put<uint64_t>(m_copy, F::kValueA + 8 * i, B::Get<uint64_t>(m_copy, F::kValueA + 8 * (i + 1)));
        B::Put<uint64_t>(m_copy, F::kValueB + 8 * i, B::Get<uint64_t>(m_copy, F::kValueB + 8 * (i + 1)));
    }
    B::Put<int32_t>(m_copy, F::kCount, n - 1);
    // The table row was removed directly, without fillTable, so the buttons are updated here for
    // the new count.
    m_pAdd->setEnabled(n - 1 < F::kMaxConditions);
    m_pDelete->setEnabled(n - 1 > 0);
    m_bChanged = true;
    On_WidgetChange();
}
