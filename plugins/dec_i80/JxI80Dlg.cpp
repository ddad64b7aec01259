/*
 * Builds the settings dialog and moves values between its widgets and the host's block. The
 * constructor lays out the widgets, binds the simple ones to their fields, and then either loads
 * the block or, when it was never written, shows the defaults. Changes of bus width or D/C use run
 * through onDataBus and onDcLine, which enable just the rows and colours that matter.
 * StoreSettings writes the widgets back. Channels, colours and the D/C slot are handled by hand
 * beside the field binder.
 */
#include "plugins/dec_i80/JxI80Dlg.h"

#include "plugins/dec_i80/I80Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace I80;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kI80Texts[] = {
    {"I80 Settings", "I80 參數設定", "I80 参数设置"},
    {"Data Bus", "資料匯流排", "数据总线"},
    {"Bit Order", "位元順序", "位顺序"},
    {"Report Data", "報告資料", "报告数据"},
    {"Setting Color", "設定顏色", "设置颜色"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
    {"Read", "讀取", "读取"},
    {"Write", "寫入", "写入"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"8 Column", "8 欄", "8 列"},
    {"16 Column", "16 欄", "16 列"},
};

} // namespace

JxI80Dlg::JxI80Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("I80 Settings"));
    SetDialogTexts(kI80Texts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    // Row numbers serve as slot numbers throughout, so the names must be added in slot order: WR,
    // RD, CS, D0 to D23, then D/C as row 27.
    QStringList names{tr("WR"), tr("RD"), tr("CS")};
    for (int i = 0; i < 24; ++i)
        names << tr("D%1").arg(i);
    names << tr("D/C");
    m_channels = new ChannelRows(cfg, names);
    channels->addWidget(m_channels);
    m_dcLine = new QCheckBox(tr("On D/C"));
    channels->addWidget(m_dcLine);
    auto *busRow = new QHBoxLayout;
    busRow->addWidget(new QLabel(tr("Data Bus")));
    m_dataBus = new QComboBox;
    // Only the widths whose lines, WR, RD, CS and D/C fit in the capture's channels.
    // A host that does not say how many channels it has is offered every width.
    const int offered = cfg->dwMaxCh ? int(cfg->dwMaxCh) : 128;
    // The table ascends, so the widths offered are its first entries and a combo index is also the
    // width index. With 16 channels, 4, 8, 9 and 12 bits are offered, as 3 + 12 + 1 is 16.
    for (int k = 0; k < kWidths; ++k)
        if (offered >= 3 + kWidthTable[k] + 1)
            m_dataBus->addItem(tr("%1 Bit").arg(kWidthTable[k]));
    busRow->addWidget(m_dataBus);
    busRow->addWidget(new QLabel(tr("Bit Order")));
    m_bitOrder = new QComboBox;
    m_bitOrder->addItems({tr("LSB First"), tr("MSB First")});
    busRow->addWidget(m_bitOrder);
    busRow->addStretch(1);
    channels->addLayout(busRow);
    auto *reportRow = new QHBoxLayout;
    reportRow->addWidget(new QLabel(tr("Report Data")));
    m_reportData = new QComboBox;
    m_reportData->addItems({tr("8 Column"), tr("16 Column")});
    reportRow->addWidget(m_reportData);
    reportRow->addStretch(1);
    channels->addLayout(reportRow);

    // The colours and the range stand in a column of their own beside the tall channel list.
    auto *side = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(side, 0, 0, colourTitle, SectionPicture::Color);
    colours->addWidget(new QLabel(tr("Setting Color")));
    m_colours = new ColourPickerGrid({tr("Command"), tr("Data"), tr("Read"), tr("Write")}, 1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(side, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);
    side->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addLayout(side);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    connect(m_dataBus, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onDataBus(); });
    connect(m_dcLine, &QCheckBox::toggled, this, [this] { onDcLine(); });

    m_colours->InitItems();
    // Words 0-2 and the option word are written whole.
    m_fields.StoreFromZero(kRangeWord).StoreFromZero(kColourWord).StoreFromZero(kBusWord);
    m_fields.StoreFromZero(kDecoderFlagsWord);
    m_fields.BindCombo(m_dataBus, kWidthIndexField, 0, FieldBinder::Beyond::kLast)
        .BindCheck(m_dcLine, kDcUsedField)
        .BindCombo(m_bitOrder, kMsbFirstField, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_reportData, kReportDataField, 0, FieldBinder::Beyond::kLast)
        .BindRange(m_range, kRangeFrom, kRangeTo);
    // A block never written holds nothing to load; the defaults go into the widgets only.
    if (!kWrittenField.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_fields.Load(cfg);
    // The D/C channel stands in the slot after the data lines.
    if (DcUsed(cfg))
        m_channels->SetValue(kSlotDc, cfg->iChannelMap[kSlotData + width()]);
    // Called directly because the combo signals only a changed index; a stored width equal to the
    // one already selected would leave the rows as they were.
    onDataBus();
    for (int k = 0; k < kColourCount; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
}

int JxI80Dlg::width() const
{
    // The index is -1 when no width fits the capture; the clamp makes that the first entry, 4
    // bits.
    const int index = m_dataBus->currentIndex();
    return kWidthTable[std::clamp(index, 0, kWidths - 1)];
}

void JxI80Dlg::onDataBus()
{
    // For 8 bits, rows 0 to 10 are enabled. This loop also disables the D/C row, so onDcLine has
    // to follow and set it again.
    const int count = 3 + width();
    for (int row = 0; row < kSlots; ++row)
        m_channels->EnableRow(row, row < count);
    onDcLine();
}

void JxI80Dlg::onDcLine()
{
    const bool on = m_dcLine->isChecked();
    m_channels->EnableRow(kSlotDc, on);
    // Command and Data colours are used in labels only with the D/C line, so their pickers follow
    // the check box.
    m_colours->Picker(kColourCommand)->setEnabled(on);
    m_colours->Picker(kColourData)->setEnabled(on);
}

void JxI80Dlg::OnDefault()
{
    // The block keeps its slots until OK: a Cancel after Default leaves the decoder as it was.
    for (int k = 0; k < kSlots; ++k)
        m_channels->SetValue(k, k);
    // Entry 1 is 8 bits. If only 4 bits is offered this selects entry 0, and an empty list gives
    // -1, no selection.
    m_dataBus->setCurrentIndex(std::min(1, m_dataBus->count() - 1));
    m_bitOrder->setCurrentIndex(0);
    m_reportData->setCurrentIndex(0);
    m_dcLine->setChecked(false);
    onDataBus();
    // Taken from the same field table as WriteDefaults, so both give the same default colours.
    for (int k = 0; k < kColourCount; ++k)
        m_colours->SetIndex(k, int(kColourField[k].Default()));
    m_range->SetIndexes(0, 0);
}

bool JxI80Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    const int w = width();
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = m_channels->Value(k);
    // Writes its words whole, starting from zero, so the written bit and the colours must be set
    // after it or they would be lost.
    m_fields.Store(cfg);
    kWrittenField.set(cfg, true);
    // With no width to select, index 0 is stored, in step with the 4 bits that width() returns.
    if (m_dataBus->currentIndex() < 0)
        kWidthIndexField.set(cfg, 0);
    for (int k = 0; k < kColourCount; ++k)
        kColourField[k].Set(cfg, uint32_t(m_colours->Index(k)));
    if (m_dcLine->isChecked()) {
        cfg->dwInputCount = uint32_t(3 + w + 1);
        // The decoder looks for D/C right after the data lines. For 8 bits, slot 11 takes the D/C
        // channel in place of the unused D8 row's value and the input count is 12. This must come
        // after the loop that fills the slots from the rows; at 24 bits both slots are 27.
        cfg->iChannelMap[kSlotData + w] = cfg->iChannelMap[kSlotDc];
    } else {
        cfg->dwInputCount = uint32_t(3 + w);
    }
    return true;
}
