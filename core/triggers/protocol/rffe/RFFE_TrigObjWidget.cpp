/*
 * Lets the user edit one RFFE condition as typed bit patterns and copies it between the entries
 * and an RFFE_TrigObj as value and mask bytes. The row picked in Command_Sel drives the rest: its
 * slot resets the eleven entries through ClearFields for row 0, or through ApplyCommand for a
 * later row, which also registers them with the width checker. SaveToObject and LoadFromObject are
 * the two directions of the copy, and both do nothing without an owner. EntryAt, RffeEntryWidth
 * and RffeEntryBit share one numbering of the entries, so a change to one must be made in the
 * others.
 */
#include "core/triggers/protocol/rffe/RFFE_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/rffe/RFFE_Commands.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::rffe;

namespace {

constexpr int kRffeEntryCount = 11;

QLabel *RffeHeading(const QString &text, const char *name, QWidget *parent, QColor colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(25);
    QPalette palette = label->palette();
    // All three colour groups are set so that the heading keeps its colour when the window loses
    // focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, colour);
    label->setPalette(palette);
    // A label does not paint its Window colour by itself; without this the palette set above would
    // not show.
    label->setAutoFillBackground(true);
    return label;
}

QFrame *RffeLine(const char *name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The width entry i (AL, AH, SA, D1 ... D8) is checked at for command row `row`.
int RffeEntryWidth(int i, int row)
{
    if (i == 2)
        return 4;
    // The high address is the one entry whose width depends on the row. Row 11, for example, gives
    // 5 bits, so 1Fh passes and 3Fh is reported.
    if (i == 1)
        return RffeCommandRow(row).addressHighBits;
    return 8;
}

// Bit i stands for entry i of EntryAt, so D1 (entry 3) is 0x0008 and D8 (entry 10) is 0x0400.
// SaveToObject builds the data bits as kEntryD1 << n instead, so kEntryD1 has to stay bit 3.
uint16_t RffeEntryBit(int i)
{
    return uint16_t(1u << i);
}

} // namespace

RFFE_TrigObjWidget::RFFE_TrigObjWidget(RFFE_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pOwner(owner)
{
    // The form comes first because everything below uses its widgets, and connectSlotsByName finds
    // the on_..._... slots' senders by the object names BuildForm gives them.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    spinBox_DO->setEnabled(false);
    spinBox_DO->setRange(0, 255);
    spinBox_DO->setValue(0);
    AnyOffset->setChecked(true);
    if (m_pOwner)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pOwner, &cTrigObj::on_EditValueErr);
    QMetaObject::connectSlotsByName(this);
    // The combo box already stands at 0 once its first item is added, so this emits no change and
    // the slot does not run. The explicit ClearFields below is what fills and disables the
    // entries.
    Command_Sel->setCurrentIndex(0);
    ClearFields();
}

RFFE_TrigObjWidget::~RFFE_TrigObjWidget() = default;

void RFFE_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("RFFE_TrigObjWidget"));
    resize(375, 471);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    label_C = RffeHeading(tr("Command"), "label_C", this, QColor(255, 255, 153));
    verticalLayout->addWidget(label_C);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setContentsMargins(5, -1, 5, -1);
    // Items are added in table order with none left out, so the item index is the command row
    // number used throughout this class.
    Command_Sel = new QComboBox(this);
    Command_Sel->setObjectName(QStringLiteral("Command_Sel"));
    for (int i = 0; i < kRffeCommandCount; ++i)
        Command_Sel->addItem(QString::fromLatin1(RffeCommandRow(i).text));
    horizontalLayout->addWidget(Command_Sel);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addWidget(RffeLine("line", this));

    auto *Address_GridLayout = new QGridLayout;
    Address_GridLayout->setSpacing(5);
    label_SA = RffeHeading(tr("SA / MID"), "label_SA", this, QColor(255, 204, 153));
    label_A = RffeHeading(tr("Address"), "label_A", this, QColor(204, 255, 255));
    Address_GridLayout->addWidget(label_SA, 0, 0);
    Address_GridLayout->addWidget(label_A, 0, 1);
    Input_SA = new QLineEdit(this);
    Input_SA->setObjectName(QStringLiteral("Input_SA"));
    Address_GridLayout->addWidget(Input_SA, 1, 0);
    Address_Layout = new QWidget(this);
    Address_Layout->setObjectName(QStringLiteral("Address_Layout"));
    Address_Layout->setMinimumWidth(250);
    auto *horizontalLayout_2 = new QHBoxLayout(Address_Layout);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    label_AH = new QLabel(tr("High"), Address_Layout);
    label_AH->setObjectName(QStringLiteral("label_AH"));
    Input_AH = new QLineEdit(Address_Layout);
    Input_AH->setObjectName(QStringLiteral("Input_AH"));
    Input_AH->setFixedWidth(80);
    label_AL = new QLabel(tr("Low"), Address_Layout);
    label_AL->setObjectName(QStringLiteral("label_AL"));
    Input_AL = new QLineEdit(Address_Layout);
    Input_AL->setObjectName(QStringLiteral("Input_AL"));
    Input_AL->setFixedWidth(80);
    for (QWidget *w : {static_cast<QWidget *>(label_AH), static_cast<QWidget *>(Input_AH),
                       static_cast<QWidget *>(label_AL), static_cast<QWidget *>(Input_AL)})
        horizontalLayout_2->addWidget(w);
    Address_GridLayout->addWidget(Address_Layout, 1, 1);
    verticalLayout->addLayout(Address_GridLayout);
    verticalLayout->addWidget(RffeLine("line_5", this));

    label_D = RffeHeading(tr("Data"), "label_D", this, QColor(153, 204, 255));
    verticalLayout->addWidget(label_D);
    Offset_Data = new QWidget(this);
    Offset_Data->setObjectName(QStringLiteral("Offset_Data"));
    auto *gridLayout_3 = new QGridLayout(Offset_Data);
    AnyOffset = new QRadioButton(tr("Any Offset"), Offset_Data);
    AnyOffset->setObjectName(QStringLiteral("AnyOffset"));
    FixOffset = new QRadioButton(tr("Fixed Offset"), Offset_Data);
    FixOffset->setObjectName(QStringLiteral("FixOffset"));
    spinBox_DO = new QSpinBox(Offset_Data);
    spinBox_DO->setObjectName(QStringLiteral("spinBox_DO"));
    spinBox_DO->setMaximumWidth(50);
    label_Bytes = new QLabel(tr("byte(s)"), Offset_Data);
    label_Bytes->setObjectName(QStringLiteral("label_Bytes"));
    gridLayout_3->addWidget(AnyOffset, 0, 0);
    gridLayout_3->addWidget(FixOffset, 1, 0);
    gridLayout_3->addWidget(spinBox_DO, 1, 1);
    gridLayout_3->addWidget(label_Bytes, 1, 2);
    verticalLayout->addWidget(Offset_Data);
    verticalLayout->addWidget(RffeLine("line_2", this));

    auto *gridLayout_2 = new QGridLayout;
    gridLayout_2->setHorizontalSpacing(5);
    gridLayout_2->setVerticalSpacing(15);
    gridLayout_2->setContentsMargins(1, 0, 10, 10);
    // Two bytes share a grid row, each as a label and an entry. For n = 5 that is grid row 2, with
    // "Byte 6" in column 2 and its entry in column 3.
    for (int n = 0; n < 8; ++n) {
        label_Byte[n] = new QLabel(tr("Byte %1").arg(n + 1), this);
        label_Byte[n]->setObjectName(QStringLiteral("label_%1").arg(n + 1));
        label_Byte[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Input_D[n] = new QLineEdit(this);
        Input_D[n]->setObjectName(QStringLiteral("Input_D%1").arg(n + 1));
        Input_D[n]->setMaximumWidth(50);
        gridLayout_2->addWidget(label_Byte[n], n / 2, (n % 2) * 2);
        gridLayout_2->addWidget(Input_D[n], n / 2, (n % 2) * 2 + 1);
    }
    verticalLayout->addLayout(gridLayout_2);
}

