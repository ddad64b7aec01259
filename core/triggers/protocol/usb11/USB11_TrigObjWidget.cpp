/*
 * Edits one packet condition and copies it to and from the condition's fields on request. The
 * constructor builds the form, fills the lists, registers the text boxes with the value checker
 * and ends in the reset state. StoreCondition parses the controls into the condition,
 * LoadCondition shows the condition again, and UpdateLayout decides which address and offset
 * controls are on view. List positions are stored as they are, so the order of the items is part
 * of the record format. Without a condition, storing and loading do nothing, while resetting still
 * works.
 */
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::usb11;

namespace {
// The values are the positions in cbAddrRange and also the stored comparison, so they must match
// the order of the items added in the constructor and of the label tables in UpdateLayout.
enum Usb11AddrCompare
{
    kUsb11Equal = 0,
    kUsb11NotEqual = 1,
    kUsb11AtLeast = 2,
    kUsb11AtMost = 3,
    kUsb11InRange = 4,
    kUsb11NotInRange = 5,
};
} // namespace

USB11_TrigObjWidget::USB11_TrigObjWidget(USB11_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // Comes first because the lines below use the controls it creates, and connectSlotsByName
    // finds them by the object names it sets.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int i = 0; i < kPidCount; ++i)
        cbPIDSel->addItem(QString::fromLatin1(PidName(i)));
    cbAddrRange->addItems({"=", "!=", ">=", "<=", tr("In Range"), tr("Not In Range")});
    spOffset->setRange(0, 255);
    for (QLineEdit *edit : edData)
        m_pChecker->AddEdit(edit, 8);
    m_pChecker->AddEdit(edAddress_1, 7);
    m_pChecker->AddEdit(edAddress_2, 7);
    m_pChecker->AddEdit(edFrameNum, 11);
    // The lists are filled before this, so adding items does not yet run the change slots.
    QMetaObject::connectSlotsByName(this);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Calls UpdateLayout itself, since selecting an index that is already current emits no signal.
    ResetCondition();
}

// Defined here, where cEditValueChecker is a complete type, because the header only declares it
// and unique_ptr must be able to delete it.
USB11_TrigObjWidget::~USB11_TrigObjWidget() = default;

