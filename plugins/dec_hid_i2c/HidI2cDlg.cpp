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
const int kDefaultListColours[kColourLists] = {5, 1, 4, 3, 13, 14};

} // namespace

cJxHIDoverI2CDlg::cJxHIDoverI2CDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("HID Over I2C Ver. 1.00 Settings"));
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
    for (int m = 0; m < 3; ++m) {
        m_address[m] = new QRadioButton(modes[m]);
        channelBox->addWidget(m_address[m]);
    }
    auto *glitchRow = new QHBoxLayout;
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    m_width = new QSpinBox;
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

    const uint64_t rate = cfg->u64SampleRate;
    connect(m_width, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this, rate](int width) { m_time->setText(GlitchTimeText(width, rate)); });
    connect(m_settings, &QPushButton::clicked, this, [this] { openParameterFile(); });

    // Fill from the block.
    m_colours->InitItems();
    m_channels->Load(cfg);
    const uint32_t flags = cfg->dwSettings[2];
    m_address[2]->setChecked(flags & kAddress10);
    m_address[1]->setChecked(flags & kAddress8);
    m_address[0]->setChecked(!(flags & (kAddress8 | kAddress10)) || (flags & kAddress7));
    m_glitch->setChecked(flags & kIgnoreGlitch);
    m_width->setValue(int(flags >> kGlitchShift) + 1);
    m_time->setText(GlitchTimeText(m_width->value(), rate));
    m_custom->setChecked(flags & kCustomFormat);
    m_range->SetIndexes(cfg->dwSettings[0] & 0xF, (cfg->dwSettings[0] >> 4) & 0xF);
    for (int k = 0; k < kColourLists; ++k)
        m_colours->SetIndex(k, int((cfg->dwSettings[1] >> (4 * k)) & 0xF));
    if (!(cfg->wDecoderFlags & kSetUp))
        OnDefault();
}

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
        m_colours->SetIndex(k, kDefaultListColours[k]);
    m_address[0]->setChecked(true);
    m_glitch->setChecked(true);
    m_width->setValue(2); // the Default button's width; DefaultSettings stores 3
    m_custom->setChecked(false);
}

bool cJxHIDoverI2CDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    cfg->dwSettings[0] = (m_range->FromIndex() & 0xF) | ((m_range->ToIndex() & 0xF) << 4);
    uint32_t colours = 0;
    for (int k = 0; k < kColourLists; ++k)
        colours |= uint32_t(m_colours->Index(k) & 0xF) << (4 * k);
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
    flags |= uint32_t(m_width->value() - 1) << kGlitchShift;
    cfg->dwSettings[2] = flags;
    cfg->dwInputCount = kInputs;
    // The host's bits of the word (clock-stretch mode) stay as they are.
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags | kSetUp);
    return true;
}

void cJxHIDoverI2CDlg::openParameterFile()
{
    const std::string path = CustomFormat::PathInDataFolder();
    CustomFormat::EnsureFile(path);
    OpenFileOnDesktop(QString::fromStdString(path));
}