// Gives null outside 0 to 10. The loops in this file stay within kRffeEntryCount and use the
// result unchecked, so that count and this switch have to agree.
QLineEdit *RFFE_TrigObjWidget::EntryAt(int i) const
{
    switch (i) {
    case 0:
        return Input_AL;
    case 1:
        return Input_AH;
    case 2:
        return Input_SA;
    default:
        return i >= 3 && i < kRffeEntryCount ? Input_D[i - 3] : nullptr;
    }
}

void RFFE_TrigObjWidget::ClearFields()
{
    spinBox_DO->setEnabled(false);
    spinBox_DO->setValue(0);
    AnyOffset->setChecked(true);
    {
        // Index 0's slot would clear again.
        const QSignalBlocker block(Command_Sel);
        Command_Sel->setCurrentIndex(0);
    }
    // The checker is emptied before the texts are replaced, and nothing is added back: with row 0
    // no entry is enabled for typing.
    m_pChecker->RemoveAll();
    for (int i = 0; i < kRffeEntryCount; ++i) {
        QLineEdit *entry = EntryAt(i);
        entry->setText(entry == Input_SA ? QStringLiteral("Xh") : QStringLiteral("XXh"));
        entry->setEnabled(false);
    }
}

// Expects an index inside the command table, which the slot ensures, because both the width and
// the enabled state are looked up by it.
void RFFE_TrigObjWidget::ApplyCommand(int index)
{
    // Starting from an empty checker means each entry is registered once, with the width that
    // belongs to the new row.
    m_pChecker->RemoveAll();
    for (int i = 0; i < kRffeEntryCount; ++i) {
        QLineEdit *entry = EntryAt(i);
        entry->setText(entry == Input_SA ? QStringLiteral("Xh") : QStringLiteral("XXh"));
        m_pChecker->AddEdit(entry, uint8_t(RffeEntryWidth(i, index)));
        entry->setEnabled(RffeEntryEnabled(index, RffeEntryBit(i)));
    }
    m_pChecker->CheckAll();
}

