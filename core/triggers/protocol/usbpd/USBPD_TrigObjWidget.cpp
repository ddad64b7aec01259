/*
 * Edits one USB PD condition through pattern fields, spin boxes and a check box. The text of the
 * message header decides which half of the form is shown: the data object, or the extended header
 * with four data bytes. StoreCondition copies the form into the condition and LoadCondition copies
 * it back; neither touches the record itself. The condition keeps one 32-bit data pattern for both
 * modes, and the mode bits in dataFlags tell how it and the byte offset are to be read.
 */
#include "core/triggers/protocol/usbpd/USBPD_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::usbpd;

namespace {

// A header pattern that compares a set Extended bit (bit 15) marks an extended message.
bool UsbPdExtended(uint32_t value, uint32_t mask)
{
    // USBPD_ClauseStruct::StoreOptions applies the same test to the stored entry. The two have to
    // agree, or the kind bits in the record would contradict the data stored here.
    return mask != 0 && (value & 0x8000u) != 0;
}

} // namespace

USBPD_TrigObjWidget::USBPD_TrigObjWidget(USBPD_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // Has to come first, since everything below works on the child widgets it creates.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Added in table order, so the current index of the combo box can be used directly as the SOP
    // index.
    for (int i = 0; i < kSopCount; ++i)
        cbSOPType->addItem(QString::fromLatin1(SopText(i)));
    // Data object index; the largest, 7, becomes byte offset 28.
    spDatObjOfs->setRange(0, 7);
    // Byte offset; 257 still fits the nine offset bits of dataFlags.
    spOffset->setRange(0, 257);
    for (QLineEdit *edit : edData)
        m_pChecker->AddEdit(edit, 8);
    m_pChecker->AddEdit(leMsgHeader, 16);
    m_pChecker->AddEdit(leExtMsgHeader, 16);
    m_pChecker->AddEdit(leDatObj, 32);
    // Connects the on_<object>_<signal> slots by object name, so the children must already exist
    // and be named. Renaming a widget or a slot alone drops the connection without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    ResetCondition();
}

// Defined here because the unique_ptr needs the complete cEditValueChecker to delete it, and the
// header only declares that class.
USBPD_TrigObjWidget::~USBPD_TrigObjWidget() = default;

