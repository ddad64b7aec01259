/*
 * Lets the user choose the DALI data channel, the record colours and the decoded stretch, and
 * carries them between the widgets and _PLUGINCFG. The constructor builds the widgets and loads
 * them through the field definitions of the Dali namespace, falling back to OnDefault when the
 * colours carry no mark. OnDefault changes widgets alone; of the methods here, StoreSettings is
 * the one that writes the configuration. The pickers, kColourSlots and ColourField share one
 * order, so an index p must mean the same colour in all three.
 */
#include "plugins/dec_dali/DALIDlg.h"

#include "plugins/dec_dali/DaliSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An empty box reports index -1, which would turn into a huge unsigned number; it is stored as
// entry 0 instead.
uint32_t selectionOf(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDaliTexts[] = {
    {"DALI2 Settings", "DALI2 參數設定", "DALI2 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Start", "起始", "起始"},
    {"Short address", "短位址", "短地址"},
    {"Group address", "群組位址", "组地址"},
    {"Broadcast", "廣播", "广播"},
    {"Special Command", "特殊命令", "特殊命令"},
    {"Response", "回應", "响应"},
    {"Stop", "停止", "停止"},
    {"End", "結束", "结束"},
};

} // namespace

DALIDlg::DALIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("DALI2 Settings"));
    SetDialogTexts(kDaliTexts);
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    channelRow->addWidget(new QLabel(tr("Data")));
    m_channel = new QComboBox;
    channelRow->addWidget(m_channel, 1);
    parameters->addLayout(channelRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The colour rows carry the same English names in every language.
    m_colours = new ColourPickerGrid({QStringLiteral("Start"), QStringLiteral("Short address"),
                                      QStringLiteral("Group address"), QStringLiteral("Broadcast"),
                                      QStringLiteral("Special Command"), QStringLiteral("Response"),
                                      QStringLiteral("Stop")},
                                     1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("Start"), tr("End")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // One entry for each capture channel, in order, so the entry's index is the channel number.
    // StoreSettings relies on that when it writes the index into the channel map.
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    const int channel = int(Dali::kChannelEntry.get(cfg));
    // A stored channel the capture doesn't have falls back to the first entry: channel 12 with 8
    // channels selects 0. An empty list selects nothing.
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : (m_channel->count() > 0 ? 0 : -1));
    m_range->SetIndexes(Dali::kRangeFrom.get(cfg), Dali::kRangeTo.get(cfg));
    // The mark is the top nibble of word 1. The default word 0x18AD6538 already carries it, so a
    // configuration filled by WriteDefaults is loaded as stored, while a zeroed word takes this
    // branch, which also resets the channel and range set just above.
    if (Dali::kColourMark.get(cfg) != 1) {
        // Colours the dialog never wrote: everything starts from the defaults.
        OnDefault();
        return;
    }
    for (int p = 0; p < Dali::kColourFields; ++p)
        m_colours->SetIndex(p, Dali::Colour(cfg, p));
}

void DALIDlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
    for (int p = 0; p < Dali::kColourFields; ++p)
        m_colours->SetIndex(p, int(Dali::kColourSlots[p].Default()));
}

bool DALIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace Dali;
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    cfg->dwInputCount = 1;
    const uint32_t channel = selectionOf(m_channel);
    // The same choice is kept twice: the channel map says which capture channel is the data line,
    // and the entry in word 0 is what the dialog reads back when it opens again. The two must be
    // written together.
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0 and 1 are written whole.
    Word(cfg, 0) = kChannelEntry.At(channel) | kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // Starts from the mark, 0x10000000, and puts each palette index into its own nibble. The
    // defaults 8, 3, 5, 6, 13, 10 and 8, from the lowest nibble up, give 0x18AD6538.
    uint32_t colours = kColourMark.At(1);
    for (int p = 0; p < kColourFields; ++p)
        colours = kColourSlots[p].Into(colours, uint32_t(m_colours->Index(p)));
    Word(cfg, 1) = colours;
    return true;
}
