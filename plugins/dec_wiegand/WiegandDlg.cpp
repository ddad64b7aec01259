/*
 * Builds the settings dialog in code and moves the decoder's settings between its widgets and the
 * host's _PLUGINCFG. The constructor lays out the three groups, fills the lists, and then either
 * shows the stored values or, for settings never written, calls OnDefault. StoreSettings goes the
 * other way and packs the selections into the channel map and the settings words that the decoder,
 * labels and report read through the fields of WiegandSettings.h.
 */
#include "plugins/dec_wiegand/WiegandDlg.h"

#include "plugins/dec_wiegand/WiegandSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Wiegand;

WiegandDlg::WiegandDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Wiegand Settings"));
    KeepDialogText(this); // the dialog has no Chinese form
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channels = new QGridLayout;
    m_data0 = new QComboBox;
    m_data1 = new QComboBox;
    channels->addWidget(new QLabel(tr("Data 0")), 0, 0);
    channels->addWidget(m_data0, 0, 1);
    channels->addWidget(new QLabel(tr("Data 1")), 1, 0);
    channels->addWidget(m_data1, 1, 1);
    channel->addLayout(channels);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Data"), tr("Parity")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Lists are filled before anything is selected, because a combo box cannot hold an index it
    // has no item for.
    m_colours->InitItems();
    // A channel count of 0 still gives one entry, so OnDefault can always select index 0.
    const int count = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int c = 0; c < count; ++c) {
        const QString label = QString::fromLatin1(InputChannelLabel(cfg, c).c_str());
        m_data0->addItem(label);
        m_data1->addItem(label);
    }
    // With the flag clear the stored words are not read; the defaults go straight into the
    // widgets.
    if (!kWritten.get(cfg)) {
        OnDefault();
        return;
    }
    // A channel the list does not hold selects nothing; OK then keeps the stored word.
    m_data0->setCurrentIndex(cfg->iChannelMap[0] < count ? cfg->iChannelMap[0] : -1);
    m_data1->setCurrentIndex(cfg->iChannelMap[1] < count ? cfg->iChannelMap[1] : -1);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_colours->SetIndex(0, DataColour(cfg));
    m_colours->SetIndex(1, ParityColour(cfg));
}

void WiegandDlg::OnDefault()
{
    // Goes into the configuration at once, while the selections below stay in the widgets until
    // StoreSettings.
    Cfg()->dwInputCount = 2;
    m_data0->setCurrentIndex(0);
    // With a single channel in the list both lines fall back to channel 0.
    m_data1->setCurrentIndex(m_data1->count() > 1 ? 1 : 0);
    m_colours->SetIndex(0, kDataColour.defaultValue());
    m_colours->SetIndex(1, kParityColour.defaultValue());
    m_range->SetIndexes(0, 0);
}

bool WiegandDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Assigns the whole word, so bits other than the written flag are cleared.
    cfg->wDecoderFlags = uint16_t(kWritten.Mask());
    cfg->dwInputCount = 2;
    if (m_data0->currentIndex() >= 0)
        cfg->iChannelMap[0] = m_data0->currentIndex();
    if (m_data1->currentIndex() >= 0)
        cfg->iChannelMap[1] = m_data1->currentIndex();
    // The words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // Data colour in bits 0-3, parity colour in bits 4-7: data 2 and parity 5 give 0x52.
    cfg->dwSettings[kColourWord] = kDataColour.At(uint32_t(m_colours->Index(0))) |
                                   kParityColour.At(uint32_t(m_colours->Index(1)));
    cfg->dwSettings[kSpareWord] = 0;
    return true;
}