void USBPD_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("USBPD_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(276, 350);
    const QFont groupFont(QStringLiteral("Arial"), 9);
    auto *verticalLayout = new QVBoxLayout(this);

    auto *gbSOP = new QGroupBox(tr("SOP Sequences"), this);
    gbSOP->setObjectName(QStringLiteral("gbSOP"));
    gbSOP->setFont(groupFont);
    auto *sopGrid = new QGridLayout(gbSOP);
    cbSOPType = new QComboBox(gbSOP);
    cbSOPType->setObjectName(QStringLiteral("cbSOPType"));
    sopGrid->setColumnStretch(0, 1);
    sopGrid->addWidget(cbSOPType, 0, 1);
    verticalLayout->addWidget(gbSOP);

    auto *gbMsgHdr = new QGroupBox(tr("Message Header"), this);
    gbMsgHdr->setObjectName(QStringLiteral("gbMsgHdr"));
    gbMsgHdr->setFont(groupFont);
    auto *formLayout = new QFormLayout(gbMsgHdr);
    leMsgHeader = new QLineEdit(gbMsgHdr);
    leMsgHeader->setObjectName(QStringLiteral("leMsgHeader"));
    formLayout->addRow(QString(), leMsgHeader);
    lbExtHdr = new QLabel(tr("Extended Message Header "), gbMsgHdr);
    lbExtHdr->setObjectName(QStringLiteral("lbExtHdr"));
    leExtMsgHeader = new QLineEdit(gbMsgHdr);
    leExtMsgHeader->setObjectName(QStringLiteral("leExtMsgHeader"));
    formLayout->addRow(lbExtHdr, leExtMsgHeader);
    verticalLayout->addWidget(gbMsgHdr);

    gbDatObj = new QGroupBox(tr("Data Obj(s)"), this);
    gbDatObj->setObjectName(QStringLiteral("gbDatObj"));
    gbDatObj->setFont(groupFont);
    auto *objGrid = new QGridLayout(gbDatObj);
    auto *label_4 = new QLabel(tr("Offset"), gbDatObj);
    label_4->setObjectName(QStringLiteral("label_4"));
    spDatObjOfs = new QSpinBox(gbDatObj);
    spDatObjOfs->setObjectName(QStringLiteral("spDatObjOfs"));
    leDatObj = new QLineEdit(gbDatObj);
    leDatObj->setObjectName(QStringLiteral("leDatObj"));
    objGrid->addWidget(label_4, 2, 0);
    objGrid->addWidget(spDatObjOfs, 2, 2, 1, 2);
    objGrid->addWidget(leDatObj, 3, 1, 1, 3);
    verticalLayout->addWidget(gbDatObj);

    gbData = new QGroupBox(tr("Data (8 bits)"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setFont(groupFont);
    auto *dataLayout = new QVBoxLayout(gbData);
    dataLayout->setSpacing(0);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    auto *offsetRow = new QHBoxLayout;
    ckFixOfs = new QCheckBox(tr("Fix Pos."), gbData);
    ckFixOfs->setObjectName(QStringLiteral("ckFixOfs"));
    lbOffset = new QLabel(tr("Offset"), gbData);
    lbOffset->setObjectName(QStringLiteral("lbOffset"));
    spOffset = new QSpinBox(gbData);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    lbOffsetUnit = new QLabel(tr("Byte(s)"), gbData);
    lbOffsetUnit->setObjectName(QStringLiteral("lbOffsetUnit"));
    offsetRow->addWidget(ckFixOfs);
    offsetRow->addWidget(lbOffset);
    offsetRow->addWidget(spOffset);
    offsetRow->addWidget(lbOffsetUnit);
    dataLayout->addLayout(offsetRow);
    auto *entries = new QGridLayout;
    auto *labels = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        edData[i] = new QLineEdit(gbData);
        edData[i]->setObjectName(QStringLiteral("edData_Value%1").arg(i + 1));
        edData[i]->setAlignment(Qt::AlignCenter);
        entries->addWidget(edData[i], 0, i);
        lbD[i] = new QLabel(QStringLiteral("TextLabel"), gbData);
        lbD[i]->setObjectName(QStringLiteral("lbD%1").arg(i));
        lbD[i]->setAlignment(Qt::AlignCenter);
        labels->addWidget(lbD[i]);
    }
    dataLayout->addLayout(entries);
    dataLayout->addLayout(labels);
    verticalLayout->addWidget(gbData);
    verticalLayout->addStretch();
}

// Works from the header text on screen, not from the condition, so the form follows typing before
// anything is stored. Widgets that get hidden keep their contents, and switching back shows them
// again.
void USBPD_TrigObjWidget::RefreshLayout()
{
    uint32_t value, mask;
    kit::ReadPatternEntry(leMsgHeader, 16, value, mask);
    const bool extended = UsbPdExtended(value, mask);
    gbDatObj->setVisible(!extended);
    lbExtHdr->setVisible(extended);
    leExtMsgHeader->setVisible(extended);
    gbData->setVisible(extended);
    const bool fixed = ckFixOfs->isChecked();
    kit::ShowDataOffset(lbD, spOffset, lbOffset, lbOffsetUnit, fixed);
}

void USBPD_TrigObjWidget::on_leMsgHeader_textChanged(const QString &)
{
    RefreshLayout();
}

void USBPD_TrigObjWidget::on_ckFixOfs_clicked()
{
    RefreshLayout();
}

void USBPD_TrigObjWidget::on_spOffset_valueChanged(int)
{
    RefreshLayout();
}

void USBPD_TrigObjWidget::ResetCondition()
{
    cbSOPType->setCurrentIndex(0);
    leMsgHeader->setText(kit::DontCareText(16));
    leExtMsgHeader->setText(kit::DontCareText(16));
    spDatObjOfs->setValue(0);
    leDatObj->setText(kit::DontCareText(32));
    spOffset->setValue(0);
    for (QLineEdit *edit : edData)
        edit->setText(kit::DontCareText(8));
    // Needed even though the header edit has a slot: setText emits textChanged only when the text
    // really changes.
    RefreshLayout();
    m_pChecker->CheckAll();
}

// Reads the form as a data object first and then, for an extended header, replaces data, mode and
// offset with those of the four bytes. Outside the extended mode fixedPos and fixedOffset keep
// their earlier values. Without a condition nothing is stored.
void USBPD_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    USBPD_TrigObj &c = *m_pCondition;
    // A combo box without a selection reports -1, which becomes 0, "Any".
    const int sop = ValidSopIndex(cbSOPType->currentIndex());
    c.sopCode = SopCode(sop);
    c.sopMask = SopMask(sop);
    uint32_t value, mask;
    kit::ReadPatternEntry(leMsgHeader, 16, value, mask);
    c.hdrValue = uint16_t(value);
    c.hdrMask = uint16_t(mask);
    kit::ReadPatternEntry(leExtMsgHeader, 16, value, mask);
    c.extValue = uint16_t(value);
    c.extMask = uint16_t(mask);
    kit::ReadPatternEntry(leDatObj, 32, c.dataValue, c.dataMask);
    // A data object has four bytes, so index 3 is stored as byte offset 12. The bits above the
    // offset are left alone.
    c.dataFlags = uint16_t((c.dataFlags & ~0x1FFu) | ((spDatObjOfs->value() * 4) & 0x1FF));
    // All three mode bits are cleared before one is set, so that two modes are never set together.
    c.dataFlags = uint16_t((c.dataFlags & ~(7u << 9)) | USBPD_TrigObj::kDataObject);
    if (UsbPdExtended(c.hdrValue, c.hdrMask)) {
        // Discards the data object read above, as both modes share these two fields.
        c.dataValue = c.dataMask = 0;
        for (QLineEdit *edit : edData) {
            kit::ReadPatternEntry(edit, 8, value, mask);
            // Each byte pushes the earlier ones up: 12, 34, 56, 78 in hex give 0x12345678, with
            // edData[0] in bits 24-31.
            c.dataValue = (c.dataValue << 8) | value;
            c.dataMask = (c.dataMask << 8) | mask;
        }
        c.dataFlags = uint16_t((c.dataFlags & ~(7u << 9)) | USBPD_TrigObj::kExtendedBytes);
        // Without "Fix Pos." the stored offset is 0, whatever the spin box still holds.
        const int offset = ckFixOfs->isChecked() ? spOffset->value() : 0;
        // Already counted in bytes, so it is not multiplied by four like the data object index.
        c.dataFlags = uint16_t((c.dataFlags & ~0x1FFu) | (offset & 0x1FF));
        c.fixedPos = ckFixOfs->isChecked();
        c.fixedOffset = uint16_t(offset);
    }
    c.sopIndex = uint8_t(sop);
    // Stored in the extended mode too, where dataFlags no longer holds the index and LoadCondition
    // has to take it from here.
    c.datObjOffset = uint8_t(spDatObjOfs->value());
}

