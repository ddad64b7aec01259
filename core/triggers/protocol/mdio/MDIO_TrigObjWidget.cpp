/*
 * Shows one MDIO frame condition as combo boxes and text entries and converts between these and
 * the condition's packed fields. StoreCondition reads the widgets into the condition, and
 * LoadCondition does the reverse. The positions of the combo box items serve as the stored codes,
 * so the item lists and the conversions must change together. The ST choice rebuilds the OP list,
 * which means ST has to be set before OP. Changes of an address comparison pass through
 * UpdateRangeFields, which adapts both address rows and then has the checker look at the entries
 * again.
 */
#include "core/triggers/protocol/mdio/MDIO_TrigObjWidget.h"

#include "common/triggers/UartFamilyRecord.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObj.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {

// The index in this table is the comparison code kept in the condition and tested in the switch
// below, so the order must not change.
const char *const kMdioCompareTexts[6] = {"=", "!=", ">=", "<=", "In Range", "Not In Range"};

// Writes the two code bits, high bit first, before the name: code 2 with "Read" gives "10 (Read)".
QString MdioOpItem(int code, const char *name)
{
    return QStringLiteral("%1%2 (").arg((code >> 1) & 1).arg(code & 1) + QString::fromLatin1(name) +
           QLatin1Char(')');
}

// The labels and second entry of one address row for comparison code c.
void MdioRangeRow(int c, const QString &letter, QLabel *label1, QLineEdit *edit1, QLabel *label2, QLineEdit *edit2)
{
    QString first, second;
    switch (c) {
    case 0:
        first = letter + QStringLiteral(" =");
        break;
    case 1:
        first = letter + QStringLiteral(" !=");
        break;
    case 2:
        first = letter + QStringLiteral(" >=");
        break;
    case 3:
        first = letter + QStringLiteral(" <=");
        break;
    case 4:
        // The second label stands between the two entries, so the row reads as lower entry, "< P
        // <", upper entry, and the first label is hidden.
        second = QStringLiteral("< ") + letter + QStringLiteral(" <");
        break;
    case 5:
        first = letter + QStringLiteral(" >");
        second = QStringLiteral("OR  ") + letter + QStringLiteral(" <");
        break;
    // A code outside 0-5, such as -1 from a box with no selection, leaves both labels empty and
    // hidden and shows just the first entry.
    default:
        break;
    }
    label1->setText(first);
    label1->setVisible(!first.isEmpty());
    label2->setText(second);
    label2->setVisible(!second.isEmpty());
    edit1->setVisible(true);
    edit2->setVisible(c == 4 || c == 5);
}

// Turns the two address entries into 5-bit values, with negate and spare set through
// ParseCompareValues. No selection (-1) is parsed like "=".
void MdioReadCompare(int code, const QLineEdit *edit1, const QLineEdit *edit2, uint8_t &first, uint8_t &second,
                     bool &negate, bool &spare)
{
    // The byte arrays are named locals because the pointers from constData() must stay valid
    // during the parse call.
    const QByteArray t1 = edit1->text().toLatin1();
    const QByteArray t2 = edit2->text().toLatin1();
    uint32_t a = 0, b = 0;
    ParseCompareValues(code < 0 ? 0 : code, 5, t1.constData(), t2.constData(), a, b, negate, spare);
    first = uint8_t(a & 0x1F);
    second = uint8_t(b & 0x1F);
}

// The meaning of second depends on the code. For the range codes 4 and 5 it is the other bound,
// and both bounds are shown with the full mask 0x1F. For the other codes it is the mask belonging
// to first, so it shapes the first entry's text and the second entry gets the "XXh" filler.
void MdioShowCompare(int code, uint8_t first, uint8_t second, QLineEdit *edit1, QLineEdit *edit2)
{
    if (code == 4 || code == 5) {
        edit1->setText(PatternText(first, 0x1F, 5));
        edit2->setText(PatternText(second, 0x1F, 5));
    } else {
        edit1->setText(PatternText(first, second, 5));
        edit2->setText(QStringLiteral("XXh"));
    }
}

} // namespace

MDIO_TrigObjWidget::MDIO_TrigObjWidget(MDIO_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    // Connects the on_..._currentIndexChanged slots by object name, so the widgets must already
    // exist and bear the names set in BuildForm.
    QMetaObject::connectSlotsByName(this);
    for (QLineEdit *edit : {edPhyAdr1, edPhyAdr2, edRegAdr1, edRegAdr2})
        m_pChecker->AddEdit(edit, 5);
    m_pChecker->AddEdit(edData_Value1, 16);
    // A null condition is accepted: the form still works, and storing and loading return at once.
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // The ST box received its items before the slots were connected, and setting index 0 again
    // emits no signal. Without this direct call the OP list would stay empty.
    on_cbST_currentIndexChanged(0);
    ResetCondition();
}

