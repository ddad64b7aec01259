/*
 * Moves the ISELED decoder's settings between the host's configuration and the dialog's channel,
 * range and colour controls. The constructor builds the layout before it loads the stored choices,
 * because loading works on those controls. Storing packs the choices into whole words together
 * with a marker, and the next opening uses that marker to tell stored words from ones the dialog
 * never wrote.
 */
#include "plugins/dec_digitalled/DigitalLEDDlg.h"

#include "plugins/dec_digitalled/DigitalLedSettings.h"

#include <QComboBox>

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDigitalLedTexts[] = {
    {"DigitalLED Settings", "DigitalLED 參數設定", "DigitalLED 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Channel", "通道", "通道"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

} // namespace

DigitalLEDDlg::DigitalLEDDlg(_PLUGINCFG *cfg, QWidget *parent) : ChannelColourRangeDialog(cfg, parent)
{
    setWindowTitle(tr("DigitalLED Settings"));
    SetDialogTexts(kDigitalLedTexts);
    BuildLayout({tr("Parameter"),
                 tr("Color"),
                 tr("Range"),
                 tr("Channel"),
                 tr("Data"),
                 {tr("Downstream"), tr("Upstream"), tr("Freq. sync"), tr("Instruction"), tr("Address"), tr("Data"),
                  tr("CRC"), tr("EOC")},
                 tr("Start"),
                 tr("End"),
                 tr("Default"),
                 tr("OK"),
                 tr("Cancel")});
    OnInitDialog();
}

void DigitalLEDDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    FillLists();
    const int channel = int(DigitalLed::kChannelEntry.get(cfg));
    // A stored channel beyond the list falls back to the first entry, and an empty list gets -1,
    // which is no selection in Qt.
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : (m_channel->count() > 0 ? 0 : -1));
    m_range->SetIndexes(DigitalLed::kRangeFrom.get(cfg), DigitalLed::kRangeTo.get(cfg));
    for (int i = 0; i < DigitalLed::kColourCount; ++i)
        m_colours->SetIndex(i, DigitalLed::ColourIndex(cfg, i));
    // Words the dialog never wrote are replaced by the defaults.
    if (!DigitalLed::Marked(cfg))
        OnDefault();
}

void DigitalLEDDlg::OnDefault()
{
    DefaultChannelAndRange();
    for (int i = 0; i < DigitalLed::kColourCount; ++i)
        m_colours->SetIndex(i, int(DigitalLed::kColourSlots[i].Default()));
}

bool DigitalLEDDlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace DigitalLed;
    // The channel is kept twice: in the channel map and, through the returned value, in word 0.
    const uint32_t channel = StoreChannel(cfg, uint16_t(kOptionWord.Default()));
    // Words 0-2 are written whole.
    Word(cfg, 0) = kMarker | kChannelEntry.At(channel) | kRangeFrom.At(m_range->FromIndex()) |
                   kRangeTo.At(m_range->ToIndex());
    // The first colour takes the top four bits: the default choices 2, 3, 7, 0, 1, 5, 4, 7 pack to
    // 0x23701547.
    uint32_t colours = 0;
    for (int i = 0; i < kColourCount; ++i)
        colours = kColourSlots[i].Into(colours, uint32_t(m_colours->Index(i)));
    Word(cfg, 1) = colours;
    Word(cfg, 2) = kWord2;
    return true;
}
