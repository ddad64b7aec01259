/*
 * Builds the settings window of the SPI NAND decoder and carries its values between the widgets
 * and the host's settings block. The constructor creates the widgets, connects their signals and
 * then loads the block, falling back to OnDefault when the written flag is not set. Choosing a
 * vendor refills the parts list, and choosing a part runs onPart, which sets the sliders and
 * reading mode from the part database. For that reason stored timings have to be applied after the
 * part is selected. StoreSettings packs the widgets' values back into the block.
 */
#include "plugins/dec_spi_nand/cJxSPI_NANDDLG.h"

#include "plugins/dec_spi_nand/NandDatabase.h"
#include "plugins/dec_spi_nand/SpiNandSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

using namespace SpiNand;

namespace {

constexpr int kDialogColours[5] = {0, 1, 2, 3, 5}; // OpCode, Address, Data In, Data Out, Dummy

// Both timings share this range; QSlider clamps what setValue gets, so a time of 300 would show as
// 255.
QSlider *timeSlider()
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setRange(0, 255);
    return s;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSpiNandTexts[] = {
    {"SPI NAND Settings", "SPI NAND 參數設定", "SPI NAND 参数设置"},
    {"Parameter Settings", "參數設定", "参数设置"},
    {"Start up reading mode", "起始讀取模式", "起始读取模式"},
    {"Command deselect time", "命令取消選擇時間", "命令取消选择时间"},
    {"Clock LOW to output valid", "時脈低至輸出有效", "时钟低至输出有效"},
    {"Address", "位址", "地址"},
    {"Data In", "資料輸入", "数据输入"},
    {"Data Out", "資料輸出", "数据输出"},
    {"Dummy", "虛擬週期", "空周期"},
    {"Refer to #Hold status", "參照 #Hold 狀態", "参照 #Hold 状态"},
    {"Latch IC output data on SCK rise edge", "於 SCK 上升緣鎖存 IC 輸出資料", "在 SCK 上升沿锁存 IC 输出数据"},
    {"Show Calculated Physical Address From Page Address", "顯示由頁位址算出的實體位址", "显示由页地址算出的物理地址"},
    {"Show all repeated Get/Set Feature data", "顯示所有重複的 Get/Set Feature 資料", "显示所有重复的 Get/Set Feature 数据"},
    {"Continuous Read", "連續讀取", "连续读取"},
    {"Buffer Read", "緩衝讀取", "缓冲读取"},
};

} // namespace

