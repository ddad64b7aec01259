/*
 * Builds the settings dialog and moves values between its controls and the host's configuration
 * block. The constructor creates the controls, then fills them from the block or, if the block has
 * no written flag, through OnDefault. Edits stay in the controls until StoreSettings copies them
 * back. The point's switch decides whether seven or eight channels are stored.
 */
#include "plugins/dec_7segment/SevenSegDlg.h"

#include "plugins/dec_7segment/SegmentPicture.h"
#include "plugins/dec_7segment/SevenSegSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace SevenSeg;

SevenSegDlg::SevenSegDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("7-Segment Settings"));
    KeepDialogText(this); // the dialog has no Chinese form
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    auto *channelColumn = new QVBoxLayout;
    // The last row's own label is empty because the DP check box added next carries its text.
    m_channels = new ChannelRows(cfg, {tr("A"), tr("B"), tr("C"), tr("D"), tr("E"), tr("F"), tr("G"), QString()});
    m_point = m_channels->AddSwitch(kPointInput);
    m_point->setText(tr("DP"));
    channelColumn->addWidget(m_channels);
    // Both radio buttons end up under one parent, so Qt keeps them exclusive and StoreSettings
    // needs to read only the anode one.
    m_cathode = new QRadioButton(tr("Common cathode"));
    m_anode = new QRadioButton(tr("Common anode"));
    channelColumn->addWidget(m_cathode);
    channelColumn->addWidget(m_anode);
    channelColumn->addStretch(1);
    channelRow->addLayout(channelColumn);
    m_picture = new SegmentPicture;
    channelRow->addWidget(m_picture, 0, Qt::AlignTop);
    channel->addLayout(channelRow);

    QVBoxLayout *colour = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colour = new ColourPickerGrid({tr("Set color of data")}, 1);
    colour->addWidget(m_colour);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colour->InitItems();
    // Without the written flag the block's values are not shown; the defaults go into the controls
    // and the block itself is left unchanged here.
    if (!kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    const bool point = PointDecoded(cfg);
    m_point->setChecked(point);
    m_channels->EnableRow(kPointInput, point);
    for (int k = 0; k < kSegments; ++k)
        m_channels->SetValue(k, cfg->iChannelMap[k]);
    // Without the point its word is not the dialog's: the spin shows the next channel.
    m_channels->SetValue(kPointInput, point ? cfg->iChannelMap[kPointInput] : kPointInput);
    (CommonAnode(cfg) ? m_anode : m_cathode)->setChecked(true);
    m_colour->SetIndex(0, ColourIndex(cfg));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
}

// Changes controls only, never the block. The constructor calls it as well, so all the controls
// used here must exist by then.
void SevenSegDlg::OnDefault()
{
    m_point->setChecked(false);
    m_channels->EnableRow(kPointInput, false);
    // Inputs take channels 0 to 7 in order, the point's row included although it is disabled.
    for (int k = 0; k < 8; ++k)
        m_channels->SetValue(k, k);
    m_cathode->setChecked(true);
    m_colour->SetIndex(0, 0);
    m_range->SetIndexes(0, 0);
}

// Nothing is checked or refused here, so the result is always true.
bool SevenSegDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const int t = m_point->isChecked() ? 1 : 0;
    // Cleared ahead of the two setters below, so that it cannot wipe anything they write.
    cfg->wDecoderFlags = 0;
    kWrittenFlag.set(cfg, true);
    kPointField.set(cfg, t);
    // Seven segments, plus one when the point is on. The loop below has the same bound, so with
    // the point off its channel entry in the block keeps its old value.
    cfg->dwInputCount = uint32_t(7 + t);
    for (int k = 0; k < kSegments + t; ++k)
        cfg->iChannelMap[k] = m_channels->Value(k);
    // The three words are written whole.
    cfg->dwSettings[kColourWord] = uint32_t(m_colour->Index(0));
    // Both ends of the range share one word, each placed in its own bits by At and then joined.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    cfg->dwSettings[kTypeWord] = kTypeField.At(m_anode->isChecked() ? 1 : 0);
    return true;
}
