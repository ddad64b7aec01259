/*
 * Carries the settings between the parameter block and the page's widgets. The constructor fills
 * the widgets from the block, SettingOK writes them back together with the fields derived from
 * them, and SettingDefault alters the widgets alone, so defaults reach the block only through a
 * later SettingOK. The parameter object is borrowed and must outlive the page.
 */
#include "apps/mixscope/protocol/modules/mdio/cMDIOSetDlg.h"

#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cMDIOSetDlg.h"

#include <algorithm>
#include <iterator>

namespace B = PAParamBlock;
namespace P = MDIOParamBlock;

cMDIOSetDlg::cMDIOSetDlg(cMDIOParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cMDIOSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_ChannelGridLayout->addWidget(m_pChannel);

    m_pChannel->DetectChannelCount = 12;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetChannelLabel(0, QStringLiteral("MDC"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("MDIO"));
    m_pChannel->SetRowChannel(0, m_pParam->Mdc());
    m_pChannel->SetRowChannel(1, m_pParam->Mdio());

    ui->m_ckBypassTAErr->setChecked(b[P::kBypassTa] != 0);
    ui->spPreambleBits->setValue(m_pParam->PreambleBits());

    ui->m_cbSampleRate->addItem(tr("50 MHz"));
    ui->m_cbSampleRate->addItem(tr("200 MHz"));
    const int64_t rate = B::Get<int64_t>(b, B::kSampleRate);
    const auto *at = std::find(std::begin(kMDIOSampleRates), std::end(kMDIOSampleRates), rate);
    // A stored rate that is not in the list selects entry 0, so SettingOK replaces it with 50 MHz
    // unless the selection is changed.
    ui->m_cbSampleRate->setCurrentIndex(at == std::end(kMDIOSampleRates) ? 0 : int(at - std::begin(kMDIOSampleRates)));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kExtPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    WatchChildWidgets(this);
}

// Defined here because unique_ptr needs the complete Ui::cMDIOSetDlg to delete it, and the header
// only declares that class.
cMDIOSetDlg::~cMDIOSetDlg() = default;

void cMDIOSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int mdc = m_pChannel->GetRowChannel(0);
    const int mdio = m_pChannel->GetRowChannel(1);
    // The channel mask below has one bit per line: MDC 0 and MDIO 1 give 1 | 2 = 3. The & 31 there
    // keeps the shift within 32 bits.
    B::Put<int32_t>(b, P::kMdc, mdc);
    B::Put<int32_t>(b, P::kMdio, mdio);
    // The LA channels 0 to 31 the bus is on.
    B::Put<uint64_t>(b, B::kChannelMask, uint64_t((1u << (mdio & 31)) | (1u << (mdc & 31))));
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    b[P::kBypassTa] = ui->m_ckBypassTAErr->isChecked() ? 1 : 0;
    B::Put<int32_t>(b, P::kPreambleBits, ui->spPreambleBits->value());
    b[P::kExtPort] = 0;
    B::Put<int32_t>(b, P::kMarker, 6);
    const int mv = m_pThres->GetThreshold();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(mv));
    B::Put<uint16_t>(b, B::kThreshold2, uint16_t(mv));
    // An empty selection reports -1, which the clamp turns into index 0.
    const int index = std::clamp(ui->m_cbSampleRate->currentIndex(), 0, 1);
    B::Put<int64_t>(b, B::kSampleRate, kMDIOSampleRates[index]);
    b[P::kColumnLayout] = 32;
    m_u8Changed = m_u8Changed2 = 0;
}

// The values repeat those of cMDIOParam::SetDefaults, so the two have to be changed together.
void cMDIOSetDlg::SettingDefault()
{
    // The sampling rate is left as it is.
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(1600);
    ui->m_ckBypassTAErr->setChecked(true);
    ui->spPreambleBits->setValue(32);
}
