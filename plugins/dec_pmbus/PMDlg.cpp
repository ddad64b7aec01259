/*
 * Builds the PMBus settings dialog and moves its values between the widgets and the host's
 * _PLUGINCFG. The constructor lays out the widgets, connects their signals, then loads the block
 * if its dialog flag is set or calls OnDefault if not. StoreSettings is the way back: it packs the
 * widgets into the option byte, the channel map and the setting words. Pickers and colour fields
 * are numbered differently, so loading, defaults and storing go through kPickerColour. Clock
 * Stretching gates Timeout Check, which in turn gates the threshold, and the threshold words are
 * rewritten only while Timeout Check is on.
 */
#include "plugins/dec_pmbus/PMDlg.h"

#include "plugins/dec_pmbus/PMBusSettings.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

using namespace PMBus;

namespace {

// Each picker's colour field.
const Colour kPickerColour[9] = {kColStart, kColAddress, kColWrite, kColRead, kColCommand,
                                 kColData,  kColAck,     kColStop,  kColPec};

// Rebuilds the threshold text as whole + fraction / 10^digits: the words 35, 50 and 2 give 35 +
// 50/100, printed as 35.500000000 and cut to 35.5.
QString thresholdText(const _PLUGINCFG *cfg)
{
    const int32_t digits = kThresholdDigits.get(cfg);
    // The exponent is held to -9..9, so the divisor stays between 1e-9 and 1e9 whatever the word
    // contains.
    const double value = double(kThresholdWhole.get(cfg)) +
                         double(kThresholdFraction.get(cfg)) / std::pow(10.0, digits < -9 ? -9 : (digits > 9 ? 9 : digits));
    if (value == 0)
        return QString();
    QString text = QString::number(value, 'f', 9);
    // Nine decimals are printed, so the point stops this loop before it reaches zeros of the
    // integer part: 35000.000000000 becomes "35000." and then 35000.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kPmbusTexts[] = {
    {"PMBus Rev. 1.3.1 Settings", "PMBus Rev. 1.3.1 參數設定", "PMBus Rev. 1.3.1 参数设置"},
    {"Clock Channel (SCK)", "時脈通道 (SCK)", "时钟通道 (SCK)"},
    {"Write", "寫入", "写入"},
    {"Read", "讀取", "读取"},
    {"Decode With PEC", "以 PEC 解碼", "使用 PEC 解码"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Timeout Check", "逾時檢查", "超时检查"},
    {"Filter pulses with <", "濾除寬度小於", "滤除宽度小于"},
    {"sample points", "個取樣點的脈衝", "个采样点的脉冲"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"Clock Stretching", "時脈延展", "时钟延展"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Start", "起始", "起始"},
    {"Stop", "停止", "停止"},
    {"Address", "位址", "地址"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
};

} // namespace

PMDlg::PMDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("PMBus Rev. 1.3.1 Settings"));
    SetDialogTexts(kPmbusTexts);
    // The titles are kept in variables because both AddTitledGroup and SetGroupTitles need them.
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Clock Channel (SCK)"), tr("Data Channel (SDA)")});
    channel->addWidget(m_channels);
    m_pec = new QCheckBox(tr("Decode With PEC"));
    m_eightBit = new QCheckBox(tr("8-bit addressing (Include R/W in Address)"));
    channel->addWidget(m_pec);
    channel->addWidget(m_eightBit);
    auto *timing = new QGridLayout;
    m_stretch = new QCheckBox(tr("Clock Stretching"));
    m_timeout = new QCheckBox(tr("Timeout Check"));
    m_threshold = new cDoubleInputEdit;
    m_unit = new QLabel(tr("us"));
    timing->addWidget(m_stretch, 0, 0);
    timing->addWidget(m_timeout, 1, 0);
    timing->addWidget(m_threshold, 1, 1);
    timing->addWidget(m_unit, 1, 2);
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    timing->addWidget(m_glitch, 2, 0);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(tr("Filter pulses with <")));
    m_filterValue = new QLabel;
    m_filter = new QSpinBox;
    // The spin counts samples; the stored field is one less, so 2 to 7 is kept as 1 to 6.
    m_filter->setRange(2, 7);
    filterRow->addWidget(m_filterValue);
    filterRow->addWidget(m_filter);
    filterRow->addWidget(new QLabel(tr("sample points")));
    timing->addLayout(filterRow, 2, 1, 1, 2);
    channel->addLayout(timing);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // Eight captions for nine pickers: PEC, the last, gets none, yet its index is still loaded and
    // stored like the others.
    m_colours = new ColourPickerGrid({tr("Start"), tr("Address"), tr("Write"), tr("Read"), tr("Command"), tr("Data"),
                                      tr("ACK"), tr("Stop")},
                                     2, 1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // toggled fires only when the state changes, so the constructor also sets both enabled states
    // itself at its end.
    connect(m_timeout, &QCheckBox::toggled, this, [this](bool on) {
        m_threshold->setEnabled(on);
        m_unit->setEnabled(on);
    });
    connect(m_stretch, &QCheckBox::toggled, this, &PMDlg::onStretching);
    connect(m_filter, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { m_filterValue->setText(QString::number(value)); });

    m_colours->InitItems();
    const uint16_t options = cfg->wDecoderFlags;
    // Without the dialog flag, the block's channels, colours, filter and range are ignored in
    // favour of the dialog's own defaults.
    if (options & kOptDialog) {
        m_channels->Load(cfg);
        m_pec->setChecked(options & kOptPec);
        m_eightBit->setChecked(options & kOptEightBit);
        m_glitch->setChecked(kIgnoreGlitch.get(cfg) != 0);
        const uint32_t width = kFilterWidth.get(cfg);
        {
            // Keeps valueChanged from writing the label, which takes the stored width instead.
            // Field 0 is below the spin's range and shows spin 2 with label 1; field 5 shows 6 in
            // both.
            const QSignalBlocker quiet(m_filter);
            m_filter->setValue(width == 0 ? 2 : int(width) + 1);
        }
        // The label shows the stored field until the spin moves.
        m_filterValue->setText(QString::number(width + 1));
        m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        for (int p = 0; p < 9; ++p)
            m_colours->SetIndex(p, ColourIndex(cfg, kPickerColour[p]));
    } else {
        OnDefault();
    }

    // This text stands unless Timeout Check is on, when the stored words replace it.
    m_threshold->setText(QStringLiteral("35000"));
    m_stretch->setChecked(options & kOptClockStretch);
    // Called directly because setChecked(false) on a box that is already off emits nothing, and
    // Timeout Check would stay enabled.
    onStretching(m_stretch->isChecked());
    m_timeout->setChecked(options & kOptTimeout);
    if (m_timeout->isChecked())
        m_threshold->setText(thresholdText(cfg));
    m_threshold->setEnabled(m_timeout->isChecked());
    m_unit->setEnabled(m_timeout->isChecked());
}

// Switching on only makes Timeout Check available; it stays unchecked and the threshold disabled
// until the user ticks it.
void PMDlg::onStretching(bool on)
{
    m_timeout->setEnabled(on);
    if (!on) {
        m_timeout->setChecked(false);
        m_threshold->setEnabled(false);
        m_unit->setEnabled(false);
    }
}

// Also runs from the constructor. Clock Stretching, Timeout Check and the threshold text are left
// as they are.
void PMDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_pec->setChecked(false);
    m_eightBit->setChecked(false);
    m_glitch->setChecked(true);
    // Picker 6 is ACK, which is slot 7 with default 10; picker 8 is PEC, slot 6 with default 12.
    for (int p = 0; p < 9; ++p)
        m_colours->SetIndex(p, int(kColourSlots[kPickerColour[p]].Default()));
    m_range->SetIndexes(0, 0);
    m_filter->setValue(2);
    // Written directly because setValue(2) emits nothing when the spin is already at 2, which
    // would leave a label of 1 from a stored field of 0.
    m_filterValue->setText(QStringLiteral("2"));
}

