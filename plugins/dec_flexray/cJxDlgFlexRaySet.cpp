/*
 * Edits a FlexRay decode setup held in a _PLUGINCFG and writes it back in StoreSettings. The
 * constructor builds and connects the widgets, loads the fields, then calls OnSourceChange, which
 * fits names, ranges and enabled states to the chosen source. The index of the source box steers
 * this: 0 is TxD, 1 is RxD, and -1, no selection, stands for the oscilloscope pair BP/BM.
 * OnDefault changes widgets alone, so its values reach the configuration through StoreSettings
 * like typed ones.
 */
#include "plugins/dec_flexray/cJxDlgFlexRaySet.h"

#include "plugins/dec_flexray/FlexRaySettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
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

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace FlexRay;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kFlexrayTexts[] = {
    {"The Data source from DSO", "資料來源為 DSO", "数据来源为 DSO"},
    {"FlexRay Settings", "FlexRay 參數設定", "FlexRay 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"FlexRay Channel", "FlexRay 通道", "FlexRay 通道"},
    {"Indicator Bits", "指示位元", "指示位"},
    {"Frame ID", "訊框 ID", "帧 ID"},
    {"Payload Length", "酬載長度", "有效载荷长度"},
    {"Header CRC", "標頭 CRC", "报头 CRC"},
    {"Cycle count", "週期計數", "周期计数"},
    {"Data", "資料", "数据"},
    {"Error", "錯誤", "错误"},
    {"Auto detect Data Rate", "自動偵測傳輸速率", "自动检测传输速率"},
    {"Show scale in the waveform", "於波形顯示刻度", "在波形中显示刻度"},
    {"Communication Data (TxD)", "通訊資料 (TxD)", "通信数据 (TxD)"},
    {"Communication Data (RxD)", "通訊資料 (RxD)", "通信数据 (RxD)"},
    {"Channel A", "通道 A", "通道 A"},
    {"Channel B", "通道 B", "通道 B"},
};

} // namespace

