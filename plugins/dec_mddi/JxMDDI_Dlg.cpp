#include "plugins/dec_mddi/JxMDDI_Dlg.h"

#include "plugins/dec_mddi/MddiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Mddi;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMddiTexts[] = {
    {"MDDI Settings", "MDDI 參數設定", "MDDI 参数设置"},
    {"Channel Settings", "通道設定", "通道设置"},
    {"Packet Length", "封包長度", "数据包长度"},
    {"Packet Header", "封包標頭", "数据包头"},
    {"Packet Data", "封包資料", "数据包数据"},
};

} // namespace

JxMDDI_Dlg::JxMDDI_Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("MDDI Settings"));
    SetDialogTexts(kMddiTexts);
    auto *channelTitle = new QLabel(tr("Channel Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("MDDI STB"), tr("MDDI D0")});
    channels->addWidget(m_channels);
    auto *wires = new QHBoxLayout;
    m_plus = new QRadioButton(tr("MDDI D0 +"));
    m_minus = new QRadioButton(tr("MDDI D0 -"));
    wires->addWidget(m_plus);
    wires->addWidget(m_minus);
    wires->addStretch(1);
    channels->addLayout(wires);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Packet Length"), tr("Packet Header"), tr("Packet Data")}, 3);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_channels->Load(cfg);
    m_colours->InitItems();
    for (int k = 0; k < 3; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
    const uint32_t word = cfg->dwSettings[kRangeWord];
    m_range->SetIndexes(word & 0xF, (word >> 4) & 0xF);
    (D0Inverted(cfg) ? m_minus : m_plus)->setChecked(true);
    // A block never configured opens with the dialog's defaults; nothing is written before OK.
    if (!(cfg->wDecoderFlags & 1))
        OnDefault();
}

void JxMDDI_Dlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_plus->setChecked(true);
    for (int k = 0; k < 3; ++k)
        m_colours->SetIndex(k, int((kDefaultColours >> (4 * k)) & 0xF));
    m_range->SetIndexes(0, 0);
}

bool JxMDDI_Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwSettings[kRangeWord] = 0;
    cfg->dwSettings[kColourWord] = 0;
    cfg->dwSettings[kSpareWord] = 0;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    cfg->dwInputCount = 2;
    uint32_t word = (m_range->FromIndex() & 0xF) | (m_range->ToIndex() & 0xF) << 4;
    if (m_minus->isChecked())
        word |= kD0Inverted;
    cfg->dwSettings[kRangeWord] = word;
    cfg->dwSettings[kColourWord] = uint32_t(m_colours->Index(0) & 0xF) | uint32_t(m_colours->Index(1) & 0xF) << 4 |
                                   uint32_t(m_colours->Index(2) & 0xF) << 8;
    cfg->wDecoderFlags = 1;
    return true;
}