bool PMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t options = kOptDialog;
    if (m_pec->isChecked())
        options |= kOptPec;
    if (m_eightBit->isChecked())
        options |= kOptEightBit;
    if (m_timeout->isChecked())
        options |= kOptTimeout;
    if (m_stretch->isChecked())
        options |= kOptClockStretch;
    // Replaces the low byte and keeps the host's high byte.
    cfg->wDecoderFlags = uint16_t((cfg->wDecoderFlags & ~kOptionByte) | options);
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = kRangeTo.At(m_range->ToIndex()) | kRangeFrom.At(m_range->FromIndex());
    cfg->dwSettings[1] = kIgnoreGlitch.At(m_glitch->isChecked());
    cfg->dwSettings[2] = kFilterWidth.At(uint32_t(m_filter->value() - 1));
    // Must follow the assignments to words 1 and 2, which clear the colour bits.
    for (int p = 0; p < 9; ++p)
        kColourSlots[kPickerColour[p]].Set(cfg, uint32_t(m_colours->Index(p)));
    if (m_timeout->isChecked()) {
        const QString text = m_threshold->text().left(31);
        const int dot = text.indexOf('.');
        // The count includes the point itself: "35.5" gives 2, so its fraction is stored as 50.
        // Without a point it is the text's length, and the fraction is 0.
        const int digits = dot >= 0 ? text.size() - dot : text.size();
        const double value = std::strtod(text.toLatin1().constData(), nullptr);
        const double whole = std::trunc(value);
        kThresholdWhole.set(cfg, int32_t(whole));
        // The 1e-6 makes up for decimals that binary holds slightly low: for "35.3" the product is
        // 29.99999..., which would truncate to 29 instead of 30.
        kThresholdFraction.set(cfg, int32_t(std::trunc((value - whole) * std::pow(10.0, digits) + 1e-6)));
        kThresholdDigits.set(cfg, int32_t(digits));
    }
    cfg->dwInputCount = 2;
    return true;
}
