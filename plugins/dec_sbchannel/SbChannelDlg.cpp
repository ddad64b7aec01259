/*
 * Builds the sideband settings dialog and moves its values between the controls and the settings
 * block. The constructor lays out the groups, then fills the controls from the block, or through
 * OnDefault() when the block lacks the kSet flag. onRx() keeps the label choice in step with the
 * SB RX switch, whether the user, the loading code or the defaults changed it. StoreSettings() is
 * the way back: it packs the controls into the block and sets kSet, so the next dialog loads what
 * was stored.
 */
#include "plugins/dec_sbchannel/SbChannelDlg.h"

#include "plugins/dec_sbchannel/SbChannelSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace SbChannel;

namespace {
constexpr int kSlots = 9;

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSbChannelTexts[] = {
    {"USB4/TBT3 SBChannel Settings", "USB4/TBT3 SBChannel 參數設定", "USB4/TBT3 SBChannel 参数设置"},
    {"Channel", "通道設定", "通道设置"},
    {"Others", "其他設定", "其他设定"},
    {"Range", "範圍選擇", "范围选择"},
    {"Color", "波形顏色", "波形颜色"},
    {"Data Convert", "波形區顯示", "波形区显示"},
    {"Version", "版本選擇", "版本选择"},
    {"Show scale on data convert", "於波形區顯示刻度", "于波形区显示刻度"},
    {"Show data detail on report", "於報告顯示資料進階資訊", "于报告显示数据进阶信息"},
    {"Decode Range", "選擇要分析的範圍", "选择要分析的范围"},
    {"From", "起始位置", "起始位置"},
    {"To", "結束位置", "结束位置"},
};

} // namespace

cJxSBChannelDlg::cJxSBChannelDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("USB4/TBT3 SBChannel Settings"));
    SetDialogTexts(kSbChannelTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *othersTitle = new QLabel(tr("Others"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channels = new ChannelRows(cfg, {tr("Sideband TX"), tr("Sideband RX")});
    // The switch of row 1 is also the SB RX check box: its state decides kRxLine and the input
    // count in StoreSettings(), and what onRx() enables.
    m_rx = m_channels->AddSwitch(1);
    m_rx->setText(tr("Sideband RX"));
    channelRow->addWidget(m_channels);
    auto *convert = new QGroupBox(tr("Data Convert"));
    auto *convertRows = new QVBoxLayout(convert);
    m_showTx = new QRadioButton(tr("TX"));
    m_showRx = new QRadioButton(tr("RX"));
    // The group makes the two buttons exclusive. It is no widget and sits in no layout, so the
    // dialog is given as its parent to own it.
    auto *shown = new QButtonGroup(this);
    shown->addButton(m_showTx);
    shown->addButton(m_showRx);
    convertRows->addWidget(m_showTx);
    convertRows->addWidget(m_showRx);
    channelRow->addWidget(convert);
    channels->addLayout(channelRow);

    QVBoxLayout *others = AddTitledGroup(grid, 2, 0, othersTitle, SectionPicture::Parameter);
    auto *othersRow = new QHBoxLayout;
    auto *options = new QVBoxLayout;
    m_scale = new QCheckBox(tr("Show scale on data convert"));
    m_detail = new QCheckBox(tr("Show data detail on report"));
    options->addWidget(m_scale);
    options->addWidget(m_detail);
    othersRow->addLayout(options);
    auto *versionBox = new QGroupBox(tr("Version"));
    auto *versionRows = new QVBoxLayout(versionBox);
    m_v1 = new QRadioButton(tr("USB4 1.0"));
    m_v2 = new QRadioButton(tr("USB4 2.0"));
    m_tbt3 = new QRadioButton(tr("TBT3"));
    auto *versions = new QButtonGroup(this);
    for (QRadioButton *b : {m_v1, m_v2, m_tbt3}) {
        versions->addButton(b);
        versionRows->addWidget(b);
    }
    othersRow->addWidget(versionBox);
    others->addLayout(othersRow);

    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);

    auto *side = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(side, 0, 0, colourTitle, SectionPicture::Color);
    // The order of the names is the slot order: entry k is loaded from and stored to colour slot
    // k. LCRC / HCRC is entry 6, the slot dataConv() uses for both CRC kinds, so moving a name
    // would put it beside another kind's colour.
    m_colours = new ColourPickerGrid({tr("Data Link Escape (DLE)"), tr("Lane State Event (LSE) / ELSE"),
                                      tr("Complement LSE(CLSE) / ECLSE"), tr("Start Transaction (STX) - AT"),
                                      tr("Start Transaction (STX) - RT"), tr("Data Symbols / Link Parameters"),
                                      tr("LCRC / HCRC"), tr("End of Transaction (ETX) Symbol "), tr("No Meaning Byte")},
                                     1);
    colours->addWidget(m_colours);
    side->setRowStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addLayout(side);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, othersTitle, rangeTitle, colourTitle});
    connect(m_rx, &QCheckBox::toggled, this, [this] { onRx(); });

    m_colours->InitItems();
    // The range is loaded ahead of the kSet test because OnDefault() leaves it alone; after the
    // early return nothing else would fill it.
    m_range->SetIndexes(int(kRangeFrom.get(cfg)), int(kRangeTo.get(cfg)));
    // Without kSet the stored flags, channels and colours are not read at all, and the controls
    // start from the defaults.
    if (!(cfg->wDecoderFlags & kSet)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    const uint16_t word = cfg->wDecoderFlags;
    m_rx->setChecked((word & kRxLine) != 0);
    ((word & kRxLine) && (word & kShowRx) ? m_showRx : m_showTx)->setChecked(true);
    // toggled() fires only when the state changes, so a box that already had the stored state
    // would leave the enabling undone. The direct call covers that case.
    onRx();
    ((word & kUsb4v2) ? m_v2 : (word & kTbt3) ? m_tbt3 : m_v1)->setChecked(true);
    m_scale->setChecked((word & kScale) != 0);
    m_detail->setChecked((word & kDetail) != 0);
    for (int k = 0; k < kSlots; ++k)
        m_colours->SetIndex(k, SlotColour(cfg, k));
}

