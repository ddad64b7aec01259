/*
 * Builds the settings dialog and moves values between its controls and the settings block. The
 * constructor lays out the controls, connects the two live ones, and then fills everything from
 * the block. OnDefault changes controls only, so a default reaches the block when StoreSettings
 * packs the controls into words 0 to 2. Loading and storing mirror each other: colour list k goes
 * with slot k, radio button m with address mode m, and the glitch width is kept one lower in the
 * block than on screen.
 */
#include "plugins/dec_hid_i2c/HidI2cDlg.h"

#include "plugins/dec_hid_i2c/HidI2cParams.h"
#include "plugins/dec_hid_i2c/HidI2cSettings.h"
#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>


using namespace hidi2c;

namespace {

// The dialog's colour lists, in the order they fill colour slots 0 to 5.
constexpr int kColourLists = 6;

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHidI2cTexts[] = {
    {"HID Over I2C Ver. 1.00 Settings", "HID Over I2C Ver. 1.00 參數設定", "HID Over I2C Ver. 1.00 参数设置"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Address mode", "定址模式", "寻址模式"},
    {"Filter pulses with <", "濾除寬度小於", "滤除宽度小于"},
    {"sample points (0.0ps)", "個取樣點的脈衝 (0.0ps)", "个采样点的脉冲 (0.0ps)"},
    {"Start", "起始", "起始"},
    {"Re-Start", "重新起始", "重新起始"},
    {"Address", "位址", "地址"},
    {"Data Write", "寫入資料", "写入数据"},
    {"Data Read", "讀取資料", "读取数据"},
    {"Stop", "停止", "停止"},
    {"Custom Format", "自訂格式", "自定义格式"},
    {"Settings", "設定", "设置"},
    {"7-bit addressing", "7 位元定址", "7 位寻址"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"10-bit addressing", "10 位元定址", "10 位寻址"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"ATTN/Interrupt", "ATTN/中斷", "ATTN/中断"},
};

} // namespace

// The order matters: controls are created first, the signal connections follow, and the values are
// loaded last, so that changes made while loading already reach the connected handlers.
cJxHIDoverI2CDlg::cJxHIDoverI2CDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("HID Over I2C Ver. 1.00 Settings"));
    SetDialogTexts(kHidI2cTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Clock Channel (SCL)"), tr("Data Channel (SDA)"), tr("ATTN/Interrupt")});
    channelBox->addWidget(m_channels);
    auto *customRow = new QHBoxLayout;
    m_custom = new QCheckBox(tr("Custom Format"));
    m_settings = new QPushButton(tr("Settings"));
    customRow->addWidget(m_custom);
    customRow->addWidget(m_settings);
    customRow->addStretch(1);
    channelBox->addLayout(customRow);
    channelBox->addWidget(new QLabel(tr("Address mode")));
    const QString modes[3] = {tr("7-bit addressing"), tr("8-bit addressing (Include R/W in Address)"),
                              tr("10-bit addressing")};
    // The index is the address mode used by the load, store and default code: 0 for 7-bit, 1 for
    // 8-bit, 2 for 10-bit. The buttons go into one box, where Qt keeps them exclusive.
    for (int m = 0; m < 3; ++m) {
        m_address[m] = new QRadioButton(modes[m]);
        channelBox->addWidget(m_address[m]);
    }
    auto *glitchRow = new QHBoxLayout;
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    m_width = new QSpinBox;
    // Read as "shorter than", 2 is the smallest width that can drop a pulse, namely one of a
    // single sample.
    m_width->setRange(2, 16);
    m_time = new QLabel;
    glitchRow->addWidget(m_glitch);
    glitchRow->addWidget(new QLabel(tr("Filter pulses with <")));
    glitchRow->addWidget(m_width);
    glitchRow->addWidget(m_time);
    glitchRow->addStretch(1);
    channelBox->addLayout(glitchRow);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid(
        {tr("Start"), tr("Re-Start"), tr("Address"), tr("Data Write"), tr("Data Read"), tr("Stop")}, 1);
    colourBox->addWidget(m_colours);
    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Copied to a local because the lambda below runs long after the constructor has returned; it
    // captures the number, not the block.
    const uint64_t rate = cfg->u64SampleRate;
    connect(m_width, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this, rate](int width) { m_time->setText(GlitchTimeText(width, rate)); });
    connect(m_settings, &QPushButton::clicked, this, [this] { openParameterFile(); });

    // Fill from the block.
    m_colours->InitItems();
    m_channels->Load(cfg);
    // If the block carries several mode flags, the button checked last wins: 8-bit over 10-bit,
    // and 7-bit over both. With no flag at all, 7-bit is chosen, so one button always ends up
    // checked.
    const bool address8 = kAddress8Field.get(cfg), address10 = kAddress10Field.get(cfg);
    m_address[2]->setChecked(address10);
    m_address[1]->setChecked(address8);
    m_address[0]->setChecked(!(address8 || address10) || kAddress7Field.get(cfg));
    m_glitch->setChecked(kIgnoreGlitchField.get(cfg));
    // The block holds the width less one: a stored 2 shows as 3. StoreSettings takes the one off
    // again.
    m_width->setValue(int(kGlitchWidthField.get(cfg)) + 1);
    // Set by hand as well, because the spin box sends no valueChanged when the loaded width equals
    // the one it already shows, such as its minimum of 2.
    m_time->setText(GlitchTimeText(m_width->value(), rate));
    m_custom->setChecked(kCustomFormatField.get(cfg));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int k = 0; k < kColourLists; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Get(cfg)));
    // A block that was never stored from this dialog has no set-up mark; the defaults then replace
    // what was just loaded.
    if (!kSetUpField.get(cfg))
        OnDefault();
}

