/*
 * Moves the USB 1.1 settings between the parameter block and the channel and threshold widgets.
 * The constructor builds the page and fills the widgets from the block, and SettingOK writes them
 * back. SettingDefault touches widgets alone, so its values reach the block with the next
 * SettingOK. Speed and sample rate are not edited: they follow from the chosen data rate. The page
 * keeps a plain pointer to the parameter object, which must outlive its use here.
 */
#include "apps/mixscope/protocol/modules/usb11/cUSB11SetDlg.h"

#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QGridLayout>

namespace B = PAParamBlock;
namespace P = USB11ParamBlock;

namespace {
// Rates up to this one are captured as low speed.
constexpr int kLowSpeedLimit = 2000000;
} // namespace

cUSB11SetDlg::cUSB11SetDlg(cUSB11Param *param, QWidget *parent) : m_pParam(param)
{
    setParent(parent);
    setObjectName(QStringLiteral("cUSB11SetDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 640);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    uint8_t *b = m_pParam->Block();

    auto *channelHost = new QWidget(this);
    channelHost->setObjectName(QStringLiteral("gridLayoutWidget_2"));
    channelHost->setGeometry(10, 10, 701, 291);
    m_ChannelGridLayout = new QGridLayout(channelHost);
    m_ChannelGridLayout->setObjectName(QStringLiteral("m_ChannelGridLayout"));
    m_ChannelGridLayout->setContentsMargins(0, 0, 0, 0);
    m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 14;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetChannelLabel(0, tr("Dp"));
    m_pChannel->SetChannelLabel(1, tr("Dn"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kDpChannel));
    m_pChannel->SetRowChannel(1, m_pParam->Field(P::kDmChannel));
    m_pChannel->EnableBitRate(tr("Data Rate:"), false, 2);
    for (int i = 0; i < jx::pa::RateChoiceCount(jx::pa::Usb11DataRates); ++i)
        m_pChannel->SetBitRateText(QString::fromLatin1(jx::pa::Usb11DataRates[i].text));
    m_pChannel->SetBitRate(B::Get<int32_t>(b, B::kBitRate));

    auto *thresHost = new QWidget(this);
    thresHost->setObjectName(QStringLiteral("gridLayoutWidget_3"));
    thresHost->setGeometry(10, 310, 701, 101);
    auto *grid = new QGridLayout(thresHost);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_ThresGridLayout = new QGridLayout;
    m_ThresGridLayout->setObjectName(QStringLiteral("m_ThresGridLayout"));
    grid->addLayout(m_ThresGridLayout, 0, 0);
    grid->addLayout(new QGridLayout, 0, 1);
    // The threshold takes about seven eighths of the width; the empty layout beside it keeps the
    // rest free.
    grid->setColumnStretch(0, 7);
    grid->setColumnStretch(1, 1);
    m_ThresGridLayout->addWidget(m_pThres);
    // The threshold can be edited only while the port choice is 0.
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    // Written as soon as the page opens, whatever the block held, so firmware byte 140 becomes 1
    // << 6 = 64 even if the settings are not confirmed.
    m_pParam->SetField(P::kExponent, 6);
    WatchChildWidgets(this);
    // Cleared last, so that filling the widgets above does not count as a change by the user.
    m_u8Changed = m_u8Changed2 = 0;
}

cUSB11SetDlg::~cUSB11SetDlg() = default;

void cUSB11SetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kPort] = m_pChannel->IsExtendedPort() ? 1 : 0;
    const int dp = m_pChannel->GetRowChannel(0), dm = m_pChannel->GetRowChannel(1);
    m_pParam->SetField(P::kDpChannel, dp);
    m_pParam->SetField(P::kDmChannel, dm);
    // One bit per used line: channels 0 and 1 give 0x3. Masking with 63 keeps the shift within the
    // 64-bit word, as a longer or negative shift is undefined.
    B::Put<uint64_t>(b, B::kChannelMask, (uint64_t(1) << (dm & 63)) | (uint64_t(1) << (dp & 63)));
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    const int rate = m_pChannel->GetBitRate();
    // The setter is given an unsigned rate, so a negative one is stored as 0 and does not turn
    // into a huge number.
    m_pParam->SetBitRate(rate > 0 ? uint32_t(rate) : 0);
    // 1500000 is low speed at 100 MHz sampling and 12000000 is full speed at 200 MHz; a rate of 0
    // or below also counts as low.
    const bool low = rate <= kLowSpeedLimit;
    m_pParam->SetField(P::kSpeed, low ? 0 : 1);
    m_pParam->SetSampleRate(low ? P::kLowSpeedRate : P::kFullSpeedRate);
    m_pParam->SetField(P::kExponent, 6);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cUSB11SetDlg::SettingDefault()
{
    // Channels 0 and 1 and 1600 mV match the parameter set's own defaults; the data rate is not
    // set here.
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThresEnabled(true);
    m_pThres->SetThreshold(1600);
}
