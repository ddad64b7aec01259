/*
 * Sets up a one-packet dialog around condition number 0, which encodes itself into the first entry
 * of the record.
 */
#include "core/triggers/protocol/espi/eSPI_SingleTrigDlg.h"

#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"

#include <QFont>

using namespace jx::triggers;

eSPI_SingleTrigDlg::eSPI_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent)
    : PacketSingleDialog(entry, kEntrySize, espi::kEntryOffset, area, parent)
{
    setObjectName(QStringLiteral("eSPI_SingleTrigDlg"));
    setWindowTitle(tr("eSPI Trigger Settings"));
    setFont(QFont(QStringLiteral("Arial")));
    Attach(std::make_unique<eSPI_TrigObj>(0, 0), QSize(380, 380));
}

// Defaulted here, where eSPI_TrigObj is a complete type; the header only declares it.
eSPI_SingleTrigDlg::~eSPI_SingleTrigDlg() = default;
