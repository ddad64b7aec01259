/*
 * Edits the smart-card decoder settings and packs them back into the configuration. The
 * constructor builds the widgets, connects them and finally calls OnInitDialog, which loads the
 * stored values or, for version 0, hands over to OnDefault. While the user types, the edit
 * handlers correct the baud rate and timeout, and updateRows keeps the channel rows in step with
 * their check boxes. StoreSettings reads the widgets again, applies its own limits and writes the
 * channels, three setting words and the decoder flags.
 */
#include "plugins/dec_smartcard/SmartCardDlg.h"

#include "plugins/dec_smartcard/CardParseState.h"
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Suggestions for an editable box, not a list of permitted rates; they follow the AUTO entry,
// which is item 0.
const char *const kBaudRates[] = {"110",   "300",   "600",    "1200",   "2400",   "4800",  "9600",
                                  "19200", "38400", "57600",  "115200", "230400", "460800", "921600"};

// The digits of a text as a number (0 for none), at most `limit`.
uint64_t digitsValue(const QString &text, uint64_t limit)
{
    uint64_t value = 0;
    for (QChar c : text)
        if (c.isDigit()) {
            value = value * 10 + uint64_t(c.unicode() - '0');
            // Testing after each digit stops long input before it can overflow: the value never
            // exceeds the limit when it is multiplied by ten, so the limit only has to leave room
            // for one more digit in 64 bits.
            if (value > limit)
                return limit;
        }
    return value;
}

// Keeps the ASCII digits in their order and drops the rest, so "12a00" becomes "1200" and a text
// without digits becomes empty.
QString digitsOnly(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSmartcardTexts[] = {
    {"SmartCard Settings", "SmartCard 參數設定", "SmartCard 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Init State", "初始狀態", "初始状态"},
    {"Timeout", "逾時", "超时"},
    {"Start", "起始", "起始"},
    {"Parity", "同位檢查", "校验位"},
    {"End", "結束", "结束"},
    {"Error", "錯誤", "错误"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Invert Bits", "位元反相", "位反相"},
    {"Protocol Options", "協定選項", "协议选项"},
    {"Reset", "重置", "复位"},
};

} // namespace

SmartCardDlg::SmartCardDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SmartCard Settings"));
    SetDialogTexts(kSmartcardTexts);
    m_titles[0] = new QLabel(tr("Parameter"));
    m_titles[1] = new QLabel(tr("Color"));
    m_titles[2] = new QLabel(tr("Range"));

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("CLK"), tr("Data"), tr("RST")});
    // Only CLK and RST get a switch; the Data row has none and cannot be turned off here.
    m_clk = m_channels->AddSwitch(SmartCard::kClk);
    m_rst = m_channels->AddSwitch(SmartCard::kRst);
    channelLayout->addWidget(m_channels);

    auto *protocolBox = new QGroupBox(tr("Protocol Options"));
    auto *grid = new QGridLayout(protocolBox);
    m_baud = new QComboBox;
    m_baud->setEditable(true);
    // Must stay item 0: loading, editing and storing recognise automatic detection by that index
    // and its text.
    m_baud->addItem(tr("AUTO"));
    for (const char *r : kBaudRates)
        m_baud->addItem(QString::fromLatin1(r));
    m_initState = new QComboBox;
    // Filled in the order of the array, so the combo index is the state number itself and can be
    // stored without translation.
    for (const char *name : kInitStateNames)
        m_initState->addItem(QString::fromLatin1(name));
    m_timeout = new QLineEdit;
    // Five digits still allow 99999, so the limit of 65535 has to be enforced separately.
    m_timeout->setMaxLength(5);
    m_timeoutText = new QLabel(tr("(disabled)"));
    m_msbFirst = new QCheckBox(tr("MSB First"));
    m_invert = new QCheckBox(tr("Invert Bits"));
    grid->addWidget(new QLabel(tr("Baud Rate")), 0, 0);
    grid->addWidget(m_baud, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Init State")), 1, 0);
    grid->addWidget(m_initState, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Timeout")), 2, 0);
    grid->addWidget(m_timeout, 2, 1);
    grid->addWidget(new QLabel(tr("etu")), 2, 2);
    grid->addWidget(m_timeoutText, 3, 1, 1, 2);
    grid->addWidget(m_msbFirst, 4, 0);
    grid->addWidget(m_invert, 4, 1, 1, 2);

    m_colours = new ColourPickerGrid({tr("Start"), tr("Data"), tr("Parity"), tr("End"), tr("Error")}, 3);
    m_range = new DecodeRangeBox;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titles[0]);
    QHBoxLayout *row = SectionIndent(SectionPicture::Parameter);
    row->addWidget(channelBox);
    row->addWidget(protocolBox);
    layout->addLayout(row);
    layout->addWidget(m_titles[1]);
    QHBoxLayout *colourRow = SectionIndent(SectionPicture::Color);
    colourRow->addWidget(m_colours);
    layout->addLayout(colourRow);
    layout->addWidget(m_titles[2]);
    QHBoxLayout *rangeRow = SectionIndent(SectionPicture::Range);
    rangeRow->addWidget(m_range);
    layout->addLayout(rangeRow);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({m_titles[0], m_titles[1], m_titles[2]});

    // clicked reports user clicks but not setChecked, so code that sets the boxes has to call
    // updateRows itself.
    connect(m_clk, &QCheckBox::clicked, this, &SmartCardDlg::updateRows);
    connect(m_rst, &QCheckBox::clicked, this, &SmartCardDlg::updateRows);
    connect(m_baud, &QComboBox::editTextChanged, this, &SmartCardDlg::OnBaudEdited);
    connect(m_timeout, &QLineEdit::textChanged, this, &SmartCardDlg::OnTimeoutEdited);
    // Comes last because it needs all widgets, and because setting the timeout text then reaches
    // OnTimeoutEdited, which fills in the time label.
    OnInitDialog();
}

