/*
 * Builds the settings dialog, loads it from the host's settings block and writes it back on
 * request. The constructor creates the controls, connects Data 0 and the quick box to their
 * handlers, then takes either the stored values or the defaults. Both paths end in onData0Changed
 * and onQuickSetting, which keep the channel lists in step with the quick box. StoreSettings reads
 * the controls and packs them into the block; the defaults touch only the controls until then.
 */
#include "plugins/dec_bt1120/BT1120Dlg.h"

#include "plugins/dec_bt1120/Bt1120Settings.h"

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
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace Bt1120;

namespace {

// The colour pickers in the dialog's order, and the nibble of word 2 each one writes.
constexpr int kPickerNibble[7] = {kColourSav, kColourAncillary, kColourData, kColourCbd, kColourCrc, kColourLn,
                                  kColourEav};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kBt1120Texts[] = {
    {"BT1120 Settings", "BT1120 參數設定", "BT1120 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Quick Setting", "快速設定", "快速设置"},
    {"Stream", "資料流", "数据流"},
    {"Y stream", "Y 資料流", "Y 数据流"},
    {"CB/CR stream", "CB/CR 資料流", "CB/CR 数据流"},
};

} // namespace

// The channel count is capped at 128 and then serves as the limit for list lengths and channel
// indexes throughout the class.
BT1120Dlg::BT1120Dlg(_PLUGINCFG *cfg, QWidget *parent)
    : PluginSettingsDialog(cfg, parent), m_block(cfg), m_channelCount(int(std::min<uint32_t>(cfg->dwMaxCh, 128)))
{
    setWindowTitle(tr("BT1120 Settings"));
    SetDialogTexts(kBt1120Texts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *rows = new QGridLayout(channelGroup);
    QStringList names{tr("CLK")};
    for (int i = 0; i < 8; ++i)
        names << tr("Data %1").arg(i);
    // Slots fill two columns of five rows: CLK to Data 3 on the left, Data 4 to Data 7 on the
    // right. That leaves row 4 of the right half free for the quick box.
    for (int k = 0; k < kSlots; ++k) {
        auto *list = new QComboBox;
        fillList(list, m_channelCount);
        rows->addWidget(new QLabel(names[k]), k % 5, (k / 5) * 2);
        rows->addWidget(list, k % 5, (k / 5) * 2 + 1);
        m_channels.push_back(list);
    }
    m_quick = new QCheckBox(tr("Quick Setting"));
    rows->addWidget(m_quick, 4, 2, 1, 2);
    parameters->addWidget(channelGroup);
    auto *streamRow = new QHBoxLayout;
    streamRow->addWidget(new QLabel(tr("Stream")));
    m_stream = new QComboBox;
    m_stream->addItems({tr("Y stream"), tr("CB/CR stream")});
    streamRow->addWidget(m_stream, 1);
    parameters->addLayout(streamRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The names must stay in the order of kPickerNibble. LN comes before EAV here, while in the
    // colour word EAV's nibble lies below LN's.
    m_colours = new ColourPickerGrid({tr("SAV"), tr("YA/CA"), tr("YD/CRD"), tr("CBD"), tr("YCR/CCR"), tr("LN"), tr("EAV")}, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});
    // Only Data 0 has a change handler, so setting the other lists from code starts no further
    // updates. The handler also runs when code changes Data 0, whereas clicked is not emitted by
    // setChecked, which is why onQuickSetting is called by hand after loading.
    connect(m_channels[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onData0Changed(); });
    connect(m_quick, &QCheckBox::clicked, this, [this] { onQuickSetting(); });

    m_colours->InitItems();
    const uint32_t word = cfg->dwSettings[kRangeWord];
    // A range word without the dialog's mark, or with bits in its top nibble, means that nothing
    // stored is loaded and the controls take their defaults.
    if (!RangeWordValid(word)) {
        OnDefault();
        return;
    }
    m_quick->setChecked(kQuickField.from(word));
    // A stored channel outside this device's range is pulled to the nearest one: with 16 channels,
    // 20 becomes 15 and -1 becomes 0.
    for (int k = 0; k < kSlots; ++k)
        m_channels[size_t(k)]->setCurrentIndex(std::clamp(cfg->iChannelMap[k], 0, m_channelCount - 1));
    m_range->SetIndexes(kRangeFrom.From(word), kRangeTo.From(word));
    m_stream->setCurrentIndex(ColourDifference(cfg) ? 1 : 0);
    for (int k = 0; k < 7; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, kPickerNibble[k]));
    // With the quick box checked this replaces the stored Data 1 to Data 7 by the channels after
    // Data 0.
    onData0Changed();
    onQuickSetting();
}

