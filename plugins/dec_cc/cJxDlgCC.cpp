/*
 * Shows a configuration block in widgets and writes the choices back when the settings are stored.
 * The constructor builds the three groups, loads the block into them, and replaces what it loaded
 * with the defaults if the block's written flag is clear. OnDefault changes the widgets and sets
 * m_defaults, while StoreSettings alone writes to the block, using that flag to decide how much of
 * the colour data to replace.
 */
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
    // Picker k stands for entry k of kColourFields, so the label order above has to match that
    // table here, in OnDefault and in StoreSettings.
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // A block never configured shows the defaults; they reach the block with OK, not before.
    if (!kWrittenFlag.get(cfg))
        OnDefault();
}

void cJxDlgCC::OnDefault()
{
    m_channel->SetValue(0, 0);
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, int(kColourFields[k].Default()));
    m_range->SetIndexes(0, 0);
    // Nothing clears this again: colours picked after the defaults were shown are still stored,
    // because StoreSettings writes the pickers last.
    m_defaults = true;
}

bool cJxDlgCC::StoreSettings(_PLUGINCFG *cfg)
{
    // Every colour field is reset first, including those without a picker, and the loop below then
    // puts the picked values on top. With Data at its default 2 and then changed to 9, the field
    // gets 2 and then 9; the reverse order would lose the 9.
    if (m_defaults)
        for (const SettingsField &slot : kColourFields)
            slot.Set(cfg, slot.Default());
    for (int k = 0; k < 4; ++k)
        kColourFields[k].Set(cfg, uint32_t(m_colours->Index(k)));
    // The failed-parity colour has no picker, so each store puts it back to its default, even when
    // m_defaults is false.
    kColourFields[kColourParityFailed].Set(cfg, kColourFields[kColourParityFailed].Default());
    cfg->iChannelMap[0] = m_channel->Value(0);
    cfg->dwInputCount = 1;
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // From now on the constructor keeps the loaded values instead of calling OnDefault.
    kWrittenFlag.set(cfg, true);
    return true;
}
