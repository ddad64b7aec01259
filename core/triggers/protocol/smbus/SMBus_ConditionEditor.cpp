/*
 * Converts between the editor's widgets and the value, mask and acknowledge bits of a condition,
 * for the address and for four data bytes. The Show methods reverse the coding of the Read
 * methods, so the two must change together. The widget pointers start null and are used unchecked,
 * so a derived editor has to create the widgets before calling in here.
 */
#include "core/triggers/protocol/smbus/SMBus_ConditionEditor.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/kit/PatternEntry.h"

#include <QComboBox>
#include <QLineEdit>

using namespace jx::triggers;

SMBus_ConditionEditor::SMBus_ConditionEditor(QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
{
}

SMBus_ConditionEditor::~SMBus_ConditionEditor() = default;

void SMBus_ConditionEditor::on_raAnyPos_clicked()
{
    OffsetChoiceChanged();
}

void SMBus_ConditionEditor::on_raFixOfs_clicked()
{
    OffsetChoiceChanged();
}

void SMBus_ConditionEditor::CheckEntries(QLineEdit *command, cTrigObj *condition)
{
    m_pChecker->AddEdit(leAddr, 7);
    for (QLineEdit *edit : {command, edData_Value[0], edData_Value[1], edData_Value[2], edData_Value[3]})
        m_pChecker->AddEdit(edit, 8);
    // Call this once per editor: a second call would connect the slot again and deliver each
    // signal twice.
    if (condition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, condition, &cTrigObj::on_EditValueErr);
}

void SMBus_ConditionEditor::ReadAddress(uint8_t &value, uint8_t &mask, uint8_t &nack, uint8_t &care) const
{
    uint32_t pattern, patternMask;
    kit::ReadPatternEntry(leAddr, 7, pattern, patternMask);
    const int status = cbAddrStatus->currentIndex();
    // Pattern 0x50 with mask 0x7F gives 0xA1 and 0xFF for row 1, 0xA0 and 0xFF for row 2, and 0xA0
    // and 0xFE for row 0, where the clear mask bit leaves the direction open.
    value = uint8_t(pattern * 2 + (status == 1 ? 1 : 0));
    mask = uint8_t(patternMask * 2 + (status > 0 ? 1 : 0));
    const int ack = cbAddrAck->currentIndex();
    nack = ack == 2 ? 1 : 0;
    care = ack > 0 ? 1 : 0;
}

void SMBus_ConditionEditor::ShowAddress(uint8_t value, uint8_t mask)
{
    // The mask bit is tested first, since the value's low bit means nothing while it is clear.
    cbAddrStatus->setCurrentIndex(!(mask & 1) ? 0 : (value & 1) ? 1 : 2);
    kit::ShowPatternEntry(leAddr, value >> 1, mask >> 1, 7);
}

void SMBus_ConditionEditor::ReadDataBytes(uint8_t values[4], uint8_t masks[4], uint8_t &nacks, uint8_t &cares) const
{
    // Both results are cleared first because the loop only sets bits.
    nacks = 0;
    cares = 0;
    for (int j = 0; j < 4; ++j) {
        uint32_t value, mask;
        kit::ReadPatternEntry(edData_Value[j], 8, value, mask);
        values[j] = uint8_t(value);
        masks[j] = uint8_t(mask);
        const int ack = cbData_ACK[j]->currentIndex();
        // Byte 0 goes to bit 3: NACK on byte 0 and ACK on byte 2 give nacks 0b1000 and cares
        // 0b1010.
        if (ack == 2)
            nacks |= uint8_t(1u << (3 - j));
        if (ack > 0)
            cares |= uint8_t(1u << (3 - j));
    }
}

void SMBus_ConditionEditor::ShowDataBytes(const uint8_t values[4], const uint8_t masks[4], uint8_t nacks,
                                          uint8_t cares)
{
    for (int j = 0; j < 4; ++j) {
        kit::ShowPatternEntry(edData_Value[j], values[j], masks[j], 8);
        const int bit = 3 - j;
        // A clear care bit selects row 0 whatever the nack bit holds.
        cbData_ACK[j]->setCurrentIndex(!((cares >> bit) & 1) ? 0 : 1 + ((nacks >> bit) & 1));
    }
}
