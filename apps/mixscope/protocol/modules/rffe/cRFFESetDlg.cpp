#include "apps/mixscope/protocol/modules/rffe/cRFFESetDlg.h"

#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cRFFESetDlg.h"

#include <QDialog>

#include <cstring>

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;

namespace {
constexpr int kOptionEnable = 119;
constexpr int kOptionNameIndex = 17;
constexpr int kOptionSize = 128;
} // namespace

QString cRFFESetDlg::PacketText(const uint8_t *b)
{
    const int32_t index = B::Get<int32_t>(b, P::kPacketNameIndex);
    const QString name = b[P::kPacket + 3] != 0 && index >= 0 && index < 15
                             ? jx::pa::TableText(jx::pa::RffePacketConditionNames, index)
                             : QString::fromLatin1(jx::pa::RffePacketConditionNames[0]);
    return QStringLiteral("CMD:") + name;
}

cRFFESetDlg::cRFFESetDlg(cRFFEParam *param, QWidget *parent) : ui(std::make_unique<Ui::cRFFESetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 15;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, true);
    m_pChannel->SetTitle(QStringLiteral("MIPI RFFE Ver. 3.0"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCLK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDATA"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kSclkChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kSdataChannel));

    ui->cbSampleRate->addItems({tr("200 MHz"), tr("250 MHz"), tr("500 MHz"), tr("1 GHz")});
    // A stored index outside the list opens as 200 MHz.
    const int32_t rate = B::Get<int32_t>(b, P::kRateIndex);
    ui->cbSampleRate->setCurrentIndex(rate >= 0 && rate < P::kRateCount ? rate : 0);

    ui->ckBusParkCycle->setChecked(b[P::kTrigBusPark] != 0);
    ui->ckParityErr->setChecked(b[P::kTrigParity] != 0);
    ui->ckFrameErr->setChecked(b[P::kTrigFrame] != 0);
    ui->ckRFFEpacket->setChecked(b[P::kTrigPacket] != 0);

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    ui->bnRFFEpacket->setText(PacketText(b));
    ui->bnRFFEpacket->setEnabled(b[P::kTrigPacket] != 0);
    if (!b[P::kTrigPacket])
        ui->bnRFFEpacket->setText(QStringLiteral("..."));
    WatchChildWidgets(this);
    ui->bnRFFEpacket->setEnabled(ui->ckRFFEpacket->isChecked());
    m_u8Changed = m_u8Changed2 = 0;
}

cRFFESetDlg::~cRFFESetDlg() = default;

void cRFFESetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int sclk = m_pChannel->GetRowChannel(0);
    const int sdata = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kSclkChannel, sclk);
    B::Put<int32_t>(b, P::kSdataChannel, sdata);
    B::Put<uint16_t>(b, 30, uint16_t((1u << (sdata & 15)) | (1u << (sclk & 15))));
    const int rate = ui->cbSampleRate->currentIndex() < 0 ? 0 : ui->cbSampleRate->currentIndex();
    B::Put<int32_t>(b, P::kRateIndex, rate);
    B::Put<uint64_t>(b, B::kSampleRate, RFFESampleRateOf(rate));
    b[P::kTrigBusPark] = ui->ckBusParkCycle->isChecked() ? 1 : 0;
    b[P::kTrigFrame] = ui->ckFrameErr->isChecked() ? 1 : 0;
    b[P::kTrigParity] = ui->ckParityErr->isChecked() ? 1 : 0;
    b[P::kTrigPacket] = ui->ckRFFEpacket->isChecked() ? 1 : 0;
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

void cRFFESetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    ui->bnRFFEpacket->setEnabled(ui->ckRFFEpacket->isChecked());
}

void cRFFESetDlg::on_ckRFFEpacket_clicked(bool checked)
{
    ui->bnRFFEpacket->setEnabled(checked);
    if (!checked)
        ui->bnRFFEpacket->setText(QStringLiteral("..."));
}

void cRFFESetDlg::on_bnRFFEpacket_clicked()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Rffe);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t option[kOptionSize] = {};
    if (b[P::kPacketDefined]) {
        option[kOptionEnable] = 1;
        option[kOptionNameIndex] = uint8_t(B::Get<int32_t>(b, P::kPacketNameIndex));
    }
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kPacket, option, this);
    if (!dlg || !dlg->Dialog())
        return;
    dlg->Dialog()->setWindowTitle(tr("MIPI RFFE Trigger Settings"));
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    std::memcpy(b + P::kPacket, dlg->Condition(), P::kPacketSize);
    if (const uint8_t *context = dlg->Context())
        std::memcpy(option, context, kOptionSize);
    B::Put<int32_t>(b, P::kPacketNameIndex, option[kOptionNameIndex]);
    b[P::kPacketDefined] = 1;
    ui->bnRFFEpacket->setText(PacketText(b));
    ui->ckRFFEpacket->setChecked(true);
    ui->bnRFFEpacket->setEnabled(true);
}
