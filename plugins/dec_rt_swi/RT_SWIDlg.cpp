/*
 * Lets the user choose the input, four colours and the decode range, and packs them into the
 * configuration block. The constructor builds the widgets first and then fills them from the
 * block, falling back to OnDefault when the block lacks the stored mark. Both of these touch the
 * widgets alone; StoreSettings is what writes the block. The settings words are read and written
 * through the same field definitions, so a stored choice comes back when the dialog opens again.
 */
#include "plugins/dec_rt_swi/RT_SWIDlg.h"

#include "plugins/dec_rt_swi/RtSwiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace RtSwi;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kRtSwiTexts[] = {
    {"RT_SWI Settings", "RT_SWI 參數設定", "RT_SWI 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Break", "中斷", "中断"},
    {"Break Recovery", "中斷恢復", "中断恢复"},
    {"Command", "命令", "命令"},
    {"Rage", "範圍", "范围"},
    {"Start", "起始", "起始"},
    {"End", "結束", "结束"},
    {"Confirm", "確定", "确定"},
};

} // namespace

RT_SWIDlg::RT_SWIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("RT_SWI Settings"));
    SetDialogTexts(kRtSwiTexts);
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Rage"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelRow = new QHBoxLayout(channelGroup);
    channelRow->addWidget(new QLabel(tr("Data")));
    m_channel = new QComboBox;
    // At least one entry is listed even when the host reports no channels, so index 0 can be
    // selected.
    const int channels = std::max(int(cfg->dwMaxCh), 1);
    for (int c = 0; c < channels; ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()).trimmed());
    channelRow->addWidget(m_channel, 1);
    parameters->addWidget(channelGroup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The captions must keep the order of the Picker enum, whose values serve as indexes into this
    // grid.
    m_colours = new ColourPickerGrid({tr("Break"), tr("Break Recovery"), tr("Command"), tr("Data")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("Start"), tr("End")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("Confirm"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    const int channel = int(kChannelCopy.get(cfg));
    // A stored channel past the listed inputs selects the first: 9 on a host with 8 channels
    // becomes 0.
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : 0);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // Colours only from words this dialog or DefaultSettings wrote.
    if (kStoredMarkField.get(cfg) != 1) {
        // This also replaces the channel and the range just loaded. The return keeps the colour
        // words, which nobody has filled yet, from overwriting the defaults.
        OnDefault();
        return;
    }
    m_colours->SetIndex(kBreak, ColourIndex(cfg, kBreakColour));
    m_colours->SetIndex(kRecovery, ColourIndex(cfg, kRecoveryColour));
    m_colours->SetIndex(kCommand, ColourIndex(cfg, kCommandColour));
    m_colours->SetIndex(kData, ColourIndex(cfg, kDataColour));
}

void RT_SWIDlg::OnDefault()
{
    m_channel->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    // The default colours come from the field table itself, so the dialog holds no second copy of
    // them.
    m_colours->SetIndex(kBreak, int(kColourFields[kBreakColour].Default()));
    m_colours->SetIndex(kRecovery, int(kColourFields[kRecoveryColour].Default()));
    m_colours->SetIndex(kCommand, int(kColourFields[kCommandColour].Default()));
    m_colours->SetIndex(kData, int(kColourFields[kDataColour].Default()));
}

bool RT_SWIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // An empty selection has index -1 and counts as channel 0. The limit to eight bits matters
    // because the channel is added into word 0 below, where a larger number would run into its
    // neighbours.
    const uint32_t channel = uint32_t(std::max(m_channel->currentIndex(), 0)) & 0xFF;
    cfg->wDecoderFlags = uint16_t(kSetByOk.At(1) | kDialogFlag13.At(1));
    cfg->dwInputCount = 1;
    // The channel is stored twice: the decoder reads it from this map, the dialog from the copy in
    // word 0. Both have to change together.
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0 to 2 are written whole; the range indexes are added as numbers, as the dialog
    // always did.
    cfg->dwSettings[0] = kStoredMark + channel + m_range->FromIndex() * kRangeFrom.At(1) + m_range->ToIndex() * kRangeTo.At(1);
    // Each picker goes to the field it was loaded from, so the pairs here must match those in the
    // constructor.
    cfg->dwSettings[1] = kColourFields[kBreakColour].At(uint32_t(m_colours->Index(kBreak))) |
                         kColourFields[kRecoveryColour].At(uint32_t(m_colours->Index(kRecovery))) |
                         kColourFields[kCommandColour].At(uint32_t(m_colours->Index(kCommand))) |
                         kColourFields[kDataColour].At(uint32_t(m_colours->Index(kData)));
    cfg->dwSettings[2] = kWord2;
    return true;
}
