/*
 * Builds the settings dialog and moves values between its controls and the plug-in configuration.
 * The constructor creates the widgets, connects them, and only then fills them through
 * showSettings, either from stored settings or from defaults. StoreSettings makes the opposite
 * trip and writes the control values back. The combo boxes store their item index directly, so the
 * order of the items is part of the stored format. versionRule keeps the pause and CRC choices in
 * step with the selected version.
 */
#include "plugins/dec_sent/SentDlg.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace sent;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSentTexts[] = {
    {"SENT Ver. 2010/2016 Settings", "SENT Ver. 2010/2016 參數設定", "SENT Ver. 2010/2016 参数设置"},
    {"SENT Channel", "SENT 通道", "SENT 通道"},
    {"Startup", "起始設定", "起始设置"},
    {"Clock Tick", "時脈單位", "时钟节拍"},
    {"Tolerance", "容許誤差", "容差"},
    {"# of Nibbles", "Nibble 數", "Nibble 数"},
    {"Polarity", "極性", "极性"},
    {"SENT Version", "SENT 版本", "SENT 版本"},
    {"Pause", "暫停脈衝", "暂停脉冲"},
    {"Message", "訊息", "消息"},
    {"Sync Width", "同步寬度", "同步宽度"},
    {"Data", "資料", "数据"},
    {"Idle Low", "閒置為低", "空闲为低"},
    {"Idle High", "閒置為高", "空闲为高"},
    {"OFF", "關閉", "关闭"},
    {"ON", "開啟", "开启"},
    {"Fast Channel", "快速通道", "快速通道"},
    {"Short Serial", "短序列訊息", "短串行消息"},
    {"Enhanced Serial", "增強序列訊息", "增强串行消息"},
    {"Legacy", "舊版", "旧版"},
    {"Recommended", "建議", "推荐"},
};

} // namespace

cJxSENTDlg::cJxSENTDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("SENT Ver. 2010/2016 Settings"));
    SetDialogTexts(kSentTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *startupTitle = new QLabel(tr("Startup"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channelText = new QLabel;
    // Room for the widest channel text keeps the row from shifting as the number changes.
    m_channelText->setMinimumWidth(m_channelText->fontMetrics().horizontalAdvance(QStringLiteral("CH 127")));
    m_spin = new QSpinBox;
    // A channel count of 0 would give an upper limit of -1, so the limit is held at 0.
    m_spin->setRange(0, std::max(int(cfg->dwMaxCh) - 1, 0));
    channelRow->addWidget(new QLabel(tr("SENT Channel")));
    channelRow->addSpacing(8);
    channelRow->addWidget(m_channelText);
    channelRow->addWidget(m_spin);
    channelRow->addStretch(1);
    channelBox->addLayout(channelRow);

    QVBoxLayout *startupBox = AddTitledGroup(grid, 2, 0, startupTitle, SectionPicture::Parameter);
    auto *form = new QFormLayout;
    m_tick = new QComboBox;
    for (double us : kTickMicroseconds)
        m_tick->addItem(QString::number(us) + " us");
    m_tolerance = new QComboBox;
    // Index i stands for 5 x (i + 1) per cent, so index 3 is 20 %.
    for (int t = 5; t <= 50; t += 5)
        m_tolerance->addItem(QString::asprintf("%d %%", t));
    m_nibbles = new QComboBox;
    for (int n = 1; n <= 8; ++n)
        m_nibbles->addItem(QString::number(n));
    m_polarity = new QComboBox;
    // Index 0 has to remain Idle Low, because the decoder inverts the line when the stored
    // polarity is 0.
    m_polarity->addItems({tr("Idle Low"), tr("Idle High")});
    m_version = new QComboBox;
    m_version->addItems({"2008", "2010/2016"});
    m_pause = new QComboBox;
    m_pause->addItems({tr("OFF"), tr("ON")});
    m_message = new QComboBox;
    m_message->addItems({tr("Fast Channel"), tr("Short Serial"), tr("Enhanced Serial")});
    m_crc = new QComboBox;
    m_crc->addItems({tr("Legacy"), tr("Recommended")});
    form->addRow(tr("Clock Tick"), m_tick);
    form->addRow(tr("Tolerance"), m_tolerance);
    form->addRow(tr("# of Nibbles"), m_nibbles);
    form->addRow(tr("Polarity"), m_polarity);
    form->addRow(tr("SENT Version"), m_version);
    form->addRow(tr("Pause"), m_pause);
    form->addRow(tr("Message"), m_message);
    form->addRow(tr("CRC"), m_crc);
    startupBox->addLayout(form);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The order fixes the colour slots 0 to 5, which the report uses by number: ID is slot 2, CRC
    // slot 3 and Data slot 4.
    m_colours = new ColourPickerGrid({tr("Sync Width"), tr("S / C"), tr("ID"), tr("CRC"), tr("Data"), tr("Pause")}, 1);
    colourBox->addWidget(m_colours);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    grid->setRowStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, startupTitle, colourTitle, rangeTitle});

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { m_channelText->setText(QString::asprintf("CH %d", v)); });
    connect(m_version, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { versionRule(); });

    m_colours->InitItems();
    // A configuration that has never been stored from this dialog holds no usable choices, so the
    // defaults are shown instead.
    if (!sent::kWrittenFlag.get(cfg))
        OnDefault();
    else
        showSettings(ReadSettings(cfg->dwSettings), cfg->iChannelMap[0]);
}

