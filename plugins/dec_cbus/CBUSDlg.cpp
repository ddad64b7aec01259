/*
 * Builds the form for one _PLUGINCFG, fills it from the stored settings or the defaults, and
 * writes the choices back. OnDefault changes the widgets alone, so the configuration keeps its old
 * values until StoreSettings runs. Loading, defaults and storing share one order of colour
 * positions, 0 to 7, which ties the picker's captions to kDialogDefaults and kColourFields.
 */
#include "plugins/dec_cbus/CBUSDlg.h"

#include "plugins/dec_cbus/CbusSettings.h"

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

using namespace Cbus;

namespace {

// The Default button's colours: SYNC to ACK 0 to 6, Arbitration 9 (DefaultSettings stores 0).
const int kDialogDefaults[8] = {0, 1, 2, 3, 4, 5, 6, 9};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCbusTexts[] = {
    {"CBUS Settings", "CBUS 參數設定", "CBUS 参数设置"},
    {"Arbitration", "仲裁", "仲裁"},
};

} // namespace

CBUSDlg::CBUSDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("CBUS Settings"));
    SetDialogTexts(kCbusTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelRow = new QHBoxLayout(channelGroup);
    channelRow->addWidget(new QLabel(tr("CBUS")));
    m_channel = new QComboBox;
    // A channel count of 0 still gives one entry, so index 0 can be selected in every case.
    const int channels = std::max(int(cfg->dwMaxCh), 1);
    for (int c = 0; c < channels; ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()).trimmed());
    channelRow->addWidget(m_channel, 1);
    channel->addWidget(channelGroup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The captions stand in the order of the colour positions: Arbitration, the eighth, is
    // position 7, whose default is 9. Moving a caption means moving its default and its colour
    // field too.
    m_colours = new ColourPickerGrid({tr("SYNC"), tr("HEADER"), tr("cPacket"), tr("dPacket"), tr("CMD / DATA"),
                                      tr("PARITY"), tr("ACK"), tr("Arbitration")},
                                     4);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // Settings that were never stored hold no choices to show, so the defaults are used and the
    // loading below is skipped.
    if (!kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    // A stored channel that the list does not have falls back to the first: with 8 entries, both 9
    // and -1 select 0.
    const int chosen = cfg->iChannelMap[0];
    m_channel->setCurrentIndex(chosen >= 0 && chosen < m_channel->count() ? chosen : 0);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, p));
}

void CBUSDlg::OnDefault()
{
    m_channel->setCurrentIndex(0);
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, kDialogDefaults[p]);
    m_range->SetIndexes(0, 0);
}

bool CBUSDlg::StoreSettings(_PLUGINCFG *cfg)
{
    kWrittenFlag.set(cfg, true);
    cfg->dwInputCount = 1;
    // currentIndex is -1 when nothing is selected; channel 0 is stored then.
    cfg->iChannelMap[0] = std::max(m_channel->currentIndex(), 0);
    // Words 0-2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // The word is built up from 0 and not from the stored one, so nothing of the old colours
    // carries over.
    uint32_t word = 0;
    for (int p = 0; p < 8; ++p)
        word = kColourFields[p].Into(word, uint32_t(m_colours->Index(p)));
    cfg->dwSettings[1] = word;
    cfg->dwSettings[2] = 0;
    return true;
}
