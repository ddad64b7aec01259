/*
 * Builds the Modbus settings dialog and moves its values between the controls and the host's
 * configuration block. The constructor makes the controls, connects the rules that enable or
 * relabel them, and only then fills them through loadSettings, from the block itself or from a
 * copy holding the defaults. Those rules work from the current state of the controls, so code that
 * sets controls has to run them again afterwards. StoreSettings packs the controls back into the
 * block's words and flags, while OnDefault changes block and controls together without waiting for
 * OK.
 */
#include "plugins/dec_modbus/ModbusDlg.h"

#include "plugins/dec_modbus/ModbusSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/dialog/TypedNumber.h"
#include "plugins/framework/export/DialogResult.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// The word 1 field of each colour picker, in the dialog's order.
const Modbus::Colour kColourFields[CModbusDlg::kColours] = {Modbus::kTxRxColour,     Modbus::kAddressColour,
                                                            Modbus::kFunctionColour, Modbus::kDataColour,
                                                            Modbus::kHeaderColour,   Modbus::kEndColour};

// Selects `index`, or the first entry for an index the list does not have.
void selectOrFirst(QComboBox *combo, uint32_t index)
{
    // The comparison is unsigned, so an index past the end falls back to entry 0: a stored 3 in
    // the three-entry parity list selects "None".
    combo->setCurrentIndex(index < uint32_t(combo->count()) ? int(index) : 0);
}

