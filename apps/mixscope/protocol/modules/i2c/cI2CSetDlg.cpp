/*
 * Moves the I2C settings between the parameter block and the page's controls. The constructor
 * loads the controls from the block, and SettingOK writes the address mode, rate and stretching
 * box back. The three clock-stretching check bytes do not wait for OK: unticking the box,
 * restoring defaults or accepting the editor changes them in the block immediately.
 */
#include "apps/mixscope/protocol/modules/i2c/cI2CSetDlg.h"

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/triggers/I2CFamilyRecord.h"
#include "ui_cI2CSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;

cI2CSetDlg::cI2CSetDlg(cI2CParam *param, QWidget *parent)
    : cI2CFamilySetDlg(param), ui(std::make_unique<Ui::cI2CSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    uint8_t *b = m_pParam->Block();
    SetupBusChannels(ui->m_ChannelGridLayout, QStringLiteral("I2C Ver. 2.1"));

    ui->m_CB_AddrMode->addItem(tr("7-bit addressing"));
    ui->m_CB_AddrMode->addItem(tr("8-bit addressing (Include R/W in Address)"));
    // The page offers no 10-bit mode: a stored one becomes 7-bit (the parser shows 10-bit
    // frames in that mode anyway).
    if (B::Get<int32_t>(b, P::kAddrMode) == 2)
        B::Put<int32_t>(b, P::kAddrMode, 0);
    ui->m_CB_AddrMode->setCurrentIndex(std::clamp(B::Get<int32_t>(b, P::kAddrMode), 0, 1));
    ui->cbSampleRate->setCurrentIndex(std::clamp(B::Get<int32_t>(b, P::kRateIndex), 0, 5));

    SetupBusThreshold(ui->m_ThresGridLayout);

    const bool stretching = b[P::kClkStretchOn] != 0;
    ui->ckClkStretching->setChecked(stretching);
    ui->bnClkStretching->setEnabled(stretching);
    if (!stretching)
        ClearCheckBytes();
    WatchChildWidgets(this);
}

cI2CSetDlg::~cI2CSetDlg() = default;

// cI2CParam::BuildFwConfig looks at these three bytes and not at the stretching box, so switching
// the box off has to clear them or the checks would still reach the firmware block. The timeout
// value is kept.
void cI2CSetDlg::ClearCheckBytes()
{
    uint8_t *b = m_pParam->Block();
    b[P::kStretchCheck] = 0;
    b[P::kTimeoutCheck] = 0;
    b[P::kViolationCheck] = 0;
}

void cI2CSetDlg::SettingOK()
{
    StoreBusSettings(ui->m_CB_AddrMode->currentIndex());
    uint8_t *b = m_pParam->Block();
    // A combo box without a selection reports -1, which becomes rate 0; the limit of 5 below keeps
    // the lookup inside the table. Index 3, for example, stores 10 MHz and a period of 100 ns.
    const int index = std::max(0, ui->cbSampleRate->currentIndex());
    B::Put<int32_t>(b, P::kRateIndex, index);
    const int64_t rate = kI2CSampleRates[std::min(index, 5)];
    B::Put<int64_t>(b, B::kSampleRate, rate);
    B::Put<int32_t>(b, P::kPeriodNs, int32_t(jx::triggers::SamplePeriodNs(rate)));
    b[P::kClkStretchOn] = ui->ckClkStretching->isChecked() ? 1 : 0;
    b[P::kColumnLayout] = 32;
    m_u8Changed = m_u8Changed2 = 0;
}

void cI2CSetDlg::SettingDefault()
{
    DefaultBusSettings(false);
    ui->cbSampleRate->setCurrentIndex(2);
    ui->m_CB_AddrMode->setCurrentIndex(0);
    // setChecked does not emit clicked, so the slot below does not run and its work is repeated
    // here.
    ui->ckClkStretching->setChecked(false);
    ui->bnClkStretching->setEnabled(false);
    ClearCheckBytes();
}

// Qt connects this slot and the next by their names, so renaming a control in the form without its
// slot breaks the link.
void cI2CSetDlg::on_ckClkStretching_clicked(bool checked)
{
    ui->bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearCheckBytes();
}

void cI2CSetDlg::on_bnClkStretching_clicked()
{
    const I2CClockStretchEditor &edit = I2CClockStretchEditorInstalled();
    if (!edit)
        return;
    uint8_t *b = m_pParam->Block();
    I2CClockStretchValues v;
    v.stretchCheck = b[P::kStretchCheck] != 0;
    v.timeoutCheck = b[P::kTimeoutCheck] != 0;
    v.violationCheck = b[P::kViolationCheck] != 0;
    v.timeoutNs = B::Get<uint32_t>(b, P::kTimeoutNs);
    // The editor works on a copy; when it returns false the block keeps its earlier values.
    I2CClockStretchValues edited = v;
    if (!edit(edited, this))
        return;
    b[P::kStretchCheck] = edited.stretchCheck ? 1 : 0;
    b[P::kTimeoutCheck] = edited.timeoutCheck ? 1 : 0;
    b[P::kViolationCheck] = edited.violationCheck ? 1 : 0;
    B::Put<uint32_t>(b, P::kTimeoutNs, edited.timeoutNs);
}