cJxSPI_NANDDLG::cJxSPI_NANDDLG(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SPI NAND Settings"));
    SetDialogTexts(kSpiNandTexts);
    auto *parameterTitle = new QLabel(tr("Parameter Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    m_channels = new ChannelRows(cfg, {tr("CS#"), tr("SCK"), tr("SI/SO0"), tr("SO/SO1"), tr("WP/SO2"), tr("HOLD#/SO3")});
    parameters->addWidget(m_channels);
    m_vendors = new QComboBox;
    // Filled before the signals are connected: a combo box moves to index 0 on its first item, and
    // that change must not reach the vendor handler while m_parts does not exist.
    for (int v = 0; v < kNandVendorCount; ++v)
        m_vendors->addItem(QString::fromLatin1(kNandVendors[v].name));
    m_parts = new QListWidget;
    m_parts->setMinimumHeight(90);
    parameters->addWidget(m_vendors);
    parameters->addWidget(m_parts);
    m_hold = new QCheckBox(tr("Refer to #Hold status"));
    parameters->addWidget(m_hold);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(tr("Start up reading mode")));
    m_mode = new QComboBox;
    m_mode->addItems({tr("Continuous Read"), tr("Buffer Read")});
    modeRow->addWidget(m_mode, 1);
    parameters->addLayout(modeRow);
    auto *times = new QGridLayout;
    m_tcsh = timeSlider();
    m_tclqv = timeSlider();
    m_tcshText = new QLabel;
    m_tclqvText = new QLabel;
    m_tclqvLabel = new QLabel(tr("Clock LOW to output valid"));
    times->addWidget(new QLabel(tr("Command deselect time")), 0, 0);
    times->addWidget(m_tcsh, 0, 1);
    times->addWidget(m_tcshText, 0, 2);
    m_latch = new QCheckBox(tr("Latch IC output data on SCK rise edge"));
    times->addWidget(m_latch, 1, 0, 1, 3);
    times->addWidget(m_tclqvLabel, 2, 0);
    times->addWidget(m_tclqv, 2, 1);
    times->addWidget(m_tclqvText, 2, 2);
    parameters->addLayout(times);
    m_physical = new QCheckBox(tr("Show Calculated Physical Address From Page Address"));
    m_repeats = new QCheckBox(tr("Show all repeated Get/Set Feature data"));
    parameters->addWidget(m_physical);
    parameters->addWidget(m_repeats);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("OpCode"), tr("Address"), tr("Data In"), tr("Data Out"), tr("Dummy")}, 2);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    connect(m_vendors, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int v) {
        fillParts(v);
        m_parts->setCurrentRow(0);
        onPart();
    });
    connect(m_parts, &QListWidget::currentRowChanged, this, [this] { onPart(); });
    connect(m_latch, &QCheckBox::toggled, this, [this] { onLatch(); });
    connect(m_tcsh, &QSlider::valueChanged, this, [this] { updateTimes(); });
    connect(m_tclqv, &QSlider::valueChanged, this, [this] { updateTimes(); });

    // Opening: the block's settings, or the Default button's for a block no dialog wrote.
    m_colours->InitItems();
    m_channels->Load(cfg);
    for (int k = 0; k < 5; ++k)
        m_colours->SetIndex(k, SpiNand::ColourIndex(cfg, SpiNand::Colour(k)));
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_tclqv->setValue(int(SpiNand::Tclqv(cfg)));
    m_tcsh->setValue(int(SpiNand::Tcsh(cfg)));
    {
        // Blocked so that the vendor handler does not select part 0 and load its timings; the list
        // is filled below. A stored vendor beyond the table falls back to the last one: with 11
        // vendors, 15 becomes 10.
        const QSignalBlocker block(m_vendors);
        m_vendors->setCurrentIndex(std::min<int>(int(SpiNand::Vendor(cfg)), kNandVendorCount - 1));
    }
    m_mode->setCurrentIndex(int(SpiNand::StartupMode(cfg)));
    m_hold->setChecked(SpiNand::ReferHold(cfg));
    m_physical->setChecked(SpiNand::ShowPhysical(cfg));
    m_repeats->setChecked(SpiNand::ShowAllRepeats(cfg));
    const bool written = kWrittenFlag.get(cfg);
    if (!written)
        OnDefault();
    fillParts(m_vendors->currentIndex());
    {
        const QSignalBlocker block(m_parts);
        // A stored index past the end of this vendor's list selects row 0: with one part listed,
        // index 3 gives row 0.
        const int part = int(SpiNand::PartIndex(cfg));
        m_parts->setCurrentRow(part < m_parts->count() ? part : 0);
    }
    onPart();
    // onPart has just written the part's default timings over the sliders, so the stored ones are
    // set again here. Moving this block above onPart would lose them whenever the part has
    // defaults.
    if (written) {
        m_tclqv->setValue(int(SpiNand::Tclqv(cfg)));
        m_tcsh->setValue(int(SpiNand::Tcsh(cfg)));
        m_latch->setChecked(kLatchRisingFlag.get(cfg));
    }
    onLatch();
    updateTimes();
}

// Replaces the list with the given vendor's parts; an index out of range, such as -1, leaves it
// empty. Signals stay blocked so that onPart does not run on a half-filled list, and the caller
// has to select a row and call onPart itself.
void cJxSPI_NANDDLG::fillParts(int vendor)
{
    const QSignalBlocker block(m_parts);
    m_parts->clear();
    if (vendor < 0 || vendor >= kNandVendorCount)
        return;
    for (int p = 0; p < NandPartCount(kNandVendors[vendor]); ++p)
        m_parts->addItem(QString::fromLatin1(kNandVendors[vendor].parts[p].name));
}

