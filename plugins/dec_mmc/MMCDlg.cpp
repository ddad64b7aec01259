/*
 * Builds the settings dialog of the MMC decoder and moves the choices between its controls and the
 * packed words of the plug-in's configuration block. The constructor converts an older block, then
 * opens either with the defaults or with the stored values; StoreSettings() is the way back. The
 * choice between command and data analysis governs which other controls can be used, and the on...
 * handlers keep width, latch, channels and switches in allowed combinations. They overwrite each
 * other's controls, so the order in which the constructor calls them and restores values matters.
 */
#include "plugins/dec_mmc/MMCDlg.h"

#include "plugins/dec_mmc/MmcSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace mmc;

namespace {

// One entry for each colour picker, in the order in which the constructor lists them, from the
// start bit to busy.
constexpr int kDefaultColourIndexes[10] = {8, 3, 5, 1, 9, 11, 13, 9, 2, 6};

// Makes a button and puts it in both its group and its row. The explicit group matters because the
// width and latch buttons share one box, and without separate groups Qt would let only one button
// of the whole box be checked.
QRadioButton *radio(const QString &text, QButtonGroup *group, QBoxLayout *layout)
{
    auto *b = new QRadioButton(text);
    group->addButton(b);
    layout->addWidget(b);
    return b;
}

} // namespace

// Fills the block without opening a dialog; the result is 1 in every case.
int MMCDlg::LoadDefaults(_PLUGINCFG *cfg)
{
    WriteDefaults(cfg);
    return 1;
}

// Converts a block of the older layout in place. The layout bit in the mode word marks a converted
// block, so a second call changes nothing.
void MMCDlg::UpgradeSettings(_PLUGINCFG *cfg)
{
    const uint16_t oldMode = cfg->wDecoderFlags;
    if (oldMode & mode::kLayout)
        return;
    const uint32_t oldOptions = Word(cfg, kOptionWord);
    uint16_t m = uint16_t(oldMode & 1);
    // The old width bits are renumbered: 0x04 becomes 2 (1 bit), 0x08 becomes 8 (8 bits) and 0x02
    // alone becomes 4 (4 bits). If several are set, 0x04 wins, then 0x08. An old mode of 0x15 thus
    // becomes 0x13 plus the layout bit.
    if (oldMode & 0x0E)
        m = uint16_t(m | ((oldMode & 0x04) ? 2 : (oldMode & 0x08) ? 8 : 4));
    if (oldMode & 0xF0)
        m = uint16_t(m | 0x10);
    m = uint16_t(m | mode::kLayout);
    cfg->wDecoderFlags = m;
    // The new options start from zero, so old bits not tested below are dropped. A multi-bit field
    // becomes a single flag that is set when the field is not zero.
    uint32_t o = 0;
    if (oldOptions & 0x00000F00u)
        o |= 0x100;
    if (oldOptions & 0x00F00000u)
        o |= 0x400;
    if (oldOptions & 0x00001000u)
        o |= 0x10000;
    if (oldOptions & 0x02000000u)
        o |= 0x800;
    if (oldOptions & 0x000F0000u)
        o |= 0x200;
    Word(cfg, kOptionWord) = o;
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMmcTexts[] = {
    {"MMC Settings", "MMC 參數設定", "MMC 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Bus Mode", "匯流排模式", "总线模式"},
    {"Start bit", "起始位元", "起始位"},
    {"Host", "主機", "主机"},
    {"Device", "裝置", "设备"},
    {"CMD/Resp", "CMD/回應", "CMD/响应"},
    {"Argument", "參數", "参数"},
    {"CRC check", "CRC 檢查", "CRC 校验"},
    {"End bit", "結束位元", "结束位"},
    {"Data", "資料", "数据"},
    {"CRC status", "CRC 狀態", "CRC 状态"},
    {"Busy", "忙碌", "忙"},
    {"Command", "命令", "命令"},
    {"Adv. Report", "進階報告", "高级报告"},
    {"3 Pin mode", "3 腳位模式", "3 引脚模式"},
    {"No CLK mode", "無 CLK 模式", "无 CLK 模式"},
    {"Auto phase correction", "自動相位校正", "自动相位校正"},
    {"8-bit Data", "8 位元資料", "8 位数据"},
    {"4-bit Data", "4 位元資料", "4 位数据"},
    {"1-bit Data", "1 位元資料", "1 位数据"},
    {"Detect BOOT ACK(Choose when the DUT is not powered on)", "偵測 BOOT ACK(待測物未上電時選擇)", "检测 BOOT ACK(被测设备未上电时选择)"},
    {"Analysis", "分析", "分析"},
    {"Decode Startup Mode", "解碼起始模式", "解码起始模式"},
    {"Boot Settings", "開機設定", "启动设置"},
    {"Legacy", "舊版", "旧版"},
    {"High Speed", "高速", "高速"},
};

} // namespace

