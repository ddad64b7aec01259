/*
 * Edits one DUZ3 packet condition on its own, supplying the base dialog with the condition object,
 * the test for a stored condition and the voltage type to apply after decoding.
 */
#include "core/triggers/protocol/duz3/DUZ3_SingleTrigDlg.h"

#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"
#include "core/triggers/protocol/duz3/DUZ3_TrigObjWidget.h"

#include <QPushButton>

using namespace jx::triggers;
using namespace jx::triggers::duz3;

DUZ3_SingleTrigDlg::DUZ3_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent)
    : OnePacketDialog(condition, kConditionSize, kConditionOffset, image, parent, QSize(kFormWidth, kFormHeight))
{
    for (QPushButton *button : {bnDefault, bnOK, bnCancel})
        button->setMinimumWidth(kButtonMinWidth);
    Attach(std::make_unique<DUZ3_TrigObj>(0), QSize(380, 380));
}

DUZ3_TrigObj *DUZ3_SingleTrigDlg::Packet() const
{
    // The constructor attaches no other kind of object, so the cast holds.
    return static_cast<DUZ3_TrigObj *>(TrigObj());
}

bool DUZ3_SingleTrigDlg::ShowsStoredCondition(const uint8_t *image) const
{
    return (image[kConditionSetByte] & 1) != 0;
}

void DUZ3_SingleTrigDlg::AfterDecode(cTrigObj &object)
{
    // A lone condition sits in no clause state: OK hands its enable bit back as it came.
    object.m_iState = object.m_fValueSet ? 0 : -1;
    // With the image starting at record byte 112, flag byte 108 is record byte 220.
    static_cast<DUZ3_TrigObj &>(object).SetVoltType1(RecordBytes(LocalRecord())[kImageOffset + kVoltFlagByte] != 0);
}
