/*
 * Moves the PMBus settings between the form's controls and the parameter block of the cPMBusParam
 * it is given. The constructor fills the controls from the block, and SettingOK writes addressing,
 * PEC and the clock-stretching switch back. The detailed clock-stretching options skip that step:
 * their editor and ClearCheckBytes work on the block directly, so unticking the box clears them
 * before OK is pressed.
 */
#include "apps/mixscope/protocol/modules/pmbus/cPMBusSetDlg.h"

#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyPages.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cPMBusSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;

cPMBusSetDlg::cPMBusSetDlg(cPMBusParam *param, QWidget *parent)
    : cI2CFamilySetDlg(param), ui(std::make_unique<Ui::cPMBusSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("cPMBusSetDlg"));
    uint8_t *b = m_pParam->Block();
    SetupBusChannels(ui->m_ChannelGridLayout, QStringLiteral("PMBus Rev. 1.3.1"));

    SMBusFamilyPages::ShowAddressingAndPec(*ui, b, "cPMBusSetDlg");
    SetupBusThreshold(ui->m_ThresGridLayout);
    SMBusFamilyPages::ShowClockStretching(*ui, b);
    WatchChildWidgets(this);
}

cPMBusSetDlg::~cPMBusSetDlg() = default;

void cPMBusSetDlg::ClearCheckBytes() { ClearSMBusFamilyClockStretch(m_pParam->Block()); }

void cPMBusSetDlg::SettingOK()
{
    StoreBusSettings(ui->m_CB_AddrMode->currentIndex());
    uint8_t *b = m_pParam->Block();
    // On the instrument's own port the bus sits on fixed lines, so SCL and SDA are set to 14 and
    // 15 here.
    if (b[P::kExtPort]) {
        B::Put<int32_t>(b, P::kScl, 14);
        B::Put<int32_t>(b, P::kSda, 15);
    }
    // The two values must agree: 50,000,000 samples per second is one sample every 20 ns.
    B::Put<int64_t>(b, B::kSampleRate, 50000000);
    B::Put<int32_t>(b, P::kPeriodNs, 20);
    B::Put<int32_t>(b, P::kPecOn, ui->m_CK_PEC->isChecked() ? 1 : 0);
    b[P::kClkStretchOn] = ui->ckClkStretching->isChecked() ? 1 : 0;
    m_u8Changed = m_u8Changed2 = 0;
}

void cPMBusSetDlg::SettingDefault()
{
    DefaultBusSettings(true);
    ui->m_CB_AddrMode->setCurrentIndex(0);
    ui->m_CK_PEC->setChecked(false);
    // setChecked() emits no clicked(), so the slot below does not run and its two effects are
    // repeated by hand.
    ui->ckClkStretching->setChecked(false);
    ui->bnClkStretching->setEnabled(false);
    ClearCheckBytes();
}

void cPMBusSetDlg::on_ckClkStretching_clicked(bool checked)
{
    ui->bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearCheckBytes();
}

void cPMBusSetDlg::on_bnClkStretching_clicked()
{
    EditSMBusFamilyClockStretch(m_pParam->Block(), SMBusFamilyBus::kPMBus, this);
}