MMCDlg::MMCDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent), m_cfg(cfg)
{
    setWindowTitle(tr("MMC Settings"));
    SetDialogTexts(kMmcTexts);
    // The three titles are kept in variables because they are needed twice: for their groups here
    // and for SetGroupTitles() at the end.
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *top = new QHBoxLayout;
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    // The order of the names is the slot order: the same index selects the row here and the entry
    // in iChannelMap, so a name cannot be moved on its own.
    m_channels = new ChannelRows(cfg, {QStringLiteral("CLK"), QStringLiteral("CMD"), QStringLiteral("Data0"),
                                       QStringLiteral("Data1"), QStringLiteral("Data2"), QStringLiteral("Data3"),
                                       QStringLiteral("Data4"), QStringLiteral("Data5"), QStringLiteral("Data6"),
                                       QStringLiteral("Data7"), QStringLiteral("DS")});
    m_ds = m_channels->AddSwitch(kSlotDs);
    // The controls keep the resource numbers of the dialog's layout as their names.
    static const int kChannelIds[kInputs] = {24071, 24060, 24063, 24064, 24065, 24066, 24067, 24068, 24069, 24070, 24072};
    for (int i = 0; i < kInputs; ++i)
        m_channels->Spin(i)->setObjectName(QStringLiteral("id%1").arg(kChannelIds[i]));
    m_ds->setObjectName(QStringLiteral("id24053"));
    channelBox->addWidget(m_channels);
    top->addWidget(channelGroup);

    auto *right = new QVBoxLayout;
    auto *analysis = new QGroupBox(tr("Analysis"));
    auto *analysisBox = new QVBoxLayout(analysis);
    auto *analysisGroup = new QButtonGroup(this);
    auto *analysisRow = new QHBoxLayout;
    m_command = radio(tr("Command"), analysisGroup, analysisRow);
    m_data = radio(tr("Data"), analysisGroup, analysisRow);
    analysisBox->addLayout(analysisRow);
    m_command->setObjectName(QStringLiteral("id24024"));
    m_data->setObjectName(QStringLiteral("id24050"));
    m_adv = new QCheckBox(tr("Adv. Report"));
    m_adv->setObjectName(QStringLiteral("id24052"));
    m_threePin = new QCheckBox(tr("3 Pin mode"));
    m_noClock = new QCheckBox(tr("No CLK mode"));
    m_autoPhase = new QCheckBox(tr("Auto phase correction"));
    for (QCheckBox *b : {m_adv, m_threePin, m_noClock, m_autoPhase})
        analysisBox->addWidget(b);
    right->addWidget(analysis);

    auto *startup = new QGroupBox(tr("Decode Startup Mode"));
    auto *startupBox = new QVBoxLayout(startup);
    auto *busRow = new QHBoxLayout;
    busRow->addWidget(new QLabel(tr("Bus Mode")));
    m_busMode = new QComboBox;
    // The position in this list is the number stored in the settings and the case tested in
    // onBusMode(), so reordering the entries would change the meaning of saved blocks.
    m_busMode->addItems({tr("Legacy"), tr("High Speed"), QStringLiteral("HS200"), QStringLiteral("HS400")});
    busRow->addWidget(m_busMode, 1);
    startupBox->addLayout(busRow);
    auto *widthRow = new QHBoxLayout;
    auto *widthGroup = new QButtonGroup(this);
    m_w8 = radio(tr("8-bit Data"), widthGroup, widthRow);
    m_w4 = radio(tr("4-bit Data"), widthGroup, widthRow);
    m_w1 = radio(tr("1-bit Data"), widthGroup, widthRow);
    startupBox->addLayout(widthRow);
    auto *latchRow = new QHBoxLayout;
    auto *latchGroup = new QButtonGroup(this);
    m_sdr = radio(QStringLiteral("SDR"), latchGroup, latchRow);
    m_ddr = radio(QStringLiteral("DDR"), latchGroup, latchRow);
    startupBox->addLayout(latchRow);
    m_bootAck = new QCheckBox(tr("Detect BOOT ACK(Choose when the DUT is not powered on)"));
    startupBox->addWidget(m_bootAck);
    right->addWidget(startup);

    auto *bootSettings = new QGroupBox(tr("Boot Settings"));
    auto *bootBox = new QVBoxLayout(bootSettings);
    auto *bootWidthRow = new QHBoxLayout;
    auto *bootWidthGroup = new QButtonGroup(this);
    m_b8 = radio(tr("8-bit Data"), bootWidthGroup, bootWidthRow);
    m_b4 = radio(tr("4-bit Data"), bootWidthGroup, bootWidthRow);
    m_b1 = radio(tr("1-bit Data"), bootWidthGroup, bootWidthRow);
    bootBox->addLayout(bootWidthRow);
    auto *bootLatchRow = new QHBoxLayout;
    auto *bootLatchGroup = new QButtonGroup(this);
    m_bootSdr = radio(QStringLiteral("SDR"), bootLatchGroup, bootLatchRow);
    m_bootDdr = radio(QStringLiteral("DDR"), bootLatchGroup, bootLatchRow);
    bootBox->addLayout(bootLatchRow);
    right->addWidget(bootSettings);
    top->addLayout(right);
    parameters->addLayout(top);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order must match kDefaultColourIndexes and the indexes used by StoreSettings(), which
    // puts the first eight in the colour word and the last two in the option word.
    m_colours = new ColourPickerGrid({tr("Start bit"), tr("Host"), tr("Device"), tr("CMD/Resp"), tr("Argument"),
                                      tr("CRC check"), tr("End bit"), tr("Data"), tr("CRC status"), tr("Busy")},
                                     5);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // clicked() and activated() come from the user and not from setChecked() or setCurrentIndex(),
    // so code that sets these controls calls the handler itself. DS uses toggled(), which also
    // fires when code changes its state.
    connect(m_command, &QRadioButton::clicked, this, &MMCDlg::onCommand);
    connect(m_data, &QRadioButton::clicked, this, &MMCDlg::onData);
    connect(m_threePin, &QCheckBox::clicked, this, &MMCDlg::onThreePin);
    connect(m_ds, &QCheckBox::toggled, this, &MMCDlg::onDs);
    connect(m_noClock, &QCheckBox::clicked, this, &MMCDlg::onNoClock);
    connect(m_busMode, QOverload<int>::of(&QComboBox::activated), this, &MMCDlg::onBusMode);
    connect(m_sdr, &QRadioButton::clicked, this, &MMCDlg::onSdr);
    connect(m_ddr, &QRadioButton::clicked, this, &MMCDlg::onDdr);

    // 1. The older layout is converted before anything is shown.
    UpgradeSettings(cfg);
    m_colours->InitItems();
    const uint32_t o = Word(cfg, kOptionWord);
    // 3. A record this dialog never accepted opens in the Default state.
    if ((o & opt::kLayoutMask) == 0) {
        OnDefault();
        return;
    }
    // While this is set, onThreePin() does not reload the Data0 row from the block.
    m_loading = true;
    m_channels->Load(cfg);
    const bool noClock = o & opt::kNoClock;
    // Without a clock the block holds the channels one slot lower, and CLK is kept in a slot of
    // its own. Rows CLK 0, CMD 1, Data0 2 are stored as 1 in the CLK slot, 2 in the CMD slot and 0
    // in the copy; these lines undo that.
    if (noClock) {
        m_channels->SetValue(kSlotClk, cfg->iChannelMap[kSlotClkCopy]);
        m_channels->SetValue(kSlotCmd, cfg->iChannelMap[kSlotClk]);
        m_channels->SetValue(kSlotDat0, cfg->iChannelMap[kSlotCmd]);
    }
    const uint16_t md = cfg->wDecoderFlags;
    // A width other than 2 or 8 is shown as 4-bit.
    const int w = md & mode::kWidthMask;
    (w == 2 ? m_w1 : w == 8 ? m_w8 : m_w4)->setChecked(true);
    const bool ddr = o & opt::kDdr;
    (ddr ? m_ddr : m_sdr)->setChecked(true);
    // The upper four bits of the low mode byte tell data analysis from command analysis; all zero
    // means command.
    if ((md & 0xF0) == 0) {
        m_command->setChecked(true);
        // Clears the no-clock, 3-pin and report switches, so the stored values have to be put back
        // after it.
        onCommand();
        m_bootAck->setEnabled(false);
        if (noClock) {
            m_noClock->setChecked(true);
            m_threePin->setChecked(false);
            m_threePin->setEnabled(false);
            m_channels->EnableRow(kSlotDat0, false);
            m_channels->EnableRow(kSlotClk, false);
        }
        m_adv->setChecked(o & opt::kAdvReport);
        (ddr ? m_ddr : m_sdr)->setChecked(true);
    } else {
        m_data->setChecked(true);
        // Also runs onBusMode() while the bus mode box is still at its first entry, Legacy, which
        // checks SDR. The stored latch is therefore set again at the end of this branch.
        onData();
        m_threePin->setChecked(o & opt::kThreePin);
        if (o & opt::kThreePin) {
            m_noClock->setChecked(false);
            m_noClock->setEnabled(false);
            onThreePin();
        }
        m_adv->setChecked(o & opt::kAdvReport);
        // Set after onThreePin(), which clears the DS switch.
        m_ds->setChecked(o & opt::kDs);
        // Called directly because toggled() is not emitted when the switch already had the stored
        // state, and the row must be brought in line even then.
        onDs();
        (ddr ? m_ddr : m_sdr)->setChecked(true);
        m_bootAck->setEnabled(true);
    }
    m_range->SetIndexes(mmcfield::kRangeFrom.get(cfg), mmcfield::kRangeTo.get(cfg));
    for (int c = 0; c < 10; ++c)
        m_colours->SetIndex(c, ColourIndex(cfg, Colour(c)));
    // The stored flag has the opposite sense: it is set when boot acknowledge detection is off.
    m_bootAck->setChecked(!(o & opt::kNoBootAck));
    m_autoPhase->setChecked((o & opt::kAutoPhase) || (o & opt::kLayoutMask) == 0);
    // The boot width is coded 0 for 1 bit, 1 for 4 bits and 2 for 8 bits; any other value is shown
    // as 1 bit.
    const uint32_t bw = mmcfield::kBootWidth.get(cfg);
    (bw == 1 ? m_b4 : bw == 2 ? m_b8 : m_b1)->setChecked(true);
    const int layoutField = int(mmcfield::kLayoutField.get(cfg));
    // A block whose layout field is below 2 opens as High Speed, whatever its bus mode field
    // holds.
    m_busMode->setCurrentIndex(layoutField < 2 ? 1 : int(mmcfield::kBusMode.get(cfg)));
    // Comes after width and latch have been loaded because it may override them: HS400, for
    // example, forces 8-bit DDR over whatever was stored.
    onBusMode();
    (mmcfield::kBootDdr.get(cfg) ? m_bootDdr : m_bootSdr)->setChecked(true);
    m_loading = false;
}

