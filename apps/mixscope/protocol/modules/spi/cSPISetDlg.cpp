/*
 * Moves the SPI settings between the parameter block and the page's controls. The constructor
 * fills the controls from the block, the user or SettingDefault changes the controls, and
 * SettingOK alone writes them back. Combo indexes are stored as the field values themselves, apart
 * from the data bits, which are shifted by 4, so the order of the list entries is part of the
 * stored format. The idle slider also drives the CS row through its change slot, and the text of
 * the unit button holds the current unit.
 */
#include "apps/mixscope/protocol/modules/spi/cSPISetDlg.h"

#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cSPISetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;

namespace {

// Both lists end at an entry that is not shown.
const char *const kSPISpeedItems[] = {"20 MHz", "100 MHz", "200 MHz", "1 GHz", "NULL"};
// The index goes into the word wrap field as it is, and WrapLength takes 1 for the whole block.
const char *const kSPIWrapItems[] = {"8 data", "All block data", "NULL"};
constexpr int kCsRow = 1;

// A stored index outside the list falls to the nearest entry. The box must be filled first, since
// clamp needs an upper bound of at least 0.
void selectStored(QComboBox *box, int32_t value) { box->setCurrentIndex(std::clamp(value, 0, box->count() - 1)); }

QString unitText(int unit) { return jx::pa::TableText(jx::pa::SpiIdleUnits, unit); }

} // namespace

cSPISetDlg::cSPISetDlg(cSPIParam *param, QWidget *parent) : ui(std::make_unique<Ui::cSPISetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Also connects the on_<object>_<signal> slots by name, so setting the idle slider below
    // already runs its slot.
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 19;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 4, 6, m_pThres, false, false);
    const char *const labels[4] = {"CLK", "CS", "SDI", "SDO"};
    const int fields[4] = {P::kClk, P::kCs, P::kSdi, P::kSdo};
    for (int row = 0; row < 4; ++row) {
        m_pChannel->SetChannelLabel(row, QString::fromLatin1(labels[row]));
        m_pChannel->SetRowChannel(row, B::Get<int32_t>(b, fields[row]));
    }

    ui->m_CB_CLK->addItems({tr("Rising"), tr("Falling")});
    selectStored(ui->m_CB_CLK, m_pParam->Field(P::kClockLatch));
    for (int bits = 4; bits <= 8; ++bits)
        ui->m_CB_Bits->addItem(QString::number(bits));
    // The list starts at 4 bits, so a stored 8 selects index 4.
    selectStored(ui->m_CB_Bits, m_pParam->Field(P::kDataBits) - 4);
    ui->m_CB_MSB->addItems({tr("MSB"), tr("LSB")});
    selectStored(ui->m_CB_MSB, m_pParam->Field(P::kBitOrder));
    ui->m_CB_CS->addItems({tr("Active Low"), tr("Active High")});
    selectStored(ui->m_CB_CS, m_pParam->Field(P::kChipSelect));
    for (const char *item : kSPISpeedItems) {
        if (QLatin1String(item) == QLatin1String("NULL"))
            break;
        ui->m_CB_Speed->addItem(tr(item));
    }
    selectStored(ui->m_CB_Speed, m_pParam->Field(P::kSpeed));
    for (const char *item : kSPIWrapItems) {
        if (QLatin1String(item) == QLatin1String("NULL"))
            break;
        ui->m_CB_RpFmt->addItem(tr(item));
    }
    selectStored(ui->m_CB_RpFmt, m_pParam->Field(P::kWordWrap));

    const int idle = m_pParam->Field(P::kIdleTime);
    // The range has to come before the value, because Qt cuts the value to the range in force.
    ui->m_SL_Idle->setRange(0, 200);
    // A stored 50 puts the slider at 10, and its slot then disables the CS row. Going back to 0
    // further down enables the row again.
    ui->m_SL_Idle->setValue(GetIdleValue(idle));
    ui->m_btnIdleUnit->setText(unitText(GetIdleUnit(idle)));
    ui->m_edIdleValue->setText(QString::number(ui->m_SL_Idle->value() * 5));
    // Chip-select framing is what the page offers: the idle time is cleared and not shown.
    ui->m_SL_Idle->setValue(0);
    ui->m_txtIdle->hide();
    ui->m_edIdleValue->hide();
    ui->m_btnIdleUnit->hide();
    ui->m_SL_Idle->hide();

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(true);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    WatchChildWidgets(this);
}

