/*
 * Lets the user edit the HDLC decoder's settings in the host's block. The constructor builds the
 * controls and ends with OnInitDialog, which fills the lists and loads the stored words, or shows
 * the defaults when the block has no version yet. OnDefault changes only the controls;
 * StoreSettings is what packs them back into the block. List positions double as stored codes, so
 * the order of the items in each fixed list is part of the settings format.
 */
#include "plugins/dec_hdlc/HdlcDlg.h"

#include "plugins/dec_hdlc/HdlcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DialogButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Picker -> bit offset of its colour in decoder word 1.
// The converted block's colours, Flag first (its frame colours are 3, 2 and 1).
constexpr int kDefaultColours[HDLCDlg::kPickerCount] = {5, 4, 6, 12, 8, 3, 2, 1};

// The leading decimal digits of a text; 0 when it has none.
uint32_t leadingNumber(const QString &text)
{
    uint64_t value = 0;
    for (const QChar ch : text.trimmed()) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        // The limit is applied at every digit, so a long row of digits cannot overflow and stays
        // at 1048575. "115200 bps" stops at the space and gives 115200.
        value = std::min<uint64_t>(value * 10 + uint64_t(ch.unicode() - '0'), 0xFFFFF);
    }
    return uint32_t(value);
}

// A stored code with no matching entry clears the selection instead of showing a wrong one. The
// mode list has five entries, so code 5 leaves it blank, and StoreSettings then writes 0 for it.
void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHdlcTexts[] = {
    {"HDLC Settings", "HDLC 參數設定", "HDLC 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Mode", "模式", "模式"},
    {"Parity", "同位檢查", "校验位"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Address Bits", "位址位元數", "地址位数"},
    {"Control Bits", "控制位元數", "控制位数"},
    {"FCS Bits", "FCS 位元數", "FCS 位数"},
    {"Order", "順序", "顺序"},
    {"Flag", "旗標", "标志"},
    {"Address", "位址", "地址"},
    {"Control", "控制", "控制"},
    {"Information", "資訊", "信息"},
    {"I-Frame", "I 訊框", "I 帧"},
    {"S-Frame", "S 訊框", "S 帧"},
    {"U-Frame", "U 訊框", "U 帧"},
    {"Channel setting", "通道設定", "通道设置"},
    {"Option", "選項", "选项"},
    {"Low", "低", "低"},
    {"High", "高", "高"},
};

} // namespace

