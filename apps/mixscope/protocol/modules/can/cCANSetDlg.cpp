/*
 * Shows a CAN parameter block in the form's controls and writes the controls back to a block on
 * accept. The constructor loads the controls from m_pParam, and SettingDefault touches the widgets
 * only; the values reach a block when SettingOK calls Update. Update holds the rules between the
 * fields: it limits the rates, derives the capture's sample rate from the data-phase rate and
 * stores either the port or an analyser channel as the source.
 */
#include "apps/mixscope/protocol/modules/can/cCANSetDlg.h"

#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cCANSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = CANParamBlock;

cCANSetDlg::cCANSetDlg(cCANParam *param, QWidget *parent) : ui(std::make_unique<Ui::cCANSetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    const int mode = PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId));

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 16;
    if (hasPort()) {
        m_pChannel->Init(mode, 1, 2, m_pThres, true, false);
        m_pChannel->SetDetectButton(tr("CAN Port"), false);
        m_pChannel->SetLAPort(b[P::kPort] != 0);
    } else {
        m_pChannel->Init(mode, 1, 6, m_pThres, false, false);
    }
    m_pChannel->SetTitle(QStringLiteral("CAN Ver. 2.0B"));
    m_pChannel->SetChannelLabel(0, tr("Channel"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kChannel));
    m_pChannel->EnableBitRate(tr("Data Rate:"), false, 0);
    m_pChannel->SetBitRate(int(m_pParam->BitRate()));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    ui->m_cbCANFD->setChecked(m_pParam->FdEnabled());
    ui->m_rbISO_CRC->setChecked(m_pParam->IsoCrc());
    ui->m_rbNon_ISO_CRC->setChecked(!m_pParam->IsoCrc());

    ui->m_sdSamplePoint->setRange(70, 80);
    const int32_t point = m_pParam->SamplePoint();
    ui->m_sdSamplePoint->setValue(point >= 70 && point <= 80 ? point : 80);
    // sliderMoved is emitted when the user drags the slider, not by setValue, so the label has to
    // be filled by a direct call here.
    on_m_sdSamplePoint_sliderMoved(ui->m_sdSamplePoint->value());

    for (int rate = 500; rate <= 10000; rate += 500)
        ui->m_cbDataPhase->addItem(QString::number(rate));
    ui->m_cbDataPhase->setCurrentText(QString::number(m_pParam->DataRate()));
    WatchChildWidgets(this);
    m_u8Changed = m_u8Changed2 = 0;
}

// Defaulted here, where ui_cCANSetDlg.h makes the form a complete type; unique_ptr could not
// delete it from the header's forward declaration.
cCANSetDlg::~cCANSetDlg() = default;

bool cCANSetDlg::hasPort() const
{
    return (B::Get<uint32_t>(m_pParam->Block(), P::kCapabilities) & P::kCapabilityPort) != 0;
}

void cCANSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    Update(m_pParam);
}

void cCANSetDlg::Update(cCANParam *param)
{
    if (!param)
        return;
    uint8_t *b = param->Block();
    const bool port = hasPort() && m_pChannel->IsExtendedPort();
    b[P::kPort] = port ? 1 : 0;
    B::Put<int32_t>(b, P::kExponent, 5);
    const int64_t bitRate = std::clamp<int64_t>(m_pChannel->GetBitRate(), 1000, 10000000);
    param->SetBitRate(uint32_t(bitRate));
    // The list holds kbit/s while the bit rate is in bit/s, hence the factor 1000 below. Text that
    // is no number converts to 0 and ends as 1000.
    int64_t dataRate = std::clamp<int64_t>(ui->m_cbDataPhase->currentText().toLongLong(), 1000, 10000000);
    const bool fd = ui->m_cbCANFD->isChecked();
    param->SetFdEnabled(fd);
    param->SetIsoCrc(ui->m_rbISO_CRC->isChecked());
    param->SetSamplePoint(ui->m_sdSamplePoint->value());
    // The data phase is never slower than the arbitration phase.
    if (fd && dataRate * 1000 < bitRate)
        dataRate = bitRate / 1000;
    param->SetDataRate(int32_t(dataRate));
    // Sixteen samples per data-phase bit: 1000 kbit/s gives 16,000,000, and the cap of 200,000,000
    // is reached at 12500 kbit/s. The data rate counts here even with CAN FD off.
    param->SetSampleRate(std::min<uint64_t>(uint64_t(dataRate) * 16000u, 200000000u));
    const int channel = m_pChannel->GetRowChannel(0);
    B::Put<int32_t>(b, P::kChannel, channel);
    if (port) {
        B::Put<uint16_t>(b, P::kPortWord, 0x8000);
    } else {
        // One bit for the chosen channel, 5 giving 0x20; the & 63 keeps the shift inside the
        // 64-bit mask. With the port, Update leaves the masks and the threshold as they were.
        B::Put<uint64_t>(b, B::kChannelMask, uint64_t(1) << (channel & 63));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
        B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    }
    m_u8Changed = m_u8Changed2 = 0;
}

void cCANSetDlg::SettingDefault()
{
    m_pChannel->SetLAPort(true);
    m_pChannel->SetRowChannel(0, 0);
    m_pThres->SetThresEnabled(false);
    m_pThres->SetThreshold(1600);
    ui->m_cbCANFD->setChecked(false);
    ui->m_rbISO_CRC->setChecked(true);
    ui->m_cbDataPhase->setCurrentText(QStringLiteral("1000"));
}

void cCANSetDlg::on_m_cbCANFD_clicked(bool) {}

void cCANSetDlg::on_horizontalSlider_sliderMoved(int) {}

void cCANSetDlg::on_m_sdSamplePoint_sliderMoved(int position)
{
    ui->m_txtSamplePoint->setText(tr("Sample Point [%1%]").arg(position));
}