cJxDlgFlexRaySet::cJxDlgFlexRaySet(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("FlexRay Settings"));
    SetDialogTexts(kFlexrayTexts);
    // At least one input, since the logic channel spin boxes run from 0 to m_inputs - 1 and a
    // count of 0 would make their maximum -1.
    m_inputs = std::max<int>(1, int(cfg->dwMaxCh));
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Channel);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    m_source = new QComboBox;
    m_source->addItems({tr("Communication Data (TxD)"), tr("Communication Data (RxD)")});
    channelBox->addWidget(m_source);
    m_channels = new ChannelRows(cfg, {tr("RxD"), tr("RxEN")});
    channelBox->addWidget(m_channels);
    m_useEnable = new QCheckBox;
    m_channels->AddToRow(1, m_useEnable);
    m_note = new QLabel;
    channelBox->addWidget(m_note);
    setting->addWidget(channelGroup);
    auto *rateRow = new QHBoxLayout;
    m_autoRate = new QCheckBox(tr("Auto detect Data Rate"));
    setting->addWidget(m_autoRate);
    m_rate = new QComboBox;
    m_rate->setEditable(true);
    m_rate->addItems({QStringLiteral("2.5"), QStringLiteral("5"), QStringLiteral("10")});
    m_rate->setMinimumWidth(m_rate->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 40);
    rateRow->addWidget(m_rate);
    rateRow->addWidget(new QLabel(tr("Mbps")));
    rateRow->addSpacing(6);
    rateRow->addWidget(new QLabel(tr("(1 Mbps ~ 20 Mbps)")));
    rateRow->addStretch(1);
    setting->addLayout(rateRow);
    auto *flexRayRow = new QHBoxLayout;
    flexRayRow->addWidget(new QLabel(tr("FlexRay Channel")));
    m_channel = new QComboBox;
    m_channel->addItems({tr("Channel A"), tr("Channel B")});
    flexRayRow->addWidget(m_channel);
    flexRayRow->addStretch(1);
    setting->addLayout(flexRayRow);
    m_scale = new QCheckBox(tr("Show scale in the waveform"));
    setting->addWidget(m_scale);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order of these names is the order of the stored colours: entry k is loaded through
    // ColourIndex(cfg, k) and saved in kColourSlots[k], so the lists must change together.
    m_colours = new ColourPickerGrid({tr("Indicator Bits"), tr("Frame ID"), tr("Payload Length"), tr("Header CRC"),
                                      tr("Cycle count"), tr("Data"), tr("CRC"), tr("TSS"), tr("FSS"), tr("BSS"),
                                      tr("FES"), tr("DTS"), tr("WUS"), tr("CAS/MTS"), tr("Error")},
                                     3);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    // Connected after addItems, because the first item added to an empty combo box becomes current
    // and emits currentIndexChanged, while the slot needs m_useEnable, m_note and m_scale to
    // exist.
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cJxDlgFlexRaySet::OnSourceChange);
    connect(m_autoRate, &QCheckBox::toggled, this, [this](bool on) { m_rate->setEnabled(!on); });
    // The check box rules the second row for RxD only; with TxD or the pair that row stays on
    // whatever the box says.
    connect(m_useEnable, &QCheckBox::toggled, this, [this](bool on) {
        if (m_source->currentIndex() == 1)
            m_channels->EnableRow(1, on);
    });
    for (int i = 0; i < 2; ++i)
        connect(m_channels->Spin(i), QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this] { refreshLabels(); });

    m_colours->InitItems();
    const int source = SourceOf(cfg);
    // The slot is held back because the spin ranges, channels and check boxes are not loaded yet;
    // the call at the end of the constructor makes up for it.
    m_source->blockSignals(true);
    // Sources count from 1 here: 1 selects TxD, 2 selects RxD, and 3 or more leaves nothing
    // selected, the mark of the oscilloscope pair. A 0 selects TxD.
    m_source->setCurrentIndex(source == 0 ? 0 : source - 1 < 2 ? source - 1 : -1);
    m_source->blockSignals(false);
    for (int i = 0; i < 2; ++i)
        m_channels->Spin(i)->setRange(0, m_inputs - 1);
    m_channels->SetValue(0, cfg->iChannelMap[0]);
    m_channels->SetValue(1, cfg->iChannelMap[1]);
    m_useEnable->setChecked(kUseRxEnField.get(cfg));
    m_channel->setCurrentIndex(kChannelBField.get(cfg) ? 1 : 0);
    m_rate->setEditText(QString::asprintf("%.2f", double(RateField(cfg)) / 100.0));
    m_autoRate->setChecked(kAutoRateField.get(cfg));
    m_rate->setEnabled(!m_autoRate->isChecked());
    m_scale->setChecked(kScaleField.get(cfg));
    for (int k = 0; k < kColourFields; ++k)
        m_colours->SetIndex(k, ColourIndex(cfg, k));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // Until StoreSettings has marked the configuration as written it holds no choices from this
    // dialog, so the defaults replace what was just loaded.
    if (!kWrittenField.get(cfg))
        OnDefault();
    OnSourceChange();
}

void cJxDlgFlexRaySet::refreshLabels()
{
    // The oscilloscope pair counts its channels from 1.
    if (m_source->currentIndex() < 0)
        for (int i = 0; i < 2; ++i)
            m_channels->Label(i)->setText(QStringLiteral("DSO %1").arg(m_channels->Value(i) + 1));
}