// Refills a list and keeps its selection where possible. A new list has index -1 and ends on 0; an
// index past the new end moves to the last entry.
void BT1120Dlg::fillList(QComboBox *list, int count)
{
    // Clearing and refilling would otherwise emit index changes, and for Data 0 each would run
    // onData0Changed on a half-filled list.
    const QSignalBlocker block(list);
    const int keep = list->currentIndex();
    list->clear();
    for (int c = 0; c < count; ++c)
        list->addItem(QString::fromLatin1(InputChannelLabel(m_block, c).c_str()).trimmed());
    list->setCurrentIndex(std::clamp(keep, 0, std::max(count - 1, 0)));
}

void BT1120Dlg::onData0Changed()
{
    const int a = m_channels[1]->currentIndex();
    // With Data 0 on channel 3, Data 1 to Data 7 go to 4 to 10; the minimum holds them at the last
    // channel.
    if (m_quick->isChecked())
        for (int k = 1; k < 8; ++k)
            m_channels[size_t(1 + k)]->setCurrentIndex(std::min(a + k, m_channelCount - 1));
    // The box is usable only while Data 7 still fits: with 16 channels, up to Data 0 on 8, which
    // puts Data 7 on 15.
    m_quick->setEnabled(a <= m_channelCount - 8);
}

void BT1120Dlg::onQuickSetting()
{
    const bool quick = m_quick->isChecked();
    // Slots 0 and 1, CLK and Data 0, stay editable in either mode.
    for (int k = 2; k < kSlots; ++k)
        m_channels[size_t(k)]->setEnabled(!quick);
    // With the box checked Data 0 goes only as far as leaves Data 7 among the channels.
    fillList(m_channels[1], quick ? std::max(m_channelCount - 7, 1) : m_channelCount);
    // fillList blocks signals, so a Data 0 moved by the shorter list has to be passed on to its
    // followers here.
    if (quick)
        onData0Changed();
}

void BT1120Dlg::OnDefault()
{
    m_quick->setChecked(true);
    // Channels 0 to 8 in slot order, the same assignment that WriteDefaults makes.
    for (int k = 0; k < kSlots; ++k)
        m_channels[size_t(k)]->setCurrentIndex(std::min(k, m_channelCount - 1));
    m_range->SetIndexes(0, 0);
    m_stream->setCurrentIndex(0);
    for (int k = 0; k < 7; ++k)
        m_colours->SetIndex(k, int(kColourFields[kPickerNibble[k]].Default()));
    onData0Changed();
    onQuickSetting();
}

// Packs the controls into the block and always reports success. A list without a selection gives
// -1, which is stored as 0.
bool BT1120Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 9;
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = std::max(m_channels[size_t(k)]->currentIndex(), 0);
    // Words 0-2 are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                  kQuickField.At(m_quick->isChecked()) | kDialogMarkField.At(1);
    // The list index is the stored value: 0 for the Y stream, 1 for CB/CR.
    cfg->dwSettings[kStreamWord] = uint32_t(std::max(m_stream->currentIndex(), 0));
    uint32_t colours = 0;
    // Starting from zero leaves bits 28-31 clear, as the seven nibbles cover only bits 0-27.
    for (int k = 0; k < 7; ++k)
        colours = kColourFields[kPickerNibble[k]].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[kColourWord] = colours;
    kStoredFlag.set(cfg, true);
    return true;
}