void USB11_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("USB11_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(294, 287);
    setFont(QFont(QStringLiteral("Arial")));
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto *label_5 = new QLabel(tr("PID"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbPIDSel = new QComboBox(this);
    cbPIDSel->setObjectName(QStringLiteral("cbPIDSel"));
    cbPIDSel->setMaxCount(20);
    cbPIDSel->setMinimumContentsLength(10);
    grid->addWidget(label_5, 0, 0);
    grid->addWidget(cbPIDSel, 0, 1);
    auto *label = new QLabel(tr("Frame Number"), this);
    label->setObjectName(QStringLiteral("label"));
    edFrameNum = new QLineEdit(this);
    edFrameNum->setObjectName(QStringLiteral("edFrameNum"));
    grid->addWidget(label, 1, 0);
    grid->addWidget(edFrameNum, 1, 1);
    auto *label_2 = new QLabel(tr("Address (A)"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbAddrRange = new QComboBox(this);
    cbAddrRange->setObjectName(QStringLiteral("cbAddrRange"));
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(cbAddrRange, 2, 1);
    top->addLayout(grid);

    auto *addressRow = new QHBoxLayout;
    lbAddrRange1 = new QLabel(QStringLiteral("TextLabel"), this);
    lbAddrRange1->setObjectName(QStringLiteral("lbAddrRange1"));
    edAddress_1 = new QLineEdit(this);
    edAddress_1->setObjectName(QStringLiteral("edAddress_1"));
    edAddress_1->setMinimumWidth(20);
    lbAddrRange2 = new QLabel(QStringLiteral("TextLabel"), this);
    lbAddrRange2->setObjectName(QStringLiteral("lbAddrRange2"));
    edAddress_2 = new QLineEdit(this);
    edAddress_2->setObjectName(QStringLiteral("edAddress_2"));
    edAddress_2->setMinimumWidth(20);
    addressRow->addWidget(lbAddrRange1);
    addressRow->addWidget(edAddress_1);
    addressRow->addWidget(lbAddrRange2);
    addressRow->addWidget(edAddress_2);
    top->addLayout(addressRow);

    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setFont(QFont(QStringLiteral("Arial"), 9));
    auto *dataLayout = new QGridLayout(gbData);
    for (int i = 0; i < 4; ++i) {
        edData[i] = new QLineEdit(gbData);
        edData[i]->setObjectName(QStringLiteral("edData_Value%1").arg(i + 1));
        lbD[i] = new QLabel(QStringLiteral("TextLabel"), gbData);
        lbD[i]->setObjectName(QStringLiteral("lbD%1").arg(i));
        lbD[i]->setAlignment(Qt::AlignCenter);
        dataLayout->addWidget(edData[i], 0, i);
        dataLayout->addWidget(lbD[i], 1, i);
    }
    auto *gbDataOfs = new QFrame(gbData);
    gbDataOfs->setObjectName(QStringLiteral("gbDataOfs"));
    gbDataOfs->setFrameShape(QFrame::StyledPanel);
    auto *offsetLayout = new QGridLayout(gbDataOfs);
    // Both buttons share gbDataOfs as parent, which makes them mutually exclusive: checking one
    // unchecks the other.
    raAnyPos = new QRadioButton(tr("Any Offset"), gbDataOfs);
    raAnyPos->setObjectName(QStringLiteral("raAnyPos"));
    raFixPos = new QRadioButton(tr("Fixed Offset"), gbDataOfs);
    raFixPos->setObjectName(QStringLiteral("raFixPos"));
    lbOffset = new QLabel(tr("Offset"), gbDataOfs);
    lbOffset->setObjectName(QStringLiteral("lbOffset"));
    spOffset = new QSpinBox(gbDataOfs);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    lbOffsetUnit = new QLabel(tr("Byte(s)"), gbDataOfs);
    lbOffsetUnit->setObjectName(QStringLiteral("lbOffsetUnit"));
    offsetLayout->addWidget(raAnyPos, 0, 0);
    offsetLayout->addWidget(raFixPos, 0, 1, 1, 2);
    offsetLayout->addWidget(lbOffset, 1, 0);
    offsetLayout->addWidget(spOffset, 1, 1);
    offsetLayout->addWidget(lbOffsetUnit, 1, 2);
    dataLayout->addWidget(gbDataOfs, 2, 0, 1, 4);
    top->addWidget(gbData);
    top->addStretch();
}

// Derives labels and visibility from the current controls alone, so it can be called again after
// each change without keeping state. For "In Range" the first label is empty and therefore hidden,
// and the row reads [5] < A < [20].
void USB11_TrigObjWidget::UpdateLayout()
{
    static const char *const kFirst[kAddrCompareCount] = {"A =", "A !=", "A >=", "A <=", "", "A >"};
    static const char *const kSecond[kAddrCompareCount] = {"", "", "", "", "< A <", "OR  A <"};
    // currentIndex is -1 when nothing is selected, which would read before the tables.
    const int index = std::clamp(cbAddrRange->currentIndex(), 0, kAddrCompareCount - 1);
    lbAddrRange1->setText(QString::fromLatin1(kFirst[index]));
    lbAddrRange2->setText(QString::fromLatin1(kSecond[index]));
    lbAddrRange1->setVisible(!lbAddrRange1->text().isEmpty());
    lbAddrRange2->setVisible(!lbAddrRange2->text().isEmpty());
    edAddress_1->show();
    edAddress_2->setVisible(index == kUsb11InRange || index == kUsb11NotInRange);
    const bool fixed = raFixPos->isChecked();
    kit::ShowDataOffset(lbD, spOffset, lbOffset, lbOffsetUnit, fixed);
}

void USB11_TrigObjWidget::on_raAnyPos_clicked()
{
    UpdateLayout();
}

void USB11_TrigObjWidget::on_raFixPos_clicked()
{
    UpdateLayout();
}

void USB11_TrigObjWidget::on_cbAddrRange_currentIndexChanged(int)
{
    UpdateLayout();
}

void USB11_TrigObjWidget::on_spOffset_valueChanged(int)
{
    UpdateLayout();
}

void USB11_TrigObjWidget::ResetCondition()
{
    cbPIDSel->setCurrentIndex(0);
    cbAddrRange->setCurrentIndex(0);
    edFrameNum->setText(kit::DontCareText(11));
    edAddress_1->setText(kit::DontCareText(8));
    edAddress_2->setText(kit::DontCareText(8));
    raAnyPos->setChecked(true);
    spOffset->setValue(0);
    for (QLineEdit *edit : edData)
        edit->setText(kit::DontCareText(8));
    UpdateLayout();
    m_pChecker->CheckAll();
}

// Packs the address into two bytes whose meaning depends on the comparison: for a range they are
// the lower and upper bound, otherwise the value and the mask of compared bits. "1Xh" gives 0x10
// and 0x70, and a range from 5 to 20 gives 5 and 20.
void USB11_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    USB11_TrigObj &c = *m_pCondition;
    const int compare = std::clamp(cbAddrRange->currentIndex(), 0, kAddrCompareCount - 1);
    uint32_t aValue, aMask, bValue, bMask;
    kit::ReadPatternEntry(edAddress_1, 7, aValue, aMask);
    kit::ReadPatternEntry(edAddress_2, 7, bValue, bMask);
    // ">=" and "<=" travel as "=" and "!=": the entry has no other way to tell them.
    const bool invert = compare == kUsb11NotEqual || compare == kUsb11AtMost || compare == kUsb11NotInRange;
    const bool range = compare == kUsb11InRange || compare == kUsb11NotInRange;
    // Bit 7 is free for the inversion because an address has 7 bits. "<=" with 45h gives 0xC5, the
    // same byte as "!=", so m_uAddrCompare has to be stored as well.
    c.m_uAddress = uint8_t((aValue & 0x7F) | (invert ? 0x80 : 0));
    c.m_uAddress2 = uint8_t((range ? bValue : aMask) & 0x7F);
    uint32_t value, mask;
    kit::ReadPatternEntry(edFrameNum, 11, value, mask);
    c.m_uFrameValue = uint16_t(value);
    c.m_uFrameMask = uint16_t(mask);
    c.m_uDataLength = 0;
    for (int i = 0; i < 4; ++i) {
        kit::ReadPatternEntry(edData[i], 8, value, mask);
        c.m_DataValues[i] = uint8_t(value);
        c.m_DataMasks[i] = uint8_t(mask);
        // The length reaches to the last byte with a compared bit. With only the second byte set
        // to A5h it becomes 2, and the first byte keeps mask 0; with all masks 0 it stays 0.
        if (mask != 0)
            c.m_uDataLength = uint8_t(i + 1);
    }
    c.m_fFixedOffset = !raAnyPos->isChecked();
    // An offset left in the spin box is dropped for "Any Offset", so it reopens as 0.
    c.m_uDataOffset = c.m_fFixedOffset ? uint8_t(spOffset->value()) : 0;
    c.m_uAddrCompare = uint8_t(compare);
    c.m_uPidSelection = uint8_t(std::max(0, cbPIDSel->currentIndex()));
}

// Shows the condition's fields in the controls. The fields are public and can hold any byte, so
// selections outside their tables fall back to the first item here too.
void USB11_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const USB11_TrigObj &c = *m_pCondition;
    cbPIDSel->setCurrentIndex(c.m_uPidSelection < kPidCount ? c.m_uPidSelection : 0);
    kit::ShowPatternEntry(edFrameNum, c.m_uFrameValue & 0x7FFu, c.m_uFrameMask & 0x7FFu, 11);
    const int compare = c.m_uAddrCompare < kAddrCompareCount ? c.m_uAddrCompare : 0;
    // The second byte is a bound here, not a mask, so both boxes are shown with every address bit
    // compared.
    if (compare == kUsb11InRange || compare == kUsb11NotInRange) {
        kit::ShowPatternEntry(edAddress_1, c.m_uAddress & 0x7Fu, 0x7F, 7);
        kit::ShowPatternEntry(edAddress_2, c.m_uAddress2 & 0x7Fu, 0x7F, 7);
    } else {
        // Masking with 0x7F drops the invert bit; the comparison list already expresses it.
        kit::ShowPatternEntry(edAddress_1, c.m_uAddress & 0x7Fu, c.m_uAddress2 & 0x7Fu, 7);
        edAddress_2->setText(kit::DontCareText(8));
    }
    cbAddrRange->setCurrentIndex(compare);
    for (int i = 0; i < 4; ++i)
        kit::ShowPatternEntry(edData[i], c.m_DataValues[i], c.m_DataMasks[i], 8);
    (c.m_fFixedOffset ? raFixPos : raAnyPos)->setChecked(true);
    spOffset->setValue(c.m_uDataOffset);
    // Needed because setChecked does not emit clicked, so the radio button slots have not run.
    UpdateLayout();
    m_pChecker->CheckAll();
}
