#include "apps/mixscope/protocol/modules/lin/cLINSetDlg.h"

#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cLINSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = LINParamBlock;

namespace {

int linIndexOf(const uint8_t *block, int offset, int count)
{
    return std::clamp(B::Get<int32_t>(block, offset), 0, count - 1);
}

} // namespace

cLINSetDlg::cLINSetDlg(cLINParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cLINSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_cb_Chksum->addItem(tr("Normal"));
    ui->m_cb_Chksum->addItem(tr("Enhanced"));
    ui->m_cb_Chksum->setCurrentIndex(linIndexOf(b, P::kChecksum, 2));
    ui->m_cb_Ver->addItem(tr("LIN 2.2/2.1"));
    ui->m_cb_Ver->addItem(tr("LIN 2.0"));
    ui->m_cb_Ver->addItem(tr("LIN 1.3"));
    ui->m_cb_Ver->setCurrentIndex(linIndexOf(b, P::kVersion, 3));
    ui->m_cb_Polarity->addItem(tr("Idle High"));
    ui->m_cb_Polarity->addItem(tr("Idle Low"));
    ui->m_cb_Polarity->setCurrentIndex(linIndexOf(b, P::kIdleLevel, 2));

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 14;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 1, 6, m_pThres, false, false);
    m_pChannel->SetChannelLabel(0, QStringLiteral("LIN"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kChannel));
    m_pChannel->EnableBitRate(tr("Baud Rate:"), false, 0);
    for (int i = 0; i < 10; ++i)
        m_pChannel->SetBitRateText(QString::fromLatin1(LINBaudRates[i].text));
    m_pChannel->SetBitRate(B::Get<int32_t>(b, P::kBitRate));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kExtPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    WatchChildWidgets(this);
}

cLINSetDlg::~cLINSetDlg() = default;

void cLINSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kExtPort] = 0;
    const int channel = m_pChannel->GetRowChannel(0);
    B::Put<int32_t>(b, P::kChannel, channel);
    // LIN channels are 0 to 31: the mask is computed on 32 bits.
    B::Put<uint64_t>(b, B::kChannelMask, uint64_t(uint32_t(1) << (channel & 31)));
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    B::Put<int32_t>(b, P::kMarker, 5);
    const int rate = m_pChannel->GetBitRate();
    m_pParam->SetBitRate(uint32_t(rate));
    m_pParam->SetSampleRate(cProtocolParam::SampleRateForBitRate(uint32_t(rate)));
    B::Put<int32_t>(b, P::kBitRate, rate);
    B::Put<int32_t>(b, P::kChecksum, ui->m_cb_Chksum->currentIndex());
    B::Put<int32_t>(b, P::kVersion, ui->m_cb_Ver->currentIndex());
    B::Put<int32_t>(b, P::kIdleLevel, ui->m_cb_Polarity->currentIndex());
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cLINSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    ui->m_cb_Polarity->setCurrentIndex(0);
    ui->m_cb_Chksum->setCurrentIndex(0);
    ui->m_cb_Ver->setCurrentIndex(0);
    m_pChannel->SetBitRate(P::kDefaultBitRate);
    m_pThres->SetThreshold(1600);
}
