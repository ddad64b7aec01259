/*
 * Builds the ULPI settings dialog and moves its state to and from the plug-in's configuration
 * block. The constructor lays out the controls, fills the lists, connects the handlers and then
 * loads either the stored settings or the defaults; StoreSettings packs the controls back into the
 * channel map and setting words. While m_loading is set, the Data 0 and quick-setting handlers
 * stay silent, so a load has to run them itself once all the values are in. With the quick setting
 * on, Data 0 alone decides the channels of Data 1 to Data 7.
 */
#include "plugins/dec_ulpi/ULPIDlg.h"

#include "plugins/dec_ulpi/UlpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Ulpi;

namespace {

// The position in these tables is the item number that also selects the label, the colour picker
// and the stored colour, so both tables must keep the same order as the colour defaults.
const char *const kUlpiItems[5] = {"TURN", "TxCMD", "TxData", "RxCMD", "RxData"};
const char *const kUsbItems[5] = {"SYNC", "PID", "Data", "CRC", "EOP"};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUlpiTexts[] = {
    {"Data", "資料", "数据"},
    {"ULPI Settings", "ULPI 參數設定", "ULPI 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Decode", "解碼", "解码"},
    {"Start", "起始", "起始"},
    {"End", "結束", "结束"},
    {"Quick Setting", "快速設定", "快速设置"},
};

} // namespace

ULPIDlg::ULPIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("ULPI Settings"));
    SetDialogTexts(kUlpiTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channels = new QGridLayout(channelBox);
    const QString names[12] = {tr("CLK"),    tr("DIR"),    tr("STP"),    tr("NXT"),    tr("Data 0"), tr("Data 1"),
                               tr("Data 2"), tr("Data 3"), tr("Data 4"), tr("Data 5"), tr("Data 6"), tr("Data 7")};
    for (int i = 0; i < 12; ++i) {
        m_channels[size_t(i)] = new QComboBox;
        // Control lines in the first column, the data lines in two more.
        const int column = i < 4 ? 0 : 1 + (i - 4) / 4;
        // For Data 5, i is 9: the column is 1 + 5 / 4 = 2 and the row is 5 % 4 = 1. Each logical
        // column takes two grid columns, the label and then its list.
        const int row = i < 4 ? i : (i - 4) % 4;
        channels->addWidget(new QLabel(names[i]), row, 2 * column);
        channels->addWidget(m_channels[size_t(i)], row, 2 * column + 1);
    }
    m_quick = new QCheckBox(tr("Quick Setting"));
    channels->addWidget(m_quick, 4, 2, 1, 2);
    parameters->addWidget(channelBox);
    auto *decodeRow = new QHBoxLayout;
    decodeRow->addWidget(new QLabel(tr("Decode")));
    m_decode = new QComboBox;
    m_decode->addItems({tr("ULPI"), tr("USB")});
    decodeRow->addWidget(m_decode);
    decodeRow->addStretch(1);
    parameters->addLayout(decodeRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    auto *colourGrid = new QGridLayout;
    for (int item = 0; item < 5; ++item) {
        m_items[size_t(item)] = new QLabel;
        m_colours[size_t(item)] = new CColorPicker;
        // Three items a row: item 4 lands in row 1, with its label in grid column 2 and its picker
        // in column 3.
        colourGrid->addWidget(m_items[size_t(item)], item / 3, 2 * (item % 3));
        colourGrid->addWidget(m_colours[size_t(item)], item / 3, 2 * (item % 3) + 1);
    }
    colours->addLayout(colourGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("Start"), tr("End")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // The pickers and channel lists need their entries before the loading below can select one by
    // index.
    for (CColorPicker *picker : m_colours)
        picker->InitItems();
    for (QComboBox *list : m_channels)
        fillChannels(list, maxChannels());
    // activated is emitted for a user's choice only, so selecting the mode from code while loading
    // does not replace the stored colours with defaults.
    connect(m_decode, QOverload<int>::of(&QComboBox::activated), this, &ULPIDlg::onDecodeChanged);
    // currentIndexChanged also fires when code sets the index, hence the m_loading check here and
    // in the toggled handler below.
    connect(m_channels[kD0], QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_loading)
            onData0Changed();
    });
    connect(m_quick, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            onQuickSetting();
    });

    // A word 0 the dialog never stored opens with the defaults.
    if (kStoredMarkField.get(cfg) != 1) {
        OnDefault();
        showItemNames(0);
        return;
    }
    // Without this, setting the check box and Data 0 would run the handlers while the other lists
    // are only half loaded.
    m_loading = true;
    m_quick->setChecked(kQuickSettingBit.get(cfg));
    // A stored channel beyond the list's end selects nothing, and StoreSettings then leaves that
    // stored value as it was.
    for (int i = 0; i < 12; ++i)
        m_channels[size_t(i)]->setCurrentIndex(cfg->iChannelMap[i] < m_channels[size_t(i)]->count() ? cfg->iChannelMap[i] : -1);
    for (int item = 0; item < 5; ++item)
        m_colours[size_t(item)]->setCurrentIndex(ItemColour(cfg, item));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // A stored mode above 1 has no entry in the list and is shown as USB.
    m_decode->setCurrentIndex(Mode(cfg->dwSettings[0]) < 2 ? int(Mode(cfg->dwSettings[0])) : 1);
    m_loading = false;
    // The mode was set from code, which emits no activated signal, so the item names are put up
    // here, followed by the two handlers held back during loading.
    showItemNames(m_decode->currentIndex());
    onData0Changed();
    onQuickSetting();
}

