/*
 * Wraps one condition object, always number 0, in the one-packet dialog.
 */
#include "core/triggers/protocol/spmi/cSPMI_SingleTrigDlg.h"

#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::spmi;

cSPMI_SingleTrigDlg::cSPMI_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent)
    : OnePacketDialog(condition, kConditionSize, kConditionOffset, image, parent)
{
    Attach(std::make_unique<SPMI_TrigObj>(0, 0), QSize(380, 380));
}

SPMI_TrigObj *cSPMI_SingleTrigDlg::Packet() const
{
    // The cast relies on the constructor attaching an SPMI_TrigObj.
    return static_cast<SPMI_TrigObj *>(TrigObj());
}
