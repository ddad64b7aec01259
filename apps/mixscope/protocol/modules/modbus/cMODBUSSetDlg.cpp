/*
 * Shows a Modbus parameter block in the settings controls and writes it back. The constructor
 * fills the controls from the block, SettingOK stores them, and SettingDefault itself only sets
 * controls, so its values reach the block with the next SettingOK. The port capability bit decides
 * whether the RS-485 interface choice is offered. Channel, port and interface changes all lead to
 * SetTimeoutEnabled, because the timeout applies where one line carries both directions. The
 * parameter object is borrowed, must not be null and has to outlive the page.
 */
#include "apps/mixscope/protocol/modules/modbus/cMODBUSSetDlg.h"

#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/uart/UARTLines.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cMODBUSSetDlg.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;

namespace {

// A stored value outside the box's entries shows the first entry instead.
void showIndex(QComboBox *box, int32_t index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

cMODBUSSetDlg::cMODBUSSetDlg(cMODBUSParam *param, QWidget *parent)
    : ui(std::make_unique<Ui::cMODBUSSetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // This points into the live block: writes through it take effect at once, without waiting for
    // SettingOK.
    uint8_t *b = m_pParam->Block();
    const int mode = PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId));

    // Has to precede the uses of m_pChannel and m_pThres below, which it is given to set up.
    UARTLines::SetUpChannelPicker(m_pChannel, m_pThres, ui->m_ChannelGridLayout, mode, b, hasPort(), "cMODBUSSetDlg");
    if (hasPort()) {
        {
            // Adding the first item to an empty box makes it current and emits
            // currentIndexChanged, which would run the interface slot in the middle of set-up.
            const QSignalBlocker block(ui->cbInterface);
            ui->cbInterface->addItem(tr("Two-Wire"));
            ui->cbInterface->addItem(tr("Four-Wire"));
        }
        showIndex(ui->cbInterface, m_pParam->Field(P::kInterface));
    } else {
        ui->lbInterface->hide();
        ui->cbInterface->hide();
        ui->lbTimeout3->setText(tr("return to TX state. (when Channel TX = RX)"));
    }

    showIndex(ui->m_cb_Mode, m_pParam->Field(P::kMode));
    showIndex(ui->m_cb_Polarity, m_pParam->Field(P::kPolarity));
    // The block stores data bits less 4 and the box starts at 7 bits: 8 bits are stored as 4 and
    // shown at index 1. SettingOK adds the 3 back.
    showIndex(ui->m_cb_DataBits, m_pParam->Field(P::kDataBits) - 3);
    showIndex(ui->m_cb_Parity, m_pParam->Field(P::kParity));
    showIndex(ui->m_cb_SBits, m_pParam->Field(P::kStopBits));
    // The stop-bit box is filled but hidden, and SettingOK does not read it.
    ui->m_cb_SBits->hide();
    ui->label_11->hide();

    ui->m_ThresGridLayout->addWidget(m_pThres);
    // Without the port capability a stored port byte cannot take effect: the lines are channels.
    m_pThres->SetThresEnabled(!(hasPort() && b[P::kPort] != 0));
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    ui->leTimeOut->setText(QString::number(m_pParam->Field(P::kTimeout)));

    // The data-row layout is fixed as soon as the page opens (a block from before the layout
    // mark gets rows of 16 bytes and no delimiters).
    if (m_pParam->Field(P::kRowLength) == 0)
        m_pParam->SetField(P::kRowLength, 2);
    if (m_pParam->Field(P::kRowMark) != P::kRowMarkValue) {
        m_pParam->SetField(P::kRowLength, 2);
        b[P::kRowCleared] = 0;
        b[P::kDelimiterOn] = 0;
        b[P::kDelimiterPair] = 0;
        m_pParam->SetField(P::kDelimiter1, 0);
        m_pParam->SetField(P::kDelimiter2, 0);
        // With the mark stored, the next opening skips this branch and keeps the row layout it
        // finds.
        m_pParam->SetField(P::kRowMark, P::kRowMarkValue);
    }
    m_iDelimiter1 = m_pParam->Field(P::kDelimiter1);
    m_iDelimiter2 = m_pParam->Field(P::kDelimiter2);

    connect(m_pChannel, &cChannelWidget::sig_ChUpdate, this, &cMODBUSSetDlg::on_SpinValueChanged);
    connect(m_pChannel, &cChannelWidget::sig_LAPortSelect, this, &cMODBUSSetDlg::on_LAPortSelect);
    connect(m_pChannel, &cChannelWidget::sig_ExtPortSelect, this, &cMODBUSSetDlg::on_ExtPortSelect);
    // The signals were connected after the controls were loaded, so the timeout's initial state
    // has to be worked out by hand.
    on_SpinValueChanged();
    WatchChildWidgets(this);
    // Cleared last, so that filling the controls does not count as a user's change.
    m_u8Changed = m_u8Changed2 = 0;
}

