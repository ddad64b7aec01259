/*
 * Builds the MDDI settings dialog, fills it from the host's configuration block and writes the
 * choices back to that block. The constructor creates the widgets first and loads them afterwards,
 * since loading and OnDefault both work on finished widgets. StoreSettings is the way back and
 * turns the widget states into settings that the decoder and the labels read later. Positions
 * carry meaning throughout: channel row 0 is STB and row 1 is D0, and picker item k belongs to
 * colour slot k.
 */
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
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    (D0Inverted(cfg) ? m_minus : m_plus)->setChecked(true);
    // A block never configured opens with the dialog's defaults; nothing is written before OK.
    if (!kWritten.get(cfg))
        OnDefault();
}

// Changes widgets only; the configuration block keeps its old settings until StoreSettings runs.
void JxMDDI_Dlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_plus->setChecked(true);
    for (int k = 0; k < 3; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Default()));
    m_range->SetIndexes(0, 0);
}

bool JxMDDI_Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The zeroing has to stay ahead of the setters below. Done after them, it would wipe whatever
    // they had put into these words.
    cfg->dwSettings[kRangeWord] = 0;
    cfg->dwSettings[kColourWord] = 0;
    cfg->dwSettings[kSpareWord] = 0;
    cfg->wDecoderFlags = 0;
    // RunDecode takes entry 0 as the strobe and entry 1 as the data line, so the two must not be
    // swapped.
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    cfg->dwInputCount = 2;
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kD0Minus.set(cfg, m_minus->isChecked());
    for (int k = 0; k < 3; ++k)
        kColourSlots[k].Set(cfg, uint32_t(m_colours->Index(k)));
    // Marks the block as configured. Without it the constructor would show the defaults the next
    // time, whatever was stored here.
    kWritten.set(cfg, true);
    return true;
}
