/*
 * Loads a PROFIBUS parameter block into the page's controls and writes the controls back when the
 * settings are confirmed. The constructor fills channel, baud rate, polarity and threshold from
 * the block, SettingDefault changes the controls alone, and SettingOK stores what they hold.
 * Loading and storing both ask hasPort() before they rely on the port byte, so bit 0 of the
 * capability word decides whether the bus line can be the RS485 port. The parameter object is held
 * by plain pointer and must outlive the page.
 */
#include "apps/mixscope/protocol/modules/profibus/cProfiBusSetDlg.h"

#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cProfiBusSetDlg.h"

namespace B = PAParamBlock;
namespace P = ProfiBusParamBlock;
using jx::pa::ProfibusBaudRates;

cProfiBusSetDlg::cProfiBusSetDlg(cProfiBusParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cProfiBusSetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    uint8_t *b = m_pParam->Block();
    const int mode = PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId));

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 14;
    if (hasPort()) {
        m_pChannel->Init(mode, 1, 4, m_pThres, b[P::kPort] != 0, false);
        m_pChannel->SetDetectButton(tr("RS485 Tx Port"), false);
        m_pChannel->SetLAPort(b[P::kPort] != 0);
    } else {
        m_pChannel->Init(mode, 1, 6, m_pThres, false, false);
    }
    m_pChannel->SetTitle(QStringLiteral("ProfiBus Ed. 1.0"));
    m_pChannel->SetChannelLabel(0, tr("ProfiBus"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kChannel));
    m_pChannel->EnableBitRate(tr("Baud Rate:"), false, 0);

    ui->m_CB_Polarity->addItem(tr("Start bit is Low"));
    ui->m_CB_Polarity->addItem(tr("Start bit is High"));
    const int32_t polarity = m_pParam->Field(P::kPolarity);
    // A stored value other than 1 shows as index 0, so the next OK replaces it with 0.
    ui->m_CB_Polarity->setCurrentIndex(polarity == 1 ? 1 : 0);

    const int rates = jx::pa::RateChoiceCount(ProfibusBaudRates);
    for (int i = 0; i < rates; ++i)
        m_pChannel->SetBitRateText(QString::fromLatin1(ProfibusBaudRates[i].text));
    m_pChannel->SetBitRate(int(m_pParam->BitRate()));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    // Without the port capability a stored port byte cannot take effect: the line is a channel.
    m_pThres->SetThresEnabled(!(hasPort() && b[P::kPort] != 0));
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    // The exponent is fixed as soon as the page opens, whether or not it is confirmed.
    m_pParam->SetField(P::kExponent, 6);
    WatchChildWidgets(this);
    m_u8Changed = m_u8Changed2 = 0;
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
cProfiBusSetDlg::~cProfiBusSetDlg() = default;

bool cProfiBusSetDlg::hasPort() const { return (B::Get<uint32_t>(m_pParam->Block(), P::kCapabilities) & 1u) != 0; }

void cProfiBusSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool port = hasPort() && m_pChannel->IsExtendedPort();
    b[P::kPort] = port ? 1 : 0;
    // The port branch leaves both channel masks as they were; only a channel line rewrites them.
    if (port) {
        m_pParam->SetField(P::kChannel, P::kPortChannel);
        B::Put<uint16_t>(b, P::kPortWord, 0xC000);
    } else {
        const int channel = m_pChannel->GetRowChannel(0);
        m_pParam->SetField(P::kChannel, channel);
        // The & 63 keeps the shift below the 64 bits of the mask, since a larger shift would be
        // undefined. Channel 3 gives the mask 8.
        B::Put<uint64_t>(b, B::kChannelMask, uint64_t(1) << (channel & 63));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    const int rate = m_pChannel->GetBitRate();
    // A negative rate would turn into a huge unsigned number, so anything not above zero is stored
    // as 0.
    const uint32_t r = rate > 0 ? uint32_t(rate) : 0;
    m_pParam->SetSampleRate(uint64_t(r) * 10u);
    m_pParam->SetBitRate(r);
    m_pParam->SetField(P::kPolarity, ui->m_CB_Polarity->currentIndex());
    m_pParam->SetField(P::kExponent, 6);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cProfiBusSetDlg::SettingDefault()
{
    m_pChannel->SetLAPort(false);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowEnabled(0, true);
    ui->m_CB_Polarity->setCurrentIndex(0);
    m_pChannel->SetBitRate(9600);
    m_pThres->SetThresEnabled(true);
    m_pThres->SetThreshold(1600);
}