HDLCDlg::HDLCDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("HDLC Settings"));
    SetDialogTexts(kHdlcTexts);

    auto *channelBox = new QGroupBox(tr("Channel setting"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_data = new QComboBox;
    channelGrid->addWidget(new QLabel(tr("Data")), 0, 0);
    channelGrid->addWidget(m_data, 0, 1);

    auto *optionBox = new QGroupBox(tr("Option"));
    auto *optionGrid = new QGridLayout(optionBox);
    m_mode = new QComboBox;
    // The index is stored as the mode code, so a new mode belongs at the end; inserting one would
    // change the meaning of stored blocks.
    m_mode->addItems({QStringLiteral("NRZI-0"), QStringLiteral("NRZI-1"), QStringLiteral("UART N-8-1"),
                      QStringLiteral("NRZ-Space"), QStringLiteral("IEEE802.3")});
    m_parity = new QComboBox;
    m_parity->addItems({tr("Low"), tr("High")});
    m_baud = new QComboBox;
    // Editable, so rates outside the list can be typed. NoInsert keeps a typed rate from being
    // added to the list.
    m_baud->setEditable(true);
    m_baud->setInsertPolicy(QComboBox::NoInsert);
    m_addressBits = new QComboBox;
    // Index 0 stands for 8 and index 1 for 16; the word stores that one choice, not the number of
    // bits. The control and FCS lists work alike.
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

    // The names must follow the order of the Picker enum, because the grid is addressed by those
    // values when colours are loaded and stored.
    m_colours = new ColourPickerGrid({tr("Flag"), tr("Address"), tr("Control"), tr("Information"), tr("FCS"),
                                      tr("I-Frame"), tr("S-Frame"), tr("U-Frame")},
                                     2);
    m_range = new DecodeRangeBox;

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
    layout->addWidget(m_colours);
    layout->addWidget(m_headings[2]);
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // Has to come last: it fills and selects in controls that are created above.
    OnInitDialog();
}

void HDLCDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // The lists are filled before anything is selected, because an index set on an empty combo box
    // selects nothing.
    for (uint32_t rate : Hdlc::kBaudRates)
        m_baud->addItem(QString::number(rate));
    // At least one channel is listed even when the block gives 0, so index 0, which OnDefault
    // selects, exists.
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int i = 0; i < channels; ++i)
        m_data->addItem(QString::fromLatin1(InputChannelLabel(cfg, i).c_str()).trimmed());
    const uint32_t version = Hdlc::Version(cfg);
    // No stored settings to read: the controls get the defaults and the block stays untouched
    // until StoreSettings runs.
    if (version == 0) {
        OnDefault();
        return;
    }
    const uint32_t w0 = Hdlc::Word(cfg, 0), w1 = Hdlc::Word(cfg, 1), w2 = Hdlc::Word(cfg, 2);
    for (int i = kFlag; i <= kFcs; ++i)
        m_colours->SetIndex(i, int(Hdlc::kColourSlots[i].From(w1)));
    // Blocks of versions other than 2 show these fixed frame colours; for version 2 the loop below
    // replaces them with the stored ones.
    m_colours->SetIndex(kIFrame, 3);
    m_colours->SetIndex(kSFrame, 2);
    m_colours->SetIndex(kUFrame, 1);
    if (version == 2)
        for (int i = kIFrame; i <= kUFrame; ++i)
            m_colours->SetIndex(i, int(Hdlc::kColourSlots[i].From(w1)));
    // A stored channel outside the list selects nothing; OK then keeps the stored channel.
    const int32_t channel = cfg->iChannelMap[0];
    m_data->setCurrentIndex(channel >= 0 && channel < m_data->count() ? channel : -1);
    using namespace Hdlc;
    selectIndex(m_mode, kModeField.From(w0));
    selectIndex(m_range->From(), kRangeStartField.From(w0));
    selectIndex(m_range->To(), kRangeEndField.From(w0));
    selectIndex(m_parity, kInvertField.From(w0));
    selectIndex(m_addressBits, kAddress16Field.From(w2));
    selectIndex(m_controlBits, kControl16Field.From(w2));
    selectIndex(m_fcsBits, kFcs32Field.From(w2));
    selectIndex(m_order, kMsbOrderField.From(w2));
    // Set as text, not by index, so a stored rate that is not in the list still shows.
    m_baud->setEditText(QString::number(kBaudField.From(w2)));
}

void HDLCDlg::OnDefault()
{
    m_data->setCurrentIndex(0);
    m_mode->setCurrentIndex(0);
    m_baud->setCurrentIndex(6);
    // Follows the index change, which puts its own entry into the edit field. StoreSettings reads
    // this text, so 9600 is the rate that counts.
    m_baud->setEditText(QStringLiteral("9600"));
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, kDefaultColours[i]);
    m_addressBits->setCurrentIndex(0);
    m_controlBits->setCurrentIndex(0);
    m_fcsBits->setCurrentIndex(0);
    m_order->setCurrentIndex(0);
    m_parity->setCurrentIndex(0);
}

bool HDLCDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // A box with nothing selected has index -1; it is stored as 0 so that no negative number
    // reaches a bit field.
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    if (m_data->currentIndex() >= 0)
        cfg->iChannelMap[0] = m_data->currentIndex();
    using namespace Hdlc;
    // Words 0-2 are written whole.
    Word(cfg, 0) = kWord0Current | kRangeStartField.At(m_range->FromIndex()) | kRangeEndField.At(m_range->ToIndex()) |
                   kModeField.At(sel(m_mode)) | kInvertField.At(sel(m_parity));
    // Starts from 0 rather than the old word, so bits outside the eight colour slots end up
    // cleared.
    uint32_t w1 = 0;
    for (int i = 0; i < kPickerCount; ++i)
        w1 = kColourSlots[i].Into(w1, uint32_t(m_colours->Index(i)));
    Word(cfg, 1) = w1;
    Word(cfg, 2) = kControl16Field.At(sel(m_controlBits)) | kFcs32Field.At(sel(m_fcsBits)) |
                   kMsbOrderField.At(sel(m_order)) | kAddress16Field.At(sel(m_addressBits)) |
                   kBaudField.At(leadingNumber(m_baud->currentText()));
    return true;
}

// The base class paints first so that the rules lie on top. The headings are direct children of
// the dialog, so their geometry is already in the painter's coordinates; each rule starts 5 pixels
// after the text, at mid-height.
void HDLCDlg::paintEvent(QPaintEvent *event)
{
    PluginSettingsDialog::paintEvent(event);
    QPainter painter(this);
    for (QLabel *heading : m_headings)
        DrawEtchedRule(painter, *this, heading->geometry().right() + 5, heading->geometry().center().y());
}
