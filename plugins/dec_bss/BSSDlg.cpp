/*
 * Builds the BSS settings dialog and moves its values to and from the host's settings block. The
 * constructor creates the controls, then fills them from the block if its valid flag is set and
 * from OnDefault if not. Changing a control touches only the dialog; StoreSettings writes the
 * block and sets the flag, so the next dialog shows what was stored. The colour pickers, the
 * stored colour slots and the default colours are matched by index alone and must keep the same
 * order.
 */
#include "plugins/dec_bss/BSSDlg.h"

#include "plugins/dec_bss/BssSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

using namespace Bss;

namespace {

// The chip table: the chips whose register texts the detail report knows.
struct ChipRow {
    // The number kept in the settings and attached to the combo box item, independent of the row
    // the chip is shown in.
    int32_t id;
    const char *name;
};
// The entry with id -1 ends the constructor's loop, so a new chip must go before it.
const ChipRow kChips[] = {{0, "ST L9910"}, {-1, ""}};

// The label beside the spin after it moved: like the framework's, without its leading blank.
QString spinLabel(const _PLUGINCFG *cfg, int position)
{
    char text[32];
    if (cfg->dwFlags & kCfgPortLabels)
        std::snprintf(text, sizeof text, "%c%d", char('A' + position / 32 + ((cfg->dwFlags & kCfgPortShift) ? 1 : 0)),
                      position % 32);
    else if (cfg->dwFlags & kCfgDsoChannels)
        std::snprintf(text, sizeof text, "DSO %d", position + 1);
    else
        std::snprintf(text, sizeof text, "CH %d", position);
    return QString::fromLatin1(text);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kBssTexts[] = {
    {"BSS Settings", "BSS 參數設定", "BSS 参数设置"},
    {"Time Scale Select", "時間刻度選擇", "时间刻度选择"},
    {"Direction", "方向", "方向"},
    {"Address", "位址", "地址"},
    {"Register", "暫存器", "寄存器"},
    {"Read", "讀取", "读取"},
    {"Write", "寫入", "写入"},
    {"Data", "資料", "数据"},
    {"ChipSet", "晶片組", "芯片组"},
    {"Detail Report", "詳細報告", "详细报告"},
    {"Startup Setting", "起始設定", "起始设置"},
};

} // namespace

BSSDlg::BSSDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("BSS Settings"));
    SetDialogTexts(kBssTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channelLabel = new QLabel;
    m_channelLabel->setMinimumWidth(60);
    m_channel = new QSpinBox;
    // The last channel is one below the count: 16 channels give 0 to 15. A count of 0, or one that
    // turns negative as an int, leaves only channel 0.
    m_channel->setRange(0, int(cfg->dwMaxCh) > 0 ? int(cfg->dwMaxCh) - 1 : 0);
    channelRow->addWidget(m_channelLabel);
    channelRow->addWidget(m_channel);
    channelRow->addStretch(1);
    channels->addLayout(channelRow);
    m_detail = new QCheckBox(tr("Detail Report"));
    channels->addWidget(m_detail);
    auto *startup = new QGroupBox(tr("Startup Setting"));
    auto *startupRow = new QHBoxLayout(startup);
    startupRow->addWidget(new QLabel(tr("Time Scale Select")));
    m_timeScale = new QComboBox;
    m_timeScale->addItems({QStringLiteral("0"), QStringLiteral("1")});
    startupRow->addWidget(m_timeScale);
    channels->addWidget(startup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // Picker k is loaded from and stored to colour field k, so moving a caption here without
    // moving its slot and default would swap colours.
    m_colours =
        new ColourPickerGrid({tr("Direction"), tr("Address"), tr("Register"), tr("Read"), tr("Write"), tr("Data")}, 2);
    colours->addWidget(m_colours);
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(new QLabel(tr("ChipSet")));
    m_chip = new QComboBox;
    chipRow->addWidget(m_chip, 1);
    colours->addLayout(chipRow);

    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    for (const ChipRow *chip = kChips; chip->id != -1; ++chip)
        m_chip->addItem(QString::fromLatin1(chip->name), chip->id);
    // Sorting by name can separate a chip's row from its id, which is why loading searches by id
    // and storing reads the item's data.
    m_chip->model()->sort(0);
    connect(m_channel, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) { onChannel(v); });

    // A block without the flag holds no settings of this dialog, so its fields are not read into
    // the controls; the defaults are shown and the block stays as it is until it is stored.
    if (!kValidFlag.get(cfg)) {
        OnDefault();
        return;
    }
    {
        // Holds back valueChanged, so onChannel does not run and the label is set once, below, in
        // the framework's form.
        const QSignalBlocker block(m_channel);
        m_channel->setValue(cfg->iChannelMap[0]);
    }
    m_channelLabel->setText(QString::fromLatin1(InputChannelLabel(cfg, cfg->iChannelMap[0]).c_str()));
    for (int k = 0; k < kColourFields; ++k)
        m_colours->SetIndex(k, ColourField(cfg, k));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_timeScale->setCurrentIndex(StartTimeScale(cfg) ? 1 : 0);
    m_detail->setChecked(DetailReport(cfg));
    // An id that is not in the list gives -1 and leaves the combo box with nothing selected;
    // StoreSettings then writes chip 0.
    const int chip = m_chip->findData(int(ChipIndex(cfg)));
    m_chip->setCurrentIndex(chip);
}

void BSSDlg::onChannel(int position) { m_channelLabel->setText(spinLabel(Cfg(), position)); }

void BSSDlg::OnDefault()
{
    // The controls change, the block only on OK.
    {
        const QSignalBlocker block(m_channel);
        m_channel->setValue(0);
    }
    m_channelLabel->setText(QString::fromLatin1(InputChannelLabel(Cfg(), 0).c_str()));
    for (int k = 0; k < kColourFields; ++k)
        m_colours->SetIndex(k, kDefaultColours[k]);
    m_timeScale->setCurrentIndex(0);
    m_detail->setChecked(true);
    // The first row after sorting, which is not tied to a particular id.
    m_chip->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
}

bool BSSDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The flags and words 0-2 are written whole.
    cfg->wDecoderFlags = 0;
    // The words are cleared before any field is set, so bits that none of the setters below writes
    // end as 0. A setter moved above this line would lose what it wrote to these words.
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    cfg->iChannelMap[0] = m_channel->value();
    for (int k = 0; k < kColourFields; ++k)
        kColourSlots[k].Set(cfg, uint32_t(m_colours->Index(k)));
    kTimeScaleField.set(cfg, m_timeScale->currentIndex() & 1);
    kDetailField.set(cfg, m_detail->isChecked());
    kChipField.set(cfg, m_chip->currentIndex() >= 0 ? uint32_t(m_chip->currentData().toInt()) : 0);
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // Without this flag the constructor would ignore the values just stored and show the defaults
    // again.
    kValidFlag.set(cfg, true);
    return true;
}
