/*
 * Builds the HDQ settings dialog and moves values between its controls and the host's settings
 * block. The constructor creates the controls, then either fills them from the block or, when the
 * stored mark is absent, calls OnDefault. OnBattery keeps the model list in step with the battery
 * box and takes its selection from m_storedModel, so that member and the box must be set before it
 * runs. StoreSettings packs the controls back into the block and sets the mark that the
 * constructor looks for.
 */
#include "plugins/dec_hdq/HDQDlg.h"

#include "plugins/dec_hdq/HdqRegisterTables.h"
#include "plugins/dec_hdq/HdqSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Hdq;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHdqTexts[] = {
    {"HDQ Settings", "HDQ 參數設定", "HDQ 参数设置"},
    {"Set the HDQ channel", "設定 HDQ 通道", "设置 HDQ 通道"},
    {" IC Model", " IC 型號", " IC 型号"},
    {"Break", "中斷", "中断"},
    {"Break Recovery", "中斷恢復", "中断恢复"},
    {"Address", "位址", "地址"},
    {"Read", "讀取", "读取"},
    {"Write", "寫入", "写入"},
    {"Data", "資料", "数据"},
    {"Show Battery Information", "顯示電池資訊", "显示电池信息"},
    {"Inverse Waveform (IDLE low)", "波形反相 (IDLE 為低)", "波形反相 (IDLE 为低)"},
};

} // namespace

HDQDlg::HDQDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("HDQ Settings"));
    SetDialogTexts(kHdqTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    channels->addWidget(new QLabel(tr("Set the HDQ channel")));
    m_channel = new ChannelRows(cfg, {tr("HDQ")});
    channels->addWidget(m_channel);
    auto *batteryGroup = new QGroupBox;
    auto *batteryBox = new QVBoxLayout(batteryGroup);
    m_battery = new QCheckBox(tr("Show Battery Information"));
    batteryBox->addWidget(m_battery);
    // The leading space is also in the kHdqTexts entry, so the two strings have to change
    // together.
    batteryBox->addWidget(new QLabel(tr(" IC Model")));
    m_models = new QListWidget;
    m_models->setMaximumHeight(90);
    batteryBox->addWidget(m_models);
    channels->addWidget(batteryGroup);
    m_inverted = new QCheckBox(tr("Inverse Waveform (IDLE low)"));
    channels->addWidget(m_inverted);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // Six pickers in the order of kColourSlots and of the Picker enum; the loops that load, reset
    // and store the colours use the same index for picker and slot.
    m_colours = new ColourPickerGrid(
        {tr("Break"), tr("Break Recovery"), tr("Address"), tr("Read"), tr("Write"), tr("Data")}, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    // Qt emits clicked for a user's click but not for setChecked, which is why the constructor and
    // OnDefault call OnBattery themselves after setting the box.
    connect(m_battery, &QCheckBox::clicked, this, &HDQDlg::OnBattery);

    m_colours->InitItems();
    // A block the dialog or DefaultSettings never wrote opens with the defaults.
    if ((kStoredField.get(cfg) & kStoredMark) == 0) {
        // Called during construction, this virtual call runs HDQDlg's own OnDefault. The controls
        // it touches all exist by now.
        OnDefault();
        return;
    }
    m_channel->Load(cfg);
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, p));
    m_battery->setChecked(kBatteryField.get(cfg));
    m_storedModel = kModelField.get(cfg);
    m_inverted->setChecked(kInvertedField.get(cfg));
    OnBattery();
}

// Rebuilding the list drops its current row. A user who picks a model, unticks the box and ticks
// it again therefore gets the model from m_storedModel back, not the row picked last; only the
// constructor and OnDefault set that member.
void HDQDlg::OnBattery()
{
    m_models->clear();
    for (const char *name : kModelNames)
        m_models->addItem(QString::fromLatin1(name));
    if (m_battery->isChecked()) {
        m_models->setEnabled(true);
        // Only the names the list holds: a model past the fifth one selects the first.
        m_models->setCurrentRow(m_storedModel > 4 ? 0 : int(m_storedModel));
    } else {
        m_models->setEnabled(false);
        m_models->setCurrentRow(-1);
        m_models->clearSelection();
    }
}

void HDQDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, int(kColourSlots[p].Default()));
    m_battery->setChecked(false);
    // Has to precede OnBattery, which reads it whenever the box is ticked.
    m_storedModel = 0;
    OnBattery();
    m_range->SetIndexes(0, 0);
    m_inverted->setChecked(false);
}

bool HDQDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kStoredMark;
    // Words 0-2 are written whole.
    uint32_t colours = 0;
    // Starts from zero and folds in one slot per pass, so no colour bits from the earlier word
    // survive.
    for (int p = 0; p < 6; ++p)
        colours = kColourSlots[p].Into(colours, uint32_t(m_colours->Index(p)));
    cfg->dwSettings[2] = colours;
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // A list without selection counts as -1; nothing reads the model while the box is unticked.
    const int row = m_models->currentRow() >= 0 && m_battery->isChecked() ? m_models->currentRow() : -1;
    // The model as the dialog has always packed it: a row of -1 sets every bit above the box's.
    cfg->dwSettings[1] = uint32_t(int32_t(kBatteryField.At(m_battery->isChecked())) +
                                  row * int32_t(kModelField.At(1)));
    // Comes after the whole-word assignments above, which would erase a bit set earlier in one of
    // those words.
    kInvertedField.set(cfg, m_inverted->isChecked());
    // Keeps the low 16 bits, so a value of -1 would be stored as 65535.
    cfg->iChannelMap[0] = m_channel->Value(0) & 0xFFFF;
    return true;
}
