#include "core/triggers/protocol/i3c/I3C_SingleTrigDlg.h"

#include "core/triggers/protocol/i3c/I3C_TrigObj.h"

using namespace jx::triggers;

I3C_SingleTrigDlg::I3C_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent)
    : OnePacketDialog(entry, kEntrySize, i3c::kEntryOffset, area, parent)
{
    setObjectName(QStringLiteral("I3C_SingleTrigDlg"));
    Attach(std::make_unique<I3C_TrigObj>(0, 0, true), QSize(310, 450));
    // OK writes the enabled bit the page's image gave, whatever the editor holds.
    I3C_TrigObj *condition = Packet();
    condition->m_iState = condition->m_fValueSet ? 0 : -1;
}

I3C_TrigObj *I3C_SingleTrigDlg::Packet() const
{
    return static_cast<I3C_TrigObj *>(TrigObj());
}