// Disabling a radio button does not uncheck it, so SB TX is checked explicitly when SB RX goes
// off. StoreSettings() relies on this: it tests m_showRx alone and would otherwise store kShowRx
// without kRxLine.
void cJxSBChannelDlg::onRx()
{
    // Without the SB RX line the labels can only show SB TX.
    const bool on = m_rx->isChecked();
    m_channels->EnableRow(1, on);
    m_showTx->setEnabled(on);
    m_showRx->setEnabled(on);
    if (!on)
        m_showTx->setChecked(true);
}

// Channels and options are written out by hand here and must agree with WriteDefaults() and the
// field table; the colours come from the table itself.
void cJxSBChannelDlg::OnDefault()
{
    // The controls change, the block only on OK; the decode range stays.
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_rx->setChecked(true);
    onRx();
    m_showTx->setChecked(true);
    m_v2->setChecked(true);
    m_scale->setChecked(false);
    m_detail->setChecked(false);
    for (int k = 0; k < kSlots; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Default()));
}

bool cJxSBChannelDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    // Only the flags this dialog sets again below are cleared, so an unchecked control ends as 0
    // while other bits of the word survive. The default controls on an empty word give bits 0, 1
    // and 5, that is 0x23.
    uint16_t word = uint16_t(cfg->wDecoderFlags & ~(kRxLine | kShowRx | kUsb4v2 | kScale | kDetail | kTbt3));
    if (m_rx->isChecked()) {
        cfg->dwInputCount = 2;
        word |= kRxLine;
    } else {
        cfg->dwInputCount = 1;
    }
    if (m_showRx->isChecked())
        word |= kShowRx;
    // At most one version bit is stored. USB4 1.0 has none of its own: with both bits clear
    // RulesOf() falls through to it.
    if (m_v2->isChecked())
        word |= kUsb4v2;
    else if (m_tbt3->isChecked())
        word |= kTbt3;
    if (m_scale->isChecked())
        word |= kScale;
    if (m_detail->isChecked())
        word |= kDetail;
    cfg->wDecoderFlags = uint16_t(word | kSet);
    // The rest of words 0 and 2 stays; word 1 is written whole.
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // Clearing the word loses nothing, as slots 0 to 7 fill all 32 of its bits, 4 each. Slot 8
    // goes to the low bits of word 2.
    cfg->dwSettings[1] = 0;
    for (int k = 0; k < 9; ++k)
        kColourSlots[k].Set(cfg, uint32_t(m_colours->Index(k)));
    return true;
}
