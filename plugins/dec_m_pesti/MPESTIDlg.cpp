/*
 * Builds the M-PESTI settings form and moves its values between the widgets and the host's
 * _PLUGINCFG. The channel goes through ChannelRows and the other settings through the bindings in
 * m_fields, so both have to be loaded and stored together. The constructor creates the widgets,
 * binds them and only then loads, since loading works through the bindings. A block without the
 * valid mark gets the defaults instead, and StoreSettings sets that mark.
 */
#include "plugins/dec_m_pesti/MPESTIDlg.h"

#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entries run from 0 to 14 in order, so an entry's index equals its byte count and the index
// can serve as the setting's value. The combo box has no parent here; the layout it is added to
// gives it one.
QComboBox *byteCountCombo()
{
    auto *combo = new QComboBox;
    for (int n = 0; n <= 14; ++n)
        combo->addItem(QString::number(n));
    return combo;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMpestiTexts[] = {
    {"M-PESTI Setting", "M-PESTI 參數設定", "M-PESTI 参数设置"},
    {"Detail Report", "詳細報告", "详细报告"},
    {"Virtual Wire Startup Setting", "Virtual Wire 起始設定", "Virtual Wire 起始设置"},
    {"Initiator to Target", "發起端至目標端", "发起端至目标端"},
    {"Target to Initiator", "目標端至發起端", "目标端至发起端"},
    {"Bytes", "位元組", "字节"},
    {"Set color of data", "設定資料的顏色", "设置数据的颜色"},
    {"Initiator", "發起端", "发起端"},
    {"Target", "目標端", "目标端"},
    {"Header", "標頭", "头部"},
    {"End Point", "端點", "端点"},
    {"Dst. Wire", "目的 Wire", "目的 Wire"},
    {"Padding", "填充", "填充"},
};

} // namespace

MPESTIDlg::MPESTIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("M-PESTI Setting"));
    SetDialogTexts(kMpestiTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("M-PESTI")});
    channel->addWidget(m_channels);
    m_detail = new QCheckBox(tr("Detail Report"));
    channel->addWidget(m_detail);
    auto *startup = new QGroupBox(tr("Virtual Wire Startup Setting"));
    auto *startupRows = new QGridLayout(startup);
    m_inputs = byteCountCombo();
    m_outputs = byteCountCombo();
    startupRows->addWidget(new QLabel(tr("Initiator to Target")), 0, 0);
    startupRows->addWidget(m_inputs, 0, 1);
    startupRows->addWidget(new QLabel(tr("Bytes")), 0, 2);
    startupRows->addWidget(new QLabel(tr("Target to Initiator")), 1, 0);
    startupRows->addWidget(m_outputs, 1, 1);
    startupRows->addWidget(new QLabel(tr("Bytes")), 1, 2);
    channel->addWidget(startup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    colours->addWidget(new QLabel(tr("Set color of data")));
    const QString names[kPickers] = {tr("Initiator"), tr("Target"),    tr("Header"),
                                     tr("End Point"), tr("Dst. Wire"), tr("Padding")};
    auto *pickerGrid = new QGridLayout;
    for (int i = 0; i < kPickers; ++i) {
        m_pickers[i] = new CColorPicker;
        m_pickers[i]->InitItems();
        // Two pickers share a row, each with its label in the column before it. Picker 3, for
        // example, has its label in row 1, column 2 and itself in column 3.
        pickerGrid->addWidget(new QLabel(names[i]), i / 2, (i % 2) * 2);
        pickerGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }
    colours->addLayout(pickerGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    using namespace MPesti;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (uint8_t word : {kDecoderFlagsWord, uint8_t(0), uint8_t(1), uint8_t(2)})
        m_fields.StoreFromZero(word);
    m_fields.BindRange(m_range, kRangeFrom, kRangeTo)
        .BindCheck(m_detail, kDetail)
        .BindCombo(m_inputs, kInputBytes, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_outputs, kOutputBytes, 0, FieldBinder::Beyond::kLast);
    // Picker i belongs to kColourSlots[i], so the order of the names above must match the order of
    // the slots.
    for (int i = 0; i < kPickers; ++i)
        m_fields.BindCombo(m_pickers[i], kColourSlots[i], 0, FieldBinder::Beyond::kNone);

    // OnDefault changes widgets only, so opening and cancelling the dialog does not mark the block
    // as set up. The return keeps the loads below from replacing the defaults with the block's
    // unset values. Called from a constructor, OnDefault is this class's version even if a
    // subclass overrides it.
    if (!kValid.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_fields.Load(cfg);
}

// Nothing reaches the settings block from here; the values stay in the widgets until StoreSettings
// runs.
void MPESTIDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    for (int i = 0; i < kPickers; ++i)
        m_pickers[i]->setCurrentIndex(int(MPesti::kColourSlots[i].Default()));
    // The default byte count can be passed as an index because the list starts at 0 and has no
    // gaps.
    m_inputs->setCurrentIndex(MPesti::kInputBytes.defaultValue());
    m_outputs->setCurrentIndex(MPesti::kOutputBytes.defaultValue());
    m_range->SetIndexes(0, 0);
    m_detail->setChecked(MPesti::kDetail.defaultValue());
}

bool MPESTIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_fields.Store(cfg);
    m_channels->Store(cfg);
    // The mark is written after both stores, so neither can overwrite it. Without it the next
    // dialog would ignore the stored values and show the defaults.
    MPesti::kValid.set(cfg, true);
    return true;
}
