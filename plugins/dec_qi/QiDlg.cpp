/*
 * Builds the Qi settings dialog and moves its values between the controls and the host's settings
 * block. The constructor lays out the groups, then loads the block or, when the kWritten mark is
 * absent, calls OnDefault. OnDefault changes only the controls; StoreSettings writes the block and
 * sets the mark that lets the next opening load it. Colours are stored by slot but shown by
 * picker, so loading, defaults and storing all go through PickerOfSlot.
 */
#include "plugins/dec_qi/QiDlg.h"

#include "plugins/dec_qi/QiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qi;

namespace {

// Row by row: Preamble | Start, Head | Parity, Message | Stop, CheckSum.
const int kPickerSlots[kSlots] = {kSlotPreamble, kSlotStart, kSlotHeader, kSlotParity,
                                  kSlotMessage, kSlotStop, kSlotCheckSum};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kQiTexts[] = {
    {"QI Parameter Settings", "QI 參數設定", "QI 参数设置"},
    {"Parameter Setting", "參數設定", "参数设置"},
    {"Color", "波形顏色", "波形颜色"},
    {"Range", "分析範圍", "分析范围"},
    {"QI Channel", "QI 通道", "QI 通道"},
    {"Advanced Decode", "進階解碼", "高级显示"},
    {"Decode Range", "選擇要分析的範圍", "选择要分析的范围"},
    {"From", "起始位置", "起始位置"},
    {"To", "結束位置", "结束位置"},
};

} // namespace

// The inverse of kPickerSlots, by search: kSlotStart stands second there, so it gives 1. A slot
// that is not in the table gives 0, the first picker.
int QiDlg::PickerOfSlot(int slot)
{
    for (int p = 0; p < kSlots; ++p)
        if (kPickerSlots[p] == slot)
            return p;
    return 0;
}

QiDlg::QiDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg")
{
    setWindowTitle(tr("QI Parameter Settings"));
    SetDialogTexts(kQiTexts);
    auto *parameterTitle = new QLabel(tr("Parameter Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("QI Channel")});
    m_advanced = new QCheckBox(tr("Advanced Decode"));
    m_channel->AddToRow(0, m_advanced);
    parameters->addWidget(m_channel);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The labels must keep the order of kPickerSlots, since only its place ties a picker to its
    // slot.
    m_colours = new ColourPickerGrid({tr("Preamble"), tr("Start"), tr("Head"), tr("Parity"), tr("Message"),
                                      tr("Stop"), tr("CheckSum")},
                                     2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // A block this plug-in never wrote opens with the dialog's defaults.
    if (!kWritten.get(cfg)) {
        // Called from the constructor, this runs QiDlg's own OnDefault even if a derived class
        // overrides it.
        OnDefault();
        return;
    }
    m_channel->Load(cfg);
    for (int slot = 0; slot < kSlots; ++slot)
        m_colours->SetIndex(PickerOfSlot(slot), SlotColour(cfg, slot));
    m_advanced->setChecked(AdvancedDecode(cfg));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
}

void QiDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    for (int slot = 0; slot < kSlots; ++slot)
        m_colours->SetIndex(PickerOfSlot(slot), SlotColour(kDefaultColours, slot));
    m_range->SetIndexes(0, 0);
    m_advanced->setChecked(false);
}

bool QiDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = 0;
    // Each pass fills in one slot's colour, after word 0 has been cleared of its old bits.
    for (int slot = 0; slot < kSlots; ++slot)
        kSlotColours[slot].Set(cfg, uint32_t(m_colours->Index(PickerOfSlot(slot))));
    // One assignment takes both ends of the range, so bits outside these two fields become 0.
    cfg->dwSettings[1] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    cfg->dwSettings[2] = kAdvanced.At(m_advanced->isChecked());
    cfg->iChannelMap[0] = m_channel->Value(0);
    // Set after the whole-word writes, which would wipe the mark if it shared a word with them.
    kWritten.set(cfg, true);
    return true;
}
