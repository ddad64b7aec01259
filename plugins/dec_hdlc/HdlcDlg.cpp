#include "plugins/dec_hdlc/HdlcDlg.h"

#include "plugins/dec_hdlc/HdlcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRange.h"
#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/dialog/DialogFont.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Picker -> bit offset of its colour in decoder word 1.
constexpr int kPickerShift[HDLCDlg::kPickerCount] = {28, 24, 20, 16, 12, 8, 4, 0};
constexpr int kDefaultColours[HDLCDlg::kPickerCount] = {5, 4, 6, 12, 8, 3, 2, 1};

// The leading decimal digits of a text; 0 when it has none.
uint32_t leadingNumber(const QString &text)
{
    uint64_t value = 0;
    for (const QChar ch : text.trimmed()) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        value = std::min<uint64_t>(value * 10 + uint64_t(ch.unicode() - '0'), 0xFFFFF);
    }
    return uint32_t(value);
}

void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

HDLCDlg::HDLCDlg(_PLUGINCFG *cfg, QWidget *parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(tr("HDLC Settings"));
    ApplyDialogFont(this, "Tahoma", 8);

    auto *channelBox = new QGroupBox(tr("Channel setting"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_data = new QComboBox;
    channelGrid->addWidget(new QLabel(tr("Data")), 0, 0);
    channelGrid->addWidget(m_data, 0, 1);

    auto *optionBox = new QGroupBox(tr("Option"));
    auto *optionGrid = new QGridLayout(optionBox);
    m_mode = new QComboBox;
    m_mode->addItems({QStringLiteral("NRZI-0"), QStringLiteral("NRZI-1"), QStringLiteral("UART N-8-1"),
                      QStringLiteral("NRZ-Space"), QStringLiteral("IEEE802.3")});
    m_parity = new QComboBox;
    m_parity->addItems({tr("Low"), tr("High")});
    m_baud = new QComboBox;
    m_baud->setEditable(true);
    m_baud->setInsertPolicy(QComboBox::NoInsert);
    m_addressBits = new QComboBox;
    m_addressBits->addItems({QStringLiteral("8"), QStringLiteral("16")});
    m_controlBits = new QComboBox;
    m_controlBits->addItems({QStringLiteral("8"), QStringLiteral("16")});
    m_fcsBits = new QComboBox;
    m_fcsBits->addItems({QStringLiteral("16"), QStringLiteral("32")});
    m_order = new QComboBox;
    m_order->addItems({QStringLiteral("LSB"), QStringLiteral("MSB")});
    const std::pair<const char *, QComboBox *> options[] = {
        {"Mode", m_mode},         {"Parity", m_parity},          {"Baud Rate", m_baud},
        {"Address Bits", m_addressBits}, {"Control Bits", m_controlBits}, {"FCS Bits", m_fcsBits},
        {"Order", m_order}};
    int row = 0;
    for (const auto &option : options) {
        optionGrid->addWidget(new QLabel(tr(option.first)), row, 0);
        optionGrid->addWidget(option.second, row, 1);
        ++row;
    }

    auto *colourGrid = new QGridLayout;
    static const char *const names[kPickerCount] = {"Flag", "Address", "Control", "Information",
                                                    "FCS", "I-Frame", "S-Frame", "U-Frame"};
    for (int i = 0; i < kPickerCount; ++i) {
        m_pickers[i] = new CColorPicker(this);
        colourGrid->addWidget(new QLabel(tr(names[i])), i / 2, (i % 2) * 2);
        colourGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }

    auto *rangeGrid = new QGridLayout;
    m_from = new QComboBox;
    m_from->addItems(DecodeRangeItems(tr("Buffer Head")));
    m_to = new QComboBox;
    m_to->addItems(DecodeRangeItems(tr("Buffer Tail")));
    rangeGrid->addWidget(new QLabel(tr("From")), 0, 0);
    rangeGrid->addWidget(m_from, 0, 1);
    rangeGrid->addWidget(new QLabel(tr("To")), 1, 0);
    rangeGrid->addWidget(m_to, 1, 1);

    const DialogButtonRow buttons = MakeDialogButtonRow(tr("Default"), tr("OK"), tr("Cancel"));
    m_default = buttons.defaults;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    m_headings[0] = new QLabel(tr("Parameter"));
    m_headings[1] = new QLabel(tr("Color"));
    m_headings[2] = new QLabel(tr("Range"));
    for (QLabel *heading : m_headings)
        heading->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_headings[0]);
    layout->addWidget(channelBox);
    layout->addWidget(optionBox);
    layout->addWidget(m_headings[1]);
    layout->addLayout(colourGrid);
    layout->addWidget(m_headings[2]);
    layout->addLayout(rangeGrid);
    layout->addSpacing(12);
    layout->addLayout(buttons.layout);

    ConnectDialogButtonRow(buttons, this);
    OnInitDialog();
}

void HDLCDlg::OnInitDialog()
{
    for (CColorPicker *picker : m_pickers)
        picker->InitItems();
    for (uint32_t rate : Hdlc::kBaudRates)
        m_baud->addItem(QString::number(rate));
    const int channels = std::max<int>(int(m_cfg->dwMaxCh), 1);
    for (int i = 0; i < channels; ++i)
        m_data->addItem(QString::fromLatin1(InputChannelLabel(m_cfg, i)).trimmed());
    const uint32_t version = Hdlc::Version(m_cfg);
    if (version == 0) {
        OnDefault();
        return;
    }
    const uint32_t w0 = Hdlc::Word(m_cfg, 0), w1 = Hdlc::Word(m_cfg, 1), w2 = Hdlc::Word(m_cfg, 2);
    for (int i = kFlag; i <= kFcs; ++i)
        m_pickers[i]->setCurrentIndex(int((w1 >> kPickerShift[i]) & 0xF));
    m_pickers[kIFrame]->setCurrentIndex(3);
    m_pickers[kSFrame]->setCurrentIndex(2);
    m_pickers[kUFrame]->setCurrentIndex(1);
    if (version == 2)
        for (int i = kIFrame; i <= kUFrame; ++i)
            m_pickers[i]->setCurrentIndex(int((w1 >> kPickerShift[i]) & 0xF));
    // A stored channel outside the list selects nothing; OK then keeps the stored channel.
    const int32_t channel = m_cfg->iChannelMap[0];
    m_data->setCurrentIndex(channel >= 0 && channel < m_data->count() ? channel : -1);
    selectIndex(m_mode, (w0 >> 12) & 0xF);
    selectIndex(m_from, (w0 >> 20) & 0xF);
    selectIndex(m_to, (w0 >> 16) & 0xF);
    selectIndex(m_parity, (w0 >> 28) & 1);
    selectIndex(m_addressBits, (w2 >> 3) & 1);
    selectIndex(m_controlBits, w2 & 1);
    selectIndex(m_fcsBits, (w2 >> 1) & 1);
    selectIndex(m_order, (w2 >> 2) & 1);
    m_baud->setEditText(QString::number((w2 >> 4) & 0xFFFFF));
}

void HDLCDlg::OnDefault()
{
    m_data->setCurrentIndex(0);
    m_mode->setCurrentIndex(0);
    m_baud->setCurrentIndex(6);
    m_baud->setEditText(QStringLiteral("9600"));
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(0);
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(kDefaultColours[i]);
    m_addressBits->setCurrentIndex(0);
    m_controlBits->setCurrentIndex(0);
    m_fcsBits->setCurrentIndex(0);
    m_order->setCurrentIndex(0);
    m_parity->setCurrentIndex(0);
}

void HDLCDlg::accept()
{
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    if (m_data->currentIndex() >= 0)
        m_cfg->iChannelMap[0] = m_data->currentIndex();
    Hdlc::Word(m_cfg, 0) = Hdlc::kWord0Current | sel(m_from) << 20 | sel(m_to) << 16 | sel(m_mode) << 12 |
                           sel(m_parity) << 28;
    uint32_t w1 = 0;
    for (int i = 0; i < kPickerCount; ++i)
        w1 |= sel(m_pickers[i]) << kPickerShift[i];
    Hdlc::Word(m_cfg, 1) = w1;
    Hdlc::Word(m_cfg, 2) = sel(m_controlBits) | sel(m_fcsBits) << 1 | sel(m_order) << 2 | sel(m_addressBits) << 3 |
                           leadingNumber(m_baud->currentText()) << 4;
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void HDLCDlg::reject()
{
    m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}

void HDLCDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (QLabel *heading : m_headings)
        DrawEtchedRule(painter, *this, heading->geometry().right() + 5, heading->geometry().center().y());
    DrawEtchedRule(painter, *this, 5, m_cancel->geometry().top() - 10);
}
