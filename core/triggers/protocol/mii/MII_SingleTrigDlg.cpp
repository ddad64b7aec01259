/*
 * Sets up a dialog for one MII condition by attaching a single MII_TrigObj, number 0 in state 0,
 * to the shared packet dialog.
 */
#include "core/triggers/protocol/mii/MII_SingleTrigDlg.h"

#include "core/triggers/protocol/mii/MII_ClauseStruct.h"
#include "core/triggers/protocol/mii/MII_TrigObj.h"

#include <QFont>

using namespace jx::triggers;

MII_SingleTrigDlg::MII_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent)
    : PacketSingleDialog(entry, kEntrySize, mii::kEntryOffset, area, parent, QSize(389, kFormHeight))
{
    setObjectName(QStringLiteral("MII_SingleTrigDlg"));
    setWindowTitle(tr("MII Trigger Settings"));
    setFont(QFont(QStringLiteral("Arial")));
    Attach(std::make_unique<MII_TrigObj>(0, 0), QSize(380, 380));
}

// Defined here because MII_TrigObj is complete here, while the header only forward-declares it.
MII_SingleTrigDlg::~MII_SingleTrigDlg() = default;