cSPISetDlg::~cSPISetDlg() = default;

// Each slider step is 5 units of ns or us: 50 ns gives 10, 1000 ns gives 200, and 5000 ns counts
// as 5 us and gives 1.
int cSPISetDlg::GetIdleValue(int iValue) { return (iValue <= 1000 ? iValue : iValue / 1000) / 5; }

int cSPISetDlg::GetIdleUnit(int iValue) { return iValue <= 1000 ? 1 : 0; }

// The opposite of GetIdleValue, with the unit read from the button's text: position 10 is 50 ns or
// 50000 ns.
int cSPISetDlg::IdleValue()
{
    const int position = ui->m_SL_Idle->value();
    return ui->m_btnIdleUnit->text() == unitText(0) ? position * 5000 : position * 5;
}

// The slider stays where it is, so the same number then stands for a time 1000 times longer or
// shorter.
void cSPISetDlg::on_m_btnIdleUnit_clicked()
{
    ui->m_btnIdleUnit->setText(ui->m_btnIdleUnit->text() == unitText(0) ? unitText(1) : unitText(0));
}

void cSPISetDlg::on_m_SL_Idle_valueChanged(int value)
{
    ui->m_edIdleValue->setText(QString::number(value * 5));
    // An idle time replaces chip-select framing.
    m_pChannel->SetRowEnabled(kCsRow, value <= 0);
}

void cSPISetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kPort] = 0;
    const int fields[4] = {P::kClk, P::kCs, P::kSdi, P::kSdo};
    // Channels 0 to 3 give 0x0F; two rows on the same channel share one bit.
    uint64_t mask = 0;
    for (int row = 0; row < 4; ++row) {
        const int channel = m_pChannel->GetRowChannel(row);
        m_pParam->SetField(fields[row], channel);
        mask |= uint64_t(1) << (channel & 63);
    }
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    // An empty selection has index -1 and is stored as the first entry.
    m_pParam->SetField(P::kClockLatch, std::max(0, ui->m_CB_CLK->currentIndex()));
    m_pParam->SetField(P::kChipSelect, std::max(0, ui->m_CB_CS->currentIndex()));
    m_pParam->SetField(P::kDataBits, std::max(0, ui->m_CB_Bits->currentIndex()) + 4);
    m_pParam->SetField(P::kBitOrder, std::max(0, ui->m_CB_MSB->currentIndex()));
    // Held to the four choices on offer, so the fifth rate can't be picked and the table index
    // stays valid.
    const int speed = std::clamp(ui->m_CB_Speed->currentIndex(), 0, 3);
    m_pParam->SetField(P::kSpeed, speed);
    m_pParam->SetField(P::kWordWrap, std::max(0, ui->m_CB_RpFmt->currentIndex()));
    B::Put<uint64_t>(b, B::kSampleRate, uint64_t(kSPISpeedRates[speed]));
    // The constructor left the hidden slider at 0, so a stored idle time of 50 becomes 0 here
    // unless the slider was moved since.
    m_pParam->SetField(P::kIdleTime, IdleValue());
    m_pParam->SetField(P::kExponent, 3);
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

// Changes the controls alone; the block keeps its old values until SettingOK.
void cSPISetDlg::SettingDefault()
{
    for (int row = 0; row < 4; ++row)
        m_pChannel->SetRowChannel(row, row);
    ui->m_CB_MSB->setCurrentIndex(0);
    ui->m_CB_CLK->setCurrentIndex(0);
    // Index 4 is 8 bits, and speed index 2 below is 200 MHz.
    ui->m_CB_Bits->setCurrentIndex(4);
    ui->m_CB_CS->setCurrentIndex(0);
    ui->m_CB_Speed->setCurrentIndex(2);
    ui->m_CB_RpFmt->setCurrentIndex(0);
    ui->m_SL_Idle->setValue(0);
    ui->m_btnIdleUnit->setText(unitText(0));
    m_pThres->SetThreshold(1600);
}
