#include "plugins/dec_jvc_ir/JvcDlg.h"

#include "plugins/dec_jvc_ir/JvcSettings.h"

#include <QComboBox>

namespace {

// Start, Address, Command, Stop.
constexpr int kDefaultColours[JVCDlg::kPickerCount] = {3, 5, 10, 9};
constexpr Jvc::Colour kColourBits[JVCDlg::kPickerCount] = {Jvc::kStart, Jvc::kAddress, Jvc::kCommand, Jvc::kStop};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kJvcTexts[] = {
    {"JVC Settings", "JVC 參數設定", "JVC 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Color", "波形顏色", "波形颜色"},
    {"Range", "分析範圍", "分析范围"},
    {"Channel", "通道", "通道"},
    {"Confirm", "確定", "确定"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

} // namespace

JVCDlg::JVCDlg(_PLUGINCFG *cfg, QWidget *parent) : ChannelColourRangeDialog(cfg, parent)
{
    setWindowTitle(tr("JVC Settings"));
    SetDialogTexts(kJvcTexts);
    // The byte names stay English in every language, as the protocol names them.
    BuildLayout({tr("Parameters"),
                 tr("Color"),
                 tr("Range"),
                 tr("Channel"),
                 QStringLiteral("Data"),
                 {QStringLiteral("Start"), QStringLiteral("Address"), QStringLiteral("Command"), QStringLiteral("Stop")},
                 tr("Start"),
                 tr("End"),
                 tr("Default"),
                 tr("Confirm"),
                 tr("Cancel")});
    OnInitDialog();
}

void JVCDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    FillLists();
    if (!(Jvc::kOptionWord.get(cfg) & 1)) {
        OnDefault();
        return;
    }
    const int channel = int(Jvc::kChannelEntry.get(cfg));
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : 0);
    m_range->SetIndexes(Jvc::kRangeFrom.get(cfg), Jvc::kRangeTo.get(cfg));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Jvc::ColourIndex(cfg, kColourBits[i]));
}

void JVCDlg::OnDefault()
{
    DefaultChannelAndRange();
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, kDefaultColours[i]);
}

bool JVCDlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace Jvc;
    const uint32_t channel = StoreChannel(cfg, kStoredFlags);
    // Words 0-2 are written whole.
    Jvc::Word(cfg, 0) = kMarker | kChannelEntry.At(channel) | kRangeFrom.At(m_range->FromIndex()) |
                        kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int i = 0; i < kPickerCount; ++i)
        colours = kColourSlots[kColourBits[i]].Into(colours, uint32_t(m_colours->Index(i)));
    Jvc::Word(cfg, 1) = colours;
    Jvc::Word(cfg, 2) = kWord2;
    return true;
}
