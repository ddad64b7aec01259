/*
 * The constructor builds the channel and threshold controls and shows the stored address mode;
 * SettingOK writes the page back into the same parameter block, so that object has to outlive the
 * dialog.
 */
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CSetDlg.h"

#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cHIDOverI2CSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;

cHIDOverI2CSetDlg::cHIDOverI2CSetDlg(cHIDOverI2CParam *param, QWidget *parent)
    : cI2CFamilySetDlg(param), ui(std::make_unique<Ui::cHIDOverI2CSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    SetupBusChannels(ui->m_ChannelGridLayout, QStringLiteral("HID Over I2C Ver. 1.0"));
    // The item order is the stored encoding: SettingOK saves the index, so 0, 1 and 2 must stay
    // 7-bit, 8-bit and 10-bit.
    ui->m_CB_AddrMode->addItem(tr("7-bit addressing"));
    ui->m_CB_AddrMode->addItem(tr("8-bit addressing (Include R/W in Address)"));
    ui->m_CB_AddrMode->addItem(tr("10-bit addressing"));
    // A stored mode outside 0 to 2 is pulled to the nearest item: 7 selects 10-bit addressing.
    ui->m_CB_AddrMode->setCurrentIndex(std::clamp(B::Get<int32_t>(b, P::kAddrMode), 0, 2));
    SetupBusThreshold(ui->m_ThresGridLayout);
    WatchChildWidgets(this);
}

cHIDOverI2CSetDlg::~cHIDOverI2CSetDlg() = default;

void cHIDOverI2CSetDlg::SettingOK()
{
    StoreBusSettings(ui->m_CB_AddrMode->currentIndex());
    B::Put<int64_t>(m_pParam->Block(), B::kSampleRate, 50000000);
    m_u8Changed = m_u8Changed2 = 0;
}

void cHIDOverI2CSetDlg::SettingDefault()
{
    DefaultBusSettings(true);
    ui->m_CB_AddrMode->setCurrentIndex(0);
}
