/*
 * Lets the user edit one SVI2 condition through lists and compare buttons. The lists hold their
 * own choice, while the negations and comparison codes live in widget members that the buttons
 * change; nothing reaches the condition object until SaveToObject, and LoadFromObject goes the
 * other way. List index 0 means don't care and becomes a zero mask, and index n becomes code n -
 * 1. The two SVT mode lists decide what the telemetry lists contain, so a change there refills
 * them and drops their selection.
 */
#include "core/triggers/protocol/svi2/SVI2_TrigObjWidget.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/svi2/SVI2_Lists.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObj.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {

// The single-bit SVD fields: list and bit position.
struct Svi2BitField
{
    // A pointer to member, so the one constant table serves each widget instance through
    // this->*list.
    QComboBox *SVI2_TrigObjWidget::*list;
    int bit;
};
// Saving and loading both walk this table, which keeps the two directions on the same bit
// positions.
constexpr Svi2BitField kSvi2BitFields[] = {
    {&SVI2_TrigObjWidget::cbVDD, 9},  {&SVI2_TrigObjWidget::cbVDDNB, 8}, {&SVI2_TrigObjWidget::cbPSI0_L, 7},
    {&SVI2_TrigObjWidget::cbPSI1_L, 6}, {&SVI2_TrigObjWidget::cbTFN, 5},
};

QToolButton *Svi2ToolButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    // The object name is what connectSlotsByName matches against slots such as
    // on_bnNotSVD_clicked, so renaming a button cuts it off from its slot.
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QPixmap(QStringLiteral(":/image/res/WZK_EQU.png"))));
    return b;
}

QComboBox *Svi2Combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setFont(QFont(QString(), 9));
    return c;
}

QLabel *Svi2Label(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A label over its list.
QVBoxLayout *Svi2Column(QLabel *label, QComboBox *list)
{
    auto *column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(list);
    return column;
}

// The list's field from (index - 1) at shift over width bits, when its index is above 0.
void Svi2SaveField(const QComboBox *list, int shift, int width, uint16_t &value, uint16_t &mask)
{
    // Index 0 (don't care) and -1 (nothing selected) leave value and mask alone, so the field's
    // mask bits stay 0 if the caller started from 0.
    const int index = list->currentIndex();
    if (index <= 0)
        return;
    // For the slope trim (shift 2, width 3) the field is 7 << 2 = 0x1C. Index 4 stands for code 3
    // and adds 0x0C to the value and 0x1C to the mask. The & bits below keeps a code that is too
    // large out of the neighbouring fields.
    const uint16_t bits = uint16_t(((1u << width) - 1u) << shift);
    value = uint16_t(value | ((uint32_t(index - 1) << shift) & bits));
    mask = uint16_t(mask | bits);
}

void Svi2LoadField(QComboBox *list, int shift, int width, uint16_t value, uint16_t mask)
{
    const uint16_t bits = uint16_t(((1u << width) - 1u) << shift);
    // Reverses Svi2SaveField: value 0x0C with mask 0x1C gives 3 + 1 = index 4. One set mask bit is
    // enough for the whole field to count as compared.
    list->setCurrentIndex((mask & bits) == 0 ? 0 : int((value & bits) >> shift) + 1);
}

} // namespace

QString SVI2_TrigObjWidget::CompareIconPath(int code)
{
    // Equal has no case of its own and shares the default with unknown codes, so a path is always
    // returned.
    switch (code) {
    case kNotEqual:
        return QStringLiteral(":/image/res/WZK_NEQ.png");
    case kGreater:
        return QStringLiteral(":/image/res/WZK_GRE.png");
    case kLessOrEqual:
        return QStringLiteral(":/image/res/WZK_LEQ.png");
    default:
        return QStringLiteral(":/image/res/WZK_EQU.png");
    }
}

