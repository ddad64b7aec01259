/*
 * Edits the UART parameter block through a settings page. The constructor fills the widgets from
 * the block, and the slots keep the two pattern fields in line with the chosen data width while
 * the user works. SettingDefault changes only widgets; their values reach the block in SettingOK.
 * Opening the page already writes the exponent and, where the marker is missing, the record
 * options.
 */
#include "apps/mixscope/protocol/modules/uart/cUARTSetDlg.h"

#include "apps/mixscope/protocol/modules/uart/UARTLines.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_cUARTSetDlg.h"

#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;

namespace {

// Brings a stored index into the box's range: 20 in a box of five entries shows the last, 4. The
// box must have its entries by then, or the upper bound would be -1.
void showIndex(QComboBox *box, int32_t index) { box->setCurrentIndex(std::clamp(index, 0, box->count() - 1)); }

// Rounds the data width, index + 4 bits, up to whole hex digits as the reader does for its
// records: 8 bits need 2 and 9 bits need 3.
int digitsOf(int index) { return (index + 4 + 3) / 4; }

QString bytesText(int n) { return QCoreApplication::translate("cUARTSetDlg", "%1 bytes").arg(n); }

} // namespace

cUARTSetDlg::cUARTSetDlg(cUARTParam *param, QWidget *parent) : ui(std::make_unique<Ui::cUARTSetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    uint8_t *b = m_pParam->Block();
    const int mode = PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId));

    UARTLines::SetUpChannelPicker(m_pChannel, m_pThres, ui->m_ChannelGridLayout, mode, b, hasPort(), "cUARTSetDlg");

    // The position in the box is the stored value, the width less 4, so the entries must start at
    // 4 and leave none out. The boxes below store their positions in the same way.
    for (int bits = 4; bits <= 16; ++bits)
        ui->m_cb_DBits->addItem(QString::number(bits));
    ui->m_cb_Parity->addItems({tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
    ui->m_cb_SBits->addItems({"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5"});
    ui->m_cb_Polarity->addItems({tr("Idle High"), tr("Idle Low")});
    ui->m_cb_Polarity->setEditable(false);
    showIndex(ui->m_cb_DBits, m_pParam->Field(P::kDataBits));
    showIndex(ui->m_cb_Parity, m_pParam->Field(P::kParity));
    showIndex(ui->m_cb_SBits, m_pParam->Field(P::kStopBits));
    showIndex(ui->m_cb_Polarity, m_pParam->Field(P::kPolarity));

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    m_pParam->SetField(P::kExponent, 5);
    ui->checkBox_2->setChecked(b[P::kIdleOption] != 0);
    int wrap = m_pParam->Field(P::kWrap);
    // A block reset by SetDefaults has a wrap of 0 until its extension is written, and is shown
    // with the extension's default.
    if (wrap == 0)
        wrap = 8;
    wrap = std::clamp(wrap, 1, 128);
    // The label is set by hand because the slider emits valueChanged only when the new value
    // differs from the one it has.
    ui->label->setText(bytesText(wrap));
    ui->horizontalSlider->setValue(wrap);
    ui->groupBox_2->setChecked(b[P::kPatternOn] != 0);
    ui->checkBox->setChecked(b[P::kPattern2On] != 0);
    // The second pattern can be edited only while both the group and its own box are checked.
    ui->lineEdit_2->setEnabled(b[P::kPatternOn] != 0 && b[P::kPattern2On] != 0);
    const int d = digitsOf(m_pParam->DataIndex());
    ui->lineEdit->setText(QStringLiteral("%1").arg(uint32_t(m_pParam->Field(P::kPattern1)), d, 16, QLatin1Char('0')).toUpper());
    ui->lineEdit_2->setText(
        QStringLiteral("%1").arg(uint32_t(m_pParam->Field(P::kPattern2)), d, 16, QLatin1Char('0')).toUpper());

    // Connected after the fields are filled, so that filling them does not run the slots, one of
    // which would zero the patterns. The slider needs no connect here: its slot has the name form
    // that setupUi connects by itself.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &cUARTSetDlg::on_lineEdit_Changed);
    connect(ui->lineEdit_2, &QLineEdit::textChanged, this, &cUARTSetDlg::on_lineEdit_2_Changed);
    connect(ui->checkBox, &QCheckBox::clicked, this, &cUARTSetDlg::on_checkBox_Checked);
    connect(ui->groupBox_2, &QGroupBox::clicked, this, &cUARTSetDlg::on_groupBox_2_Checked);
    connect(ui->m_cb_DBits, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cUARTSetDlg::on_m_cb_DBits_Index_Checked);
    m_pParam->EnsureExtension();
    WatchChildWidgets(this);
    m_u8Changed = m_u8Changed2 = 0;
}

cUARTSetDlg::~cUARTSetDlg() = default;

bool cUARTSetDlg::hasPort() const { return (m_pParam->Block()[P::kCapabilities] & 1) != 0; }

int cUARTSetDlg::digits() const { return digitsOf(std::max(0, ui->m_cb_DBits->currentIndex())); }

// Drops everything but hex digits, then keeps the leftmost ones that the data width allows: "1G2F"
// at 8 bits becomes "12". Signals are blocked while the text is put back, because setText would
// otherwise call this slot again.
void cUARTSetDlg::keepHex(QLineEdit *edit, const QString &text)
{
    static const QRegularExpression other(QStringLiteral("[^abcdefABCDEF0123456789]"));
    QString t = text;
    t.remove(other);
    t = t.left(digits());
    if (t != edit->text()) {
        const QSignalBlocker block(edit);
        edit->setText(t);
    }
}

void cUARTSetDlg::on_horizontalSlider_valueChanged(int value) { ui->label->setText(bytesText(value)); }

void cUARTSetDlg::on_lineEdit_Changed(const QString &text) { keepHex(ui->lineEdit, text); }

void cUARTSetDlg::on_lineEdit_2_Changed(const QString &text) { keepHex(ui->lineEdit_2, text); }

void cUARTSetDlg::on_checkBox_Checked(bool checked) { ui->lineEdit_2->setEnabled(checked); }

void cUARTSetDlg::on_groupBox_2_Checked(bool checked) { ui->lineEdit_2->setEnabled(checked && ui->checkBox->isChecked()); }

void cUARTSetDlg::on_m_cb_DBits_Index_Checked(int index)
{
    // A new width starts both patterns again at zero, with "000" for 9 bits. The box already has
    // the new index when keepHex checks these texts, so they pass unchanged.
    const QString zeros(digitsOf(std::max(0, index)), QLatin1Char('0'));
    ui->lineEdit->setText(zeros);
    ui->lineEdit_2->setText(zeros);
}

void cUARTSetDlg::SettingOK()
{
    // Also stops a running data-rate detection. The rate comes back as the picker gave it, so it
    // is limited below: 0 or less becomes 9600, and anything above 921600 becomes 921600.
    const int rate = UARTLines::StoreChannelPicker(*m_pParam, m_pChannel, hasPort(), true);
    uint8_t *b = m_pParam->Block();
    m_pParam->SetField(P::kBaudRate, rate <= 0 ? int32_t(P::kDefaultBaud) : std::min(rate, int(P::kMaxBaud)));
    // A box without a selection reports -1, which is stored as the first entry.
    m_pParam->SetField(P::kDataBits, std::max(0, ui->m_cb_DBits->currentIndex()));
    m_pParam->SetField(P::kParity, std::max(0, ui->m_cb_Parity->currentIndex()));
    m_pParam->SetField(P::kStopBits, std::max(0, ui->m_cb_SBits->currentIndex()));
    m_pParam->SetField(P::kPolarity, std::max(0, ui->m_cb_Polarity->currentIndex()));
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    const int wrap = ui->horizontalSlider->value();
    m_pParam->SetField(P::kPageWrap, wrap);
    b[P::kIdleOption] = ui->checkBox_2->isChecked() ? 1 : 0;
    m_pParam->SetField(P::kWrap, wrap);
    b[P::kPatternOn] = ui->groupBox_2->isChecked() ? 1 : 0;
    b[P::kPattern2On] = ui->checkBox->isChecked() ? 1 : 0;
    bool ok = false;
    const uint32_t p1 = ui->lineEdit->text().toUInt(&ok, 16);
    // Text that does not parse, such as an empty field, is stored as 0.
    m_pParam->SetField(P::kPattern1, ok ? int32_t(p1) : 0);
    const uint32_t p2 = ui->lineEdit_2->text().toUInt(&ok, 16);
    m_pParam->SetField(P::kPattern2, ok ? int32_t(p2) : 0);
    // Marks the options just written as set; without the marker EnsureExtension would replace them
    // with its defaults at the next capture.
    B::Put<uint32_t>(b, P::kMarker, P::kMarkerValue);
    m_u8Changed = m_u8Changed2 = 0;
}

void cUARTSetDlg::SettingDefault()
{
    cChannelWidget::StopDataRateDetect();
    m_pChannel->SetLAPort(false);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    // Entry 4 is 8 data bits. A change of this box also zeroes the patterns; the texts set at the
    // end give the same two digits when the box was already there.
    ui->m_cb_DBits->setCurrentIndex(4);
    ui->m_cb_Parity->setCurrentIndex(0);
    ui->m_cb_Polarity->setCurrentIndex(0);
    ui->m_cb_SBits->setCurrentIndex(0);
    ui->horizontalSlider->setValue(2);
    m_pChannel->SetBitRate(9600);
    m_pThres->SetThresEnabled(false);
    m_pThres->SetThreshold(1600);
    ui->checkBox_2->setChecked(true);
    ui->groupBox_2->setChecked(false);
    ui->checkBox->setChecked(false);
    ui->lineEdit->setText(QStringLiteral("00"));
    ui->lineEdit_2->setText(QStringLiteral("00"));
}