void MMCDlg::setDefaultChannels()
{
    int32_t map[kInputs];
    DefaultChannels(m_cfg, map);
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, map[i]);
}

// Puts the controls in the state for command analysis, where CLK and CMD are the rows in use. The
// DS switch is disabled but keeps its check mark, which is why StoreSettings() tests the analysis
// choice along with it.
void MMCDlg::onCommand()
{
    for (QWidget *wdg : std::initializer_list<QWidget *>{m_w8, m_w4, m_w1, m_sdr, m_ddr, m_busMode, m_b8, m_b4, m_b1,
                                                         m_bootSdr, m_bootDdr, m_bootAck, m_ds})
        wdg->setEnabled(false);
    // The start bit, CRC check and end bit pickers are not touched by either handler, since both
    // kinds of analysis leave them available.
    for (int c : {kDataColour, kCrcStatusColour, kBusyColour})
        m_colours->Picker(c)->setEnabled(false);
    for (int c : {kHostColour, kDeviceColour, kCmdRespColour, kArgumentColour})
        m_colours->Picker(c)->setEnabled(true);
    for (int i = kSlotDat0; i <= kSlotDs; ++i)
        m_channels->EnableRow(i, false);
    m_threePin->setChecked(false);
    m_threePin->setEnabled(false);
    m_channels->EnableRow(kSlotClk, true);
    m_channels->EnableRow(kSlotCmd, true);
    m_noClock->setEnabled(true);
    // The no-clock mode is offered in command analysis only and starts unchecked; a caller that
    // restores a stored choice does so afterwards.
    m_noClock->setChecked(false);
    m_adv->setChecked(false);
}

