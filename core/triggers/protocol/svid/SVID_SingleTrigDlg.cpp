#include "core/triggers/protocol/svid/SVID_SingleTrigDlg.h"

#include "core/triggers/protocol/svid/SVID_TrigObj.h"
#include "core/triggers/protocol/svid/SVID_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::svid;

SVID_SingleTrigDlg::SVID_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent)
    : OnePacketDialog(condition, kConditionSize, kConditionOffset, image, parent)
{
    Attach(std::make_unique<SVID_TrigObj>(0), QSize(380, 380));
}

SVID_TrigObj *SVID_SingleTrigDlg::Packet() const
{
    return static_cast<SVID_TrigObj *>(TrigObj());
}

void SVID_SingleTrigDlg::AfterDecode(cTrigObj &object)
{
    auto &packet = static_cast<SVID_TrigObj &>(object);
    // The page's "Alert in use" (image byte 0) enables the Alert row; the AUX level is never
    // compared here.
    packet.SetAlertEnabled(RecordBytes(LocalRecord())[kImageOffset] != 0);
    packet.SetAuxEnabled(false);
    packet.HideAux();
}
