/*
 * Shows the SPMI settings of a parameter block on a form and writes them back on acceptance. The
 * constructor loads the controls from the block, the slots keep the time-out label and the packet
 * button in step with them, and SettingOK stores the control values. The packet condition takes
 * another path: the shared packet dialog is given its offsets in the block, and SettingOK stores
 * just the flag that turns it on.
 */
#include "apps/mixscope/protocol/modules/spmi/cSPMISetDlg.h"

#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "core/format/TimeFormat.h"
#include "ui_cSPMISetDlg.h"

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;

namespace {
constexpr double kStepPs = 5000.0;   // one slider step: 5 ns
} // namespace

// The formatter gets picoseconds: the default of 19200 steps becomes 96,000,000 ps, or 96 us.
QString cSPMISetDlg::BusTimeoutText(int value) { return FormatTimeValueSpaced(double(value) * kStepPs, 3, true); }

// param is borrowed and is dereferenced here and in SettingOK, so it must not be null and must
// outlive the page.
cSPMISetDlg::cSPMISetDlg(cSPMIParam *param, QWidget *parent)
    : cMipiTwoWireSetDlg(param, parent), ui(std::make_unique<Ui::cSPMISetDlg>()), m_pParam(param)
{
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    SetupBusChannels(ui->m_ChannelGridLayout, 21, QString());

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

    // The range comes first because setValue clamps to it: under Qt's default maximum of 99 a
    // stored 19200 would be cut to 99.
    ui->slBusTimeout->setRange(0, P::kMaxTimeout);
    ui->slBusTimeout->setValue(B::Get<int32_t>(b, P::kTimeout));
    // A stored value equal to the slider's current one emits no valueChanged, so the label is
    // filled here in any case.
    UpdateBusTimeoutLabel();

    SetupBusThreshold(ui->m_ThresGridLayout);

    ShowPacketChoice(ui->bnSPMIpacket, b[P::kTrigPacket] != 0);
    FinishSetup(ui->ckSPMIpacket, ui->bnSPMIpacket);
}

cSPMISetDlg::~cSPMISetDlg() = default;

void cSPMISetDlg::SettingOK()
{
    const auto [sclk, sdata] = StoreBusChannels();
    uint8_t *b = m_pParam->Block();
    // 16-bit channel bits: channels above 15 set none.
    const auto bit = [](int channel) { return channel >= 0 && channel < 16 ? uint16_t(1u << channel) : uint16_t(0); };
    // SCLK on channel 3 and SDATA on channel 7 give 0x0008 | 0x0080 = 0x0088.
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
    // Qt reports index -1 when nothing is selected; it is stored as 0, version 1.0.
    B::Put<int32_t>(b, P::kVersion, ui->cbVer->currentIndex() < 0 ? 0 : ui->cbVer->currentIndex());
    // The rate does not come from a control: accepting the page puts the default rate back into
    // the block.
    B::Put<uint64_t>(b, B::kSampleRate, P::kDefaultRate);
    StoreBusThreshold();
}

void cSPMISetDlg::SettingDefault()
{
    DefaultBusSettings(P::kDefaultThreshold);
    ui->cbVer->setCurrentIndex(1);
    ui->slBusTimeout->setValue(P::kDefaultTimeout);
    UpdateBusTimeoutLabel();
    ui->bnSPMIpacket->setEnabled(ui->ckSPMIpacket->isChecked());
}

void cSPMISetDlg::on_ckSPMIpacket_clicked(bool checked) { ShowPacketChoice(ui->bnSPMIpacket, checked); }

void cSPMISetDlg::on_bnSPMIpacket_clicked() { EditPacketCondition(); }

void cSPMISetDlg::on_slBusTimeout_valueChanged(int) { UpdateBusTimeoutLabel(); }

void cSPMISetDlg::UpdateBusTimeoutLabel() { ui->lbBusTimeout->setText(BusTimeoutText(ui->slBusTimeout->value())); }

void cSPMISetDlg::EditPacketCondition()
{
    uint8_t option[kContextSize] = {};
    if (!RunPacketDialog(PAPacketDialogKind::Spmi, P::kPacket, P::kPacketSize, P::kPacketSet, option,
                         tr("MIPI SPMI Trigger Settings")))
        return;
    ui->ckSPMIpacket->setChecked(true);
    // setChecked emits no clicked signal, so on_ckSPMIpacket_clicked does not run and the button
    // has to be enabled here.
    ui->bnSPMIpacket->setEnabled(true);
}
