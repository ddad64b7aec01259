/*
 * Builds the M-Bus settings form and moves its values between the controls and the host's
 * _PLUGINCFG block. The constructor creates the widgets, ties some of them to block fields through
 * m_fields, then fills the form with load() or showDefaults(), depending on bit 0 of the option
 * word. Until OK the edits live in the controls alone; StoreSettings() then writes them back and
 * sets that bit, so the next opening loads them. Several lists are stored as plain item indexes,
 * so the order of their items is part of the saved format.
 */
#include "plugins/dec_mbus/ProtocolDlg.h"

#include "plugins/dec_mbus/MBusSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace MBus;

namespace {

// The baud box's item shown with the measured bit rate and for a stored rate of 0: "9600".
constexpr int kBaudItem9600 = 6;

// An empty selection (index -1) is stored as item 0. So a stored value that load() could not show,
// such as polarity 7, becomes 0 at the next OK.
uint32_t selection(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

// 24001 gives "id24001", an object name by which a control can be found whatever the dialog
// language.
QString idName(int id) { return QStringLiteral("id%1").arg(id); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMbusTexts[] = {
    {"MBus Settings", "MBus 參數設定", "MBus 参数设置"},
    {"Master", "主端", "主机"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Parity", "同位檢查", "校验位"},
    {"Start / Stop", "起始 / 停止", "起始 / 停止"},
    {"L Field", "L 欄位", "L 字段"},
    {"C Field", "C 欄位", "C 字段"},
    {"A Field", "A 欄位", "A 字段"},
    {"CI Field", "CI 欄位", "CI 字段"},
    {"Data", "資料", "数据"},
    {"Check Sum", "檢查碼", "校验和"},
    {"Slave", "從端", "从机"},
    {"Auto Detect", "自動偵測", "自动检测"},
    {"MSB first", "MSB 優先", "MSB 优先"},
    {"Adv. report", "進階報告", "高级报告"},
    {"Auto", "自動", "自动"},
    {"Idle high", "閒置為高", "空闲为高"},
    {"Idle low", "閒置為低", "空闲为低"},
    {"None", "無", "无"},
    {"Odd", "奇同位", "奇校验"},
    {"Even", "偶同位", "偶校验"},
};

} // namespace

ProtocolDlg::ProtocolDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg")
{
    setWindowTitle(tr("MBus Settings"));
    SetDialogTexts(kMbusTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *lines = new QGroupBox(tr("Channel"));
    auto *lineGrid = new QGridLayout(lines);
    // The item index is the stored polarity, and kIdleHigh and kIdleLow are used as indexes too.
    // Reordering this list would change what saved settings mean.
    const QStringList polarities = {tr("Auto"), tr("Idle high"), tr("Idle low")};
    const int channelIds[2] = {24001, 24009}, polarityIds[2] = {4011, 4012};
    m_slave = new QCheckBox(tr("Slave"));
    m_slave->setObjectName(idName(24011));
    lineGrid->addWidget(new QLabel(tr("Master")), 0, 0);
    lineGrid->addWidget(m_slave, 1, 0);
    // Index 0 is the Master line and 1 the Slave line, in the grid rows as in m_channel,
    // m_polarity and iChannelMap.
    for (int line = 0; line < 2; ++line) {
        m_channel[line] = new QComboBox;
        m_channel[line]->setObjectName(idName(channelIds[line]));
        // One item per input channel, in channel order, so the item index can go into iChannelMap
        // without a lookup.
        for (int c = 0; c < int(cfg->dwMaxCh); ++c)
            m_channel[line]->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()));
        m_polarity[line] = new QComboBox;
        m_polarity[line]->setObjectName(idName(polarityIds[line]));
        m_polarity[line]->addItems(polarities);
        lineGrid->addWidget(m_channel[line], line, 1);
        lineGrid->addWidget(m_polarity[line], line, 2);
    }
    lineGrid->setColumnStretch(1, 1);
    channels->addWidget(lines);

    auto *rate = new QGroupBox;
    auto *rateGrid = new QGridLayout(rate);
    m_auto = new QCheckBox(tr("Auto Detect"));
    m_auto->setObjectName(idName(4000));
    rateGrid->addWidget(m_auto, 0, 0, 1, 2);
    auto *baudLabel = new QLabel(tr("Baud Rate"));
    baudLabel->setObjectName(idName(1447));
    rateGrid->addWidget(baudLabel, 1, 0);
    m_baud = new QComboBox;
    m_baud->setObjectName(idName(1378));
    // Editable, so that rates outside the list can be typed, and load() can show a stored one such
    // as 2000.
    m_baud->setEditable(true);
    // "9600" must stay at index 6, which kBaudItem9600 names; an item inserted before it needs
    // that constant moved as well.
    m_baud->addItems({"110", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                      "230400", "460800", "921600"});
    rateGrid->addWidget(m_baud, 1, 1);
    auto *parityLabel = new QLabel(tr("Parity"));
    parityLabel->setObjectName(idName(1449));
    rateGrid->addWidget(parityLabel, 2, 0);
    m_parity = new QComboBox;
    m_parity->setObjectName(idName(1381));
    m_parity->addItems({tr("None"), tr("Odd"), tr("Even")});
    rateGrid->addWidget(m_parity, 2, 1);
    m_msbFirst = new QCheckBox(tr("MSB first"));
    m_msbFirst->setObjectName(idName(4008));
    rateGrid->addWidget(m_msbFirst, 3, 0, 1, 2);
    m_advanced = new QCheckBox(tr("Adv. report"));
    m_advanced->setObjectName(idName(24012));
    rateGrid->addWidget(m_advanced, 4, 0, 1, 2);
    rateGrid->setColumnStretch(1, 1);
    channels->addWidget(rate);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order of the names is the order of the colour slots 0 to 6, by which the loops in
    // load(), showDefaults() and StoreSettings() address the pickers.
    m_colours = new ColourPickerGrid({tr("Start / Stop"), tr("L Field"), tr("C Field"), tr("A Field"), tr("CI Field"),
                                      tr("Data"), tr("Check Sum")},
                                     2);
    colours->addWidget(m_colours);
    // The English form hints at the colour list, the Chinese forms at the range lists instead.
    if (CurrentDialogLanguage() == DialogLanguage::English)
        colours->addWidget(new QLabel(tr("User can assign color for specific pattern.")));

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    if (QLabel *hint = DialogHint(kRangeListHint))
        range->addWidget(hint);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("From"), tr("To")});
    m_range->From()->setObjectName(idName(1007));
    m_range->To()->setObjectName(idName(1008));
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    for (uint8_t word : {uint8_t(0), uint8_t(1), uint8_t(2)})
        m_fields.StoreFromZero(word);
    // Bound controls are read and written by m_fields.Load() and Store(), so load() and
    // StoreSettings() have no lines for them. showDefaults() still has to set each one itself.
    m_fields.BindRange(m_range, kRangeFrom, kRangeTo)
        .BindCheck(m_msbFirst, kMsbFirstBit)
        .BindCheck(m_advanced, kAdvancedBit)
        .BindCheck(m_auto, kAutoBaudBit);
    // clicked comes from the user's action, not from setChecked(). Code that ticks these boxes
    // must therefore set the enabled state of the dependent controls itself, as load() does.
    connect(m_auto, &QCheckBox::clicked, this, [this](bool on) { m_baud->setEnabled(!on); });
    connect(m_slave, &QCheckBox::clicked, this, [this](bool on) { enableSlave(on); });
    // Settings never stored show the defaults; the block is left as it is until OK.
    if (OptionWord(cfg) & 1)
        load(cfg);
    else
        showDefaults();
}

