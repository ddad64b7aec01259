/*
 * Edits the Microwire settings of a configuration block. The constructor builds the controls and
 * then loads them, either from the block, through the field layout of the version it was stored
 * with, or from the defaults when the block carries no stored flag. Until StoreSettings() runs,
 * changes live in the controls alone; it rewrites the block in the current layout, so settings of
 * an older version are converted by being stored again. Channels, pickers and combo boxes are
 * matched to their fields by index, while EEPROM parts go by part number.
 */
#include "plugins/dec_microwire/MicrowireDlg.h"

#include "plugins/dec_microwire/MicrowireSettings.h"


#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The rows share one parent widget, in which Qt would treat all the radio buttons as a single
// exclusive set. A button group for each row lets every row keep its own choice; the box owns the
// group.
void pair(QWidget *box, QGridLayout *grid, int row, const QString &label, QRadioButton *a, QRadioButton *b)
{
    auto *group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(a, row, 1);
    grid->addWidget(b, row, 2);
}

// An index beyond the list leaves the box blank instead of picking a wrong entry: a stored 5 in a
// two-entry box selects nothing.
void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMicrowireTexts[] = {
    {"Microwire Settings", "Microwire 參數設定", "Microwire 参数设置"},
    {"Chip Select Channel (CS)", "晶片選擇通道 (CS)", "片选通道 (CS)"},
    {"Clock Channel (CLK)", "時脈通道 (CLK)", "时钟通道 (CLK)"},
    {"Data In Channel (DI)", "資料輸入通道 (DI)", "数据输入通道 (DI)"},
    {"Data Out Channel (DO)", "資料輸出通道 (DO)", "数据输出通道 (DO)"},
    {"Chip Select Edge", "晶片選擇極性", "片选极性"},
    {"Data Edge(DI)", "資料取樣緣(DI)", "数据采样沿(DI)"},
    {"Data Edge(DO)", "資料取樣緣(DO)", "数据采样沿(DO)"},
    {"Show data in report", "報告資料顯示", "报告数据显示"},
    {"Active High", "高電位有效", "高电平有效"},
    {"Active Low", "低電位有效", "低电平有效"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"Ok", "確定", "确定"},
    {"Data", "資料", "数据"},
    {"Report", "報告", "报告"},
    {"Microchip -- 93xx46A or 93xx46C, 8 Bits", "Microchip -- 93xx46A 或 93xx46C，8 位元", "Microchip -- 93xx46A 或 93xx46C，8 位"},
    {"Microchip -- 93xx46B or 93xx46C, 16 Bits", "Microchip -- 93xx46B 或 93xx46C，16 位元", "Microchip -- 93xx46B 或 93xx46C，16 位"},
    {"Microchip -- 93xx56A or 93xx56C, 8 Bits", "Microchip -- 93xx56A 或 93xx56C，8 位元", "Microchip -- 93xx56A 或 93xx56C，8 位"},
    {"Microchip -- 93xx56B or 93xx56C, 16 Bits", "Microchip -- 93xx56B 或 93xx56C，16 位元", "Microchip -- 93xx56B 或 93xx56C，16 位"},
    {"Microchip -- 93xx66A or 93xx66C, 8 Bits", "Microchip -- 93xx66A 或 93xx66C，8 位元", "Microchip -- 93xx66A 或 93xx66C，8 位"},
    {"Microchip -- 93xx66B or 93xx66C, 16 Bits", "Microchip -- 93xx66B 或 93xx66C，16 位元", "Microchip -- 93xx66B 或 93xx66C，16 位"},
    {"Microchip -- 93xx76A or 93xx76C, 8 Bits", "Microchip -- 93xx76A 或 93xx76C，8 位元", "Microchip -- 93xx76A 或 93xx76C，8 位"},
    {"Microchip -- 93xx76B or 93xx76C, 16 Bits", "Microchip -- 93xx76B 或 93xx76C，16 位元", "Microchip -- 93xx76B 或 93xx76C，16 位"},
    {"Microchip -- 93xx86A or 93xx86C, 8 Bits", "Microchip -- 93xx86A 或 93xx86C，8 位元", "Microchip -- 93xx86A 或 93xx86C，8 位"},
    {"Microchip -- 93xx86B or 93xx86C, 16 Bits", "Microchip -- 93xx86B 或 93xx86C，16 位元", "Microchip -- 93xx86B 或 93xx86C，16 位"},
    {"8 Column", "8 欄", "8 列"},
    {"16 Column", "16 欄", "16 列"},
    {"EEPROMs", "EEPROM 型號", "EEPROM 型号"},
};

} // namespace