int checked(const QAbstractButton *b) { return b->isChecked() ? 1 : 0; }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kModbusTexts[] = {
    {"Modbus Settings", "Modbus 參數設定", "Modbus 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"If the frame gap > ", "若訊框間隔 > ", "若帧间隔 > "},
    {"ms, return to Tx state (When Tx = Rx)", "ms，回到 Tx 狀態 (Tx = Rx 時)", "ms，返回 Tx 状态 (Tx = Rx 时)"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Polarity", "極性", "极性"},
    {"Parity", "同位檢查", "校验位"},
    {"Data Bits", "資料位元", "数据位"},
    {"Decode", "解碼", "解码"},
    {"Address", "位址", "地址"},
    {"Function", "功能碼", "功能码"},
    {"Data", "資料", "数据"},
    {"Header", "標頭", "报头"},
    {"End", "結束", "结束"},
    {"Auto Detect", "自動偵測", "自动检测"},
    {"Manual", "手動", "手动"},
    {"LRC Check", "LRC 檢查", "LRC 校验"},
    {"CRC Check", "CRC 檢查", "CRC 校验"},
    {"Adv. Report", "進階報告", "高级报告"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Show scale in the waveform", "於波形顯示刻度", "在波形中显示刻度"},
    {"Transmission Mode", "傳輸模式", "传输模式"},
    {"Protocol Setting", "協定設定", "协议设置"},
    {"Waveform Area Settings", "波形區設定", "波形区设置"},
    {"Idle High", "閒置為高", "空闲为高"},
    {"Idle Low", "閒置為低", "空闲为低"},
    {"None", "無", "无"},
    {"Odd", "奇同位", "奇校验"},
    {"Even", "偶同位", "偶校验"},
};

} // namespace

CModbusDlg::CModbusDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Modbus Settings"));
    SetDialogTexts(kModbusTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;
    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);

    // The lines.
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    // A channel count of zero, or one that turns negative as an int, counts as one channel, which
    // leaves the spin boxes the range 0 to 0. With 16 channels they run from 0 to 15.
    const int channels = int(cfg->dwMaxCh) > 0 ? int(cfg->dwMaxCh) : 1;
    m_rx = new QCheckBox(tr("Rx"));
    for (int i = 0; i < 2; ++i) {
        // Placeholder text, replaced by showChannel once settings are loaded.
        m_label[i] = new QLabel(QStringLiteral("Static"));
        m_label[i]->setMinimumWidth(60);
        m_spin[i] = new QSpinBox;
        m_spin[i]->setRange(0, channels - 1);
        channelGrid->addWidget(m_label[i], i, 1);
        channelGrid->addWidget(m_spin[i], i, 2);
        // The handler uses both spin boxes and the frame gap widgets, some of which do not exist
        // yet at this point. No spin value may change before they are made, which is why the range
        // is set ahead of the connection.
        connect(m_spin[i], QOverload<int>::of(&QSpinBox::valueChanged), this, [this, i](int v) {
            showChannel(i, v);
            frameGapRule();
        });
    }
    channelGrid->addWidget(new QLabel(tr("Tx")), 0, 0);
    channelGrid->addWidget(m_rx, 1, 0);
    m_gapCaption = new QLabel(tr("If the frame gap > "));
    m_gap = new QLineEdit;
    // Sets the width to about five digits. It does not limit how many can be typed.
    m_gap->setFixedWidth(m_gap->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_gapUnit = new QLabel(tr("ms, return to Tx state (When Tx = Rx)"));
    auto *gapRow = new QHBoxLayout;
    gapRow->addWidget(m_gapCaption);
    gapRow->addWidget(m_gap);
    gapRow->addWidget(m_gapUnit);
    gapRow->addStretch(1);
    channelGrid->addLayout(gapRow, 2, 0, 1, 4);
    setting->addWidget(channelBox);

    auto *modeBox = new QGroupBox(tr("Transmission Mode"));
    auto *modeRow = new QHBoxLayout(modeBox);
    m_ascii = new QRadioButton(tr("ASCII"));
    m_rtu = new QRadioButton(tr("RTU"));
    modeRow->addWidget(m_ascii);
    modeRow->addWidget(m_rtu);
    modeRow->addStretch(1);
    setting->addWidget(modeBox);

    auto *protocolBox = new QGroupBox(tr("Protocol Setting"));
    auto *protocolGrid = new QGridLayout(protocolBox);
    m_auto = new QRadioButton(tr("Auto Detect"));
    m_manual = new QRadioButton(tr("Manual"));
    m_baud = new QComboBox;
    // Rates outside the list can be typed, so the text is what counts and not the selected entry:
    // loading sets the edit text and StoreSettings parses it.
    m_baud->setEditable(true);
    for (const char *rate : {"110", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                             "230400", "460800", "921600"})
        m_baud->addItem(QString::fromLatin1(rate));
    m_polarity = new QComboBox;
    m_polarity->addItems({tr("Idle High"), tr("Idle Low")});
    m_parity = new QComboBox;
    m_parity->addItems({tr("None"), tr("Odd"), tr("Even")});
    m_dataBits = new QComboBox;
    // The order matters: entries 0 to 2 are stored as the values 3 to 5.
    m_dataBits->addItems({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    m_check = new QCheckBox(tr("LRC Check"));
    m_advanced = new QCheckBox(tr("Adv. Report"));
    m_msbFirst = new QCheckBox(tr("MSB First"));
    protocolGrid->addWidget(m_auto, 0, 0);
    protocolGrid->addWidget(m_manual, 0, 1);
    protocolGrid->addWidget(new QLabel(tr("Baud Rate")), 1, 0);
    protocolGrid->addWidget(m_baud, 1, 1);
    protocolGrid->addWidget(new QLabel(tr("Polarity")), 2, 0);
    protocolGrid->addWidget(m_polarity, 2, 1);
    protocolGrid->addWidget(new QLabel(tr("Parity")), 3, 0);
    protocolGrid->addWidget(m_parity, 3, 1);
    protocolGrid->addWidget(new QLabel(tr("Data Bits")), 4, 0);
    protocolGrid->addWidget(m_dataBits, 4, 1);
    protocolGrid->addWidget(m_check, 5, 0);
    protocolGrid->addWidget(m_advanced, 5, 1);
    protocolGrid->addWidget(m_msbFirst, 6, 0);
    setting->addWidget(protocolBox);

    auto *waveBox = new QGroupBox(tr("Waveform Area Settings"));
    auto *waveGrid = new QGridLayout(waveBox);
    m_decode = new QComboBox;
    // The entry index is stored as the published lane number, so Tx has to stay 0 and Rx 1, as the
    // report numbers its lanes.
    m_decode->addItems({tr("Tx"), tr("Rx")});
    m_showScale = new QCheckBox(tr("Show scale in the waveform"));
    waveGrid->addWidget(new QLabel(tr("Decode")), 0, 0);
    waveGrid->addWidget(m_decode, 0, 1);
    waveGrid->addWidget(m_showScale, 1, 0, 1, 2);
    setting->addWidget(waveBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    auto *colourGrid = new QGridLayout;
    // These names, the Colour enum and kColourFields are all indexed by the same c. A colour added
    // or moved in one of them has to be added or moved in all three.
    const QString names[kColours] = {tr("Tx / Rx"), tr("Address"), tr("Function"), tr("Data"), tr("Header"), tr("End")};
    for (int c = 0; c < kColours; ++c) {
        m_colour[c] = new CColorPicker(this);
        m_colour[c]->InitItems();
        colourGrid->addWidget(new QLabel(names[c]), c, 0);
        colourGrid->addWidget(m_colour[c], c, 1);
    }
    colours->addLayout(colourGrid);
    colours->addStretch(1);
    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);
    grid->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    // Each group is exclusive, so checking one button clears its partner. OnDefault counts on
    // this: it checks only RTU and Auto Detect.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_ascii);
    modes->addButton(m_rtu);
    auto *formats = new QButtonGroup(this);
    formats->addButton(m_auto);
    formats->addButton(m_manual);
    // clicked is emitted for user actions and not for setChecked, so loadSettings and OnDefault
    // have to apply the effects of these slots themselves.
    connect(m_rx, &QCheckBox::clicked, this, &CModbusDlg::onRx);
    connect(m_ascii, &QRadioButton::clicked, this, &CModbusDlg::onMode);
    connect(m_rtu, &QRadioButton::clicked, this, &CModbusDlg::onMode);
    connect(m_auto, &QRadioButton::clicked, this, &CModbusDlg::manualRule);
    connect(m_manual, &QRadioButton::clicked, this, &CModbusDlg::manualRule);

    if (cfg->dwSize != kPluginCfgSize) {
        // Not a block of this layout: nothing of it is read or written but the result word.
        cfg->iDlgResult = kDlgResultCancel;
        LeaveResultWordOnClose();
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Plugin Version Incompatible!"));
        return;
    }
    // OnDefault zeroes wDecoderFlags, so a block left that way takes the defaults branch the next
    // time the dialog opens.
    if (cfg->wDecoderFlags & Modbus::kFlagStored) {
        loadSettings(cfg);
    } else {
        // Settings no dialog has stored: the controls show the defaults.
        auto defaults = std::make_unique<_PLUGINCFG>(*cfg);
        // The defaults go into a copy, so merely opening the dialog and cancelling it does not put
        // them into the host's block.
        Modbus::WriteDefaults(defaults.get());
        loadSettings(defaults.get());
    }
}

QComboBox *CModbusDlg::From() const { return m_range->From(); }
QComboBox *CModbusDlg::To() const { return m_range->To(); }

// `input` is 0 for Tx and 1 for Rx. The label is looked up through Cfg(), the dialog's own block,
// even while loadSettings is reading from the defaults copy.
void CModbusDlg::showChannel(int input, int channel)
{
    m_label[input]->setText(QString::fromLatin1(InputChannelLabel(Cfg(), channel).c_str()));
}

// Fills every control from `cfg`, which may be the temporary defaults copy, so no pointer to it
// may be kept. The enabling rules run again once the controls they read have been set.
void CModbusDlg::loadSettings(const _PLUGINCFG *cfg)
{
    using namespace Modbus;
    for (int i = 0; i < 2; ++i) {
        // Blocking the signal keeps the valueChanged handler out while only part of the settings
        // is loaded. The label is then set by hand, which also covers a value equal to the current
        // one, for which no signal would come.
        const QSignalBlocker block(m_spin[i]);
        m_spin[i]->setValue(cfg->iChannelMap[i]);
        showChannel(i, cfg->iChannelMap[i]);
    }
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_msbFirst->setChecked(kMsbFirstFlag.get(cfg));
    for (int c = 0; c < kColours; ++c)
        m_colour[c]->setCurrentIndex(ColourIndex(cfg, kColourFields[c]));
    // RTU needs the ASCII bit clear and the RTU bit set. Any other combination, including both
    // bits clear, shows as ASCII.
    const bool rtu = !kAsciiBit.get(cfg) && kRtuChosen.get(cfg);
    m_rtu->setChecked(rtu);
    m_ascii->setChecked(!rtu);
    m_check->setText(DialogTextIn(rtu ? tr("CRC Check") : tr("LRC Check"), kModbusTexts, CurrentDialogLanguage()));
    selectOrFirst(m_polarity, kPolarity.get(cfg));
    m_auto->setChecked(kAutoDetectBit.get(cfg));
    m_manual->setChecked(!kAutoDetectBit.get(cfg));
    selectOrFirst(m_parity, kParity.get(cfg));
    m_showScale->setChecked(kShowScale.get(cfg));
    m_check->setChecked(kCheckBit.get(cfg));
    m_rx->setChecked(kRxLine.get(cfg));
    // Needs the spin boxes already loaded, because it ends in frameGapRule, which compares them.
    onRx();
    m_advanced->setChecked(kAdvancedFlag.get(cfg));
    const uint32_t dataBits = kDataBits.get(cfg);
    // Stored values 3, 4 and 5 select 7, 8 and 9 data bits. Anything else, such as 0, selects
    // entry 1, which is 8 bits.
    m_dataBits->setCurrentIndex(dataBits >= 3 && dataBits <= 5 ? int(dataBits - 3) : 1);
    m_decode->setCurrentIndex(kPublishedLane.get(cfg));
    m_baud->setEditText(QString::number(Word(cfg, 0)));
    m_gap->setText(QString::number(FrameGapMs(cfg)));
    frameGapRule();
    manualRule();
}

void CModbusDlg::onRx()
{
    const bool on = m_rx->isChecked();
    m_label[1]->setEnabled(on);
    m_spin[1]->setEnabled(on);
    frameGapRule();
}

// The gap matters only when Rx is on and shares the Tx channel: with both on channel 3 the field
// is enabled, and moving Rx to 4 disables it. A disabled field keeps its text, and StoreSettings
// still writes it.
void CModbusDlg::frameGapRule()
{
    const bool on = m_rx->isChecked() && m_spin[0]->value() == m_spin[1]->value();
    for (QWidget *w : {static_cast<QWidget *>(m_gapCaption), static_cast<QWidget *>(m_gap),
                       static_cast<QWidget *>(m_gapUnit)})
        w->setEnabled(on);
}

// Auto Detect only greys out these four controls. Their values stay and are still stored, so
// switching back to Manual finds them unchanged.
void CModbusDlg::manualRule()
{
    const bool on = m_manual->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_baud), static_cast<QWidget *>(m_polarity),
                       static_cast<QWidget *>(m_dataBits), static_cast<QWidget *>(m_parity)})
        w->setEnabled(on);
}

// Only the caption follows the mode. The tick is kept, since one stored bit serves both the LRC
// and the CRC check.
void CModbusDlg::onMode()
{
    m_check->setText(
        DialogTextIn(m_rtu->isChecked() ? tr("CRC Check") : tr("LRC Check"), kModbusTexts, CurrentDialogLanguage()));
}

void CModbusDlg::OnDefault()
{
    using namespace Modbus;
    // Written at once, and kept even when the dialog is then cancelled.
    _PLUGINCFG *cfg = Cfg();
    // The block has to be written before the controls are reset, because the colour pickers below
    // read their indexes back from it.
    Word(cfg, 0) = kDefaultWord0;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = kDefaultWord2 & ~kWord2DefaultsLate;
    // This also drops the stored mark, along with the Rx, MSB first, advanced report and published
    // lane settings held in the flags.
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // The labels name channels 0 and 1; the up-down controls keep their positions.
    showChannel(0, 0);
    showChannel(1, 1);
    m_rx->setChecked(false);
    // Done by hand because setChecked does not trigger onRx; the gap field follows from
    // frameGapRule at the end.
    m_label[1]->setEnabled(false);
    m_spin[1]->setEnabled(false);
    m_gap->setText(QString::number(kDefaultGapMs));
    for (int c = 0; c < kColours; ++c)
        m_colour[c]->setCurrentIndex(ColourIndex(cfg, kColourFields[c]));
    m_range->SetIndexes(0, 0);
    m_msbFirst->setChecked(false);
    m_rtu->setChecked(true);
    m_check->setText(DialogTextIn(tr("CRC Check"), kModbusTexts, CurrentDialogLanguage()));
    m_auto->setChecked(true);
    m_baud->setEditText(QStringLiteral("9600"));
    m_polarity->setCurrentIndex(0);
    m_parity->setCurrentIndex(0);
    m_dataBits->setCurrentIndex(1);
    m_advanced->setChecked(false);
    // Both rules read the radio buttons, the Rx box and the spin boxes, so they come after all of
    // those have been reset.
    manualRule();
    frameGapRule();
}

// Turns every control into its stored form, enabled or not, and refuses no input. Each word is
// cleared before its fields are set, so a field set ahead of its word's clearing would be lost.
bool CModbusDlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace Modbus;
    const int tx = m_spin[0]->value(), rx = m_spin[1]->value();
    // The count follows from the two channel numbers alone: 3 and 3 give one input, 0 and 1 give
    // two. With one input the plug-in names the channel "Tx/Rx".
    cfg->dwInputCount = tx == rx ? 1 : 2;
    cfg->iChannelMap[0] = tx;
    cfg->iChannelMap[1] = rx;
    // Words 0 to 3 and the decoder flags are written whole.
    Word(cfg, 0) = kBaud.At(uint32_t(TypedNumber(m_baud->currentText())));
    // Starting from zero leaves no old flag behind; the setters below then add theirs, the stored
    // mark included.
    cfg->wDecoderFlags = 0;
    kRxLine.set(cfg, m_rx->isChecked());
    kMsbFirstFlag.set(cfg, m_msbFirst->isChecked());
    kAdvancedFlag.set(cfg, m_advanced->isChecked());
    kPublishedLane.set(cfg, m_decode->currentIndex());
    kStoredFlag.set(cfg, true);
    Word(cfg, 1) = 0;
    for (int c = 0; c < kColours; ++c)
        ColourField(kColourFields[c]).Set(cfg, uint32_t(m_colour[c]->currentIndex()));
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    Word(cfg, 2) = 0;
    kAsciiBit.set(cfg, m_ascii->isChecked());
    kPolarity.set(cfg, uint32_t(m_polarity->currentIndex()));
    kAutoDetectBit.set(cfg, m_auto->isChecked());
    kParity.set(cfg, uint32_t(m_parity->currentIndex()));
    // Written as the opposite of the ASCII bit, since loadSettings wants both bits to agree before
    // it shows RTU.
    kRtuChosen.set(cfg, m_rtu->isChecked());
    kShowScale.set(cfg, m_showScale->isChecked());
    kCheckBit.set(cfg, m_check->isChecked());
    // The reverse of the mapping in loadSettings: entry 1, 8 bits, is stored as 4.
    kDataBits.set(cfg, uint32_t(m_dataBits->currentIndex() + 3));
    // The mark goes in together with the gap, so it is set whatever was typed, a gap of 0
    // included.
    Word(cfg, 3) = kGap.At(uint32_t(TypedNumber(m_gap->text()))) | kWord3GapStored;
    return true;
}