void USBPD_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const USBPD_TrigObj &c = *m_pCondition;
    cbSOPType->setCurrentIndex(ValidSopIndex(c.sopIndex));
    kit::ShowPatternEntry(leMsgHeader, c.hdrValue, c.hdrMask, 16);
    kit::ShowPatternEntry(leExtMsgHeader, c.extValue, c.extMask, 16);
    kit::ShowPatternEntry(leDatObj, c.dataValue, c.dataMask, 32);
    // The data-object offset shows as the condition stored it: in the extended mode the byte
    // offset is the data bytes' position, not a data object index.
    const bool extendedMode = (c.dataFlags & USBPD_TrigObj::kExtendedBytes) != 0;
    // In the data object mode the shift undoes the multiplication by four: byte offset 12 gives
    // index 3 again.
    spDatObjOfs->setValue(extendedMode ? std::min<int>(c.datObjOffset, 7) : (c.dataFlags >> 2) & 0x7F);
    if (c.fixedPos)
        ckFixOfs->setChecked(true);
    spOffset->setValue(c.fixedOffset);
    for (int i = 0; i < 4; ++i) {
        // Byte 0 comes from bits 24-31 and byte 3 from bits 0-7, the order in which StoreCondition
        // packed them.
        const int shift = 24 - 8 * i;
        kit::ShowPatternEntry(edData[i], (c.dataValue >> shift) & 0xFFu, (c.dataMask >> shift) & 0xFFu, 8);
    }
    // setChecked does not emit clicked, and an unchanged header emits no textChanged, so the slots
    // alone could leave the old layout on screen.
    RefreshLayout();
    m_pChecker->CheckAll();
}