// Picks the largest unit in which the time is at least 1. Width 3 at 200 MHz is 15 ns: it fails
// the tests for s, ms and us and passes for ns, giving "sample points (15.0ns)". The last unit
// accepts anything, so a zero rate, which counts as 0 seconds, reads "0.0ps".
QString cJxHIDoverI2CDlg::GlitchTimeText(int width, uint64_t sampleRate)
{
    const double seconds = sampleRate ? double(width) / double(sampleRate) : 0.0;
    struct Unit {
        double scale;
        const char *format;
    };
    static const Unit kUnits[] = {{1.0, "sample points (%3.1fs)"},   {1e-3, "sample points (%3.1fms)"},
                                  {1e-6, "sample points (%3.1fus)"}, {1e-9, "sample points (%3.1fns)"},
                                  {1e-12, "sample points (%3.1fps)"}};
    for (const Unit &u : kUnits)
        if (seconds >= u.scale || u.scale == 1e-12)
            return QString::asprintf(u.format, seconds / u.scale);
    return QString();
}

void cJxHIDoverI2CDlg::OnDefault()
{
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < kColourLists; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Default()));
    m_address[0]->setChecked(true);
    m_glitch->setChecked(true);
    m_width->setValue(2); // the Default button's width; DefaultSettings stores 3
    m_custom->setChecked(false);
}

// Packs the controls into the block. Flags and colours start from zero, so a cleared check box
// also clears its old bit. It never refuses the values, since the controls limit what can be
// chosen.
bool cJxHIDoverI2CDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    // Words 0-2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int k = 0; k < kColourLists; ++k)
        colours = kColourSlots[k].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[1] = colours;
    uint32_t flags = 0;
    if (m_glitch->isChecked())
        flags |= kIgnoreGlitch;
    if (m_address[2]->isChecked())
        flags |= kAddress10;
    if (m_address[0]->isChecked())
        flags |= kAddress7;
    if (m_address[1]->isChecked())
        flags |= kAddress8;
    if (m_custom->isChecked())
        flags |= kCustomFormat;
    // Width less one, the counterpart of the load: 3 on screen is stored as 2, and the control's
    // range 2 to 16 becomes 1 to 15.
    flags = kGlitchWidthField.Into(flags, uint32_t(m_width->value() - 1));
    cfg->dwSettings[2] = flags;
    cfg->dwInputCount = kInputs;
    // The host's bits of the word (clock-stretch mode) stay as they are.
    kSetUpField.set(cfg, true);
    return true;
}

// Creates the file with the default lines if there is none, so the button has something to open on
// first use. An existing file keeps the user's edits.
void cJxHIDoverI2CDlg::openParameterFile()
{
    const std::string path = CustomFormat::PathInDataFolder();
    CustomFormat::EnsureFile(path);
    OpenFileOnDesktop(QString::fromStdString(path));
}