// An index of -1 (nothing selected) is treated like row 0, and an index past the table is ignored
// so that no lookup runs beyond it.
void RFFE_TrigObjWidget::on_Command_Sel_currentIndexChanged(int index)
{
    if (index <= 0)
        ClearFields();
    else if (index < kRffeCommandCount)
        ApplyCommand(index);
}

// Qt emits clicked for a user's click or click(), not for setChecked. Code that sets the radio
// buttons itself therefore has to set the spin box's enabled state too, as ClearFields does.
void RFFE_TrigObjWidget::on_AnyOffset_clicked(bool checked)
{
    if (checked)
        spinBox_DO->setEnabled(false);
}

void RFFE_TrigObjWidget::on_FixOffset_clicked(bool checked)
{
    if (checked)
        spinBox_DO->setEnabled(true);
}

// Copies the form into the owner. Each entry yields a value and a mask in which a set bit is
// compared and an X is not: 1X0Xb in an 8-bit entry gives value 0x08 and mask 0xFA.
void RFFE_TrigObjWidget::SaveToObject()
{
    RFFE_TrigObj *o = m_pOwner;
    if (!o)
        return;
    // currentIndex is -1 when nothing is selected; that is stored as row 0, any command.
    const int row = std::max(0, Command_Sel->currentIndex());
    uint32_t value = 0, mask = 0;
    kit::ReadPatternEntry(Input_SA, 4, value, mask);
    o->m_u8SaValue = uint8_t(value);
    o->m_u8SaMask = uint8_t(mask);
    // For Reg_Wr and Reg_Rd the typed value decides the stored mask. 1Xh reads as value 0x10 and
    // stores mask 0x1F, while 0Xh reads as value 0 and keeps the mask as read, 0xF0.
    kit::ReadPatternEntry(Input_AL, 8, value, mask);
    o->m_u8AddrLowValue = uint8_t(value);
    // Reg_Wr and Reg_Rd carry a 5-bit address in the command byte.
    o->m_u8AddrLowMask = value != 0 && (row == kRegWrRow || row == kRegRdRow) ? 0x1F : uint8_t(mask);
    kit::ReadPatternEntry(Input_AH, 8, value, mask);
    o->m_u8AddrHighValue = uint8_t(value);
    o->m_u8AddrHighMask = uint8_t(mask);
    // The row is kept beside code and mask because LoadFromObject selects by row, and the code
    // alone is ambiguous: rows 0 and 1 both have code 0x00 and differ only in mask.
    o->m_u8CommandIndex = uint8_t(row);
    o->m_u8CmdValue = RffeCommandRow(row).code;
    o->m_u8CmdMask = RffeCommandRow(row).mask;
    for (int n = 0; n < RFFE_TrigObj::kDataBytes; ++n) {
        if (!RffeEntryEnabled(row, uint16_t(kEntryD1 << n)))
            continue;
        kit::ReadPatternEntry(Input_D[n], 8, value, mask);
        o->m_DataValue[n] = uint8_t(value);
        // Reg_0_Wr's data is seven bits.
        o->m_DataMask[n] = row == kReg0WrRow && mask != 0 ? 0x7F : uint8_t(mask);
        // The loop runs upwards, so the last byte with a compared bit wins. With D1 and D5 filled
        // in, m_u8LastData ends as 4.
        if (o->m_DataMask[n] != 0)
            o->m_u8LastData = uint8_t(n);
    }
    o->m_fFixedOffset = FixOffset->isChecked();
    // A number left in the spin box is dropped when any offset is chosen, so the stored offset is
    // then 0.
    o->m_u8FixedOffset = o->m_fFixedOffset ? uint8_t(spinBox_DO->value()) : 0;
}