void cJxDlgFlexRaySet::OnSourceChange()
{
    const int s = m_source->currentIndex();
    if (s < 0) {
        m_useEnable->hide();
        m_channels->Name(0)->setText(tr("BP"));
        m_channels->Name(1)->setText(tr("BM"));
        m_channels->EnableRow(1, true);
        for (int i = 0; i < 2; ++i)
            m_channels->Spin(i)->setRange(0, 5);
        m_note->setText(DialogTextIn(tr("The Data source from DSO"), kFlexrayTexts, CurrentDialogLanguage()));
        // The tick itself is kept, but StoreSettings saves the scale as off while the box is
        // disabled.
        m_scale->setEnabled(false);
    } else {
        m_useEnable->setVisible(s == 1);
        m_channels->Name(0)->setText(s == 0 ? tr("TxD") : tr("RxD"));
        m_channels->Name(1)->setText(s == 0 ? tr("TxEN") : tr("RxEN"));
        // TxD takes its enable line without asking, RxD only when the box is ticked; StoreSettings
        // derives the input count by the same rule.
        m_channels->EnableRow(1, s == 0 || m_useEnable->isChecked());
        // Narrowing a range moves a value that lies outside it: with 4 inputs, a 5 chosen for the
        // pair becomes 3.
        for (int i = 0; i < 2; ++i)
            m_channels->Spin(i)->setRange(0, m_inputs - 1);
        m_note->clear();
        m_scale->setEnabled(true);
    }
    refreshLabels();
}

void cJxDlgFlexRaySet::OnDefault()
{
    m_source->setCurrentIndex(0);
    // setCurrentIndex emits nothing when TxD is already selected, so the slot is called outright;
    // after a real change it simply runs twice.
    OnSourceChange();
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    for (int i = 0; i < 2; ++i)
        m_channels->Spin(i)->setRange(0, 5);
    m_rate->setEditText(QStringLiteral("10"));
    m_autoRate->setChecked(true);
    m_rate->setEnabled(false);
    m_channel->setCurrentIndex(0);
    m_scale->setChecked(false);
    m_scale->setEnabled(false);
    for (int k = 0; k < kColourFields; ++k)
        m_colours->SetIndex(k, k);
    m_range->SetIndexes(0, 0);
    refreshLabels();
}

// Gives a usable field for any text: 2.5 becomes 250, 0.5 becomes 50 and is raised to 100, 30
// becomes 3000 and is cut to 2000, and text without a number ends at 100. Characters after the
// number are ignored.
uint32_t cJxDlgFlexRaySet::RateFieldOf(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    double v = std::strtod(bytes.constData(), &end);
    if (end == bytes.constData() || !std::isfinite(v))
        v = 0;
    // Truncated to 16 bits as the field was kept, then to the rates the decoder takes.
    const double scaled = std::trunc(v * 100.0);
    // The limits are tested on the double, because converting one outside the uint16_t range is
    // undefined behaviour. Large rates saturate instead of wrapping: 700 scales to 70000, is kept
    // as 65535 and ends at 2000.
    const uint16_t kept = scaled <= 0 ? 0 : scaled >= 65535 ? 65535 : uint16_t(scaled);
    return std::clamp<uint32_t>(kept, 100, 2000);
}

bool cJxDlgFlexRaySet::StoreSettings(_PLUGINCFG *cfg)
{
    const int s = m_source->currentIndex();
    // Index -1, 0 or 1 is stored as 0 for the pair, 1 for TxD or 2 for RxD.
    kSourceField.set(cfg, uint32_t(s + 1));
    if (s < 0)
        cfg->dwFlags |= kCfgNoExpand;
    else
        cfg->dwFlags &= ~uint32_t(kCfgNoExpand);
    // Only RxD without its enable line needs a single input; the second channel number is stored
    // even then.
    cfg->dwInputCount = s == 1 && !m_useEnable->isChecked() ? 1 : 2;
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    kUseRxEnField.set(cfg, m_useEnable->isChecked());
    kChannelBField.set(cfg, m_channel->currentIndex() == 1);
    kAutoRateField.set(cfg, m_autoRate->isChecked());
    kScaleField.set(cfg, m_scale->isChecked() && m_scale->isEnabled());
    kRateField.set(cfg, RateFieldOf(m_rate->currentText()));
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // Colour nibble 15 stays.
    for (int k = 0; k < kColourFields; ++k)
        kColourSlots[k].Set(cfg, uint32_t(m_colours->Index(k)));
    kWrittenField.set(cfg, true);
    return true;
}