// Loads the configuration into the widgets, allowing for older settings versions that kept less or
// kept it elsewhere.
void SmartCardDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    m_initState->setCurrentIndex(SmartCard::InitState(cfg));
    m_timeout->setText(QString::number(SmartCard::Timeout(cfg)));
    const uint32_t baud = SmartCard::Baud(cfg);
    // A baud rate of 0 means AUTO. Other rates are set as text, so rates outside the list work
    // too; this leaves the current index as it was, possibly still 0.
    if (baud == 0)
        m_baud->setCurrentIndex(0);
    else
        m_baud->setEditText(QString::number(baud));
    const int version = SmartCard::Version(cfg);
    // With version 0 the defaults replace the values loaded above, and the rest of the stored
    // settings is not read.
    if (version == 0) {
        OnDefault();
        return;
    }
    m_colours->SetIndex(kStartPicker, SmartCard::ColourIndex(cfg, SmartCard::kStartColour));
    m_colours->SetIndex(kDataPicker, SmartCard::ColourIndex(cfg, SmartCard::kDataColour));
    m_colours->SetIndex(kParityPicker, SmartCard::ColourIndex(cfg, SmartCard::kParityColour));
    m_colours->SetIndex(kEndPicker, SmartCard::ColourIndex(cfg, SmartCard::kEndColour));
    m_colours->SetIndex(kErrorPicker, SmartCard::ColourIndex(cfg, SmartCard::kErrorColour));
    // Before version 4 the channels come from iChannelMap. RST is taken from there only from
    // version 2 on and if it is not negative; version 1, or an entry of -1, gives channel 2.
    if (version < 4) {
        m_channels->SetValue(SmartCard::kClk, cfg->iChannelMap[0]);
        m_channels->SetValue(SmartCard::kData, cfg->iChannelMap[1]);
        const int32_t rst = cfg->iChannelMap[2];
        m_channels->SetValue(SmartCard::kRst, version >= 2 && rst >= 0 ? rst : 2);
    } else {
        m_channels->SetValue(SmartCard::kClk, SmartCard::LineChannel(cfg, SmartCard::kClk));
        m_channels->SetValue(SmartCard::kData, SmartCard::LineChannel(cfg, SmartCard::kData));
        m_channels->SetValue(SmartCard::kRst, SmartCard::LineChannel(cfg, SmartCard::kRst));
    }
    m_range->SetIndexes(uint32_t(SmartCard::FromIndex(cfg)), uint32_t(SmartCard::ToIndex(cfg)));
    // Version 1 shows CLK as used whatever its flag says, and versions 1 and 2 do the same for
    // RST; later versions follow the stored flags.
    m_clk->setChecked(version == 1 || SmartCard::ClkUsed(cfg));
    m_rst->setChecked(version <= 2 || SmartCard::RstUsed(cfg));
    m_msbFirst->setChecked(SmartCard::MsbFirst(cfg));
    m_invert->setChecked(SmartCard::InvertBits(cfg));
    updateRows();
}

// Enables the CLK and RST rows according to their switches. The chosen channel is not changed
// here.
void SmartCardDlg::updateRows()
{
    m_channels->EnableRow(SmartCard::kClk, m_clk->isChecked());
    m_channels->EnableRow(SmartCard::kRst, m_rst->isChecked());
}

void SmartCardDlg::OnBaudEdited(const QString &text)
{
    // Lets the AUTO entry stand, which the digit filter would empty. The comparison uses the
    // item's own text because that text can be translated.
    if (m_baud->currentIndex() == 0 && text == m_baud->itemText(0))
        return;
    const QString digits = digitsOnly(text);
    if (digits != text) {
        // Setting the text would emit editTextChanged and enter this handler again, so signals are
        // held back for the correction.
        const QSignalBlocker block(m_baud);
        m_baud->setEditText(digits);
    }
}