// Enables everything that data analysis can use, then lets onDs() and onBusMode() narrow it down.
// Both read the Data button, so it must be checked before this is called.
void MMCDlg::onData()
{
    for (QWidget *wdg : std::initializer_list<QWidget *>{m_w8, m_w4, m_w1, m_sdr, m_ddr, m_busMode, m_b8, m_b4, m_b1,
                                                         m_bootSdr, m_bootDdr, m_bootAck, m_threePin, m_ds})
        wdg->setEnabled(true);
    for (int c : {kHostColour, kDeviceColour, kCmdRespColour, kArgumentColour, kDataColour, kCrcStatusColour, kBusyColour})
        m_colours->Picker(c)->setEnabled(true);
    for (int i = kSlotClk; i <= kSlotDat0 + 7; ++i)
        m_channels->EnableRow(i, true);
    m_noClock->setChecked(false);
    m_noClock->setEnabled(false);
    // The loop above stops at Data7; the DS row is left to this call because it depends on its own
    // switch.
    onDs();
    onBusMode();
}

// Three pins means CLK, CMD and Data0, so Data1 to Data7 are locked and DS is cleared while the
// switch is on.
void MMCDlg::onThreePin()
{
    const bool on = m_threePin->isChecked();
    if (on) {
        m_noClock->setChecked(false);
        // When the user turns the switch on, the Data0 row returns to the channel held in the
        // block. During loading the row already has its value.
        if (!m_loading)
            m_channels->SetValue(kSlotDat0, m_cfg->iChannelMap[kSlotDat0]);
        m_ds->setChecked(false);
    }
    for (int i = kSlotDat0 + 1; i <= kSlotDat0 + 7; ++i)
        m_channels->EnableRow(i, !on);
    m_ds->setEnabled(!on);
    onDs();
}

