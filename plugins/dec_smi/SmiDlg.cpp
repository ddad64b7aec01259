/*
 * Shows the Clk and Data channels, the six colours and the decode range for editing, and stores
 * the choices in the host's block. The constructor builds the controls and ends with OnInitDialog,
 * which fills the lists and shows either the stored settings or, for a block not yet configured,
 * those of OnDefault. Of the methods here, only StoreSettings writes to the block, so a changed
 * control or a reset to defaults alters no setting until it runs.
 */
#include "plugins/dec_smi/SmiDlg.h"

#include "plugins/dec_smi/SmiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A stored channel outside the list selects nothing; OK then keeps the stored channel.
void selectChannel(QComboBox *box, int32_t channel)
{
    box->setCurrentIndex(channel >= 0 && channel < box->count() ? channel : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSmiTexts[] = {
    {"SMI Settings", "SMI 參數設定", "SMI 参数设置"},
    {"Data", "資料", "数据"},
    {"Sel/Desel", "選取/取消選取", "选择/取消选择"},
    {"Address", "位址", "地址"},
    {"Attn desel", "Attn 取消選取", "Attn 取消选择"},
};

} // namespace

SmiDlg::SmiDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SMI Settings"));
    SetDialogTexts(kSmiTexts);

    auto *channelBox = new QGroupBox;
    auto *channelGrid = new QGridLayout(channelBox);
    m_clk = new QComboBox;
    m_data = new QComboBox;
    channelGrid->addWidget(new QLabel(tr("Clk")), 0, 0);
    channelGrid->addWidget(m_clk, 0, 1);
    channelGrid->addWidget(new QLabel(tr("Data")), 1, 0);
    channelGrid->addWidget(m_data, 1, 1);

    // The labels follow the Picker enum, which has the order of kColourSlots. One index therefore
    // serves the picker and its settings field, and reordering one list alone would store colours
    // under the wrong record kind.
    m_colours = new ColourPickerGrid({tr("Attn"), tr("Sel/Desel"), tr("R/W"), tr("Address"), tr("Data"),
                                      tr("Attn desel")},
                                     2);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    for (QLabel *title : {channelTitle, colourTitle, rangeTitle})
        title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    auto *layout = new QVBoxLayout(this);
    // Each group stands indented under its title, with the group's 32 x 32 picture in the indent.
    auto addGroup = [layout](QLabel *title, QWidget *group, SectionPicture picture) {
        layout->addWidget(title);
        QHBoxLayout *indent = SectionIndent(picture);
        indent->addWidget(group, 1);
        layout->addLayout(indent);
    };
    addGroup(channelTitle, channelBox, SectionPicture::Channel);
    addGroup(colourTitle, m_colours, SectionPicture::Color);
    addGroup(rangeTitle, m_range, SectionPicture::Range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // Comes last because it fills and selects in the controls created above.
    OnInitDialog();
}

void SmiDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // A block that reports no channels still gets one entry, so both lists have something to
    // select.
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int i = 0; i < channels; ++i) {
        const QString label = QString::fromLatin1(InputChannelLabel(cfg, i).c_str()).trimmed();
        m_clk->addItem(label);
        m_data->addItem(label);
    }
    if (!(cfg->wDecoderFlags & Smi::kConfigured)) {
        OnDefault();
        return;
    }
    // The lists must be full by now: selectChannel checks the stored channel against the number of
    // entries.
    selectChannel(m_clk, cfg->iChannelMap[0]);
    selectChannel(m_data, cfg->iChannelMap[1]);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Smi::ColourIndex(cfg, i));
    m_range->SetIndexes(Smi::kRangeFrom.get(cfg), Smi::kRangeTo.get(cfg));
}

void SmiDlg::OnDefault()
{
    m_clk->setCurrentIndex(0);
    // With a single channel in the list, the minimum is 0 and Data falls back to the same entry as
    // Clk.
    m_data->setCurrentIndex(std::min(1, m_data->count() - 1));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(Smi::kColourSlots[i].Default()));
    m_range->SetIndexes(0, 0);
}

bool SmiDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // An index of -1 means nothing is selected, and the block keeps its channel.
    if (m_clk->currentIndex() >= 0)
        cfg->iChannelMap[0] = m_clk->currentIndex();
    if (m_data->currentIndex() >= 0)
        cfg->iChannelMap[1] = m_data->currentIndex();
    // The whole word is replaced, so flag bits other than the configured bit are cleared.
    cfg->wDecoderFlags = Smi::kConfigured;
    // Words 0 and 1 are written whole.
    cfg->dwSettings[0] = Smi::kRangeFrom.At(m_range->FromIndex()) | Smi::kRangeTo.At(m_range->ToIndex());
    // Cleared before the loop, because Set then fills six 4-bit fields in bits 0 to 23. Clearing
    // it later would wipe the colours.
    cfg->dwSettings[1] = 0;
    for (int i = 0; i < kPickerCount; ++i)
        Smi::kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    return true;
}
