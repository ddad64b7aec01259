/*
 * Lets the user choose the channels, bus width, command merging, colours and decode range of the
 * LCD1602 decoder. The constructor builds the controls and fills them from the settings block, or
 * through OnDefault when the block is not marked valid. From then on changes stay in the controls,
 * and StoreSettings alone copies them into the block. onLines keeps the data rows in step with the
 * bus width, whichever path set it.
 */
#include "plugins/dec_lcd1602/LCD1602Dlg.h"

#include "plugins/dec_lcd1602/Lcd1602Settings.h"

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

using namespace Lcd1602;

namespace {
// "Default": the colours of kinds 0 to 10.
const int kDialogColours[kKinds] = {2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 9};
} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLcd1602Texts[] = {
    {"LCD1602 Ver. 1.0 Settings", "LCD1602 Ver. 1.0 參數設定", "LCD1602 Ver. 1.0 参数设置"},
    {"Setting Commands Color", "設定命令顏色", "设置命令颜色"},
    {"8 Lines", "8 線", "8 线"},
    {"4 Lines", "4 線", "4 线"},
    {"To merge the same command", "合併相同命令", "合并相同命令"},
    {"Data Mode", "資料模式", "数据模式"},
};

} // namespace

LCD1602Dlg::LCD1602Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("LCD1602 Ver. 1.0 Settings"));
    SetDialogTexts(kLcd1602Texts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    // The row order is the slot order used everywhere else: RS, RW and E are rows 0 to 2, DB0 to
    // DB7 rows 3 to 10.
    m_channels = new ChannelRows(cfg, {tr("RS"), tr("RW"), tr("E"), tr("DB0"), tr("DB1"), tr("DB2"), tr("DB3"),
                                       tr("DB4"), tr("DB5"), tr("DB6"), tr("DB7")});
    channelRows->addWidget(m_channels);
    channels->addWidget(channelBox);
    auto *modeBox = new QGroupBox(tr("Data Mode"));
    auto *modeRow = new QHBoxLayout(modeBox);
    m_eight = new QRadioButton(tr("8 Lines"));
    m_four = new QRadioButton(tr("4 Lines"));
    // The group is exclusive, so choosing one width clears the other.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_eight);
    modes->addButton(m_four);
    modeRow->addWidget(m_eight);
    modeRow->addWidget(m_four);
    channels->addWidget(modeBox);
    m_merge = new QCheckBox(tr("To merge the same command"));
    channels->addWidget(m_merge);

    auto *side = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(side, 0, 0, colourTitle, SectionPicture::Color);
    colours->addWidget(new QLabel(tr("Setting Commands Color")));
    // The labels stand in the order of kinds 0 to 10, and the same index selects the entry in
    // kDialogColours and in kColourSlots. Moving a label alone would attach it to another kind's
    // colour; by default SCREEN CLEAR takes 2 and DATA READ 9.
    m_colours = new ColourPickerGrid({tr("SCREEN CLEAR"), tr("CURSOR RETURN"), tr("INPUT SET"), tr("DISPLAY SWITCH"),
                                      tr("SHIFT"), tr("FUNCTION SET"), tr("CGRAM AD SET"), tr("DDRAM AD SET"),
                                      tr("BUSY/AD READ CT "), tr("DATA WRITE"), tr("DATA READ")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *rangeGroup = AddTitledGroup(side, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);
    side->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addLayout(side);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    // A change of width toggles both buttons and so runs onLines twice; it reads m_four afresh
    // each time, so the last call decides.
    connect(m_eight, &QRadioButton::toggled, this, [this] { onLines(); });
    connect(m_four, &QRadioButton::toggled, this, [this] { onLines(); });

    // Done ahead of the branch, since both paths go on to select entries in the pickers.
    m_colours->InitItems();
    // A block that lacks the valid mark holds no choices to show. The defaults go into the
    // controls only, and the return keeps the loading below from replacing them.
    if (!kValidField.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_merge->setChecked(Merged(cfg));
    (FourBit(cfg) ? m_four : m_eight)->setChecked(true);
    // Called directly because toggled fires only when a button's state changes.
    onLines();
    for (int k = 0; k < kKinds; ++k)
        m_colours->SetIndex(k, ColourOf(cfg, k));
}

void LCD1602Dlg::onLines()
{
    // The 4-line interface leaves DB4 .. DB7 unused.
    const bool four = m_four->isChecked();
    // Runs over rows 7 to 10. Passing the negated flag also enables them again on the way back to
    // 8 lines.
    for (int row = kSlotData + 4; row < kSlots; ++row)
        m_channels->EnableRow(row, !four);
}

// Serves both the Default button's choices and a block without the valid mark.
void LCD1602Dlg::OnDefault()
{
    // The rows change, the block only on OK.
    for (int k = 0; k < kSlots; ++k)
        m_channels->SetValue(k, k);
    // Index 0 in both boxes, the first entry of From and of To.
    m_range->SetIndexes(0, 0);
    m_merge->setChecked(true);
    m_eight->setChecked(true);
    // If 8 lines was already selected, setChecked emits nothing, so the rows are brought up to
    // date here.
    onLines();
    for (int k = 0; k < kKinds; ++k)
        m_colours->SetIndex(k, kDialogColours[k]);
}

bool LCD1602Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The flags and words 0-2 are written whole.
    cfg->dwFlags = 0;
    // Clearing has to precede the setters: bits that none of them covers end up 0, and nothing
    // stored below is erased.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    m_channels->Store(cfg);
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // Four-line mode needs 7 inputs: RS, RW, E and DB0 to DB3, the rows that onLines leaves
    // enabled.
    cfg->dwInputCount = m_four->isChecked() ? 7 : kSlots;
    for (int k = 0; k < kKinds; ++k)
        kColourSlots[k].Set(cfg, uint32_t(m_colours->Index(k)));
    cfg->wDecoderFlags = 0;
    kMergedField.set(cfg, m_merge->isChecked());
    kFourBitField.set(cfg, m_four->isChecked());
    // With this mark set, the next dialog on the block loads these choices instead of the
    // defaults.
    kValidField.set(cfg, true);
    kByDialogField.set(cfg, true);
    return true;
}