// The DS row follows its switch, and the switch itself can be used only in data analysis without
// the 3-pin mode.
void MMCDlg::onDs()
{
    m_channels->EnableRow(kSlotDs, m_ds->isChecked());
    m_ds->setEnabled(m_data->isChecked() && !m_threePin->isChecked());
}

void MMCDlg::onNoClock()
{
    if (m_noClock->isChecked()) {
        m_channels->EnableRow(kSlotClk, false);
        m_threePin->setChecked(false);
        // The CLK channel is saved in the block at once, not when OK is pressed, because clearing
        // the switch reads it back from there.
        m_cfg->iChannelMap[kSlotClkCopy] = m_channels->Value(kSlotClk);
    } else {
        m_channels->EnableRow(kSlotClk, true);
        m_channels->SetValue(kSlotClk, m_cfg->iChannelMap[kSlotClkCopy]);
        m_channels->SetValue(kSlotDat0, m_cfg->iChannelMap[kSlotDat0]);
    }
}

// Applies the limits of the chosen bus mode. Legacy takes any width with SDR; High Speed takes SDR
// or DDR, the latter without 1-bit; HS200 is SDR with 4 or 8 bits; HS400 is fixed at 8-bit DDR. A
// width that is no longer allowed moves to 4-bit.
void MMCDlg::onBusMode()
{
    const int m = m_busMode->currentIndex();
    const bool data = m_data->isChecked();
    // Both helpers combine the mode's limit with the analysis choice, so in command analysis the
    // buttons stay disabled although their check marks may still change.
    auto widths = [&](bool w1, bool w4, bool w8) {
        m_w1->setEnabled(data && w1);
        m_w4->setEnabled(data && w4);
        m_w8->setEnabled(data && w8);
    };
    auto latch = [&](bool on) {
        m_sdr->setEnabled(data && on);
        m_ddr->setEnabled(data && on);
    };
    switch (m) {
    case 0:
        widths(true, true, true);
        m_sdr->setChecked(true);
        latch(false);
        break;
    case 1:
        if (m_sdr->isChecked()) {
            widths(true, true, true);
        } else {
            widths(false, true, true);
            if (m_w1->isChecked())
                m_w4->setChecked(true);
        }
        latch(true);
        break;
    case 2:
        m_sdr->setChecked(true);
        latch(false);
        widths(false, true, true);
        if (m_w1->isChecked())
            m_w4->setChecked(true);
        break;
    case 3:
        // Nothing is left to choose in this mode; setChecked() works on disabled buttons too, so
        // the forced values still appear.
        widths(false, false, false);
        latch(false);
        m_w8->setChecked(true);
        m_ddr->setChecked(true);
        break;
    default: break;
    }
}

