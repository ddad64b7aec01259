#include "plugins/dec_cc/cJxDlgCC.h"

#include "plugins/dec_cc/CcSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Cc;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCcTexts[] = {
    {"Closed Caption Settings", "Closed Caption 參數設定", "Closed Caption 参数设置"},
    {"LA Channcel", "邏輯分析儀通道", "逻辑分析仪通道"},
    {"Clock run-in", "時脈引導", "时钟引导"},
    {"Start", "起始", "起始"},
    {"Data", "資料", "数据"},
    {"Parity", "同位檢查", "校验位"},
    {"Ok", "確定", "确定"},
};

} // namespace

cJxDlgCC::cJxDlgCC(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Closed Caption Settings"));
    SetDialogTexts(kCcTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("LA Channcel")});
    channel->addWidget(m_channel);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Clock run-in"), tr("Start"), tr("Data"), tr("Parity")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("Ok"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    m_channel->Load(cfg);
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
    const uint32_t word = cfg->dwSettings[kRangeWord];
    m_range->SetIndexes(word & 0xF, (word >> 4) & 0xF);
    // A block never configured shows the defaults; they reach the block with OK, not before.
    if (!(cfg->wDecoderFlags & 1))
        OnDefault();
}

void cJxDlgCC::OnDefault()
{
    m_channel->SetValue(0, 0);
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, int((uint64_t(kDefaultColourLow) >> (4 * k)) & 0xF));
    m_range->SetIndexes(0, 0);
    m_defaults = true;
}

bool cJxDlgCC::StoreSettings(_PLUGINCFG *cfg)
{
    uint64_t colours = ColourWord(cfg);
    if (m_defaults)
        colours = uint64_t(kDefaultColourLow) | uint64_t(kDefaultColourHigh) << 32;
    for (int k = 0; k < 4; ++k)
        colours = (colours & ~(uint64_t(0xF) << (4 * k))) | uint64_t(m_colours->Index(k) & 0xF) << (4 * k);
    colours = (colours & ~(uint64_t(0xF) << (4 * kColourParityFailed))) | uint64_t(14) << (4 * kColourParityFailed);
    cfg->iChannelMap[0] = m_channel->Value(0);
    cfg->dwSettings[kColourLow] = uint32_t(colours);
    cfg->dwSettings[kColourHigh] = uint32_t(colours >> 32);
    cfg->dwInputCount = 1;
    cfg->dwSettings[kRangeWord] = (cfg->dwSettings[kRangeWord] & ~0xFFu) | m_range->FromIndex() | m_range->ToIndex() << 4;
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags | 1);
    return true;
}
