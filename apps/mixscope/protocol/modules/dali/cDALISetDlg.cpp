/*
 * Fills the page's widgets from the parameter block when the page is built and writes them back in
 * SettingOK, using the same block offsets both ways. SettingDefault changes widgets alone, so its
 * values reach the block with the next SettingOK. The external input is offered and stored only
 * where the block's capability bit allows it, and the port choice switches the polarity box on or
 * off.
 */
#include "apps/mixscope/protocol/modules/dali/cDALISetDlg.h"

#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cDALISetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = DALIParamBlock;

cDALISetDlg::cDALISetDlg(cDALIParam *param, QWidget *parent) : ui(std::make_unique<Ui::cDALISetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const uint8_t *b = m_pParam->Block();
    const int mode = PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId));
    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 13;
    if (hasExternalInput()) {
        m_pChannel->Init(mode, 1, 4, m_pThres, true, false);
        m_pChannel->SetDetectButton(tr("RS485 Tx Port"), false);
        m_pChannel->SetLAPort(b[P::kExternal] != 0);
    } else {
        m_pChannel->Init(mode, 1, 6, m_pThres, false, false);
    }
    m_pChannel->SetChannelLabel(0, QStringLiteral("DALI"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kChannel));
    m_pChannel->SetBitRate(int(m_pParam->BitRate()));
    // A stored polarity other than 1 shows as index 0, so an out-of-range value cannot leave the
    // box without a selection.
    ui->m_CB_Polarity->setCurrentIndex(m_pParam->Field(P::kPolarity) == 1 ? 1 : 0);

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kExternal] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));
    connect(m_pChannel, &cChannelWidget::sig_LAPortSelect, this, &cDALISetDlg::on_ch_widget_la);
    connect(m_pChannel, &cChannelWidget::sig_ExtPortSelect, this, &cDALISetDlg::on_ch_widget_ext);
    WatchChildWidgets(this);
    m_u8Changed = m_u8Changed2 = 0;
}

cDALISetDlg::~cDALISetDlg() = default;

bool cDALISetDlg::hasExternalInput() const { return (m_pParam->Block()[P::kCapabilities] & 1) != 0; }

// Disabling the box keeps its index, so SettingOK still stores the polarity last shown.
void cDALISetDlg::on_ch_widget_ext() { ui->m_CB_Polarity->setEnabled(false); }

void cDALISetDlg::on_ch_widget_la() { ui->m_CB_Polarity->setEnabled(true); }

void cDALISetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool external = hasExternalInput() && m_pChannel->IsExtendedPort();
    b[P::kExternal] = external ? 1 : 0;
    const int channel = m_pChannel->GetRowChannel(0);
    B::Put<int32_t>(b, P::kChannel, channel);
    if (external) {
        B::Put<uint16_t>(b, P::kPortWord, 0xC000);
    } else {
        // The mask holds the one channel's bit: channel 5 gives 0x20. The & 63 keeps the shift
        // inside 64 bits, as a wider one is undefined.
        B::Put<uint64_t>(b, B::kChannelMask, uint64_t(1) << (channel & 63));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    B::Put<int32_t>(b, P::kPolarity, ui->m_CB_Polarity->currentIndex());
    // A rate of 500 is stored as 1000. The upper limit fits int32_t, so both copies of the rate
    // below hold the same value.
    const int64_t rate = std::clamp<int64_t>(m_pChannel->GetBitRate(), 1000, 100000000);
    m_pParam->SetBitRate(uint32_t(rate));
    B::Put<int32_t>(b, P::kBitRateCopy, int32_t(rate));
    B::Put<uint64_t>(b, B::kSampleRate, 1000000);
    B::Put<int32_t>(b, P::kLineBit, 6);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cDALISetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pThres->SetThresEnabled(false);
    m_pThres->SetThreshold(6000);
    ui->m_CB_Polarity->setCurrentIndex(0);
}
