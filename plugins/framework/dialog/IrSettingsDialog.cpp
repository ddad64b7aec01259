/*
 * Builds a two-column dialog body and converts between its controls and the packed range and
 * colour words. The constructor creates the shared controls, the derived dialog adds its options,
 * and FinishLayout closes the options group and adds the buttons. LoadShared unpacks the words
 * into the controls; RangeWord and ColourWord pack them again and return them, leaving the writing
 * to the derived dialog.
 */
#include "plugins/framework/dialog/IrSettingsDialog.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

IrSettingsDialog::IrSettingsDialog(_PLUGINCFG *cfg, QWidget *parent, const QString &channelName,
                                   const QStringList &colourNames)
    : PluginSettingsDialog(cfg, parent)
{
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    m_titles = {channelTitle, colourTitle, rangeTitle};

    auto *grid = new QGridLayout;
    m_options = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {channelName});
    m_options->addWidget(m_channel);
    m_method = new EncodingMethodBox;
    // Starts below the channel group's two rows and spans three, beside the range group in column
    // 1.
    grid->addWidget(m_method, 2, 0, 3, 1);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid(colourNames, 1);
    colourBox->addWidget(m_colours);
    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    rangeBox->addStretch(1);

    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(grid);
}

void IrSettingsDialog::FinishLayout()
{
    // The stretch has to follow the dialog's own options to keep them together at the top, so
    // options must be added before this call.
    m_options->addStretch(1);
    AddButtonRow(m_layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles(m_titles);
    m_colours->InitItems();
}

void IrSettingsDialog::LoadShared(uint32_t rangeWord, uint32_t colourWord, IrMethod method)
{
    m_channel->SetValue(0, Cfg()->iChannelMap[0]);
    // A range word of 0x52 selects start choice 2 and end choice 5; bits above the low byte are
    // ignored.
    m_range->SetIndexes(rangeWord & 0xF, (rangeWord >> 4) & 0xF);
    // Picker c reads bits 4c to 4c + 3: 0x31 gives picker 0 index 1 and picker 1 index 3. A 32-bit
    // word has room for eight pickers.
    for (int c = 0; c < m_colours->Count(); ++c)
        m_colours->SetIndex(c, int((colourWord >> (4 * c)) & 0xF));
    m_method->Show(method);
}

void IrSettingsDialog::DefaultShared(const int *colours)
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    // The array must hold at least Count() entries, as no length is passed.
    for (int c = 0; c < m_colours->Count(); ++c)
        m_colours->SetIndex(c, colours[c]);
    m_method->Show(IrMethod::kManchester);
}

uint32_t IrSettingsDialog::RangeWord() const
{
    // The indexes are not masked, so both must stay below 16 to keep to their nibbles.
    return m_range->FromIndex() | m_range->ToIndex() << 4;
}

uint32_t IrSettingsDialog::ColourWord() const
{
    uint32_t word = 0;
    for (int c = 0; c < m_colours->Count(); ++c)
        word |= uint32_t(m_colours->Index(c)) << (4 * c);
    return word;
}