// Applies the selected part's reading mode and default timings. It overwrites timings set by hand,
// so a caller that wants to keep others must set them afterwards.
void cJxSPI_NANDDLG::onPart()
{
    const int vendor = m_vendors->currentIndex(), row = m_parts->currentRow();
    if (vendor < 0 || row < 0 || row >= NandPartCount(kNandVendors[vendor]))
        return;
    const NandPart &part = kNandVendors[vendor].parts[row];
    // Bit 0 of the flags marks a part with two reading modes. Other parts are forced to index 0,
    // so a startup mode stored for them as 1 is dropped.
    if (part.flags & 1) {
        m_mode->setEnabled(true);
    } else {
        m_mode->setCurrentIndex(0);
        m_mode->setEnabled(false);
    }
    // A part without default timings keeps what the sliders hold.
    if (part.defaultTclqv != 0)
        m_tclqv->setValue(part.defaultTclqv);
    if (part.defaultTcsh != 0)
        m_tcsh->setValue(part.defaultTcsh);
    updateTimes();
}

// The output-valid delay can be edited only while the latch box is unticked. Disabling the slider
// keeps its value, and StoreSettings still writes it.
void cJxSPI_NANDDLG::onLatch()
{
    const bool on = !m_latch->isChecked();
    m_tclqv->setEnabled(on);
    m_tclqvLabel->setEnabled(on);
    m_tclqvText->setEnabled(on);
}

void cJxSPI_NANDDLG::updateTimes()
{
    m_tcshText->setText(QString::asprintf("%dns", m_tcsh->value()));
    m_tclqvText->setText(QString::asprintf("%dns", m_tclqv->value()));
}

// Puts the widgets back to their defaults but leaves the decode range as it is; nothing reaches
// the block until StoreSettings runs.
void cJxSPI_NANDDLG::OnDefault()
{
    for (int s = 0; s < 6; ++s)
        m_channels->SetValue(s, s);
    for (int k = 0; k < 5; ++k)
        m_colours->SetIndex(k, kDialogColours[k]);
    // These starting values stand only where the first part has no default timing. That part has
    // 15 for tCLQV and 100 for tCSH, so onPart below turns 50 into 100 and leaves 15 as it is.
    m_tcsh->setValue(50);
    m_tclqv->setValue(15);
    {
        const QSignalBlocker block(m_vendors);
        m_vendors->setCurrentIndex(0);
    }
    m_mode->setCurrentIndex(0);
    m_hold->setChecked(false);
    m_physical->setChecked(true);
    m_repeats->setChecked(false);
    m_latch->setChecked(false);
    fillParts(0);
    {
        const QSignalBlocker block(m_parts);
        m_parts->setCurrentRow(0);
    }
    onPart();
    onLatch();
}

bool cJxSPI_NANDDLG::StoreSettings(_PLUGINCFG *cfg)
{
    // Cleared first so that the colour fields are set into zeroed words. Words 0 and 1 are
    // assigned after the colour loop, so a colour field placed in either would be lost.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    for (int s = 0; s < 6; ++s)
        cfg->iChannelMap[s] = m_channels->Value(s);
    // Words 0 to 2 and the option word are written whole.
    for (int k = 0; k < 5; ++k)
        kColourFields[k].Set(cfg, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[1] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         kTcshField.At(uint32_t(m_tcsh->value())) | kTclqvField.At(uint32_t(m_tclqv->value()));
    // With nothing selected an index is -1, which as an unsigned value would be all ones; max
    // turns it into 0.
    cfg->dwSettings[0] = kVendorField.At(uint32_t(std::max(m_vendors->currentIndex(), 0))) |
                         kPartField.At(uint32_t(std::max(m_parts->currentRow(), 0))) |
                         kStartupModeField.At(m_mode->currentIndex() == 1) | kReferHoldField.At(m_hold->isChecked()) |
                         kShowPhysicalField.At(m_physical->isChecked()) | kShowAllRepeatsField.At(m_repeats->isChecked());
    // The written flag makes the constructor load these values next time instead of the defaults.
    // The flags word is assigned whole, so bits outside these two are cleared.
    cfg->wDecoderFlags = uint16_t(kWrittenFlag.At(1) | kLatchRisingFlag.At(m_latch->isChecked()));
    return true;
}
