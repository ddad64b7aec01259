/*
 * Builds the dialog's single column of controls, fills its lists and writes the chosen channel
 * back to the settings block. BuildLayout has to run first, since the control pointers are null
 * until then. FillLists then supplies the entries that DefaultChannelAndRange selects from, and
 * StoreChannel turns the selection into the block's words.
 */
#include "plugins/framework/dialog/ChannelColourRangeDialog.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

void ChannelColourRangeDialog::BuildLayout(const Texts &texts)
{
    m_titles[0] = new QLabel(texts.parameters);
    m_titles[1] = new QLabel(texts.colours);
    m_titles[2] = new QLabel(texts.range);

    auto *parameters = new QWidget;
    auto *grid = new QGridLayout(parameters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(texts.channel), 0, 0, 1, 2);
    grid->addWidget(new QLabel(texts.data), 1, 0);
    m_channel = new QComboBox;
    grid->addWidget(m_channel, 1, 1);

    m_colours = new ColourPickerGrid(texts.colourNames, 1);
    KeepDialogText(m_colours);
    m_range = new DecodeRangeBox({QString(), texts.start, texts.end});

    // The titles are created without a parent; adding them to the dialog's own layout makes the
    // dialog their owner.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titles[0]);
    layout->addWidget(IndentedSection(parameters, SectionPicture::Parameter));
    layout->addWidget(m_titles[1]);
    // DialogHint can return null, and then no row is added.
    if (QLabel *hint = DialogHint(kColourListHint))
        layout->addWidget(hint);
    layout->addWidget(IndentedSection(m_colours, SectionPicture::Color));
    layout->addWidget(m_titles[2]);
    if (QLabel *hint = DialogHint(kRangeListHint))
        layout->addWidget(hint);
    layout->addWidget(IndentedSection(m_range, SectionPicture::Range));
    AddButtonRow(layout, texts.defaults, texts.ok, texts.cancel);
    SetGroupTitles({m_titles[0], m_titles[1], m_titles[2]});
}

void ChannelColourRangeDialog::FillLists()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // Entries go in by channel number, so a list index is the channel itself, as StoreChannel
    // assumes. addItem appends, so a second call would list the channels twice.
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
}

void ChannelColourRangeDialog::DefaultChannelAndRange()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
}

uint32_t ChannelColourRangeDialog::StoreChannel(_PLUGINCFG *cfg, uint16_t decoderFlags) const
{
    // With nothing selected currentIndex is -1, which would become a huge number as uint32_t.
    const uint32_t channel = uint32_t(std::max(m_channel->currentIndex(), 0));
    cfg->wDecoderFlags = decoderFlags;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = int32_t(channel);
    return channel;
}
