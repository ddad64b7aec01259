/*
 * Builds the settings dialog for the PECI decoder and moves its state between the controls and a
 * _PLUGINCFG block. The constructor lays out the channel, colour and range groups, then fills them
 * from the block if its valid flag is set and through OnDefault if not. StoreSettings is the
 * reverse path: it packs the controls into the block and sets the flag, so the next dialog on that
 * block takes the stored branch. Colour pickers and Peci::kColourSlots share one index wherever
 * colours are loaded, reset or stored.
 */
#include "plugins/dec_peci/JxPECIDlg.h"

#include "plugins/dec_peci/PeciSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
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

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kPeciTexts[] = {
    {"PECI Settings", "PECI 參數設定", "PECI 参数设置"},
    {"Data", "資料", "数据"},
    {"Sync", "同步", "同步"},
    {"Address", "位址", "地址"},
    {"Decode range", "解碼範圍", "解码范围"},
    {"Normal", "一般", "常规"},
    {"Advance", "進階", "高级"},
    {"Do not detect SYNC frame", "不偵測 SYNC 訊框", "不检测 SYNC 帧"},
    {"Do not compare SYNC packets", "不比對 SYNC 封包", "不比较 SYNC 数据包"},
    {"Report mode", "報告模式", "报告模式"},
};

} // namespace

JxPECIDlg::JxPECIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("PECI Settings"));
    // The first column of the table repeats literals passed to tr in this constructor, so a
    // changed literal needs the same change there.
    SetDialogTexts(kPeciTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Data")});
    channelRows->addWidget(m_channels);
    channel->addWidget(channelBox);
    auto *modeBox = new QGroupBox(tr("Report mode"));
    auto *modeRow = new QHBoxLayout(modeBox);
    m_normal = new QRadioButton(tr("Normal"));
    m_advance = new QRadioButton(tr("Advance"));
    // Makes the two modes exclude each other; as a child of the dialog, the group is deleted with
    // it.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_normal);
    modes->addButton(m_advance);
    modeRow->addWidget(m_normal);
    modeRow->addWidget(m_advance);
    channel->addWidget(modeBox);
    m_noSync = new QCheckBox(tr("Do not detect SYNC frame"));
    m_noCompare = new QCheckBox(tr("Do not compare SYNC packets"));
    channel->addWidget(m_noSync);
    channel->addWidget(m_noCompare);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order must match Peci::kColourSlots, since picker i loads and stores slot i; a swapped
    // name would label the wrong colour.
    const QString names[kPickers] = {tr("Sync"), tr("Address"), tr("WL / RL"), tr("FCS"), tr("Data")};
    auto *pickerGrid = new QGridLayout;
    for (int i = 0; i < kPickers; ++i) {
        m_pickers[i] = new CColorPicker;
        m_pickers[i]->InitItems();
        // Two pairs to a row: i = 3 gives row 1, with the label in column 2 and the picker in
        // column 3.
        pickerGrid->addWidget(new QLabel(names[i]), i / 2, (i % 2) * 2);
        pickerGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }
    colours->addLayout(pickerGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    // This layout belongs to the dialog, so adding the grid to it also makes the dialog the parent
    // of the widgets placed in the grid.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    if (!Peci::kValid.get(cfg)) {
        // The early return keeps the words of an unconfigured block from replacing the defaults
        // just shown.
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_range->SetIndexes(Peci::kRangeFrom.get(cfg), Peci::kRangeTo.get(cfg));
    (Peci::kAdvanceLayout.get(cfg) ? m_advance : m_normal)->setChecked(true);
    m_noSync->setChecked(Peci::kNoSyncFrame.get(cfg));
    m_noCompare->setChecked(Peci::kNoSyncCompareBit.get(cfg));
    for (int i = 0; i < kPickers; ++i)
        m_pickers[i]->setCurrentIndex(int(Peci::kColourSlots[i].Get(cfg)));
}

void JxPECIDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_noSync->setChecked(false);
    m_noCompare->setChecked(false);
    for (int i = 0; i < kPickers; ++i)
        m_pickers[i]->setCurrentIndex(int(Peci::kColourSlots[i].Default()));
    m_range->SetIndexes(0, 0);
    m_normal->setChecked(true);
}

bool JxPECIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    using namespace Peci;
    kValid.set(cfg, true);
    // Words 0 and 1 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         kAdvanceLayout.At(m_advance->isChecked()) | kNoSyncFrame.At(m_noSync->isChecked()) |
                         kNoSyncCompareBit.At(m_noCompare->isChecked());
    cfg->dwSettings[1] = 0;
    // The colours follow the whole-word writes, because a slot in word 0 or 1 set earlier would be
    // wiped. An index of -1, no colour selected, is stored as 0; cast without the clamp it would
    // become 4294967295.
    for (int i = 0; i < kPickers; ++i)
        kColourSlots[i].Set(cfg, uint32_t(std::max(0, m_pickers[i]->currentIndex())));
    return true;
}