// SDR allows 1-bit data again. The button can be clicked only in High Speed, the one mode that
// leaves the latch open.
void MMCDlg::onSdr()
{
    m_ddr->setChecked(false);
    m_w1->setEnabled(true);
}

void MMCDlg::onDdr()
{
    m_sdr->setChecked(false);
    // The selection is moved before 1-bit is disabled, so that the checked width is never one the
    // user cannot choose. DDR needs at least 4 bits.
    if (m_w1->isChecked())
        m_w4->setChecked(true);
    m_w1->setEnabled(false);
}

// Resets the controls to command analysis with CLK and CMD. onCommand() comes first because it
// sets what is enabled; the values after it are set on controls that may be disabled.
void MMCDlg::OnDefault()
{
    m_command->setChecked(true);
    onCommand();
    // No handler follows this change of index, so the width and latch buttons stay disabled as
    // onCommand() left them.
    m_busMode->setCurrentIndex(1);
    m_w4->setChecked(true);
    m_b1->setChecked(true);
    m_sdr->setChecked(true);
    m_bootSdr->setChecked(true);
    m_threePin->setChecked(false);
    m_adv->setChecked(false);
    m_ds->setChecked(false);
    m_threePin->setEnabled(false);
    m_ds->setEnabled(false);
    m_noClock->setChecked(false);
    m_noClock->setEnabled(true);
    for (int c = 0; c < 10; ++c)
        m_colours->SetIndex(c, kDefaultColourIndexes[c]);
    m_range->SetIndexes(0, 0);
    m_bootAck->setChecked(false);
    m_autoPhase->setChecked(true);
    setDefaultChannels();
}