CMicrowireDlg::CMicrowireDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Microwire Settings"));
    SetDialogTexts(kMicrowireTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    // The rows follow the Channel enum, since they are addressed by its values.
    m_channels = new ChannelRows(cfg, {tr("Chip Select Channel (CS)"), tr("Clock Channel (CLK)"),
                                       tr("Data In Channel (DI)"), tr("Data Out Channel (DO)")});
    channelLayout->addWidget(m_channels);

    // The titles follow the Picker enum. Picker i is loaded from and stored to kColourSlots[i], so
    // changing the order here alone would put colours under the wrong names.
    m_colours = new ColourPickerGrid({tr("ERASE/WRITE ENABLE"), tr("WRITE"), tr("READ"), tr("ERASE/WRITE DISABLE"),
                                      tr("ERASE"), tr("ERASE ALL"), tr("WRITE ALL")},
                                     2);

    auto *partBox = new QGroupBox(tr("EEPROMs"));
    auto *partLayout = new QVBoxLayout(partBox);
    m_parts = new QComboBox;
    partLayout->addWidget(m_parts);

    auto *dataBox = new QGroupBox(tr("Data"));
    auto *dataGrid = new QGridLayout(dataBox);
    m_csHigh = new QRadioButton(tr("Active High"));
    m_csLow = new QRadioButton(tr("Active Low"));
    m_diRising = new QRadioButton(tr("Rising"));
    m_diFalling = new QRadioButton(tr("Falling"));
    m_doRising = new QRadioButton(tr("Rising"));
    m_doFalling = new QRadioButton(tr("Falling"));
    pair(dataBox, dataGrid, 0, tr("Chip Select Edge"), m_csHigh, m_csLow);
    pair(dataBox, dataGrid, 1, tr("Data Edge(DI)"), m_diRising, m_diFalling);
    pair(dataBox, dataGrid, 2, tr("Data Edge(DO)"), m_doRising, m_doFalling);

    auto *reportBox = new QGroupBox(tr("Report"));
    auto *reportGrid = new QGridLayout(reportBox);
    m_layout = new QComboBox;
    // The position in the list is the stored value: 0 for 8 columns, 1 for 16.
    m_layout->addItems({tr("8 Column"), tr("16 Column")});
    reportGrid->addWidget(new QLabel(tr("Show data in report")), 0, 0);
    reportGrid->addWidget(m_layout, 0, 1);

    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Channel")));
    layout->addWidget(channelBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addWidget(m_colours);
    layout->addWidget(partBox);
    layout->addWidget(dataBox);
    layout->addWidget(reportBox);
    layout->addWidget(new QLabel(tr("Range")));
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("Ok"), tr("Cancel"));

    // Comes last because it sets values on all the controls created above.
    OnInitDialog();
}

// The list is sorted by text, so a position says nothing about the part; the number kept as item
// data finds it. An unknown number selects nothing.
void CMicrowireDlg::selectPart(uint32_t number)
{
    m_parts->setCurrentIndex(m_parts->findData(int(number)));
}

