/*
 * Lets the user edit the NEC decoder settings held in the host's configuration. The constructor
 * builds the controls and then has OnInitDialog fill them, from the configuration if it was stored
 * before and otherwise through OnDefault. StoreSettings writes the controls back and sets the
 * stored flag that OnInitDialog looks for. Options and colours are handled by index throughout, so
 * their tables, captions and enums must keep the same order.
 */
#include "plugins/dec_nec_ir/NECDlg.h"

#include "plugins/dec_nec_ir/NecSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Extended mode, no idle lines, swap bits, ignore glitches.
constexpr bool kDefaultOptions[NECDlg::kOptionCount] = {false, true, false, true};
// Entry i belongs to entry i of the defaults above, of the Option enum and of optionTexts in the
// constructor; a new option needs a place in all four.
constexpr uint16_t kOptionBits[NECDlg::kOptionCount] = {Nec::kExtended, Nec::kNoIdle, Nec::kSwapBits,
                                                        Nec::kIgnoreGlitch};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kNecTexts[] = {
    {"NEC Settings", "NEC 參數設定", "NEC 参数设置"},
    {"NEC Channel", "NEC 通道", "NEC 通道"},
    {"Extended Mode", "擴展模式", "扩展模式"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Swap Bits", "位元反轉", "位反转"},
    {"Display without idle in report", "Report 不顯示 Idle", "Report 不显示 Idle"},
    {"Decoded Range", "選擇要分析的範圍", "选择要分析的范围"},
};

} // namespace

NECDlg::NECDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("NEC Settings"));
    SetDialogTexts(kNecTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("NEC Channel")});
    channelBox->addWidget(m_channel);
    const QString optionTexts[kOptionCount] = {tr("Extended Mode"), tr("Display without idle in report"),
                                               tr("Swap Bits"), tr("Ignore glitch")};
    for (int i = 0; i < kOptionCount; ++i) {
        m_options[i] = new QCheckBox(optionTexts[i]);
        channelBox->addWidget(m_options[i]);
    }
    channelBox->addStretch(1);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The captions follow Nec::Colour, because OnInitDialog and StoreSettings use the picker's
    // index as the colour number.
    m_colours = new ColourPickerGrid({tr("Leader"), tr("Address"), tr("/Address"), tr("Command"), tr("/Command"),
                                      tr("Repeat"), tr("Stop")},
                                     1);
    colourBox->addWidget(m_colours);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decoded Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    // Adding the grid makes the dialog the Qt parent of the widgets it holds, so they are deleted
    // together with it.
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Comes last because it writes to the controls created above.
    OnInitDialog();
}

void NECDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // The flag tells a stored configuration with every option off from one that was never stored;
    // without it the flags would be zero in both cases.
    if (!(cfg->wDecoderFlags & Nec::kStored)) {
        OnDefault();
        return;
    }
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    for (int i = 0; i < kOptionCount; ++i)
        m_options[i]->setChecked(cfg->wDecoderFlags & kOptionBits[i]);
    for (int c = 0; c < Nec::kColourCount; ++c)
        m_colours->SetIndex(c, Nec::ColourIndex(cfg, Nec::Colour(c)));
    m_range->SetIndexes(Nec::kRangeFrom.get(cfg), Nec::kRangeTo.get(cfg));
}

// Changes the controls only; the configuration keeps its values until StoreSettings runs.
void NECDlg::OnDefault()
{
    for (int c = 0; c < Nec::kColourCount; ++c)
        m_colours->SetIndex(c, int(Nec::kColourSlots[c].Default()));
    m_channel->SetValue(0, 0);
    for (int i = 0; i < kOptionCount; ++i)
        m_options[i]->setChecked(kDefaultOptions[i]);
    m_range->SetIndexes(0, 0);
}

bool NECDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // Words 0 and 1 and the flags are written whole.
    Nec::Word(cfg, 0) = 0;
    // Follows the clearing of word 0, which would otherwise wipe colours just set there.
    for (int c = 0; c < Nec::kColourCount; ++c)
        Nec::kColourSlots[c].Set(cfg, uint32_t(m_colours->Index(c)));
    Nec::Word(cfg, 1) = Nec::kRangeFrom.At(m_range->FromIndex()) | Nec::kRangeTo.At(m_range->ToIndex());
    // Starts from the stored flag alone, so an unchecked option loses its bit. With only Extended
    // Mode and Ignore glitch checked, the result is kStored, kExtended and kIgnoreGlitch.
    uint16_t flags = Nec::kStored;
    for (int i = 0; i < kOptionCount; ++i)
        if (m_options[i]->isChecked())
            flags |= kOptionBits[i];
    cfg->wDecoderFlags = flags;
    return true;
}