// Writes the state of the controls into the block and returns true in every case; it is the
// counterpart of the loading half of the constructor, and a field changed in one has to be changed
// in the other.
bool MMCDlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t md = mode::kLayout;
    const bool data = m_data->isChecked();
    // The no-clock switch counts in command analysis only.
    const bool threePin = m_threePin->isChecked(), noClock = !data && m_noClock->isChecked();
    if (data) {
        md = uint16_t(md | mode::kData);
        // Data analysis takes CLK, CMD and eight data lines, which makes 10, plus one for DS. The
        // count does not shrink with a narrower width; only the 3-pin mode reduces it, to 3.
        cfg->dwInputCount = threePin ? 3 : (m_ds->isChecked() ? 11 : 10);
    } else {
        // CLK and CMD make 2; without a clock 1 remains.
        cfg->dwInputCount = 2 + (threePin ? 1 : 0) - (noClock ? 1 : 0);
    }
    md = uint16_t(md | (m_w1->isChecked() ? mode::kWidth1 : m_w8->isChecked() ? mode::kWidth8 : mode::kWidth4));
    // Every row is stored in its own slot first; the no-clock case further down then replaces the
    // entries it shifts.
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = m_channels->Value(i);
    cfg->iChannelMap[kSlotClkCopy] = m_channels->Value(kSlotClk);
    // The four words are written whole.
    Word(cfg, kRangeWord) = mmcfield::kRangeFrom.At(m_range->FromIndex()) | mmcfield::kRangeTo.At(m_range->ToIndex());
    // Cleared first because the loop fills the word one field at a time. The eight fields take the
    // first eight colours, and the other two go into the option word below.
    Word(cfg, kColourWord) = 0;
    for (int c = 0; c < 8; ++c)
        mmcfield::kColourSlots[c].Set(cfg, uint32_t(m_colours->Index(c)));
    uint32_t o = mmcfield::kCrcStatusColourIndex.At(uint32_t(m_colours->Index(kCrcStatusColour))) |
                 mmcfield::kBusyColourIndex.At(uint32_t(m_colours->Index(kBusyColour)));
    if (m_ddr->isChecked())
        o |= opt::kDdr;
    if (data && m_ds->isChecked())
        o |= opt::kDs;
    if (threePin)
        o |= opt::kThreePin;
    if (m_adv->isChecked())
        o |= opt::kAdvReport;
    if (noClock) {
        o |= opt::kNoClock;
        // Stores the CMD and Data0 rows one slot lower, as the constructor expects. The values
        // come from the rows and not from the map, so no assignment can pick up an entry already
        // shifted.
        cfg->iChannelMap[kSlotClk] = m_channels->Value(kSlotCmd);
        cfg->iChannelMap[kSlotCmd] = m_channels->Value(kSlotDat0);
        cfg->iChannelMap[kSlotClkCopy] = m_channels->Value(kSlotClk);
    }
    if (data)
        o |= opt::kData;
    if (!m_bootAck->isChecked())
        o |= opt::kNoBootAck;
    if (m_autoPhase->isChecked())
        o |= opt::kAutoPhase;
    // A combo box without a selection reports -1, which is stored as 0 and does not spill into the
    // neighbouring bits.
    o = mmcfield::kBusMode.Into(o, uint32_t(std::max(m_busMode->currentIndex(), 0)));
    // The constructor looks for the layout bits and opens with the defaults when none is set, so
    // without this mark the saved choices would not be shown again.
    o |= opt::kLayoutDialog;
    Word(cfg, kOptionWord) = o;
    const uint32_t bw = m_b4->isChecked() ? 1 : m_b8->isChecked() ? 2 : 0;
    Word(cfg, kBootWord) = mmcfield::kBootDdr.At(m_bootDdr->isChecked()) | mmcfield::kBootWidth.At(bw);
    // Together with the layout bit set at the top, which keeps UpgradeSettings() from converting
    // the new block as an old one.
    cfg->wDecoderFlags = uint16_t(md | mode::kMade);
    return true;
}
