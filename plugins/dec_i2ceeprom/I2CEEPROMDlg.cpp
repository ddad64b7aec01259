/*
 * Builds the decoder's settings window, loads it from the host's configuration block and packs the
 * controls back into that block. The constructor creates the widgets, connects the handlers and
 * only then loads the values, so a block of the wrong size stops after the controls exist but
 * before they are filled. The small handlers keep the 24LCS61/62 box and the width list consistent
 * with the chosen address form. Restoring defaults changes controls only; the block is written in
 * StoreSettings.
 */
#include "plugins/dec_i2ceeprom/I2CEEPROMDlg.h"

#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace I2cEeprom;

namespace {

// The Default button's colours, in the pickers' order.

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kI2ceepromTexts[] = {
    {"I2C(EEPROM 24 Series) Settings", "I2C(EEPROM 24 Series) 參數設定", "I2C(EEPROM 24 Series) 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Address Width", "位址寬度", "地址宽度"},
    {"Start", "起始", "起始"},
    {"Control", "控制", "控制"},
    {"Address", "位址", "地址"},
    {"Read", "讀取", "读取"},
    {"Write", "寫入", "写入"},
    {"Chip", "晶片", "芯片"},
    {"Output Enable", "輸出致能", "输出使能"},
    {"Device ID", "裝置 ID", "设备 ID"},
    {"Command Select", "命令選擇", "命令选择"},
    {"Data", "資料", "数据"},
    {"Stop", "停止", "停止"},
    {"Control Code", "控制碼", "控制码"},
    {"7-bit addressing", "7 位元定址", "7 位寻址"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Device Address", "裝置位址", "设备地址"},
    {"Word Address ", "字組位址 ", "字地址 "},
};

} // namespace

I2CEEPROMDlg::I2CEEPROMDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("I2C(EEPROM 24 Series) Settings"));
    SetDialogTexts(kI2ceepromTexts);
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Clock Channel (SCL)"), tr("Data Channel (SDA)")});
    channelRows->addWidget(m_channels);
    parameters->addWidget(channelBox);

    auto *deviceBox = new QGroupBox(tr("Device Address"));
    auto *deviceRows = new QVBoxLayout(deviceBox);
    m_control = new QRadioButton(tr("Control Code"));
    m_address7 = new QRadioButton(tr("7-bit addressing"));
    m_address8 = new QRadioButton(tr("8-bit addressing (Include R/W in Address)"));
    // The group is exclusive, so checking one form unchecks the other two, and a single
    // setChecked(true) is enough in OnDefault.
    auto *forms = new QButtonGroup(deviceBox);
    for (QRadioButton *b : {m_control, m_address7, m_address8}) {
        forms->addButton(b);
        deviceRows->addWidget(b);
    }
    m_lcs = new QCheckBox(tr(" 24LCS61 / 24LCS62"));
    deviceRows->addWidget(m_lcs);
    // Kept for blocks that older dialogs wrote; never shown.
    m_hidden = new QCheckBox(tr("8-bit addressing (Include R/W in Address)"), this);
    m_hidden->setVisible(false);
    parameters->addWidget(deviceBox);

    auto *wordBox = new QGroupBox(tr("Word Address "));
    auto *wordRow = new QHBoxLayout(wordBox);
    wordRow->addWidget(new QLabel(tr("Address Width")));
    m_width = new QComboBox;
    // A fixed list: the stored index is always one of its eight items.
    m_width->addItems({"4", "7", "8", "12", "13", "14", "15", "16"});
    wordRow->addWidget(m_width, 1);
    parameters->addWidget(wordBox);
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    parameters->addWidget(m_glitch);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The titles must stay in the order of kColourField: loading, storing and defaults use one
    // index k for both the picker and the field.
    m_colours = new ColourPickerGrid({tr("Start"), tr("Control"), tr("Address"), tr("Read"), tr("Write"), tr("ACK"),
                                      tr("NACK"), tr("Chip"), tr("Output Enable"), tr("Device ID"),
                                      tr("Command Select"), tr("Data"), tr("Stop")},
                                     2);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // clicked is emitted for a user's click but not for setChecked, so code that sets these
    // buttons must also set the enabled states or call the handler itself.
    connect(m_lcs, &QCheckBox::clicked, this, [this] { onLcs(); });
    connect(m_control, &QRadioButton::clicked, this, [this] { onControlCode(); });
    connect(m_address7, &QRadioButton::clicked, this, [this] { onOtherForm(); });
    connect(m_address8, &QRadioButton::clicked, this, [this] { onOtherForm(); });
    connect(m_hidden, &QCheckBox::clicked, this, [this] { onHidden(); });

    // The size is checked before any other member of the block is read, since a block of another
    // size may not have the fields where this layout expects them.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    m_colours->InitItems();
    m_channels->Load(cfg);
    uint16_t options = cfg->wDecoderFlags;
    // Without kChannelsChosen, two zero entries mean that nobody picked channels, so SDA is shown
    // on 1 instead of sharing channel 0 with SCL. With the flag set, 0 and 0 are shown as stored.
    if (!(options & kChannelsChosen) && cfg->iChannelMap[kSlotScl] == 0 && cfg->iChannelMap[kSlotSda] == 0)
        m_channels->SetValue(kSda, 1);
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // What a block no dialog wrote shows; it reaches the block only through OK.
    const uint32_t w1 = cfg->dwSettings[1] ? cfg->dwSettings[1] : kDefaultColours1;
    // A zero word counts as unwritten and shows the default colours. This word also holds the
    // glitch bit, so its default comes along with them.
    const uint32_t w2 = cfg->dwSettings[2] ? cfg->dwSettings[2] : kDefaultColours2;
    // A block without kWritten shows the control code form and width index 2, which is the "8"
    // item.
    if (!(options & kWritten))
        options |= kControlForm | kWidthField.At(2);
    m_width->setCurrentIndex(std::min<int>(int(kWidthField.From(options)), 7));
    m_lcs->setChecked(kLcsBits.From(options));
    m_hidden->setChecked(options & kHidden8Bit);
    // The old flag selects the 8-bit form here, but the control code and 7-bit bits still win in
    // the checks below.
    if (options & kHidden8Bit)
        options |= k8BitForm;
    // Control code comes before 7-bit, and 7-bit before 8-bit, so at most one button is set even
    // if a block carries several form bits.
    m_control->setChecked(options & kControlForm);
    m_address7->setChecked(!(options & kControlForm) && (options & k7BitForm));
    m_address8->setChecked(!(options & (kControlForm | k7BitForm)) && (options & k8BitForm));
    m_glitch->setChecked(kGlitchField.From(w2));
    // The fields are spread over two words, and Word() tells which one. Reading from w1 and w2
    // rather than from the block is what lets the default colours show.
    for (int k = 0; k < kColourCount; ++k)
        m_colours->SetIndex(k, int(kColourField[k].From(kColourField[k].Word() == 1 ? w1 : w2)));

    // The order of these steps matters, as the later ones override the earlier. A block with the
    // 24LCS bit and the 7-bit form first locks the width list, then onOtherForm clears the box and
    // unlocks the list again.
    m_width->setEnabled(!m_lcs->isChecked());
    if (m_hidden->isChecked())
        m_lcs->setEnabled(false);
    if (m_control->isChecked())
        m_lcs->setEnabled(true);
    if (m_address7->isChecked() || m_address8->isChecked())
        onOtherForm();
}

