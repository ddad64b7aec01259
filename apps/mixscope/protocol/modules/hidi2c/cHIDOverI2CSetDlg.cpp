#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CSetDlg.h"

#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cHIDOverI2CSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;

cHIDOverI2CSetDlg::cHIDOverI2CSetDlg(cHIDOverI2CParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cHIDOverI2CSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 17;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetTitle(QStringLiteral("HID Over I2C Ver. 1.0"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDA"));
    const bool ext = m_pParam->ExtPort();
    // The port choice shows what the block holds, so that OK keeps it.
    m_pChannel->SetLAPort(ext);
    m_pChannel->SetRowChannel(0, ext ? 0 : B::Get<int32_t>(b, P::kScl));
    m_pChannel->SetRowChannel(1, ext ? 1 : B::Get<int32_t>(b, P::kSda));
    ui->m_CB_AddrMode->addItem(tr("7-bit addressing"));
    ui->m_CB_AddrMode->addItem(tr("8-bit addressing (Include R/W in Address)"));
    ui->m_CB_AddrMode->addItem(tr("10-bit addressing"));
    ui->m_CB_AddrMode->setCurrentIndex(std::clamp(B::Get<int32_t>(b, P::kAddrMode), 0, 2));
    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(!ext);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    WatchChildWidgets(this);
}

cHIDOverI2CSetDlg::~cHIDOverI2CSetDlg() = default;

void cHIDOverI2CSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool ext = m_pChannel->IsExtendedPort();
    b[P::kExtPort] = ext ? 1 : 0;
    const int scl = m_pChannel->GetRowChannel(0);
    const int sda = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kScl, scl);
    B::Put<int32_t>(b, P::kSda, sda);
    if (ext) {
        B::Put<uint16_t>(b, P::kExtPortChMask, 0xC000);
    } else {
        B::Put<uint64_t>(b, B::kChannelMask, (uint64_t(1) << (sda & 63)) | (uint64_t(1) << (scl & 63)));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    B::Put<int32_t>(b, P::kAddrMode, ui->m_CB_AddrMode->currentIndex());
    B::Put<int64_t>(b, B::kSampleRate, 50000000);
    B::Put<int32_t>(b, P::kMarker, 5);
    const int mv = m_pThres->GetThreshold();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(mv));
    B::Put<uint16_t>(b, B::kThreshold2, uint16_t(mv));
    m_u8Changed = m_u8Changed2 = 0;
}

void cHIDOverI2CSetDlg::SettingDefault()
{
    m_pChannel->SetLAPort(true);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    ui->m_CB_AddrMode->setCurrentIndex(0);
    m_pThres->SetThreshold(1600);
    m_pThres->SetThresEnabled(true);
}