// Fills the controls from s, bringing values outside a list back into it. The version comes last
// among the combo boxes because versionRule may then override the pause setting.
void cJxSENTDlg::showSettings(const SentSettings &s, int32_t channel)
{
    {
        // The label is set at the end of this method instead, since setValue emits nothing when
        // the value does not change.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(channel);
    }
    m_range->SetIndexes(s.from, s.to);
    for (int k = 0; k < kColourSlots; ++k)
        m_colours->SetIndex(k, int(s.colours[k]));
    m_tick->setCurrentIndex(s.tick < uint32_t(kTicks) ? int(s.tick) : 0);
    // An unknown tolerance falls back to index 3, which is 20 %.
    m_tolerance->setCurrentIndex(s.tolerance < uint32_t(kTolerances) ? int(s.tolerance) : 3);
    m_nibbles->setCurrentIndex(int(s.nibblesMinusOne & 7));
    m_polarity->setCurrentIndex(int(s.polarity & 1));
    m_pause->setCurrentIndex(int(s.pause & 1));
    m_message->setCurrentIndex(int(std::min<uint32_t>(s.mode, 2)));
    m_crc->setCurrentIndex(int(s.crcVariant & 1));
    {
        const QSignalBlocker quiet(m_version);
        m_version->setCurrentIndex(int(s.version & 1));
    }
    // Called directly because the signal was blocked, and so that the rule also applies when the
    // version index stays the same.
    versionRule();
    // Reads the spin box back, so the label shows the channel after the box has limited it to its
    // range.
    m_channelText->setText(QString::asprintf("CH %d", m_spin->value()));
}

// Pause and CRC can be chosen only for 2010/2016. Changing to 2008 also turns the pause off, and
// changing back does not restore it; the CRC choice is kept while disabled.
void cJxSENTDlg::versionRule()
{
    const bool v2010 = m_version->currentIndex() == 1;
    m_pause->setEnabled(v2010);
    m_crc->setEnabled(v2010);
    if (!v2010)
        m_pause->setCurrentIndex(0);
}

void cJxSENTDlg::OnDefault()
{
    showSettings(DefaultSettings(), 0);
}

bool cJxSENTDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Starting from the stored settings leaves fields without a control here as they were.
    SentSettings s = ReadSettings(cfg->dwSettings);
    cfg->iChannelMap[0] = m_spin->value();
    s.from = m_range->FromIndex();
    s.to = m_range->ToIndex();
    for (int k = 0; k < kColourSlots; ++k)
        s.colours[k] = uint32_t(m_colours->Index(k));
    // The constructor tests this flag, so the next opening shows the stored values instead of the
    // defaults.
    cfg->wDecoderFlags = uint16_t(sent::kWrittenFlag.At(1));
    s.tick = uint32_t(m_tick->currentIndex());
    s.tolerance = uint32_t(m_tolerance->currentIndex());
    s.nibblesMinusOne = uint32_t(m_nibbles->currentIndex());
    s.polarity = uint32_t(m_polarity->currentIndex());
    s.version = uint32_t(m_version->currentIndex());
    s.pause = uint32_t(m_pause->currentIndex());
    s.mode = uint32_t(m_message->currentIndex());
    s.crcVariant = uint32_t(m_crc->currentIndex());
    WriteSettings(s, cfg->dwSettings);
    // No combination of controls is refused.
    return true;
}
