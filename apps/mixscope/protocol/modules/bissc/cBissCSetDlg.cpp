/*
 * Shows the parameter block as a settings page and writes it back. The constructor fills the
 * widgets from the block, SettingDefault changes only the widgets, and SettingOK copies them into
 * the block. The page keeps a plain pointer to the parameter set, which must therefore outlive its
 * use here.
 */
#include "apps/mixscope/protocol/modules/bissc/cBissCSetDlg.h"

#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cBissCSetDlg.h"

#include <QTextEdit>

namespace B = PAParamBlock;
namespace P = BissCParamBlock;

cBissCSetDlg::cBissCSetDlg(cBissCParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cBissCSetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 8;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetTitle(QStringLiteral("BiSS Rev. C6"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("MA"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kMaChannel));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SLO"));
    m_pChannel->SetRowChannel(1, m_pParam->Field(P::kSloChannel));
    ui->m_EtBitLength->setPlainText(QString::number(m_pParam->Field(P::kBitLength)));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    // The threshold can be edited only while the port byte is 0; SettingOK stores 1 there for the
    // extended port.
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));
    WatchChildWidgets(this);
    // Cleared last, so that filling the widgets above does not count as a change.
    m_u8Changed = m_u8Changed2 = 0;
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
cBissCSetDlg::~cBissCSetDlg() = default;

void cBissCSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kPort] = m_pChannel->IsExtendedPort() ? 1 : 0;
    B::Put<int32_t>(b, P::kMaChannel, m_pChannel->GetRowChannel(0));
    B::Put<int32_t>(b, P::kSloChannel, m_pChannel->GetRowChannel(1));
    B::Put<uint16_t>(b, P::kPortWord, 0xFFFF);
    // The page has no field for the sample rate or the exponent, so both go back to 50000000 and 6
    // whatever the block held.
    B::Put<uint64_t>(b, B::kSampleRate, P::kDefaultRate);
    B::Put<int32_t>(b, P::kExponent, 6);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    // Not range-tested: the engine takes the low byte; a text that is no number stores 0.
    B::Put<int32_t>(b, P::kBitLength, ui->m_EtBitLength->toPlainText().trimmed().toInt());
    m_u8Changed = m_u8Changed2 = 0;
}

void cBissCSetDlg::SettingDefault()
{
    // The same values as in cBissCParam::SetDefaults, written out in both places, so they have to
    // be changed together.
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(2500);
    ui->m_EtBitLength->setPlainText(QStringLiteral("12"));
}
