/*
 * Shows the SMBus parameter block on the settings page and writes it back. The constructor fills
 * the widgets from the block, and SettingOK stores most of them in one go. The clock-stretching
 * checks are the exception: clearing them passes the block itself on at once, without waiting for
 * SettingOK. The parameter set must not be null and has to outlive the page.
 */
#include "apps/mixscope/protocol/modules/smbus/cSMBusSetDlg.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyPages.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cSMBusSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

cSMBusSetDlg::cSMBusSetDlg(cSMBusParam *param, QWidget *parent)
    : cI2CFamilySetDlg(param), ui(std::make_unique<Ui::cSMBusSetDlg>()), m_pParam(param)
{
    setParent(parent);
    // Follows setParent, which can itself change the window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("cSMBusSetDlg"));
    uint8_t *b = m_pParam->Block();
    SetupBusChannels(ui->m_ChannelGridLayout, QStringLiteral("SMBus Ver. 3.1"));

    SMBusFamilyPages::ShowAddressingAndPec(*ui, b, "cSMBusSetDlg");
    SetupBusThreshold(ui->m_ThresGridLayout);
    SMBusFamilyPages::ShowClockStretching(*ui, b);
    // Comes last, when the channel and threshold widgets have been set up.
    WatchChildWidgets(this);
}

cSMBusSetDlg::~cSMBusSetDlg() = default;

void cSMBusSetDlg::SettingOK()
{
    StoreBusSettings(ui->m_CB_AddrMode->currentIndex());
    uint8_t *b = m_pParam->Block();
    // Overrides the channels after StoreBusSettings, so the block agrees with what the firmware
    // block uses for the external port.
    if (b[P::kExtPort]) {
        B::Put<int32_t>(b, P::kScl, 14);
        B::Put<int32_t>(b, P::kSda, 15);
    }
    const int64_t rate = 50000000;
    B::Put<int64_t>(b, B::kSampleRate, rate);
    // 1,000,000,000 / 50,000,000 gives 20 ns, the divisor that BuildSMBusFamilyFwBlock applies to
    // the timeout.
    B::Put<int32_t>(b, P::kPeriodNs, rate > 200000000 ? 4 : int32_t(1000000000 / rate));
    B::Put<int32_t>(b, P::kPecOn, ui->m_CK_PEC->isChecked() ? 1 : 0);
    b[P::kClkStretchOn] = ui->ckClkStretching->isChecked() ? 1 : 0;
    m_u8Changed = m_u8Changed2 = 0;
}

void cSMBusSetDlg::SettingDefault()
{
    DefaultBusSettings(false);
    ui->m_CB_AddrMode->setCurrentIndex(0);
    ui->m_CK_PEC->setChecked(false);
    ui->ckClkStretching->setChecked(false);
    // setChecked does not emit clicked, so the slot below does not run here and its work is
    // repeated by hand.
    ui->bnClkStretching->setEnabled(false);
    ClearSMBusFamilyClockStretch(m_pParam->Block());
}

void cSMBusSetDlg::on_ckClkStretching_clicked(bool checked)
{
    ui->bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearSMBusFamilyClockStretch(m_pParam->Block());
}

void cSMBusSetDlg::on_bnClkStretching_clicked()
{
    EditSMBusFamilyClockStretch(m_pParam->Block(), SMBusFamilyBus::kSMBus, this);
}
