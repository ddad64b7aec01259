/*
 * Moves the 10BASE-T1S settings between the shared parameter block and the page's widgets. The
 * constructor fills the channel, threshold, reference, rate and event widgets from the block, and
 * SettingOK writes the widgets back, so edits to those stay on the page until then. The packet
 * condition takes another path: editCondition copies it into the block as soon as the packet
 * dialog is accepted. boxOfBit is the one mapping between event bits and check boxes, used for
 * both loading and storing.
 */
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SSetDlg.h"

#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cXBaseT1SSetDlg.h"

#include <QDialog>

#include <cstring>

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;

namespace {
constexpr int kOptionSize = 128;
constexpr int kOptionEdited = 118;
} // namespace

cXBaseT1SSetDlg::cXBaseT1SSetDlg(cXBaseT1SParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cXBaseT1SSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 16;
    // The capability bit decides whether the port is offered; the stored port flag is applied to
    // the widget only when it is.
    const bool port = (B::Get<uint32_t>(b, P::kCapabilities) & P::kCapabilityPort) != 0;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 1, 6, m_pThres, port, false);
    if (port)
        m_pChannel->SetLAPort(b[P::kPort] != 0);
    m_pChannel->SetChannelLabel(0, QStringLiteral("Aux"));
    m_pChannel->SetRowChannel(0, m_pParam->Field(P::kChannel));
    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    // Stored in picoseconds, shown in nanoseconds. The division drops fractions: 20500 shows as
    // 20, and OK then stores 20000.
    ui->sp1stPos->setValue(m_pParam->Field(P::kRef1) / 1000);
    ui->sp2ndPos->setValue(m_pParam->Field(P::kRef2) / 1000);
    ui->cbSampleRate->addItem(QStringLiteral("200MHz"));
    ui->cbSampleRate->addItem(QStringLiteral("100MHz"));
    // Another stored rate leaves the first item, so OK stores 200 MHz.
    const uint64_t rate = m_pParam->SampleRate();
    if (rate == 100000000)
        ui->cbSampleRate->setCurrentIndex(1);
    else if (rate == 200000000)
        ui->cbSampleRate->setCurrentIndex(0);

    // Boxes are only ever checked here, not cleared. Bits 8 and 12 share a box, so clearing on an
    // unset bit 12 would undo a set bit 8.
    const uint32_t e = m_pParam->Events();
    for (int bit = 0; bit <= 12; ++bit)
        if (QCheckBox *box = boxOfBit(bit))
            if (e & (1u << bit))
                box->setChecked(true);
    // setChecked does not emit clicked, so loading bit 13 does not open the packet dialog.
    ui->gbAddrData->setChecked((e & P::kEventPacket) != 0);
    WatchChildWidgets(this);
    // Zeroed after the widgets are filled, so loading does not count as an edit.
    m_u8Changed = m_u8Changed2 = 0;
}

// Defined here because unique_ptr needs the complete Ui type to delete the form, and the header
// only declares it.
cXBaseT1SSetDlg::~cXBaseT1SSetDlg() = default;

QCheckBox *cXBaseT1SSetDlg::boxOfBit(int bit) const
{
    switch (bit) {
    case 0: return ui->ckSOF;
    case 1: return ui->ckEOF;
    case 2: return ui->ckBeacon;
    case 3: return ui->ckCommit;
    case 4: return ui->ckESDBRS;
    case 5: return ui->ckESDOK;
    case 6: return ui->ckESDHB;
    case 7: return ui->ckESDJAB;
    case 8: return ui->ckPreambleErr;
    case 9: return ui->ckSSD;
    case 10: return ui->ckFrameErr;
    case 11: return ui->ckFCSErr;
    case 12: return ui->ckPreambleErr;
    default: return nullptr;
    }
}

void cXBaseT1SSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool hasPort = (B::Get<uint32_t>(b, P::kCapabilities) & P::kCapabilityPort) != 0;
    b[P::kPort] = hasPort && m_pChannel->IsExtendedPort() ? 1 : 0;
    int channel = m_pChannel->GetRowChannel(0);
    if (b[P::kPort]) {
        B::Put<uint16_t>(b, P::kPortWord, 0xC000);
        channel = 15;
    } else {
        // One bit for the bus channel: channel 9 gives 0x200. The mask keeps the shift count below
        // 64.
        B::Put<uint64_t>(b, B::kChannelMask, uint64_t(1) << (channel & 63));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    B::Put<int32_t>(b, P::kChannel, channel);
    B::Put<int32_t>(b, P::kPreambleMax, ui->spPreambleMax->value());
    B::Put<int32_t>(b, P::kPreambleMin, ui->spPreambleMin->value());
    // Rebuilt from zero, so bits above 13 are dropped. A checked ckPreambleErr sets both bits 8
    // and 12, 0x1100.
    uint32_t e = 0;
    for (int bit = 0; bit <= 12; ++bit)
        if (QCheckBox *box = boxOfBit(bit))
            if (box->isChecked())
                e |= 1u << bit;
    if (ui->gbAddrData->isChecked())
        e |= P::kEventPacket;
    B::Put<uint32_t>(b, P::kEvents, e);
    m_pParam->SetSampleRate(ui->cbSampleRate->currentIndex() == 1 ? 100000000 : 200000000);
    B::Put<int32_t>(b, P::kRef1, ui->sp1stPos->value() * 1000);
    B::Put<int32_t>(b, P::kRef2, ui->sp2ndPos->value() * 1000);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

// Changes widgets only; the block follows at SettingOK. The event boxes, the condition and the
// preamble counts keep their values.
void cXBaseT1SSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    ui->cbSampleRate->setCurrentIndex(0);
    ui->sp1stPos->setValue(20);
    ui->sp2ndPos->setValue(60);
}

void cXBaseT1SSetDlg::on_gbAddrData_clicked(bool checked)
{
    if (checked)
        editCondition();
}

void cXBaseT1SSetDlg::on_btnEventTrig_clicked() { editCondition(); }

// Keeps minimum <= maximum: with a minimum of 5, lowering the maximum to 3 sets the minimum to 3
// and its range to 1 to 3.
void cXBaseT1SSetDlg::on_spPreambleMax_valueChanged(int value)
{
    if (ui->spPreambleMin->value() > value)
        ui->spPreambleMin->setValue(value);
    ui->spPreambleMin->setRange(1, value);
}

void cXBaseT1SSetDlg::editCondition()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::XBaseT1S);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t option[kOptionSize] = {};
    option[kOptionEdited] = b[P::kConditionEdited] ? 1 : 0;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kCondition, option, this);
    if (!dlg || !dlg->Dialog())
        return;
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    // Reached only after acceptance; a cancelled dialog leaves the stored condition and its edited
    // flag as they were.
    std::memcpy(b + P::kCondition, dlg->Condition(), P::kConditionSize);
    b[P::kConditionEdited] = 1;
    ui->gbAddrData->setChecked(true);
}
