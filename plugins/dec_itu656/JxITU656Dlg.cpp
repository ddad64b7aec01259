/*
 * Builds the settings dialog, fills it from the host's configuration and writes the user's choices
 * back into it. The constructor lays out the widgets first, then either loads the stored settings
 * or, when none were ever written, falls back on the defaults. Both paths end in the same widgets,
 * which StoreSettings later reads as its only source. The width list also decides which data rows
 * can be edited, so each path calls onDataBits itself.
 */
#include "plugins/dec_itu656/JxITU656Dlg.h"

#include "plugins/dec_itu656/Itu656Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Itu656;

JxITU656Dlg::JxITU656Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("ITU-R BT.656 (CCIR656) Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    // Row 0 is the clock and row i + 1 is Data i, the same order as the slots of iChannelMap.
    QStringList names{tr("Clk")};
    for (int i = 0; i < 10; ++i)
        names << tr("Data %1").arg(i);
    m_channels = new ChannelRows(cfg, names);
    channels->addWidget(m_channels);
    auto *bitsRow = new QHBoxLayout;
    bitsRow->addWidget(new QLabel(tr("Data Bits")));
    m_dataBits = new QComboBox;
    m_dataBits->addItems({QStringLiteral("8"), QStringLiteral("10")});
    bitsRow->addWidget(m_dataBits);
    bitsRow->addWidget(new QLabel(tr("Bits")));
    // The lane count is kept in the settings but not offered: the list stays hidden.
    auto *numberLabel = new QLabel(tr("Channel number"));
    m_channelNumber = new QComboBox;
    m_channelNumber->addItems({QStringLiteral("1"), QStringLiteral("4")});
    numberLabel->setVisible(false);
    m_channelNumber->setVisible(false);
    bitsRow->addWidget(numberLabel);
    bitsRow->addWidget(m_channelNumber);
    bitsRow->addStretch(1);
    channels->addLayout(bitsRow);
    m_saveRaw = new QCheckBox(tr("Save RAW Data"));
    channels->addWidget(m_saveRaw);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("SAV"), tr("EAV"), tr("Blanking"), tr("CR"), tr("CB"), tr("Y")}, 3);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    // Qt emits currentIndexChanged only when the index really changes. Setting index 0 on a list
    // already at 0 runs no slot, hence the direct onDataBits calls after each setCurrentIndex.
    connect(m_dataBits, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JxITU656Dlg::onDataBits);

    m_colours->InitItems();
    // StoreSettings sets this bit, so a clear bit means the other fields hold nothing to load.
    if (!(kWrittenFlag.get(cfg) & 1)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int k = 0; k < 6; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
    m_dataBits->setCurrentIndex(TenBits(cfg) ? 1 : 0);
    onDataBits(m_dataBits->currentIndex());
    // The hidden list must be loaded too: StoreSettings takes the lane field from it, and a
    // four-lane configuration would otherwise turn into one stream on saving.
    m_channelNumber->setCurrentIndex(FourLanes(cfg) ? 1 : 0);
    m_saveRaw->setChecked(SaveRawData(cfg));
}

void JxITU656Dlg::onDataBits(int index)
{
    // Data 8 and Data 9 are the ninth and tenth bits: rows 9 and 10.
    m_channels->EnableRow(9, index != 0);
    m_channels->EnableRow(10, index != 0);
}

// Changes widgets only; the configuration stays as it was until StoreSettings runs. Colour slot 0
// (SAV) gets index 6 and slot 5 (Y) gets index 1. The hidden lane list goes back to a single
// stream as well.
void JxITU656Dlg::OnDefault()
{
    for (int k = 0; k < kSlots; ++k)
        m_channels->SetValue(k, k);
    // The dialog's own defaults run the other way round from DefaultSettings'.
    for (int k = 0; k < 6; ++k)
        m_colours->SetIndex(k, 6 - k);
    m_dataBits->setCurrentIndex(0);
    onDataBits(0);
    m_channelNumber->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    m_saveRaw->setChecked(false);
}

bool JxITU656Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Comparing with > 0 makes an empty selection (-1) count as 8 bits, and likewise as one lane
    // below.
    const uint32_t bits = m_dataBits->currentIndex() > 0 ? 1 : 0;
    const uint32_t lanes = m_channelNumber->currentIndex() > 0 ? 1 : 0;
    // The clock plus 10 or 8 data channels. The map below is still stored for all slots, so the
    // choices for Data 8 and Data 9 survive a spell at 8 bits.
    cfg->dwInputCount = bits ? 11 : 9;
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = m_channels->Value(k);
    cfg->wDecoderFlags = uint16_t(kWrittenFlag.Default());
    // Words 0-2 are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                  kWidthField.At(bits) | kLanesField.At(lanes);
    // Starting from zero clears whatever the word held outside the six colour slots.
    uint32_t colours = 0;
    for (int k = 0; k < 6; ++k)
        colours = kColourSlots[k].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[kColourWord] = colours;
    cfg->dwSettings[kRawWord] = kSaveRawField.At(m_saveRaw->isChecked());
    return true;
}