// Defined here, where cEditValueChecker is a complete type, because the unique_ptr member needs
// that to delete it and the header has just a forward declaration.
MDIO_TrigObjWidget::~MDIO_TrigObjWidget() = default;

void MDIO_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("MDIO_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(289, 258);
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // The object name must match the name inside the slot, as cbST in on_cbST_currentIndexChanged;
    // a mismatch compiles but leaves the slot unconnected.
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    cbST = named(new QComboBox(this), "cbST");
    cbST->addItems({QStringLiteral("Any"), QStringLiteral("00 (Clause45)"), QStringLiteral("01 (Clause22)")});
    cbOP = named(new QComboBox(this), "cbOP");
    grid->addWidget(new QLabel(tr("ST"), this), 0, 0);
    grid->addWidget(cbST, 0, 1);
    grid->addWidget(new QLabel(tr("OP"), this), 1, 0);
    grid->addWidget(cbOP, 1, 1);

    // Builds one framed address row and hands the new widgets back through the pointer references,
    // so the PHY and register rows share one layout.
    auto addressRow = [&](int row, const QString &title, const char *frameName, QComboBox *&choice,
                          const char *choiceName, QLabel *&label1, const char *l1, QLineEdit *&edit1, const char *e1,
                          QLabel *&label2, const char *l2, QLineEdit *&edit2, const char *e2, const QString &between) {
        auto *frame = named(new QFrame(this), frameName);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Sunken);
        auto *column = new QVBoxLayout(frame);
        choice = named(new QComboBox(frame), choiceName);
        for (const char *text : kMdioCompareTexts)
            choice->addItem(QString::fromLatin1(text));
        column->addWidget(choice);
        auto *line = new QHBoxLayout;
        label1 = named(new QLabel(QStringLiteral("="), frame), l1);
        edit1 = named(new QLineEdit(frame), e1);
        label2 = named(new QLabel(between, frame), l2);
        edit2 = named(new QLineEdit(frame), e2);
        for (QLineEdit *edit : {edit1, edit2}) {
            edit->setAlignment(Qt::AlignCenter);
            edit->setMaxLength(8);
        }
        line->addWidget(label1);
        line->addWidget(edit1);
        line->addWidget(label2);
        line->addWidget(edit2);
        column->addLayout(line);
        grid->addWidget(new QLabel(title, this), row, 0);
        grid->addWidget(frame, row, 1);
    };
    addressRow(2, tr("PHYADR (P)"), "frame", cbPhyAdrRange, "cbPhyAdrRange", lbPhyAdrRange1, "lbPhyAdrRange1",
               edPhyAdr1, "edPhyAdr1", lbPhyAdrRange2, "lbPhyAdrRange2", edPhyAdr2, "edPhyAdr2",
               QStringLiteral(" < P < "));
    addressRow(3, tr("REGADR (R)"), "frame_2", cbRegAdrRange, "cbRegAdrRange", lbRegAdrRange1, "lbRegAdrRange1",
               edRegAdr1, "edRegAdr1", lbRegAdrRange2, "lbRegAdrRange2", edRegAdr2, "edRegAdr2",
               QStringLiteral(" < R < "));
    edData_Value1 = named(new QLineEdit(this), "edData_Value1");
    edData_Value1->setAlignment(Qt::AlignCenter);
    grid->addWidget(new QLabel(tr("DATA"), this), 4, 0);
    grid->addWidget(edData_Value1, 4, 1);
    top->addLayout(grid);
    top->addStretch();
}

// Refills the OP list for the chosen start code. In all three lists item 0 is "Any" and item k + 1
// is operation code k, which storing and loading rely on. Clearing drops the former OP selection,
// and the list comes back on "Any".
void MDIO_TrigObjWidget::on_cbST_currentIndexChanged(int index)
{
    cbOP->clear();
    if (index == 1) {
        cbOP->addItem(QStringLiteral("Any"));
        const char *const names[4] = {"Address", "Write", "Post Read Inc Addr", "Read"};
        for (int code = 0; code < 4; ++code)
            cbOP->addItem(MdioOpItem(code, names[code]));
    } else if (index == 2) {
        cbOP->addItems({QStringLiteral("Any"), QStringLiteral("00"), MdioOpItem(1, "Write"), MdioOpItem(2, "Read"),
                        QStringLiteral("11")});
    } else {
        cbOP->addItems({QStringLiteral("Any"), QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("10"),
                        QStringLiteral("11")});
    }
}

void MDIO_TrigObjWidget::on_cbPhyAdrRange_currentIndexChanged(int) { UpdateRangeFields(); }

void MDIO_TrigObjWidget::on_cbRegAdrRange_currentIndexChanged(int) { UpdateRangeFields(); }

