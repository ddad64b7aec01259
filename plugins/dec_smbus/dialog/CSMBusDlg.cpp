/*
 * Edits the SMBus settings block through widgets. The constructor builds the controls, connects
 * those that enable one another, and then loads them from the block; OnDefault resets controls,
 * and StoreSettings packs them back into the settings words. Some older display choices have no
 * control, so members carry them from loading to storing. The colour pickers, the memory-type list
 * and the glitch width rely on loading and storing using the same numbering.
 */
#include "plugins/dec_smbus/dialog/CSMBusDlg.h"

#include "plugins/dec_smbus/SMBusSettings.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

using namespace SMBus;

namespace {

// Rebuilds the threshold as whole + fraction / 10^power, with the power held to 0 to 9 so that a
// damaged block cannot give an absurd divisor. A value of zero gives an empty text.
QString thresholdText(const _PLUGINCFG *cfg)
{
    const int32_t digits = kThresholdPower.get(cfg);
    const double value = double(kThresholdWhole.get(cfg)) +
                         double(kThresholdFraction.get(cfg)) / std::pow(10.0, digits < 0 ? 0 : (digits > 9 ? 9 : digits));
    if (value == 0)
        return QString();
    QString text = QString::number(value, 'f', 9);
    // Nine decimals are always printed, so this loop stops at the point at the latest and never
    // eats zeros of the integer part: 35000.000000000 becomes "35000." and then "35000".
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSmbusTexts[] = {
    {"SMBus Ver. 3.1 Settings", "SMBus Ver. 3.1 參數設定", "SMBus Ver. 3.1 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Write / Read", "寫入 / 讀取", "写入 / 读取"},
    {"Start / Stop / Sr", "起始 / 停止 / Sr", "起始 / 停止 / Sr"},
    {"PEC / Word / Byte Count", "PEC / 字組 / 位元組計數", "PEC / 字 / 字节计数"},
    {"Data / Content", "資料 / 內容", "数据 / 内容"},
    {"Word Address", "字組位址", "字地址"},
    {"SBS(Smart Battery System)", "SBS(智慧電池系統)", "SBS(智能电池系统)"},
    {"SPD(Serial Presence Detect)", "SPD(序列存在偵測)", "SPD(串行存在检测)"},
    {"Startup", "起始設定", "起始设置"},
    {"Devices", "裝置", "设备"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Timeout Check", "逾時檢查", "超时检查"},
    {"Filter pulses with <", "濾除寬度小於", "滤除宽度小于"},
    {"sample points", "個取樣點的脈衝", "个采样点的脉冲"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"Clock Stretching", "時脈延展", "时钟延展"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Start", "起始", "起始"},
    {"Stop", "停止", "停止"},
    {"Address", "位址", "地址"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
};

} // namespace

// The order matters: widgets are created first, then connected, then loaded. Loading works on
// local copies of the colour words and the option word, so that substitutes for old or empty
// settings reach the controls without being written to the block.
CSMBusDlg::CSMBusDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SMBus Ver. 3.1 Settings"));
    SetDialogTexts(kSmbusTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameter = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    m_channels = new ChannelRows(cfg, {tr("SMBCLK"), tr("SMBDATA")});
    channelBox->addWidget(m_channels);
    parameter->addWidget(channelGroup);

    auto *row = new QHBoxLayout;
    auto *startup = new QGroupBox(tr("Startup"));
    auto *startupBox = new QVBoxLayout(startup);
    m_pec = new QCheckBox(tr("PEC"));
    startupBox->addWidget(m_pec);
    row->addWidget(startup);
    auto *address = new QGroupBox(tr("Address"));
    auto *addressBox = new QVBoxLayout(address);
    m_eightBit = new QCheckBox(tr("8-bit addressing (Include R/W in Address)"));
    addressBox->addWidget(m_eightBit);
    row->addWidget(address, 1);
    parameter->addLayout(row);

    auto *devices = new QGroupBox(tr("Devices"));
    auto *devicesBox = new QGridLayout(devices);
    m_sbs = new QCheckBox(tr("SBS(Smart Battery System)"));
    m_spd = new QCheckBox(tr("SPD(Serial Presence Detect)"));
    m_memory = new QComboBox;
    // The position in this list is the stored SPD memory type, so entries can be appended but not
    // reordered without changing the meaning of saved settings.
    m_memory->addItems({tr("DDR4"), tr("DDR3"), tr("DDR2"), tr("DDR"), tr("SPD SDRAM"), tr("DDR5")});
    m_mctp = new QCheckBox(tr("MCTP over SMBus"));
    devicesBox->addWidget(m_sbs, 0, 0);
    devicesBox->addWidget(m_spd, 1, 0);
    devicesBox->addWidget(m_memory, 1, 1);
    devicesBox->addWidget(m_mctp, 2, 0);
    parameter->addWidget(devices);

    auto *timing = new QGridLayout;
    m_stretch = new QCheckBox(tr("Clock Stretching"));
    m_timeout = new QCheckBox(tr("Timeout Check"));
    m_threshold = new cDoubleInputEdit;
    m_unit = new QLabel(tr("us"));
    timing->addWidget(m_stretch, 0, 0);
    timing->addWidget(m_timeout, 1, 0);
    timing->addWidget(m_threshold, 1, 1);
    timing->addWidget(m_unit, 1, 2);
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    m_filter = new QSpinBox;
    m_filter->setRange(2, 7);
    timing->addWidget(m_glitch, 2, 0);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(tr("Filter pulses with <")));
    filterRow->addWidget(m_filter);
    filterRow->addWidget(new QLabel(tr("sample points")));
    timing->addLayout(filterRow, 2, 1, 1, 2);
    parameter->addLayout(timing);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The picker order is part of the storage layout: pickers 0 to 2 map to kColours1 and pickers
    // 3 to 7 to kColours2, which is why 3 is added or subtracted wherever the second table is
    // used.
    m_colours = new ColourPickerGrid({tr("Command"), tr("Address"), tr("Write / Read"), tr("Start / Stop / Sr"),
                                      tr("ACK / NACK"), tr("PEC / Word / Byte Count"), tr("Data / Content"),
                                      tr("Word Address")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    connect(m_spd, &QCheckBox::toggled, m_memory, &QWidget::setEnabled);
    // The unit label follows the threshold box, so both look disabled while Timeout Check is off.
    connect(m_timeout, &QCheckBox::toggled, this, [this](bool on) {
        m_threshold->setEnabled(on);
        m_unit->setEnabled(on);
    });
    connect(m_stretch, &QCheckBox::toggled, this, &CSMBusDlg::onStretching);

    const uint16_t options = cfg->wDecoderFlags;
    // If the dialog has never stored channels, the map is set to channels 0 and 1. This has to
    // happen before Load, which is handed the same block.
    if (!kChannelsSetFlag.get(cfg)) {
        cfg->iChannelMap[0] = 0;
        cfg->iChannelMap[1] = 1;
    }
    m_channels->Load(cfg);
    m_colours->InitItems();
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // Colour words of 0 or 1 read as the default colours.
    uint32_t w1 = cfg->dwSettings[1], w2 = cfg->dwSettings[2];
    // One word of 0 or 1 replaces both. The fields read from w1 and w2 below therefore also get
    // their defaults, including the glitch settings, not just the colours.
    if (w1 <= 1 || w2 <= 1) {
        w1 = kDefaultColours1;
        w2 = kDefaultColours2;
    }
    for (int p = 0; p < 3; ++p)
        m_colours->SetIndex(p, int(kColours1[p].From(w1)));
    for (int p = 0; p < 5; ++p)
        m_colours->SetIndex(3 + p, int(kColours2[p].From(w2)));
    m_eightBit->setChecked(kEightBitField.get(cfg));
    m_glitch->setChecked(kIgnoreGlitchField.from(w1) != 0);
    // The field holds the width minus one, so a stored 3 shows as 4. Both 0 and 1 show as 2, the
    // smallest width the box accepts.
    const uint32_t glitch = kGlitchWidthField.from(w2);
    m_filter->setValue(glitch == 0 ? 2 : int(glitch) + 1);
    // These values have no control of their own. They are kept here so that StoreSettings, which
    // rebuilds the words from zero, can write them back.
    m_showSbs = kShowSbsField.get(cfg) != 0;
    m_spdFilter = kSpdFilterField.get(cfg) != 0;
    m_showSpd = kShowSpdField.from(w1) != 0;
    m_smbusMode = kSmbusModeField.from(w1) != 0;
    m_memoryButtons = kMemoryButtonsField.from(w2);

    // Older blocks chose the interpreters by their display-mode buttons.
    uint16_t shown = options;
    if (m_showSbs)
        shown |= kOptSbs;
    if (m_showSpd) {
        shown |= kOptSpd;
        const uint32_t buttons = m_memoryButtons;
        // With bit 4 set, the memory type already in the option word stands. Otherwise the highest
        // of bits 3 to 1 wins: buttons 0x0C give type 4, and 0 gives type 1.
        if (!(buttons & 0x10)) {
            const uint32_t type = (buttons & 0x8) ? 4 : (buttons & 0x4) ? 3 : (buttons & 0x2) ? 2 : 1;
            shown = uint16_t(kSpdMemoryField.Into(shown, type));
        }
    }
    m_pec->setChecked(shown & kOptPec);
    m_sbs->setChecked(shown & kOptSbs);
    m_spd->setChecked(shown & kOptSpd);
    const uint32_t memory = kSpdMemoryField.From(shown);
    // The field is four bits wide and can hold up to 15, but the list ends at 5; larger values
    // select the first entry.
    m_memory->setCurrentIndex(memory <= 5 ? int(memory) : 0);
    m_mctp->setChecked(shown & kOptMctp);
    // Set directly, because a check box emits toggled only when its state changes: loading an
    // unchecked SPD box would otherwise leave the list enabled.
    m_memory->setEnabled(m_spd->isChecked());

    // A starting value for users who turn Timeout Check on; the stored threshold replaces it only
    // when the check was already on, since the threshold words are not written otherwise.
    m_threshold->setText(QStringLiteral("35000"));
    m_stretch->setChecked(shown & kOptClockStretch);
    // Called by hand for the same reason as the memory list: a box that stays unchecked sends no
    // signal, and Timeout Check would remain enabled.
    onStretching(m_stretch->isChecked());
    m_timeout->setChecked(shown & kOptTimeoutCheck);
    if (m_timeout->isChecked())
        m_threshold->setText(thresholdText(cfg));
    m_threshold->setEnabled(m_timeout->isChecked());
    m_unit->setEnabled(m_timeout->isChecked());

    // StoreSettings always sets this bit, so a clear bit means the block never came from this
    // dialog. The test uses the original options and runs last, so that the defaults overwrite
    // what was just loaded.
    if (!(options & kOptDialog))
        OnDefault();
}

// Timeout Check depends on Clock Stretching. Turning stretching off also clears the check and
// disables its threshold; turning it on only makes the check available, and the threshold waits
// for the check itself.
void CSMBusDlg::onStretching(bool on)
{
    m_timeout->setEnabled(on);
    if (!on) {
        m_timeout->setChecked(false);
        m_threshold->setEnabled(false);
        m_unit->setEnabled(false);
    }
}

// Changes only the controls and the carried members; the settings block keeps its contents until
// StoreSettings runs.
void CSMBusDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    for (int p = 0; p < 3; ++p)
        m_colours->SetIndex(p, int(kColours1[p].Default()));
    for (int p = 0; p < 5; ++p)
        m_colours->SetIndex(3 + p, int(kColours2[p].Default()));
    m_smbusMode = true;
    m_showSbs = m_showSpd = m_spdFilter = false;
    m_pec->setChecked(false);
    m_eightBit->setChecked(false);
    m_sbs->setChecked(false);
    m_spd->setChecked(false);
    m_mctp->setChecked(false);
    m_memory->setCurrentIndex(0);
    // Needed besides the unchecking above, which sends no signal if SPD was already off.
    m_memory->setEnabled(false);
    m_glitch->setChecked(true);
    m_filter->setValue(2);
}

// Packs the controls into the block with the same fields the constructor reads. Channels and words
// 0 to 2 are always written, the threshold words only on condition, and the option word last.
bool CSMBusDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    // Words 0 to 2 are packed from zero.
    cfg->dwSettings[0] = kRangeFrom.At(uint32_t(m_range->FromIndex())) | kRangeTo.At(uint32_t(m_range->ToIndex())) |
                         kEightBitField.At(m_eightBit->isChecked()) | kShowSbsField.At(m_showSbs) |
                         kSpdFilterField.At(m_spdFilter);
    cfg->dwSettings[1] = kColours1[kCommand].At(uint32_t(m_colours->Index(kCommand))) |
                         kColours1[kAddress].At(uint32_t(m_colours->Index(kAddress))) |
                         kColours1[kWriteRead].At(uint32_t(m_colours->Index(kWriteRead))) |
                         kIgnoreGlitchField.At(m_glitch->isChecked()) | kShowSpdField.At(m_showSpd) |
                         kSmbusModeField.At(m_smbusMode);
    // The last term is the inverse of the loading step: a shown width of 2 is stored as 1, and 7
    // as 6.
    cfg->dwSettings[2] = kColours2[kStartStop - 3].At(uint32_t(m_colours->Index(kStartStop))) |
                         kColours2[kAckNack - 3].At(uint32_t(m_colours->Index(kAckNack))) |
                         kColours2[kPecWordCount - 3].At(uint32_t(m_colours->Index(kPecWordCount))) |
                         kColours2[kData - 3].At(uint32_t(m_colours->Index(kData))) |
                         kColours2[kWordAddress - 3].At(uint32_t(m_colours->Index(kWordAddress))) |
                         kMemoryButtonsField.At(m_memoryButtons) | kGlitchWidthField.At(uint32_t(m_filter->value() - 1));
    // With Timeout Check off, words 3 to 5 keep whatever they held before.
    if (m_timeout->isChecked()) {
        const QString text = m_threshold->text().left(31);
        const int dot = text.indexOf('.');
        // The count includes the point, so it is one more than the number of decimals. That still
        // reads back correctly: "12.5" gives 2, stored as whole 12, fraction 50 and power 2, and
        // thresholdText computes 12 + 50 / 100.
        const int digits = dot >= 0 ? text.size() - dot : text.size();
        // Text that does not start with a number reads as 0, which thresholdText later shows as an
        // empty box.
        const double value = std::strtod(text.toLatin1().constData(), nullptr);
        const double whole = std::trunc(value);
        kThresholdWhole.set(cfg, int32_t(whole));
        // The small addend makes up for binary rounding before the truncation: for "2.3" the
        // product is just under 30 and would otherwise be stored as 29.
        kThresholdFraction.set(cfg, int32_t(std::trunc((value - whole) * std::pow(10.0, digits) + 1e-6)));
        kThresholdPower.set(cfg, int32_t(digits));
    }
    // The option word is packed from zero.
    uint16_t options = uint16_t(kDialogFlag.At(1) | kChannelsSetFlag.At(1) | kStoredFlag.At(1));
    if (m_sbs->isChecked())
        options |= kOptSbs;
    if (m_spd->isChecked())
        options |= kOptSpd;
    if (m_mctp->isChecked())
        options |= kOptMctp;
    // The memory type is stored even when SPD is unchecked, so the choice is still there when the
    // dialog is opened again.
    options = uint16_t(options | kSpdMemoryField.At(uint32_t(m_memory->currentIndex())));
    if (m_pec->isChecked())
        options |= kOptPec;
    if (m_timeout->isChecked())
        options |= kOptTimeoutCheck;
    if (m_stretch->isChecked())
        options |= kOptClockStretch;
    cfg->wDecoderFlags = options;
    return true;
}