// Fills the lists first and then chooses the source of the values. Channels, range, colours and
// layout are read the same way for every stored version; the part and the edges depend on the
// version.
void CMicrowireDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    m_parts->clear();
    for (int i = 0; i < Microwire::kPartCount; ++i) {
        const Microwire::EepromPart &part = Microwire::kParts[i];
        m_parts->addItem(QString::fromLatin1("%1, %2 Bits").arg(QLatin1String(part.name)).arg(part.dataBits),
                         part.number);
    }
    // Sorts by the shown text, and each item keeps its part number. This has to precede the
    // selection by position in OnDefault(), where 0 means the first entry of the sorted list.
    m_parts->model()->sort(0);
    // Without the flag nothing else in the block is read. The call made during construction
    // reaches this class's OnDefault(), even if a derived class overrides it.
    if (!Microwire::kStoredFlag.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    using namespace Microwire;
    selectIndex(m_range->From(), kRangeFrom.get(cfg));
    selectIndex(m_range->To(), kRangeTo.get(cfg));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(kColourSlots[i].Get(cfg)));
    selectIndex(m_layout, kLayout.get(cfg));
    const uint32_t version = Version(cfg);
    if (version == 0) {
        const uint32_t part = kOldPart.get(cfg);
        // Version 0 part numbers above 9 fall back to part 0. Its chip select and DI bits also
        // have the opposite sense of the later versions: set means active low and falling, while
        // the DO bit means rising throughout.
        selectPart(part > 9 ? 0 : part);
        (kOldCsLow.get(cfg) ? m_csLow : m_csHigh)->setChecked(true);
        (kOldDiFalling.get(cfg) ? m_diFalling : m_diRising)->setChecked(true);
        (kOldDoRising.get(cfg) ? m_doRising : m_doFalling)->setChecked(true);
    } else if (version == 1 || version == 2) {
        // Version 1 splits the part number over two fields: a low field of 1 and a high field of 3
        // give 1 + 2 * 3 = part 7. Version 2 has it in one field.
        if (version == 1)
            selectPart(kOldPartLow.get(cfg) + 2 * kOldPartHigh.get(cfg));
        else
            selectPart(kPart.get(cfg));
        (kCsHigh.get(cfg) ? m_csHigh : m_csLow)->setChecked(true);
        (kDiRisingBit.get(cfg) ? m_diRising : m_diFalling)->setChecked(true);
        (kDoRisingBit.get(cfg) ? m_doRising : m_doFalling)->setChecked(true);
    }
}

// Changes only the controls; the block keeps its values until StoreSettings(). It serves both the
// Default button and the opening of a block without stored settings.
void CMicrowireDlg::OnDefault()
{
    // Each signal gets the input of its own index: CS 0, CLK 1, DI 2, DO 3.
    for (int i = 0; i < kChannelCount; ++i)
        m_channels->SetValue(i, i);
    m_range->SetIndexes(0, 0);
    m_parts->setCurrentIndex(0);
    m_layout->setCurrentIndex(0);
    m_csHigh->setChecked(true);
    m_diRising->setChecked(true);
    m_doFalling->setChecked(true);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(Microwire::kColourSlots[i].Default()));
}

// Everything is written from the controls, so a control left blank loses the value that was in the
// block.
bool CMicrowireDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // A blank box has index -1, which is stored as 0.
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    // The flags and the first three words are cleared before any field is set, so that no bits of
    // an older layout survive between the new fields. A field set above this point could be wiped
    // out again.
    cfg->wDecoderFlags = 0;
    for (int i = 0; i < 3; ++i)
        Microwire::Word(cfg, i) = 0;
    m_channels->Store(cfg);
    using namespace Microwire;
    for (int i = 0; i < kPickerCount; ++i)
        kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    // No selected part stores 255, which reads as part 0.
    kPart.set(cfg, m_parts->currentIndex() >= 0 ? uint32_t(m_parts->currentData().toInt()) : 0xFF);
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kCsHigh.set(cfg, m_csHigh->isChecked());
    kDiRisingBit.set(cfg, m_diRising->isChecked());
    kDoRisingBit.set(cfg, m_doRising->isChecked());
    kLayout.set(cfg, sel(m_layout));
    // The flag makes the next opening load these values rather than the defaults, and the version
    // tells it which layout to read them with. Both must go with the fields written above.
    kStoredFlag.set(cfg, true);
    kVersionField.set(cfg, kCurrentVersion);
    return true;
}
