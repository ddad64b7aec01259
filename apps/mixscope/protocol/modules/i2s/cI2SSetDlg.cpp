/*
 * Shows the I2S parameter block as a form and writes the form back on OK. The constructor fills
 * each list and then selects the stored value, relying on list indexes being equal to the stored
 * numbers. Restoring defaults changes widgets only, so the block keeps its old values until
 * SettingOK runs. SettingOK also derives the channel mask and the sample rate, which have no
 * widgets of their own here.
 */
#include "apps/mixscope/protocol/modules/i2s/cI2SSetDlg.h"

#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cI2SSetDlg.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = I2SParamBlock;

namespace {

// The speed list ends at an entry that is not shown.
const char *const kI2SSpeedItems[] = {"2 Mhz", "10 MHz", "50 MHz", "NULL"};

// The box must already hold its items, because an empty one would give the clamp an upper limit of
// -1. A stored value beyond the list picks the last item: 40 in the 32-entry bits list selects
// index 31.
void selectStored(QComboBox *box, int32_t value) { box->setCurrentIndex(std::clamp(value, 0, box->count() - 1)); }

} // namespace

cI2SSetDlg::cI2SSetDlg(cI2SParam *param, QWidget *parent) : ui(std::make_unique<Ui::cI2SSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->m_ChannelGridLayout->addWidget(m_pChannel);

    m_pChannel->DetectChannelCount = 11;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 3, 6, m_pThres, false, false);
    m_pChannel->SetChannelLabel(0, QStringLiteral("CLK"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("WS"));
    m_pChannel->SetChannelLabel(2, QStringLiteral("Data"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kClk));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kWs));
    m_pChannel->SetRowChannel(2, B::Get<int32_t>(b, P::kData));

    ui->m_CB_LSB->addItems({tr("MSB"), tr("LSB")});
    selectStored(ui->m_CB_LSB, B::Get<int32_t>(b, P::kBitOrder));
    ui->m_CB_CLK->addItems({tr("Rising Latch"), tr("Falling Latch")});
    selectStored(ui->m_CB_CLK, B::Get<int32_t>(b, P::kClockEdge));
    ui->m_CB_PCM->addItems({tr("I2S"), tr("Left justified"), tr("TDM"), tr("PCM")});
    selectStored(ui->m_CB_PCM, B::Get<int32_t>(b, P::kFraming));
    // The shift list is filled but hidden, and SettingOK does not store it.
    for (int i = 0; i < 16; ++i)
        ui->m_CB_Shift->addItem(QString::number(i));
    ui->m_CB_Shift->hide();
    ui->m_stShift->hide();
    // The list starts at 1, so the index is the bit count minus 1, just as the block stores it:
    // "16" is index 15.
    for (int i = 1; i <= 32; ++i)
        ui->m_CB_Bits->addItem(QString::number(i));
    selectStored(ui->m_CB_Bits, B::Get<int32_t>(b, P::kDataBits));
    for (const char *item : kI2SSpeedItems) {
        if (QLatin1String(item) == QLatin1String("NULL"))
            break;
        ui->m_CB_Speed->addItem(tr(item));
    }
    selectStored(ui->m_CB_Speed, B::Get<int32_t>(b, P::kSpeed));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    // The threshold can be edited only while the port byte is 0.
    m_pThres->SetThresEnabled(b[P::kExtPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    // The bit order is hidden but still loaded above and stored by SettingOK, so a stored LSB
    // choice survives an OK on the page.
    ui->m_stLSB->hide();
    ui->m_CB_LSB->hide();
    WatchChildWidgets(this);
}

cI2SSetDlg::~cI2SSetDlg() = default;

void cI2SSetDlg::SettingOK()
{
    // Data rate detection is stopped before the channel rows are read and stored.
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kExtPort] = 0;
    const int clk = m_pChannel->GetRowChannel(0);
    const int ws = m_pChannel->GetRowChannel(1);
    const int data = m_pChannel->GetRowChannel(2);
    B::Put<int32_t>(b, P::kClk, clk);
    B::Put<int32_t>(b, P::kWs, ws);
    B::Put<int32_t>(b, P::kData, data);
    // The mask is built on 32 bits: the channels are LA channels 0 to 31.
    const uint32_t mask = (1u << (ws & 31)) | (1u << (clk & 31)) | (1u << (data & 31));
    // Channels 0, 1 and 2 give mask 7. Two signals on the same channel share one bit.
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    B::Put<int32_t>(b, P::kBitOrder, std::max(0, ui->m_CB_LSB->currentIndex()));
    B::Put<int32_t>(b, P::kClockEdge, std::max(0, ui->m_CB_CLK->currentIndex()));
    B::Put<int32_t>(b, P::kConstant1, 1);
    B::Put<int32_t>(b, P::kFraming, std::max(0, ui->m_CB_PCM->currentIndex()));
    B::Put<int32_t>(b, P::kDataBits, std::max(0, ui->m_CB_Bits->currentIndex()));
    // The clamp keeps the index inside the three-entry rate table; no selection (-1) becomes speed
    // 0.
    const int speed = std::clamp(ui->m_CB_Speed->currentIndex(), 0, 2);
    B::Put<int32_t>(b, P::kSpeed, speed);
    // The rate is stored beside its index and must change with it: speed 1 stores 100000000.
    B::Put<int64_t>(b, B::kSampleRate, kI2SSpeedRates[speed]);
    B::Put<int32_t>(b, P::kMarker, 6);
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

// The values repeat those of cI2SParam::SetDefaults, so the two must be changed together. Index 15
// of the bits list is 16 data bits.
void cI2SSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pChannel->SetRowChannel(2, 2);
    ui->m_CB_LSB->setCurrentIndex(0);
    ui->m_CB_CLK->setCurrentIndex(0);
    ui->m_CB_PCM->setCurrentIndex(0);
    ui->m_CB_Shift->setCurrentIndex(0);
    ui->m_CB_Bits->setCurrentIndex(15);
    ui->m_CB_Speed->setCurrentIndex(0);
    m_pThres->SetThreshold(1600);
}
