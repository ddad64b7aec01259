/*
 * Shows the UFCS settings block in controls and writes it back. The constructor builds the
 * controls and fills them from the block, OnDefault resets the controls alone, and StoreSettings
 * turns them into the block's words. The channel rows stay in the order Tx, Rx, while the channel
 * map puts the line shown in the waveform first, so loading and storing must swap the two in the
 * same way.
 */
#include "plugins/dec_ufcs/UfcsDlg.h"

#include "plugins/dec_ufcs/UfcsSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Ufcs;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUfcsTexts[] = {
    {"UFCS Settings", "UFCS 參數設定", "UFCS 参数设置"},
    {"Channel Settings", "通道設定", "通道设置"},
    {"Waveform Decode", "波形解碼", "波形解码"},
};

} // namespace

CUFCSDlg::CUFCSDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("UFCS Settings"));
    SetDialogTexts(kUfcsTexts);
    auto *channelTitle = new QLabel(tr("Channel Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Tx"), tr("Rx")});
    channels->addWidget(m_channels);
    auto *waveformRow = new QHBoxLayout;
    waveformRow->addWidget(new QLabel(tr("Waveform Decode")));
    m_waveform = new QComboBox;
    // The order matters: index 0 is Tx and 1 is Rx, both when the setting is loaded and when it is
    // stored.
    m_waveform->addItems({tr("Tx"), tr("Rx")});
    waveformRow->addWidget(m_waveform);
    waveformRow->addStretch(1);
    channels->addLayout(waveformRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Tx"), tr("Rx")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // The pickers get their items before SetIndex selects among them.
    m_colours->InitItems();
    // Input 0 is the line the waveform shows: with Rx there, the Tx channel is input 1's.
    const int b = RxShown(cfg) ? 1 : 0;
    // With Rx shown and a map of {5, 2}, b is 1: the Tx row gets 2 and the Rx row gets 5.
    m_channels->SetValue(0, cfg->iChannelMap[b]);
    m_channels->SetValue(1, cfg->iChannelMap[1 - b]);
    m_waveform->setCurrentIndex(b);
    for (int k = 0; k < 2; ++k)
        m_colours->SetIndex(k, int(kColourFields[k].Get(cfg)));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
}

void CUFCSDlg::OnDefault()
{
    // The controls change; the block is written on OK only.
    m_channels->SetValue(0, 0);
    // Tx on channel 0 and Rx on channel 1 go with Tx as the shown line, so the defaults need no
    // swap.
    m_channels->SetValue(1, 1);
    m_waveform->setCurrentIndex(0);
    for (int k = 0; k < 2; ++k)
        m_colours->SetIndex(k, int(kColourFields[k].Default()));
    m_range->SetIndexes(0, 0);
}

// Called with the block to fill; it reads only the controls, so nothing of the block's earlier
// values enters the new words.
bool CUFCSDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Anything but the Rx entry, including no selection (-1), counts as Tx.
    const int s = m_waveform->currentIndex() == 1 ? 1 : 0;
    const int tx = m_channels->Value(0), rx = m_channels->Value(1);
    // Undoes the swap made on loading: Tx 2 and Rx 5 with Rx shown go back as {5, 2}. The flag
    // stored in word 0 must come from the same s, or the next opening would exchange the rows.
    cfg->iChannelMap[0] = s ? rx : tx;
    cfg->iChannelMap[1] = s ? tx : rx;
    // Words 0 to 2 and the option word are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) | kRxShownField.At(uint32_t(s));
    cfg->dwSettings[1] = 0;
    // Each At places its index in its own field, so the two colours can be joined with OR.
    cfg->dwSettings[2] = kColourFields[0].At(uint32_t(m_colours->Index(0))) | kColourFields[1].At(uint32_t(m_colours->Index(1)));
    cfg->wDecoderFlags = uint16_t(kSetByOk.At(1));
    return true;
}
