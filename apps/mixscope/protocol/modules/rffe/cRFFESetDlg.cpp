/*
 * Moves the RFFE settings between the parameter block and the form. The constructor fills the
 * controls from the block and SettingOK writes them back, while the packet button stores the name
 * of an accepted condition in the block at once, without waiting for SettingOK. Channels and
 * threshold go through helpers of the base class, and the packet button is kept enabled only in
 * step with its check box.
 */
#include "apps/mixscope/protocol/modules/rffe/cRFFESetDlg.h"

#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "ui_cRFFESetDlg.h"

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;

namespace {
constexpr int kOptionNameIndex = 17;   // the context byte of the condition's command name
} // namespace

QString cRFFESetDlg::PacketText(const uint8_t *b)
{
    const int32_t index = B::Get<int32_t>(b, P::kPacketNameIndex);
    const QString name = b[P::kPacket + 3] != 0 && index >= 0 && index < 15
                             ? jx::pa::TableText(jx::pa::RffePacketConditionNames, index)
                             : QString::fromLatin1(jx::pa::RffePacketConditionNames[0]);
    return QStringLiteral("CMD:") + name;
}

cRFFESetDlg::cRFFESetDlg(cRFFEParam *param, QWidget *parent)
    : cMipiTwoWireSetDlg(param, parent), ui(std::make_unique<Ui::cRFFESetDlg>()), m_pParam(param)
{
    // Creates the widgets, so it has to come before any use of the form's controls; it also
    // connects the on_..._clicked slots by their names.
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    SetupBusChannels(ui->m_ChannelGridLayout, 15, QStringLiteral("MIPI RFFE Ver. 3.0"));

    ui->cbSampleRate->addItems({tr("200 MHz"), tr("250 MHz"), tr("500 MHz"), tr("1 GHz")});
    // A stored index outside the list opens as 200 MHz.
    const int32_t rate = B::Get<int32_t>(b, P::kRateIndex);
    ui->cbSampleRate->setCurrentIndex(rate >= 0 && rate < P::kRateCount ? rate : 0);

    ui->ckBusParkCycle->setChecked(b[P::kTrigBusPark] != 0);
    ui->ckParityErr->setChecked(b[P::kTrigParity] != 0);
    ui->ckFrameErr->setChecked(b[P::kTrigFrame] != 0);
    ui->ckRFFEpacket->setChecked(b[P::kTrigPacket] != 0);

    SetupBusThreshold(ui->m_ThresGridLayout);

    ui->bnRFFEpacket->setText(PacketText(b));
    ShowPacketChoice(ui->bnRFFEpacket, b[P::kTrigPacket] != 0);
    FinishSetup(ui->ckRFFEpacket, ui->bnRFFEpacket);
}

cRFFESetDlg::~cRFFESetDlg() = default;

void cRFFESetDlg::SettingOK()
{
    const auto [sclk, sdata] = StoreBusChannels();
    uint8_t *b = m_pParam->Block();
    // One bit per channel in a 16-bit mask: SCLK on 3 and SDATA on 7 give 0x88. The & 15 keeps
    // both shifts inside the 16 bits.
    B::Put<uint16_t>(b, 30, uint16_t((1u << (sdata & 15)) | (1u << (sclk & 15))));
    // A combo box without a selection reports -1, which is stored as 0. The index and its rate in
    // Hz are written together so that they agree.
    const int rate = ui->cbSampleRate->currentIndex() < 0 ? 0 : ui->cbSampleRate->currentIndex();
    B::Put<int32_t>(b, P::kRateIndex, rate);
    B::Put<uint64_t>(b, B::kSampleRate, RFFESampleRateOf(rate));
    b[P::kTrigBusPark] = ui->ckBusParkCycle->isChecked() ? 1 : 0;
    b[P::kTrigFrame] = ui->ckFrameErr->isChecked() ? 1 : 0;
    b[P::kTrigParity] = ui->ckParityErr->isChecked() ? 1 : 0;
    b[P::kTrigPacket] = ui->ckRFFEpacket->isChecked() ? 1 : 0;
    StoreBusThreshold();
}

void cRFFESetDlg::SettingDefault()
{
    DefaultBusSettings(P::kDefaultThreshold);
    ui->bnRFFEpacket->setEnabled(ui->ckRFFEpacket->isChecked());
}

void cRFFESetDlg::on_ckRFFEpacket_clicked(bool checked) { ShowPacketChoice(ui->bnRFFEpacket, checked); }

void cRFFESetDlg::on_bnRFFEpacket_clicked()
{
    uint8_t *b = m_pParam->Block();
    uint8_t option[kContextSize] = {};
    // Without a defined condition the context byte stays 0, whatever name index the block holds.
    if (b[P::kPacketDefined])
        option[kOptionNameIndex] = uint8_t(B::Get<int32_t>(b, P::kPacketNameIndex));
    if (!RunPacketDialog(PAPacketDialogKind::Rffe, P::kPacket, P::kPacketSize, P::kPacketDefined, option,
                         tr("MIPI RFFE Trigger Settings")))
        return;
    B::Put<int32_t>(b, P::kPacketNameIndex, option[kOptionNameIndex]);
    ui->bnRFFEpacket->setText(PacketText(b));
    // setChecked does not emit clicked, so on_ckRFFEpacket_clicked does not run and the button has
    // to be enabled here.
    ui->ckRFFEpacket->setChecked(true);
    ui->bnRFFEpacket->setEnabled(true);
}
