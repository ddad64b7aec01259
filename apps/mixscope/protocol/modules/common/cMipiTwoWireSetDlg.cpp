/*
 * Carries a page's channel, threshold and packet-condition values between its widgets and the
 * parameter block that m_pBusParam gives out. Opening a page runs the two bus setup calls first
 * and FinishSetup last, because FinishSetup clears the change marks. Storing runs the other way,
 * from the rows and the threshold widget into the block, and StoreBusThreshold is the step that
 * marks the page unchanged again. RunPacketDialog writes straight into the same block once its
 * dialog has been accepted, without waiting for a store call.
 */
#include "apps/mixscope/protocol/modules/common/cMipiTwoWireSetDlg.h"

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/seams/ModalDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QString>

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace W = MipiTwoWireBlock;

namespace {
constexpr int kContextEnable = 119;   // the context byte that says the block holds a condition
} // namespace

cMipiTwoWireSetDlg::cMipiTwoWireSetDlg(cMipiTwoWireParam *param, QWidget *parent) : m_pBusParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void cMipiTwoWireSetDlg::SetupBusChannels(QGridLayout *grid, int detectChannels, const QString &title)
{
    const uint8_t *b = m_pBusParam->Block();
    grid->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = detectChannels;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, true);
    m_pChannel->SetTitle(title);
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCLK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDATA"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, W::kSclkChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, W::kSdataChannel));
}

void cMipiTwoWireSetDlg::SetupBusThreshold(QGridLayout *grid)
{
    const uint8_t *b = m_pBusParam->Block();
    grid->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
}

void cMipiTwoWireSetDlg::ShowPacketChoice(QAbstractButton *button, bool on)
{
    button->setEnabled(on);
    if (!on)
        button->setText(QStringLiteral("..."));
}

void cMipiTwoWireSetDlg::FinishSetup(const QAbstractButton *packetCheck, QWidget *packetButton)
{
    WatchChildWidgets(this);
    packetButton->setEnabled(packetCheck->isChecked());
    // Cleared last, once the widgets are filled and watched, so that the page opens as unchanged.
    m_u8Changed = m_u8Changed2 = 0;
}

std::pair<int, int> cMipiTwoWireSetDlg::StoreBusChannels()
{
    // The detection ends before the rows are read. Each row is then read once, so the returned
    // pair is the pair put into the block.
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pBusParam->Block();
    const int sclk = m_pChannel->GetRowChannel(0);
    const int sdata = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, W::kSclkChannel, sclk);
    B::Put<int32_t>(b, W::kSdataChannel, sdata);
    return {sclk, sdata};
}

void cMipiTwoWireSetDlg::StoreBusThreshold()
{
    // The block keeps the threshold in 16 bits, so the widget's value has to lie within 0 to
    // 65535.
    B::Put<uint16_t>(m_pBusParam->Block(), B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cMipiTwoWireSetDlg::DefaultBusSettings(uint16_t threshold)
{
    // Only the widgets change here; the block keeps its old channels and threshold until the store
    // calls run.
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(threshold);
}

bool cMipiTwoWireSetDlg::RunPacketDialog(PAPacketDialogKind kind, int packetAt, int packetSize, int definedAt,
                                         uint8_t (&context)[kContextSize], const QString &title)
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(kind);
    // A kind without a factory ends the call before the block or the context is touched.
    if (!factory)
        return false;
    uint8_t *b = m_pBusParam->Block();
    // The byte is set here but not cleared, so the caller has to pass a context whose byte is 0
    // when the block holds no condition.
    if (b[definedAt])
        context[kContextEnable] = 1;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + packetAt, context, this);
    if (!dlg || !dlg->Dialog())
        return false;
    dlg->Dialog()->setWindowTitle(title);
    // A cancelled dialog, or one without a condition, returns ahead of the copies below, so the
    // definedAt byte stays as it was.
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return false;
    // The dialog's condition must be at least packetSize bytes long, and the block must have that
    // much room at packetAt.
    std::memcpy(b + packetAt, dlg->Condition(), size_t(packetSize));
    if (const uint8_t *own = dlg->Context())
        std::memcpy(context, own, kContextSize);
    b[definedAt] = 1;
    return true;
}
