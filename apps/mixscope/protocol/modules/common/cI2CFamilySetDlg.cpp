/*
 * Moves the I2C bus settings between the parameter block and the channel and threshold widgets.
 * The setup methods read the block into the widgets, StoreBusSettings writes the widgets back, and
 * DefaultBusSettings changes only the widgets, so defaults reach the block at the next store.
 */
#include "apps/mixscope/protocol/modules/common/cI2CFamilySetDlg.h"

#include "apps/mixscope/protocol/modules/common/cI2CFamilyParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QGridLayout>

namespace B = PAParamBlock;
namespace P = I2CBusParamBlock;

cI2CFamilySetDlg::cI2CFamilySetDlg(cI2CFamilyParam *param) : m_pBusParam(param) {}

void cI2CFamilySetDlg::SetupBusChannels(QGridLayout *grid, const QString &title)
{
    const uint8_t *b = m_pBusParam->Block();
    grid->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 17;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetTitle(title);
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDA"));
    const bool ext = m_pBusParam->ExtPort();
    m_pChannel->SetLAPort(ext);
    // On the extended port the rows show 0 and 1, because the stored channels are not used there.
    m_pChannel->SetRowChannel(0, ext ? 0 : B::Get<int32_t>(b, P::kScl));
    m_pChannel->SetRowChannel(1, ext ? 1 : B::Get<int32_t>(b, P::kSda));
}

void cI2CFamilySetDlg::SetupBusThreshold(QGridLayout *grid)
{
    grid->addWidget(m_pThres);
    m_pThres->SetThresEnabled(!m_pBusParam->ExtPort());
    // One threshold is shown for both block fields, which StoreBusSettings always writes with the
    // same value.
    m_pThres->SetThreshold(B::Get<uint16_t>(m_pBusParam->Block(), B::kThreshold134));
}

void cI2CFamilySetDlg::StoreBusSettings(int addrMode)
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pBusParam->Block();
    const bool ext = m_pChannel->IsExtendedPort();
    b[P::kExtPort] = ext ? 1 : 0;
    const int scl = m_pChannel->GetRowChannel(0);
    const int sda = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kScl, scl);
    B::Put<int32_t>(b, P::kSda, sda);
    if (ext) {
        // Bits 14 and 15, matching the channels FwChannels returns for the extended port. The
        // ordinary channel masks are left as they were.
        B::Put<uint16_t>(b, P::kExtPortChMask, 0xC000);
    } else {
        // One bit for each line: SCL 0 and SDA 1 give 3, SCL 2 and SDA 5 give 36. The & 63 keeps
        // the shift within the 64-bit word, where a larger count would be undefined.
        B::Put<uint64_t>(b, B::kChannelMask, (uint64_t(1) << (sda & 63)) | (uint64_t(1) << (scl & 63)));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    B::Put<int32_t>(b, P::kAddrMode, addrMode);
    B::Put<int32_t>(b, P::kMarker, 5);
    const int mv = m_pThres->GetThreshold();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(mv));
    B::Put<uint16_t>(b, B::kThreshold2, uint16_t(mv));
}

void cI2CFamilySetDlg::DefaultBusSettings(bool laPort)
{
    m_pChannel->SetLAPort(laPort);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(1600);
    m_pThres->SetThresEnabled(true);
}