// Disabled boxes keep their selection, so ticking Slave again brings back what was chosen before.
void ProtocolDlg::enableSlave(bool on)
{
    m_channel[1]->setEnabled(on);
    m_polarity[1]->setEnabled(on);
}

void ProtocolDlg::load(const _PLUGINCFG *cfg)
{
    // Exactly 2 inputs means Master and Slave; with any other count the form shows the Slave line
    // as off.
    const bool slave = cfg->dwInputCount == 2;
    m_slave->setChecked(slave);
    enableSlave(slave);
    // With 16 channels a stored channel 20 shows an empty box rather than a wrong channel.
    m_channel[0]->setCurrentIndex(cfg->iChannelMap[0] < m_channel[0]->count() ? cfg->iChannelMap[0] : -1);
    m_channel[1]->setCurrentIndex(cfg->iChannelMap[1] < m_channel[1]->count() ? cfg->iChannelMap[1] : -1);
    m_fields.Load(cfg);
    // A stored value past the lists shows no item.
    m_polarity[0]->setCurrentIndex(int(kMasterPolarity.get(cfg)) < 3 ? int(kMasterPolarity.get(cfg)) : -1);
    // Without a Slave line the stored polarity is not consulted: the disabled box shows idle low,
    // as showDefaults() does.
    m_polarity[1]->setCurrentIndex(!slave                              ? int(kIdleLow)
                                   : int(kSlavePolarity.get(cfg)) < 3 ? int(kSlavePolarity.get(cfg))
                                                                       : -1);
    m_parity->setCurrentIndex(int(kParity.get(cfg)) < 3 ? int(kParity.get(cfg)) : -1);
    for (int i = 0; i < 7; ++i)
        m_colours->SetIndex(i, Colour(cfg, i));
    // A stored rate of 0 with detection off also shows 9600, but the box stays enabled, and
    // pressing OK then stores 9600 in place of the 0.
    const bool autoBaud = kAutoBaudBit.get(cfg);
    if (autoBaud || kBaud.get(cfg) == 0)
        m_baud->setCurrentIndex(kBaudItem9600);
    else
        m_baud->setEditText(QString::number(kBaud.get(cfg)));
    m_baud->setEnabled(!autoBaud);
}