cMODBUSSetDlg::~cMODBUSSetDlg() = default;

bool cMODBUSSetDlg::hasPort() const { return (m_pParam->Block()[P::kCapabilities] & 1) != 0; }

void cMODBUSSetDlg::SetTimeoutEnabled(bool on)
{
    ui->lbTimeout1->setEnabled(on);
    ui->leTimeOut->setEnabled(on);
    ui->lbTimeout2->setEnabled(on);
    ui->lbTimeout3->setEnabled(on);
}

void cMODBUSSetDlg::SettingOK()
{
    // The picker's line settings are stored by the helper; the baud rate comes back as its result
    // and is stored separately.
    const int rate = UARTLines::StoreChannelPicker(*m_pParam, m_pChannel, hasPort(), false);
    uint8_t *b = m_pParam->Block();
    m_pParam->SetField(P::kBaudRate, rate);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    m_pParam->SetField(P::kMode, ui->m_cb_Mode->currentIndex());
    m_pParam->SetField(P::kPolarity, ui->m_cb_Polarity->currentIndex());
    m_pParam->SetField(P::kDataBits, ui->m_cb_DataBits->currentIndex() + 3);
    m_pParam->SetField(P::kParity, ui->m_cb_Parity->currentIndex());
    bool ok = false;
    const int timeout = ui->leTimeOut->text().toInt(&ok);
    // An empty edit fails the conversion and is stored as 0.
    m_pParam->SetField(P::kTimeout, ok ? timeout : 0);
    // A box without entries reports -1, which is stored as 0, Two-Wire.
    m_pParam->SetField(P::kInterface, ui->cbInterface->currentIndex() < 0 ? 0 : ui->cbInterface->currentIndex());
    m_u8Changed = m_u8Changed2 = 0;
}

void cMODBUSSetDlg::SettingDefault()
{
    m_pChannel->SetLAPort(true);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    ui->m_cb_Mode->setCurrentIndex(0);
    ui->m_cb_Parity->setCurrentIndex(0);
    ui->m_cb_Polarity->setCurrentIndex(0);
    m_pChannel->SetBitRate(9600);
    ui->m_cb_Mode->setEnabled(true);
    ui->m_cb_Parity->setEnabled(true);
    // Index 1 is 8 data bits.
    ui->m_cb_DataBits->setCurrentIndex(1);
    m_pThres->SetThresEnabled(false);
    m_pThres->SetThreshold(1600);
    ui->leTimeOut->setText(QStringLiteral("1000"));
    ui->lbInterface->setEnabled(true);
    ui->cbInterface->setEnabled(true);
    ui->cbInterface->setCurrentIndex(0);
    // Comes last because moving the interface box to index 0 can run its slot and enable the
    // timeout, whereas analyser channels 0 and 1 are two separate lines.
    on_SpinValueChanged();
}

// Applies the rule of cMODBUSParam::SingleLine to the controls instead of the block, so the
// timeout fields follow choices not yet stored. On the port, interface index 0 enables them; on
// analyser channels, equal channels in rows 0 and 1 do.
void cMODBUSSetDlg::on_SpinValueChanged()
{
    const bool sameChannel = m_pChannel->GetRowChannel(0) == m_pChannel->GetRowChannel(1);
    if (hasPort() && m_pChannel->IsExtendedPort())
        SetTimeoutEnabled(ui->cbInterface->currentIndex() == 0);
    else
        SetTimeoutEnabled(sameChannel);
}

void cMODBUSSetDlg::on_cbInterface_currentIndexChanged(int index)
{
    // A greyed-out box does not count as Two-Wire, even at index 0.
    SetTimeoutEnabled(ui->cbInterface->isEnabled() && index == 0);
}

void cMODBUSSetDlg::on_LAPortSelect()
{
    // The interface choice has a meaning on the RS-485 port alone. The timeout is then worked out
    // again, since the rule changes with the port.
    ui->lbInterface->setEnabled(false);
    ui->cbInterface->setEnabled(false);
    on_SpinValueChanged();
}

void cMODBUSSetDlg::on_ExtPortSelect()
{
    ui->lbInterface->setEnabled(true);
    ui->cbInterface->setEnabled(true);
    on_SpinValueChanged();
}

void cMODBUSSetDlg::on_leTimeOut_textChanged(const QString &text)
{
    static const QRegularExpression other(QStringLiteral("[^0123456789]"));
    QString t = text;
    t.remove(other);
    // Five digits limit the value to 99999, well within the int that SettingOK converts to.
    t = t.left(5);
    if (t != ui->leTimeOut->text()) {
        // Keeps the corrected text from calling this slot again.
        const QSignalBlocker block(ui->leTimeOut);
        ui->leTimeOut->setText(t);
    }
}