void SmartCardDlg::OnTimeoutEdited(const QString &text)
{
    bool ok = false;
    uint64_t value = text.toULongLong(&ok);
    // Empty or non-numeric text counts as 0 for the label.
    if (!ok)
        value = 0;
    if (value > 65535) {
        value = 65535;
        // Typing 70000 puts 65535 in the field. The blocker prevents a nested call, and the label
        // below is then written once with the limited value.
        const QSignalBlocker block(m_timeout);
        m_timeout->setText(QStringLiteral("65535"));
    }
    m_timeoutText->setText(QString::fromStdString(SmartCard::EtuToTimeText(uint32_t(value))));
}

// Sets widgets only; the configuration stays untouched until StoreSettings runs. OnInitDialog also
// uses it for version 0.
void SmartCardDlg::OnDefault()
{
    m_channels->SetValue(SmartCard::kClk, 0);
    m_channels->SetValue(SmartCard::kData, 1);
    m_channels->SetValue(SmartCard::kRst, 2);
    m_range->SetIndexes(0, 0);
    m_colours->SetIndex(kStartPicker, 1);
    m_colours->SetIndex(kDataPicker, 5);
    m_colours->SetIndex(kParityPicker, 11);
    m_colours->SetIndex(kEndPicker, 1);
    m_colours->SetIndex(kErrorPicker, 14);
    m_baud->setCurrentIndex(0);
    m_initState->setCurrentIndex(0);
    m_timeout->setText(QStringLiteral("9600"));
    m_clk->setChecked(true);
    m_rst->setChecked(true);
    m_msbFirst->setChecked(false);
    m_invert->setChecked(false);
    // The setChecked calls above do not emit clicked, so the rows are updated by hand.
    updateRows();
}

// Writes the widget values into the configuration. Unusable input is replaced or limited, not
// refused, so the result is always true.
bool SmartCardDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // All three channels are written even if CLK or RST is switched off; whether those two are
    // used is recorded by flags in word 2.
    SmartCard::LineChannel(cfg, SmartCard::kClk) = m_channels->Value(SmartCard::kClk);
    SmartCard::LineChannel(cfg, SmartCard::kData) = m_channels->Value(SmartCard::kData);
    SmartCard::LineChannel(cfg, SmartCard::kRst) = m_channels->Value(SmartCard::kRst);
    const bool clk = m_clk->isChecked(), rst = m_rst->isChecked();
    SmartCard::RebuildChannelList(cfg, clk, rst);

    bool ok = false;
    uint64_t timeout = m_timeout->text().toULongLong(&ok);
    // Text that is not a number is stored as the default timeout, not as 0.
    if (!ok)
        timeout = SmartCard::kDefaultTimeout;
    if (timeout > 65535)
        timeout = 65535;
    using namespace SmartCard;
    // The three words are written whole.
    Word(cfg, 0) = kVersionField.At(uint32_t(kVersion)) | kFromMarker.At(m_range->FromIndex()) |
                   kToMarker.At(m_range->ToIndex()) | kTimeout.At(uint32_t(timeout));
    // Word 1 holds the five colour indexes, each moved to its own field.
    Word(cfg, 1) = kStartColourIndex.At(uint32_t(m_colours->Index(kStartPicker))) |
                   kDataColourIndex.At(uint32_t(m_colours->Index(kDataPicker))) |
                   kParityColourIndex.At(uint32_t(m_colours->Index(kParityPicker))) |
                   kEndColourIndex.At(uint32_t(m_colours->Index(kEndPicker))) |
                   kErrorColourIndex.At(uint32_t(m_colours->Index(kErrorPicker)));
    // The index alone is not enough: typing a rate into the box can leave it at 0, so the text
    // must still be that of the AUTO entry.
    const bool automatic = m_baud->currentIndex() == 0 && m_baud->currentText() == m_baud->itemText(0);
    // The rate goes into word 2 unshifted, next to the flags, so it is held to kMaxBaud. Empty
    // text gives 0, the same value as AUTO.
    const uint32_t baud = automatic ? 0u : uint32_t(digitsValue(m_baud->currentText(), SmartCard::kMaxBaud));
    int init = m_initState->currentIndex();
    // An index of -1 means nothing is selected; it falls back to 0, the Reset state.
    if (init < 0 || init > 15)
        init = 0;
    SmartCard::Word(cfg, 2) = baud | (clk ? SmartCard::kClkUsed : 0u) | (m_msbFirst->isChecked() ? SmartCard::kMsbFirst : 0u) |
                   (m_invert->isChecked() ? SmartCard::kInvertBits : 0u) | (rst ? SmartCard::kRstUsed : 0u) |
                   kInitStateField.At(uint32_t(init));
    cfg->wDecoderFlags = SmartCard::kAcceptedFlags;
    return true;
}