void MDIO_TrigObjWidget::UpdateRangeFields()
{
    MdioRangeRow(cbPhyAdrRange->currentIndex(), QStringLiteral("P"), lbPhyAdrRange1, edPhyAdr1, lbPhyAdrRange2,
                 edPhyAdr2);
    MdioRangeRow(cbRegAdrRange->currentIndex(), QStringLiteral("R"), lbRegAdrRange1, edRegAdr1, lbRegAdrRange2,
                 edRegAdr2);
    // Runs last, after the rows have been set for the current comparisons.
    m_pChecker->CheckAll();
}

void MDIO_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    MDIO_TrigObj &c = *m_pCondition;
    const int s = cbST->currentIndex();
    uint8_t frame = 0;
    // Bit 1 says that ST is compared and bit 0 holds its value: item 1 (Clause 45) gives 2, item 2
    // (Clause 22) gives 3, and "Any" leaves both clear.
    if (s > 0)
        frame |= uint8_t(2u | ((s - 1) & 1));
    const int o = cbOP->currentIndex();
    // No selection accepts every operation code.
    const uint8_t ops = o < 0 ? 0xF : o == 0 ? 0 : uint8_t(1u << (o - 1));
    // Each operation code has its own bit: item 3 is code 2, so ops is 4 and the frame gains 0x10.
    // "Any" sets none of them.
    frame |= uint8_t((ops & 0xF) << 2);
    c.m_u8Frame = uint8_t((c.m_u8Frame & 0xC0) | frame);
    bool negate = false, spare = false;
    const int phy = cbPhyAdrRange->currentIndex();
    MdioReadCompare(phy, edPhyAdr1, edPhyAdr2, c.m_u8PhyFirst, c.m_u8PhySecond, negate, spare);
    // The PHY flags are taken now because the register call below reuses negate and spare.
    uint8_t flags = uint8_t((negate ? 1u : 0u) | (spare ? 2u : 0u));
    const int reg = cbRegAdrRange->currentIndex();
    MdioReadCompare(reg, edRegAdr1, edRegAdr2, c.m_u8RegFirst, c.m_u8RegSecond, negate, spare);
    flags |= uint8_t((negate ? 4u : 0u) | (spare ? 8u : 0u));
    c.m_u8CompareFlags = flags;
    uint32_t value = 0, mask = 0;
    ReadPattern(edData_Value1->text(), 16, value, mask);
    c.m_DataValue[0] = uint8_t(value >> 8);
    c.m_DataValue[1] = uint8_t(value);
    c.m_DataMask[0] = uint8_t(mask >> 8);
    c.m_DataMask[1] = uint8_t(mask);
    // Register code 4 with PHY code 2 gives 0x42. A box with no selection (-1) ends up as 15 in
    // its half, which LoadCondition shows as the first item.
    c.m_u8CompareCodes = uint8_t(reg * 16 + (phy & 15));
}

void MDIO_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const MDIO_TrigObj &c = *m_pCondition;
    // ST comes first because a changed index runs the slot that refills the OP list and would undo
    // an operation code chosen earlier.
    cbST->setCurrentIndex((c.m_u8Frame & 2u) ? (c.m_u8Frame & 1u) + 1 : 0);
    const int ops = (c.m_u8Frame >> 2) & 0xF;
    int item = 0;
    // The box can show a single code, so the highest set bit wins: ops 4 stops at k = 2 and
    // selects item 3. With no bit set the item stays 0, "Any".
    for (int k = 3; k >= 0; --k)
        if ((ops >> k) & 1) {
            item = k + 1;
            break;
        }
    cbOP->setCurrentIndex(item);
    const int phy = c.m_u8CompareCodes & 0xF;
    const int reg = c.m_u8CompareCodes >> 4;
    cbPhyAdrRange->setCurrentIndex(phy < 6 ? phy : 0);
    cbRegAdrRange->setCurrentIndex(reg < 6 ? reg : 0);
    MdioShowCompare(phy, c.m_u8PhyFirst, c.m_u8PhySecond, edPhyAdr1, edPhyAdr2);
    MdioShowCompare(reg, c.m_u8RegFirst, c.m_u8RegSecond, edRegAdr1, edRegAdr2);
    edData_Value1->setText(PatternText(uint32_t(c.m_DataValue[0]) << 8 | c.m_DataValue[1],
                                       uint32_t(c.m_DataMask[0]) << 8 | c.m_DataMask[1], 16));
    // Needed even though the boxes have slots: an index that did not change emits no signal, and
    // the texts were set after the boxes.
    UpdateRangeFields();
}

void MDIO_TrigObjWidget::ResetCondition()
{
    for (QComboBox *choice : {cbST, cbOP, cbPhyAdrRange, cbRegAdrRange})
        choice->setCurrentIndex(0);
    for (QLineEdit *edit : {edPhyAdr1, edPhyAdr2, edRegAdr1, edRegAdr2})
        edit->setText(QStringLiteral("XXh"));
    edData_Value1->setText(QStringLiteral("XXXXh"));
    UpdateRangeFields();
}