// Locks the width list while the 24LCS61/62 mode is on, where FormOf picks its columns without the
// width. The list keeps its index, which is still stored on OK.
void I2CEEPROMDlg::onLcs()
{
    m_width->setEnabled(!m_lcs->isChecked());
}

void I2CEEPROMDlg::onControlCode()
{
    m_lcs->setEnabled(true);
}

// The 24LCS61/62 mode goes with the control code form only. Clearing the box by setChecked does
// not run onLcs, so the width list is unlocked here.
void I2CEEPROMDlg::onOtherForm()
{
    m_lcs->setChecked(false);
    m_lcs->setEnabled(false);
    m_width->setEnabled(true);
}

void I2CEEPROMDlg::onHidden()
{
    if (m_hidden->isChecked())
        onOtherForm();
    else
        m_lcs->setEnabled(true);
}

void I2CEEPROMDlg::OnDefault()
{
    m_channels->SetValue(kScl, 0);
    m_channels->SetValue(kSda, 1);
    m_range->SetIndexes(0, 0);
    m_control->setChecked(true);
    m_lcs->setEnabled(true);
    // Index 2 is the "8" item, the same width the constructor shows for an unwritten block.
    m_width->setCurrentIndex(2);
    m_lcs->setChecked(false);
    m_width->setEnabled(true);
    m_glitch->setChecked(true);
    for (int k = 0; k < kColourCount; ++k)
        m_colours->SetIndex(k, int(kColourField[k].Default()));
}

bool I2CEEPROMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[kSlotScl] = m_channels->Value(kScl);
    cfg->iChannelMap[kSlotSda] = m_channels->Value(kSda);
    // Words 0-2 and the option word are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // Both words are cleared before the colour and glitch fields are merged in, so no old bits
    // survive. Clearing later would lose the new values.
    cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    for (int k = 0; k < kColourCount; ++k)
        kColourField[k].Set(cfg, uint32_t(m_colours->Index(k)));
    kGlitchField.set(cfg, m_glitch->isChecked());
    // The combo box gives -1 when nothing is selected; the clamp turns that into 0 and keeps the
    // value within the eight widths.
    uint16_t options =
        uint16_t(kLcsField.At(m_lcs->isChecked()) | kWidthField.At(std::clamp(m_width->currentIndex(), 0, 7)));
    // Exactly one form bit is stored. The last branch also covers the case where no button is
    // checked.
    if (m_control->isChecked())
        options |= kControlForm;
    else if (m_address7->isChecked())
        options |= k7BitForm;
    else
        options |= k8BitForm;
    // With both flags set, the next load takes the form, the width and even channels 0 and 0 as
    // stored instead of putting defaults in their place.
    cfg->wDecoderFlags = options | kWritten | kChannelsChosen;
    return true;
}
