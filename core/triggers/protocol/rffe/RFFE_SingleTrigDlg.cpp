/*
 * Edits one RFFE packet condition by handing a new condition 0 to the shared one-packet dialog.
 */
#include "core/triggers/protocol/rffe/RFFE_SingleTrigDlg.h"

#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::rffe;

RFFE_SingleTrigDlg::RFFE_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent)
    : OnePacketDialog(condition, kConditionSize, kConditionOffset, image, parent)
{
    Attach(std::make_unique<RFFE_TrigObj>(0, 0), QSize(380, 380));
}

RFFE_TrigObj *RFFE_SingleTrigDlg::Packet() const
{
    // The cast holds because the constructor attaches an RFFE_TrigObj.
    return static_cast<RFFE_TrigObj *>(TrigObj());
}