void ProtocolDlg::showDefaults()
{
    m_channel[0]->setCurrentIndex(m_channel[0]->count() > 0 ? 0 : -1);
    // The Slave line's default is the second channel; with a single input channel the box stays
    // empty.
    m_channel[1]->setCurrentIndex(m_channel[1]->count() > 1 ? 1 : -1);
    m_polarity[0]->setCurrentIndex(kIdleHigh); // the dialog's own, not the defaults'
    m_polarity[1]->setCurrentIndex(kIdleLow);
    enableSlave(false);
    m_msbFirst->setChecked(kMsbFirstBit.defaultValue());
    m_advanced->setChecked(kAdvancedBit.defaultValue());
    m_auto->setChecked(kAutoBaudBit.defaultValue());
    m_baud->setCurrentIndex(kBaudItem9600);
    m_baud->setEnabled(false);
    m_parity->setCurrentIndex(int(kParity.defaultValue()));
    for (int i = 0; i < 7; ++i)
        m_colours->SetIndex(i, int(kColourSlots[i].Default()));
    m_range->SetIndexes(0, 0);
}

void ProtocolDlg::OnDefault()
{
    Cfg()->dwInputCount = 1;
    showDefaults();
}

bool ProtocolDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The constructor tests this bit; without it the next opening would show the defaults instead
    // of the stored values.
    SetOptionWord(cfg, 1);
    cfg->iChannelMap[0] = int32_t(selection(m_channel[0]));
    m_fields.Store(cfg); // words 0 to 2 from zero
    // The fields set by hand come after m_fields.Store(), which starts words 0 to 2 from zero: a
    // value put into one of those words earlier would be lost.
    kMasterPolarity.set(cfg, selection(m_polarity[0]));
    kParity.set(cfg, selection(m_parity));
    for (int i = 0; i < 7; ++i)
        kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    // With Slave unticked iChannelMap[1] keeps its former value, and load() shows it again in the
    // disabled box.
    if (m_slave->isChecked()) {
        cfg->dwInputCount = 2;
        cfg->iChannelMap[1] = int32_t(selection(m_channel[1]));
        kSlavePolarity.set(cfg, selection(m_polarity[1]));
    } else {
        cfg->dwInputCount = 1;
    }
    // With detection on, the decoder measures the bit period itself and the text in the box is not
    // stored. With it off, a text that is no number gives rate 0, for which the decoder has no bit
    // period and records only the closing gap marker.
    if (!m_auto->isChecked())
        kBaud.set(cfg, DataRateText::LeadingInteger(m_baud->currentText().toStdString(), 15));
    return true;
}
