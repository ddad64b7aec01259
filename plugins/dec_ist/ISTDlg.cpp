/*
 * Builds the settings dialog, fills it from the host's configuration and writes the choices back.
 * The constructor lays out the three groups first and then loads the stored values, or falls back
 * on OnDefault when the configuration carries no mark. StoreSettings packs the widgets into two
 * settings words and sets the mark, so the next opening shows the stored colours.
 */
#include "plugins/dec_ist/ISTDlg.h"

#include "plugins/dec_ist/ISTSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Ist;

namespace {

// The order is that of the picker labels in the constructor, so 13, at index 4, belongs to Data.
constexpr int kDialogDefaultColours[7] = {8, 3, 5, 6, 13, 10, 8};

} // namespace

ISTDlg::ISTDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("IST Manchester Settings"));
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Decode Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    auto *row = new QHBoxLayout;
    m_output = new QComboBox;
    row->addWidget(new QLabel(tr("OUTPUT")));
    row->addWidget(m_output, 1);
    parameters->addLayout(row);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid(
        {tr("SYNC"), tr("R/W"), tr("Address"), tr("Dummy"), tr("Data"), tr("CRC OK"), tr("CRC Err")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // A host that reports no channels still gets one entry to choose.
    const int count = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int c = 0; c < count; ++c)
        m_output->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()));
    // A stored channel the list does not hold selects nothing; OK then keeps the stored one.
    const int channel = int(kChannelEntry.get(cfg));
    m_output->setCurrentIndex(channel < count ? channel : -1);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // Without the mark the stored colours are not used, and OnDefault also replaces the channel
    // and range set just above.
    if (!Marked(cfg)) {
        OnDefault();
        return;
    }
    for (int k = 0; k < 7; ++k)
        m_colours->SetIndex(k, ColourOf(cfg, Colour(k)));
}

// Changes the widgets only; the configuration keeps its values until StoreSettings runs.
void ISTDlg::OnDefault()
{
    m_output->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < 7; ++k)
        m_colours->SetIndex(k, kDialogDefaultColours[k]);
}

bool ISTDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    cfg->dwInputCount = 1;
    // An index of -1 means nothing is selected, and the mapped channel is kept. Otherwise the list
    // position is the channel number, since the constructor adds the entries in order from 0.
    const int channel = m_output->currentIndex() >= 0 ? m_output->currentIndex() : cfg->iChannelMap[0];
    cfg->iChannelMap[0] = channel;
    // Words 0 and 1 are written whole.
    cfg->dwSettings[kRangeWord] = kChannelEntry.At(uint32_t(channel)) | kRangeFrom.At(m_range->FromIndex()) |
                                  kRangeTo.At(m_range->ToIndex());
    // The word is built up from the mark alone, so no bits of the old colour word survive; each
    // pass then puts one picker's index into its own slot.
    uint32_t colours = kMarkField.At(1);
    for (int k = 0; k < 7; ++k)
        colours = kColourSlots[k].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[kColourWord] = colours;
    return true;
}
