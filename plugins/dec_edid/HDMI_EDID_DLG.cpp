/*
 * Builds the settings dialog and moves its values between the widgets and the host's block. The
 * constructor lays out the groups, then fills them from the block, or through OnDefault when the
 * block's written flag is clear. StoreSettings does the reverse and sets that flag, so the next
 * opening loads what was stored. The pickers stand in the dialog's order while the colour word has
 * its own nibble order, so loading and storing must both go through kNibble.
 */
#include "plugins/dec_edid/HDMI_EDID_DLG.h"

#include "plugins/dec_edid/EdidSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Before C++17 a constexpr array member indexed at run time needs this definition at namespace
// scope to link; from C++17 on it is redundant but still allowed.
constexpr int HDMI_EDID_DLG::kNibble[];

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kEdidTexts[] = {
    {"DDC(EDID) Setting", "DDC(EDID) 參數設定", "DDC(EDID) 参数设置"},
    {"Parameter Setting", "參數設定", "参数设置"},
    {"Channel Setting", "通道設定", "通道设置"},
    {"Address Mode", "定址模式", "寻址模式"},
    {"Start", "起始", "起始"},
    {"Stop", "停止", "停止"},
    {"Address", "位址", "地址"},
    {"Data", "資料", "数据"},
    {"Read/Write", "讀取/寫入", "读取/写入"},
    {"7-Bit Addressing", "7 位元定址", "7 位寻址"},
    {"8-Bit Addressing(Include R/W in address)", "8 位元定址(位址含 R/W)", "8 位寻址(地址含 R/W)"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Statistics Mode", "統計模式", "统计模式"},
};

} // namespace

HDMI_EDID_DLG::HDMI_EDID_DLG(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("DDC(EDID) Setting"));
    SetDialogTexts(kEdidTexts);
    auto *parameterTitle = new QLabel(tr("Parameter Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    parameters->addWidget(new QLabel(tr("Channel Setting")));
    m_channels = new ChannelRows(cfg, {tr("SCL"), tr("SDA")});
    parameters->addWidget(m_channels);
    parameters->addWidget(new QLabel(tr("Address Mode")));
    m_sevenBit = new QRadioButton(tr("7-Bit Addressing"));
    m_eightBit = new QRadioButton(tr("8-Bit Addressing(Include R/W in address)"));
    // The group is exclusive: checking one button clears the other, so StoreSettings needs to read
    // only the 8-bit one.
    auto *mode = new QButtonGroup(this);
    mode->addButton(m_sevenBit);
    mode->addButton(m_eightBit);
    parameters->addWidget(m_sevenBit);
    parameters->addWidget(m_eightBit);
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    m_statistics = new QCheckBox(tr("Statistics Mode"));
    parameters->addWidget(m_glitch);
    parameters->addWidget(m_statistics);
    parameters->addStretch(1);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The titles must keep the order of kNibble, because a picker is tied to its colour nibble by
    // position alone.
    m_colours = new ColourPickerGrid(
        {tr("Start"), tr("Stop"), tr("Address"), tr("Data"), tr("Read/Write"), tr("ACK"), tr("NACK")}, 1);
    colours->addWidget(m_colours);
    colours->addStretch(1);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("to")});
    m_range->From()->setItemText(1, tr("Cursor Trigger (T)"));
    m_range->To()->setItemText(1, tr("Cursor Trigger (T)"));
    range->addWidget(m_range);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // Opening.
    m_colours->InitItems();
    // These check boxes and the address mode are read even from a block that was never written;
    // OnDefault below then replaces them.
    m_glitch->setChecked(Ddc::kIgnoreGlitchField.get(cfg));
    m_statistics->setChecked(Ddc::kStatisticsField.get(cfg));
    (Ddc::kEightBitField.get(cfg) ? m_eightBit : m_sevenBit)->setChecked(true);
    // Returning here keeps the colours, range and channels of an unwritten block from overwriting
    // the defaults just set.
    if (!Ddc::kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    // Picker 2 (Address), for example, shows nibble 4 of the colour word, and picker 5 (ACK) shows
    // nibble 2.
    for (int p = 0; p < kPickers; ++p)
        m_colours->SetIndex(p, Ddc::ColourIndex(cfg, Ddc::Colour(kNibble[p])));
    m_range->SetIndexes(Ddc::kRangeFrom.get(cfg), Ddc::kRangeTo.get(cfg));
    m_channels->Load(cfg);
}

void HDMI_EDID_DLG::OnDefault()
{
    // Only the widgets change here; the block keeps its values until StoreSettings runs.
    for (int p = 0; p < kPickers; ++p)
        m_colours->SetIndex(p, p);
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    m_glitch->setChecked(false);
    m_statistics->setChecked(false);
    m_eightBit->setChecked(true);
}

bool HDMI_EDID_DLG::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    m_channels->Store(cfg);
    using namespace Ddc;
    // The colour and option words are written whole.
    uint32_t colours = 0;
    // Starting from zero leaves nibble 7 clear. With picker p at colour p, Address puts 2 into
    // nibble 4 and ACK puts 5 into nibble 2, and the whole word becomes 0x04326510.
    for (int p = 0; p < kPickers; ++p)
        colours = kColourFields[kNibble[p]].Into(colours, uint32_t(m_colours->Index(p)));
    Ddc::Colours(cfg) = colours;
    // Bits outside these five fields become zero. Both range lists at item 0 with only 8-bit
    // addressing checked give 0x400, which is bit 10.
    Ddc::Options(cfg) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                        kIgnoreGlitchField.At(m_glitch->isChecked()) | kEightBitField.At(m_eightBit->isChecked()) |
                        kStatisticsField.At(m_statistics->isChecked());
    kWrittenFlag.set(cfg, true);
    return true;
}