// Shows the owner's condition without changing it. The row has to be selected before the patterns
// are shown, because the slot it triggers overwrites every entry with don't care.
void RFFE_TrigObjWidget::LoadFromObject()
{
    const RFFE_TrigObj *o = m_pOwner;
    if (!o)
        return;
    m_pChecker->RemoveAll();
    // A stored index beyond the table shows as any command.
    const int row = o->m_u8CommandIndex < kRffeCommandCount ? o->m_u8CommandIndex : 0;
    // A change of row sets the row's entries up first.
    Command_Sel->setCurrentIndex(row);
    kit::ShowPatternEntry(Input_AH, o->m_u8AddrHighValue, o->m_u8AddrHighMask, 8);
    // The width has to match the mask SaveToObject stores. Value 0x10 with mask 0x1F is fully
    // specified in 5 bits and shows as 10h; in 8 bits the top three would count as don't care.
    const int lowBits = row == kRegWrRow || row == kRegRdRow ? 5 : 8;
    kit::ShowPatternEntry(Input_AL, o->m_u8AddrLowValue, o->m_u8AddrLowMask, lowBits);
    kit::ShowPatternEntry(Input_SA, o->m_u8SaValue, o->m_u8SaMask, 4);
    // The offset's value decides which button is shown; m_fFixedOffset is not consulted here.
    if (o->m_u8FixedOffset != 0) {
        FixOffset->setChecked(true);
        spinBox_DO->setEnabled(true);
        spinBox_DO->setValue(o->m_u8FixedOffset);
    } else {
        AnyOffset->setChecked(true);
    }
    // Reg_0_Wr is stored with data mask 0x7F, so seven bits let 0x7F show as the plain value 7Fh.
    const int dataBits = row == kReg0WrRow ? 7 : 8;
    for (int n = 0; n < RFFE_TrigObj::kDataBytes; ++n)
        kit::ShowPatternEntry(Input_D[n], o->m_DataValue[n], o->m_DataMask[n], dataBits);
}