int ULPIDlg::maxChannels() const
{
    // A channel count of 0 is taken as 16, and anything above 128 is cut to 128.
    const uint32_t n = Cfg()->dwMaxCh;
    return n == 0 ? 16 : int(n > 128 ? 128 : n);
}

void ULPIDlg::fillChannels(QComboBox *list, int count)
{
    // clear() drops the selection, so it is saved first and restored if it still fits the new
    // length. Signals are blocked because refilling the Data 0 list would otherwise run
    // onData0Changed and move Data 1 to Data 7.
    const int kept = list->currentIndex();
    const QSignalBlocker quiet(list);
    list->clear();
    for (int n = 0; n < count; ++n)
        list->addItem(QString::fromLatin1(InputChannelLabel(Cfg(), n).c_str()));
    list->setCurrentIndex(kept < count ? kept : -1);
}

void ULPIDlg::showItemNames(int mode)
{
    for (int item = 0; item < 5; ++item)
        m_items[size_t(item)]->setText(
            DialogTextIn(tr(mode == 0 ? kUlpiItems[item] : kUsbItems[item]), kUlpiTexts, CurrentDialogLanguage()));
}

void ULPIDlg::onDecodeChanged(int mode)
{
    // Changing the mode also replaces the five colours with that mode's defaults, so colours
    // picked earlier in the dialog are lost.
    showItemNames(mode);
    const int *defaults = mode == 0 ? kUlpiColours : kUsbColours;
    for (int item = 0; item < 5; ++item)
        m_colours[size_t(item)]->setCurrentIndex(defaults[item]);
}

void ULPIDlg::onData0Changed()
{
    const int d0 = m_channels[kD0]->currentIndex();
    // With Data 0 on channel 4, Data 1 gets 5 and Data 7 gets 11. A line that would run past its
    // list is left without a selection.
    if (m_quick->isChecked() && d0 >= 0)
        for (int k = 1; k < 8; ++k)
            m_channels[size_t(kD0 + k)]->setCurrentIndex(d0 + k < m_channels[size_t(kD0 + k)]->count() ? d0 + k : -1);
    // The quick setting needs eight consecutive channels: with 16 channels, Data 0 may be at most
    // 8, which puts Data 7 on 15.
    m_quick->setEnabled(d0 <= maxChannels() - 8);
}

void ULPIDlg::onQuickSetting()
{
    const bool quick = m_quick->isChecked();
    for (int k = 1; k < 8; ++k)
        m_channels[size_t(kD0 + k)]->setEnabled(!quick);
    fillChannels(m_channels[kD0], quick ? maxChannels() - 8 : maxChannels());
    // fillChannels blocks the Data 0 list's signals, so the other data lines are brought into step
    // by hand.
    if (quick)
        onData0Changed();
}

void ULPIDlg::OnDefault()
{
    m_loading = true;
    m_quick->setChecked(true);
    // Each line gets the channel of its own number, CLK on 0 through Data 7 on 11.
    for (int i = 0; i < 12; ++i)
        m_channels[size_t(i)]->setCurrentIndex(i < m_channels[size_t(i)]->count() ? i : -1);
    m_range->SetIndexes(0, 0);
    m_decode->setCurrentIndex(0);
    for (int item = 0; item < 5; ++item)
        m_colours[size_t(item)]->setCurrentIndex(kUlpiColours[item]);
    m_loading = false;
    onData0Changed();
    onQuickSetting();
}

bool ULPIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 12;
    for (int i = 0; i < 12; ++i) {
        // A list without a selection keeps the channel the block had.
        const int n = m_channels[size_t(i)]->currentIndex();
        if (n >= 0)
            cfg->iChannelMap[i] = n;
    }
    const uint32_t start = m_range->FromIndex(), end = m_range->ToIndex();
    // A mode list without a selection is stored as mode 0. The stored mark goes into the same
    // word, so that the next opening loads these settings instead of the defaults.
    const int decode = m_decode->currentIndex();
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(start) | kRangeTo.At(end) | (m_quick->isChecked() ? kQuickSetting : 0) |
                         kMode.At(uint32_t(decode < 0 ? 0 : decode)) | kStoredMark;
    // Words 1 and 2 are each cleared before the field setters that follow them; clearing later
    // could wipe bits just written.
    cfg->dwSettings[1] = 0;
    for (int item = 0; item < 5; ++item)
        kItemColours[item].Set(cfg, uint32_t(m_colours[size_t(item)]->currentIndex()));
    cfg->dwSettings[2] = 0;
    kSetByOk.set(cfg, true);
    return true;
}