SVI2_TrigObjWidget::SVI2_TrigObjWidget(SVI2_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pOwner(owner)
{
    InitPictures();
    // The order matters: the lists must exist before they are filled, and the slots are connected
    // last, when the named children are in place and filling can no longer set them off.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FillLists();
    // An explicitly hidden child stays hidden when the form is shown. The group is still built
    // because the load, clear and enable methods use its list.
    gbAUX->hide();
    QMetaObject::connectSlotsByName(this);
}

// Creates all child widgets as members or layout parts parented to the form or its groups, so Qt
// deletes them with it. The lists stay empty until FillLists.
void SVI2_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SVI2_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(291, 427);
    const QFont arial(QStringLiteral("Arial"), 9);
    auto *gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    gbSVDPacket = new QGroupBox(tr("SVD Packet"), this);
    gbSVDPacket->setObjectName(QStringLiteral("gbSVDPacket"));
    gbSVDPacket->setFont(arial);
    auto *verticalLayout_4 = new QVBoxLayout(gbSVDPacket);
    auto *horizontalLayout = new QHBoxLayout;
    bnNotSVD = Svi2ToolButton(gbSVDPacket, "bnNotSVD");
    cbVDD = Svi2Combo(gbSVDPacket, "cbVDD");
    cbVDDNB = Svi2Combo(gbSVDPacket, "cbVDDNB");
    cbPSI0_L = Svi2Combo(gbSVDPacket, "cbPSI0_L");
    horizontalLayout->addWidget(bnNotSVD);
    horizontalLayout->addLayout(Svi2Column(Svi2Label(tr("VDD"), gbSVDPacket, "label"), cbVDD));
    horizontalLayout->addLayout(Svi2Column(Svi2Label(tr("VDDNB"), gbSVDPacket, "label_2"), cbVDDNB));
    horizontalLayout->addLayout(Svi2Column(Svi2Label(tr("PSI0_L"), gbSVDPacket, "label_3"), cbPSI0_L));
    verticalLayout_4->addLayout(horizontalLayout);
    auto *gridLayout = new QGridLayout;
    cbPSI1_L = Svi2Combo(gbSVDPacket, "cbPSI1_L");
    cbTFN = Svi2Combo(gbSVDPacket, "cbTFN");
    cbLoadLineSlopeTrim = Svi2Combo(gbSVDPacket, "cbLoadLineSlopeTrim");
    cbOffsetTrim = Svi2Combo(gbSVDPacket, "cbOffsetTrim");
    gridLayout->addWidget(Svi2Label(tr("PSI1_L"), gbSVDPacket, "label_4"), 0, 0);
    gridLayout->addWidget(cbPSI1_L, 1, 0);
    gridLayout->addWidget(Svi2Label(tr("TFN"), gbSVDPacket, "label_5"), 0, 1);
    gridLayout->addWidget(cbTFN, 1, 1);
    gridLayout->addWidget(Svi2Label(tr("Load Line Slope Trim"), gbSVDPacket, "label_6"), 2, 0);
    gridLayout->addWidget(cbLoadLineSlopeTrim, 3, 0);
    gridLayout->addWidget(Svi2Label(tr("Offset Trim"), gbSVDPacket, "label_7"), 2, 1);
    gridLayout->addWidget(cbOffsetTrim, 3, 1);
    verticalLayout_4->addLayout(gridLayout);
    auto *line = new QFrame(gbSVDPacket);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout_4->addWidget(line);
    auto *horizontalLayout_2 = new QHBoxLayout;
    bnOperSVID = Svi2ToolButton(gbSVDPacket, "bnOperSVID");
    cbSVID = Svi2Combo(gbSVDPacket, "cbSVID");
    horizontalLayout_2->addWidget(Svi2Label(tr("SVID"), gbSVDPacket, "label_8"));
    horizontalLayout_2->addWidget(bnOperSVID);
    horizontalLayout_2->addWidget(cbSVID, 1);
    verticalLayout_4->addLayout(horizontalLayout_2);
    // The SVD group spans both columns of row 0. Below it the SVT group takes rows 1 and 2 of the
    // left column, beside the AUX group and its spacer.
    gridLayout_2->addWidget(gbSVDPacket, 0, 0, 1, 2);

    gbSVTPacket = new QGroupBox(tr("SVT Packet"), this);
    gbSVTPacket->setObjectName(QStringLiteral("gbSVTPacket"));
    gbSVTPacket->setFont(arial);
    auto *verticalLayout_9 = new QVBoxLayout(gbSVTPacket);
    auto *horizontalLayout_3 = new QHBoxLayout;
    bnNotSVT = Svi2ToolButton(gbSVTPacket, "bnNotSVT");
    // The names of cbSVT1 and cbSVT0 carry the link to their currentIndexChanged slots, as the
    // button names do for clicks.
    cbSVT1 = Svi2Combo(gbSVTPacket, "cbSVT1");
    cbSVT0 = Svi2Combo(gbSVTPacket, "cbSVT0");
    horizontalLayout_3->addWidget(bnNotSVT);
    horizontalLayout_3->addLayout(Svi2Column(Svi2Label(tr("SVT1"), gbSVTPacket, "label_9"), cbSVT1));
    horizontalLayout_3->addLayout(Svi2Column(Svi2Label(tr("SVT0"), gbSVTPacket, "label_10"), cbSVT0));
    verticalLayout_9->addLayout(horizontalLayout_3);
    auto *horizontalLayout_4 = new QHBoxLayout;
    bnOperVDD = Svi2ToolButton(gbSVTPacket, "bnOperVDD");
    lbVDDVolt = Svi2Label(tr("VDD Voltage"), gbSVTPacket, "lbVDDVolt");
    lbVDDVolt->setFont(arial);
    cbVDDVolt = Svi2Combo(gbSVTPacket, "cbVDDVolt");
    horizontalLayout_4->addWidget(bnOperVDD);
    horizontalLayout_4->addLayout(Svi2Column(lbVDDVolt, cbVDDVolt), 1);
    verticalLayout_9->addLayout(horizontalLayout_4);
    auto *horizontalLayout_5 = new QHBoxLayout;
    bnOperVDDNB = Svi2ToolButton(gbSVTPacket, "bnOperVDDNB");
    lbVDDNBVolt = Svi2Label(tr("VDDNB Voltage"), gbSVTPacket, "lbVDDNBVolt");
    cbVDDNBVolt = Svi2Combo(gbSVTPacket, "cbVDDNBVolt");
    horizontalLayout_5->addWidget(bnOperVDDNB);
    horizontalLayout_5->addLayout(Svi2Column(lbVDDNBVolt, cbVDDNBVolt), 1);
    verticalLayout_9->addLayout(horizontalLayout_5);
    gridLayout_2->addWidget(gbSVTPacket, 1, 0, 2, 1);

    gbAUX = new QGroupBox(tr("AUX"), this);
    gbAUX->setObjectName(QStringLiteral("gbAUX"));
    gbAUX->setFont(arial);
    auto *verticalLayout_10 = new QVBoxLayout(gbAUX);
    cbAUX = Svi2Combo(gbAUX, "cbAUX");
    verticalLayout_10->addWidget(cbAUX);
    gridLayout_2->addWidget(gbAUX, 1, 1);
    // The expanding spacer takes up the free height in the right column, so the AUX group is not
    // stretched to match the SVT group.
    gridLayout_2->addItem(new QSpacerItem(20, 120, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

void SVI2_TrigObjWidget::FillLists()
{
    // Adding items to an empty combo box moves its index from -1 to 0 and emits
    // currentIndexChanged. The blockers hold that back until the function returns; otherwise a
    // connected slot would refill the telemetry lists midway.
    const QSignalBlocker b1(cbSVT1);
    const QSignalBlocker b0(cbSVT0);
    cbVDD->addItems({QStringLiteral("Xh"), QStringLiteral("Not VDD(0h)"), QStringLiteral("VDD(1h)")});
    cbVDDNB->addItems({QStringLiteral("Xh"), QStringLiteral("Not VDDNB(0h)"), QStringLiteral("VDDNB(1h)")});
    // The position of each item is its meaning, index 1 for code 0 and index 2 for code 1, so
    // items must not be reordered or inserted.
    for (QComboBox *list : {cbPSI0_L, cbPSI1_L, cbTFN, cbSVT1, cbSVT0, cbAUX})
        list->addItems({QStringLiteral("Xh"), QStringLiteral("0h"), QStringLiteral("1h")});
    cbLoadLineSlopeTrim->addItems({QStringLiteral("Xh"), QStringLiteral("Remove all LL droop(0h)"),
                                   QStringLiteral("Initial LL Slope -40%(1h)"), QStringLiteral("Initial LL Slope -20%(2h)"),
                                   QStringLiteral("Initial LL Slope(3h)"), QStringLiteral("Initial LL Slope +20%(4h)"),
                                   QStringLiteral("Initial LL Slope +40%(5h)"), QStringLiteral("Initial LL Slope +60%(6h)"),
                                   QStringLiteral("Initial LL Slope +80%(7h)")});
    cbOffsetTrim->addItems({QStringLiteral("Xh"), QStringLiteral("Remove all LL offset(0h)"),
                            QStringLiteral("Initial offset -25 mV(1h)"), QStringLiteral("Use Initial offset(2h)"),
                            QStringLiteral("Initial offset +25 mV(3h)")});
    cbSVID->addItems(svi2::VidList());
    cbVDDVolt->addItems(svi2::VoltageList());
    cbVDDNBVolt->addItems(svi2::VoltageList());
}

void SVI2_TrigObjWidget::ShowCompareIcon(int type, int code, int index)
{
    // The array order defines the index argument: 0 and 1 are the negation buttons, 2 the VID
    // comparison, 3 and 4 the two telemetry comparisons.
    QToolButton *buttons[] = {bnNotSVD, bnNotSVT, bnOperSVID, bnOperVDD, bnOperVDDNB};
    if (index < 0 || index > 4)
        return;
    // Type 1 is a two-state negation, where non-zero shows as not equal; other types take the low
    // two bits as one of four comparisons.
    const int shown = type == 1 ? (code != 0 ? kNotEqual : kEqual) : (code & 3);
    buttons[index]->setIcon(QIcon(QPixmap(CompareIconPath(shown))));
    // The path is also kept as a dynamic property, so the shown state can be read back as text.
    buttons[index]->setProperty("compareIcon", CompareIconPath(shown));
}

void SVI2_TrigObjWidget::on_bnNotSVD_clicked()
{
    // Only the widget's copy flips here; the condition object keeps its old negation until
    // SaveToObject.
    m_fSvdNegated = !m_fSvdNegated;
    ShowCompareIcon(1, m_fSvdNegated, 0);
}

void SVI2_TrigObjWidget::on_bnNotSVT_clicked()
{
    m_fSvtNegated = !m_fSvtNegated;
    ShowCompareIcon(1, m_fSvtNegated, 1);
}

void SVI2_TrigObjWidget::on_bnOperSVID_clicked()
{
    // Steps through the four comparisons and wraps: (3 + 1) & 3 = 0.
    m_iSvidCode = (m_iSvidCode + 1) & 3;
    ShowCompareIcon(2, m_iSvidCode, 2);
}

void SVI2_TrigObjWidget::on_bnOperVDD_clicked()
{
    m_iVddCode = (m_iVddCode + 1) & 3;
    ShowCompareIcon(2, m_iVddCode, 3);
}

void SVI2_TrigObjWidget::on_bnOperVDDNB_clicked()
{
    m_iVddnbCode = (m_iVddnbCode + 1) & 3;
    ShowCompareIcon(2, m_iVddnbCode, 4);
}

void SVI2_TrigObjWidget::on_cbSVT1_currentIndexChanged(int)
{
    ApplyTelemetryMode();
}

void SVI2_TrigObjWidget::on_cbSVT0_currentIndexChanged(int)
{
    ApplyTelemetryMode();
}

void SVI2_TrigObjWidget::RefreshVDDVolt()
{
    // Clearing drops the selection, so callers set the index again afterwards.
    cbVDDVolt->clear();
    cbVDDVolt->addItems(svi2::VoltageList());
}

void SVI2_TrigObjWidget::RefreshVDDNBVolt()
{
    cbVDDNBVolt->clear();
    cbVDDNBVolt->addItems(svi2::VoltageList());
}

void SVI2_TrigObjWidget::RefreshVDDNBCurrent()
{
    // The current list has 257 entries against 513 in the voltage list, so an index from one is
    // not valid for the other.
    cbVDDNBVolt->clear();
    cbVDDNBVolt->addItems(svi2::CurrentList());
}

// Relabels and refills the two telemetry lists to fit the chosen SVT bits. It also runs when code
// changes the mode lists, not just on user input, so telemetry selections have to be set after the
// mode.
void SVI2_TrigObjWidget::ApplyTelemetryMode()
{
    const int s1 = cbSVT1->currentIndex();
    const int s0 = cbSVT0->currentIndex();
    // Indices are one above the bits: 1 and 2 mean SVT1 = 0 and SVT0 = 1, 1 and 1 mean both bits
    // 0. Every other pair, including a don't care in either list, falls through to two voltages.
    if (s1 == 1 && s0 == 2) {
        lbVDDVolt->setText(tr("VDDNB Voltage"));
        lbVDDNBVolt->setText(tr("VDDNB Current"));
        RefreshVDDVolt();
        RefreshVDDNBCurrent();
    } else if (s1 == 1 && s0 == 1) {
        lbVDDVolt->setText(tr("VDD Voltage"));
        lbVDDNBVolt->setText(tr("VDD Current"));
        RefreshVDDVolt();
        RefreshVDDNBCurrent();
    } else {
        lbVDDVolt->setText(tr("VDD Voltage"));
        lbVDDNBVolt->setText(tr("VDDNB Voltage"));
        RefreshVDDVolt();
        RefreshVDDNBVolt();
    }
    // An old selection would name a different quantity after the switch, so both lists return to
    // don't care.
    cbVDDVolt->setCurrentIndex(0);
    cbVDDNBVolt->setCurrentIndex(0);
}

void SVI2_TrigObjWidget::ResetSvtPart()
{
    // If an index really changes, the signal runs ApplyTelemetryMode, which brings the voltage
    // lists back; at index 0 already, no signal comes and the lists are in that form anyway.
    cbSVT1->setCurrentIndex(0);
    cbSVT0->setCurrentIndex(0);
    cbVDDVolt->setCurrentIndex(0);
    cbVDDNBVolt->setCurrentIndex(0);
    lbVDDVolt->setText(tr("VDD Voltage"));
    lbVDDNBVolt->setText(tr("VDDNB Voltage"));
    m_fSvtNegated = false;
    m_iVddCode = 0;
    m_iVddnbCode = 0;
    ShowCompareIcon(1, 0, 1);
    ShowCompareIcon(2, 0, 3);
    ShowCompareIcon(2, 0, 4);
}

// Returns the editor to its blank state without touching the condition object. The enabled states
// set here are fixed defaults and do not look at the owner's line flags.
void SVI2_TrigObjWidget::ClearFields()
{
    for (QComboBox *list : {cbVDD, cbVDDNB, cbPSI0_L, cbPSI1_L, cbTFN, cbLoadLineSlopeTrim, cbOffsetTrim, cbSVID,
                            cbSVT1, cbSVT0, cbVDDVolt, cbVDDNBVolt, cbAUX})
        list->setCurrentIndex(0);
    gbSVTPacket->setEnabled(true);
    gbAUX->setEnabled(false);
    m_fSvdNegated = false;
    m_iSvidCode = 0;
    ShowCompareIcon(1, 0, 0);
    ShowCompareIcon(2, 0, 2);
    ResetSvtPart();
}

void SVI2_TrigObjWidget::ApplySvtEnable()
{
    // A missing owner counts as line off.
    const bool on = m_pOwner && m_pOwner->m_fSvtUsed;
    gbSVTPacket->setEnabled(on);
    // Switching off discards the SVT choices in the editor, and switching on again does not
    // restore them. The object keeps its values until the next SaveToObject, which then writes
    // zero masks.
    if (!on)
        ResetSvtPart();
}

void SVI2_TrigObjWidget::ApplyAuxEnable()
{
    const bool on = m_pOwner && m_pOwner->m_fAuxUsed;
    gbAUX->setEnabled(on);
    if (!on)
        cbAUX->setCurrentIndex(0);
}

// Copies the editor into the condition object and does nothing without an owner. The line flags
// are not written here; they change through SetSvtEnabled, SetAuxEnabled and LoadEntry.
void SVI2_TrigObjWidget::SaveToObject()
{
    SVI2_TrigObj *o = m_pOwner;
    if (!o)
        return;
    o->m_u8AuxValue = o->m_fAuxUsed ? 1 : 0;
    o->m_u8AuxCare = o->m_fAuxUsed ? 0xFF : 0;
    o->m_u8SvdNegated = m_fSvdNegated ? 1 : 0;
    // The fields are ORed together, so both words must start at 0. VDD(1h) adds 0x200 to each, and
    // offset code 2 adds 2 to the value and 3 to the mask, giving value 0x202 and mask 0x203.
    uint16_t value = 0, mask = 0;
    for (const Svi2BitField &field : kSvi2BitFields)
        Svi2SaveField(this->*field.list, field.bit, 1, value, mask);
    Svi2SaveField(cbLoadLineSlopeTrim, 2, 3, value, mask);
    Svi2SaveField(cbOffsetTrim, 0, 2, value, mask);
    o->m_u16SvdValue = value;
    o->m_u16SvdMask = mask;
    // The two-bit code is kept as separate bits, as the record stores them: code 2 gives bit 0 = 0
    // and bit 1 = 1.
    o->m_u8SvidCodeBit0 = uint8_t(m_iSvidCode & 1);
    o->m_u8SvidCodeBit1 = uint8_t((m_iSvidCode >> 1) & 1);
    const int vid = cbSVID->currentIndex();
    // The VID is compared as a whole byte or not at all: index 81 gives value 0x50 and mask 0xFF,
    // index 0 gives 0 and 0.
    o->m_u8VidValue = vid > 0 ? uint8_t(vid - 1) : 0;
    o->m_u8VidMask = vid > 0 ? 0xFF : 0;
    o->m_u8SvtNegated = m_fSvtNegated ? 1 : 0;
    // Cleared for reuse, or the SVD bits would leak into the SVT value and mask.
    value = mask = 0;
    Svi2SaveField(cbSVT1, 1, 1, value, mask);
    Svi2SaveField(cbSVT0, 0, 1, value, mask);
    o->m_u8SvtValue = uint8_t(value);
    o->m_u8SvtMask = uint8_t(mask);
    o->m_u8FirstCodeBit0 = uint8_t(m_iVddCode & 1);
    o->m_u8FirstCodeBit1 = uint8_t((m_iVddCode >> 1) & 1);
    const int first = cbVDDVolt->currentIndex();
    // Index 505 gives 0x1F8, the code shown as 0 V, with all nine bits in the mask.
    o->m_u16FirstValue = first > 0 ? uint16_t(first - 1) : 0;
    o->m_u16FirstMask = first > 0 ? 0x1FF : 0;
    o->m_u8SecondCodeBit0 = uint8_t(m_iVddnbCode & 1);
    o->m_u8SecondCodeBit1 = uint8_t((m_iVddnbCode >> 1) & 1);
    const int second = cbVDDNBVolt->currentIndex();
    o->m_u16SecondValue = second > 0 ? uint16_t(second - 1) : 0;
    // The nine-bit mask is used with the 8-bit current list too; bit 8 of the value is then 0.
    o->m_u16SecondMask = second > 0 ? 0x1FF : 0;
}

// Fills the editor from the condition object. Mode bits come before telemetry values, and the
// line-enable step comes last so that it can override what was loaded.
void SVI2_TrigObjWidget::LoadFromObject()
{
    const SVI2_TrigObj *o = m_pOwner;
    if (!o)
        return;
    cbAUX->setCurrentIndex(o->m_u8AuxCare != 0 ? int(o->m_u8AuxValue & 1) : 0);
    for (const Svi2BitField &field : kSvi2BitFields)
        Svi2LoadField(this->*field.list, field.bit, 1, o->m_u16SvdValue, o->m_u16SvdMask);
    Svi2LoadField(cbLoadLineSlopeTrim, 2, 3, o->m_u16SvdValue, o->m_u16SvdMask);
    Svi2LoadField(cbOffsetTrim, 0, 2, o->m_u16SvdValue, o->m_u16SvdMask);
    // A non-zero mask of whatever pattern shows the full code, so a partial mask becomes 0xFF at
    // the next save.
    cbSVID->setCurrentIndex(o->m_u8VidMask != 0 ? int(o->m_u8VidValue) + 1 : 0);
    // These two calls can refill the telemetry lists and reset them to index 0 through
    // ApplyTelemetryMode; placed after the pick calls, they would wipe the loaded values.
    Svi2LoadField(cbSVT1, 1, 1, o->m_u8SvtValue, o->m_u8SvtMask);
    Svi2LoadField(cbSVT0, 0, 1, o->m_u8SvtValue, o->m_u8SvtMask);
    // A current list has 257 entries: a larger stored code shows as don't care.
    auto pick = [](QComboBox *list, uint16_t value, uint16_t mask) {
        // In a current list, code 0xFF gives index 256, the last entry, while 0x100 gives 257 and
        // falls back to 0.
        const int index = mask != 0 ? int(value) + 1 : 0;
        list->setCurrentIndex(index < list->count() ? index : 0);
    };
    pick(cbVDDVolt, o->m_u16FirstValue, o->m_u16FirstMask);
    pick(cbVDDNBVolt, o->m_u16SecondValue, o->m_u16SecondMask);
    m_fSvdNegated = o->m_u8SvdNegated != 0;
    ShowCompareIcon(1, m_fSvdNegated, 0);
    // Joins the separate bits again: high bit 1 and low bit 0 give code 2.
    m_iSvidCode = 2 * (o->m_u8SvidCodeBit1 & 1) + (o->m_u8SvidCodeBit0 & 1);
    ShowCompareIcon(2, m_iSvidCode, 2);
    m_fSvtNegated = o->m_u8SvtNegated != 0;
    ShowCompareIcon(1, m_fSvtNegated, 1);
    m_iVddCode = 2 * (o->m_u8FirstCodeBit1 & 1) + (o->m_u8FirstCodeBit0 & 1);
    ShowCompareIcon(2, m_iVddCode, 3);
    m_iVddnbCode = 2 * (o->m_u8SecondCodeBit1 & 1) + (o->m_u8SecondCodeBit0 & 1);
    ShowCompareIcon(2, m_iVddnbCode, 4);
    // With the SVT line off, this clears the SVT lists, negation and codes just loaded; run
    // earlier, it would let them reappear in a disabled group.
    ApplySvtEnable();
    gbAUX->setEnabled(o->m_fAuxUsed);
    if (!o->m_fAuxUsed)
        cbAUX->setCurrentIndex(0);
}
