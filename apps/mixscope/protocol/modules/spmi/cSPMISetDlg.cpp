#include "apps/mixscope/protocol/modules/spmi/cSPMISetDlg.h"

#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/format/TimeFormat.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cSPMISetDlg.h"

#include <QDialog>

#include <cstring>

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;

namespace {
constexpr int kOptionEnable = 119;
constexpr int kOptionSize = 128;
constexpr double kStepPs = 5000.0;   // one slider step: 5 ns
} // namespace

QString cSPMISetDlg::BusTimeoutText(int value) { return FormatTimeValueSpaced(double(value) * kStepPs, 3, true); }

cSPMISetDlg::cSPMISetDlg(cSPMIParam *param, QWidget *parent) : ui(std::make_unique<Ui::cSPMISetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 21;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, true);
    m_pChannel->SetTitle(QString());
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCLK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDATA"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kSclkChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kSdataChannel));

    ui->cbVer->clear();
    ui->cbVer->addItems({QStringLiteral("1.0"), QStringLiteral("2.0")});
    // A stored index outside the list opens on the first entry.
    const int32_t version = B::Get<int32_t>(b, P::kVersion);
    ui->cbVer->setCurrentIndex(version >= 0 && version < 2 ? version : 0);

    ui->ckCmdFrameFormat->setChecked(b[P::kTrigCmdFrame] != 0);
    ui->ckCMDParity->setChecked(b[P::kTrigCmdParity] != 0);
    ui->ckDatAddrParity->setChecked(b[P::kTrigAddrParity] != 0);
    ui->ckDatFrameParity->setChecked(b[P::kTrigDataParity] != 0);
    ui->ckBusParkHandover->setChecked(b[P::kTrigBusPark] != 0);
    ui->ckNonACK->setChecked(b[P::kTrigNack] != 0);
    ui->ckArbFormat->setChecked(b[P::kTrigArbitration] != 0);
    ui->ckAribitrationOFF->setChecked(b[P::kArbitrationOff] != 0);
    ui->ckSPMIpacket->setChecked(b[P::kTrigPacket] != 0);

    ui->slBusTimeout->setRange(0, P::kMaxTimeout);
    ui->slBusTimeout->setValue(B::Get<int32_t>(b, P::kTimeout));
    UpdateBusTimeoutLabel();

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    on_ckSPMIpacket_clicked(b[P::kTrigPacket] != 0);
    WatchChildWidgets(this);
    ui->bnSPMIpacket->setEnabled(ui->ckSPMIpacket->isChecked());
    m_u8Changed = m_u8Changed2 = 0;
}

cSPMISetDlg::~cSPMISetDlg() = default;

void cSPMISetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int sclk = m_pChannel->GetRowChannel(0);
    const int sdata = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kSclkChannel, sclk);
    B::Put<int32_t>(b, P::kSdataChannel, sdata);
    // 16-bit channel bits: channels above 15 set none.
    const auto bit = [](int channel) { return channel >= 0 && channel < 16 ? uint16_t(1u << channel) : uint16_t(0); };
    B::Put<uint16_t>(b, P::kChannelBits, uint16_t(bit(sdata) | bit(sclk)));
    B::Put<int32_t>(b, P::kTimeout, ui->slBusTimeout->value());
    const auto flag = [](const QCheckBox *c) { return uint8_t(c->isChecked() ? 1 : 0); };
    b[P::kTrigCmdFrame] = flag(ui->ckCmdFrameFormat);
    b[P::kTrigCmdParity] = flag(ui->ckCMDParity);
    b[P::kTrigAddrParity] = flag(ui->ckDatAddrParity);
    b[P::kTrigDataParity] = flag(ui->ckDatFrameParity);
    b[P::kTrigBusPark] = flag(ui->ckBusParkHandover);
    b[P::kTrigNack] = flag(ui->ckNonACK);
    b[P::kTrigArbitration] = flag(ui->ckArbFormat);
    b[P::kTrigPacket] = flag(ui->ckSPMIpacket);
    b[P::kArbitrationOff] = flag(ui->ckAribitrationOFF);
    B::Put<int32_t>(b, P::kVersion, ui->cbVer->currentIndex() < 0 ? 0 : ui->cbVer->currentIndex());
    B::Put<uint64_t>(b, B::kSampleRate, P::kDefaultRate);
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cSPMISetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    ui->cbVer->setCurrentIndex(1);
    ui->slBusTimeout->setValue(P::kDefaultTimeout);
    UpdateBusTimeoutLabel();
    ui->bnSPMIpacket->setEnabled(ui->ckSPMIpacket->isChecked());
}

void cSPMISetDlg::on_ckSPMIpacket_clicked(bool checked)
{
    ui->bnSPMIpacket->setEnabled(checked);
    if (!checked)
        ui->bnSPMIpacket->setText(QStringLiteral("..."));
}

void cSPMISetDlg::on_bnSPMIpacket_clicked() { EditPacketCondition(); }

void cSPMISetDlg::on_slBusTimeout_valueChanged(int) { UpdateBusTimeoutLabel(); }

void cSPMISetDlg::UpdateBusTimeoutLabel() { ui->lbBusTimeout->setText(BusTimeoutText(ui->slBusTimeout->value())); }

void cSPMISetDlg::EditPacketCondition()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Spmi);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t option[kOptionSize] = {};
    if (b[P::kPacketSet])
        option[kOptionEnable] = 1;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kPacket, option, this);
    if (!dlg || !dlg->Dialog())
        return;
    dlg->Dialog()->setWindowTitle(tr("MIPI SPMI Trigger Settings"));
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    std::memcpy(b + P::kPacket, dlg->Condition(), P::kPacketSize);
    b[P::kPacketSet] = 1;
    ui->ckSPMIpacket->setChecked(true);
    ui->bnSPMIpacket->setEnabled(true);
}
