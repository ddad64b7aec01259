/*
 * Shows the SD/SDIO decoder's settings, keeps the controls consistent while the user clicks, and
 * packs them into the host block's words in StoreSettings; a second small dialog edits eight block
 * sizes kept in a file of their own. The constructor builds the controls, converts an older block
 * in place, then either takes the defaults or loads the block. Loading reuses the click handlers,
 * and their order matters, because they untick and disable things that the loader sets afterwards.
 * m_sdLayout tells the mode handlers whether the rows are in the SD or the SPI arrangement.
 */
#include "plugins/dec_sdio/SDIODlg.h"

#include "plugins/dec_sdio/SdioBlockSizeFile.h"
#include "plugins/dec_sdio/SdioSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace sdio;

namespace {

constexpr int kDefaultColourIndexes[8] = {2, 3, 0, 4, 1, 12, 13, 5};
constexpr int kLegacyColourIndexes[8] = {2, 3, 0, 4, 1, 12, 13, 0};
// Row numbers of ChannelRows, which in Data mode are also the slots of iChannelMap. In SPI the
// rows mean CLK, DI, DO and, on kDat3, CS, and the slots are ordered differently.
constexpr int kClk = 0, kCmd = 1, kDat0 = 2, kDat1 = 3, kDat2 = 4, kDat3 = 5;

// With auto-exclusion off, a click on a ticked radio unticks it and a tick leaves its neighbours
// alone. The handlers therefore tick their own button again and untick the others themselves.
QRadioButton *radio(const QString &text, const char *id)
{
    auto *b = new QRadioButton(text);
    // The analysis radios are ticked and unticked by the dialog's own rules.
    b->setAutoExclusive(false);
    b->setObjectName(QLatin1String(id));
    return b;
}

QCheckBox *check(const QString &text, const char *id)
{
    auto *b = new QCheckBox(text);
    b->setObjectName(QLatin1String(id));
    return b;
}

} // namespace

int SDIODlg::LoadDefaults(_PLUGINCFG *cfg)
{
    WriteDefaults(cfg);
    return 1;
}

// Converts a block from the older flag layout in place. kLayout marks a converted block, so a
// second call returns at once and new bits are not read as older ones. Command wins if both older
// mode flags are set, and a block with neither gets no mode bit.
void SDIODlg::UpgradeSettings(_PLUGINCFG *cfg)
{
    const uint16_t old = cfg->wDecoderFlags;
    if (old & mode::kLayout)
        return;
    uint16_t m = uint16_t(kMadeFlag.At(kMadeFlag.get(cfg)));
    m = uint16_t(m | (kOlderWidth1.get(cfg) ? mode::kWidth1 : mode::kWidth4));
    if (kOlderCommand.get(cfg))
        m = uint16_t(m | mode::kCommand);
    else if (kOlderData.get(cfg))
        m = uint16_t(m | mode::kData);
    cfg->wDecoderFlags = uint16_t(m | mode::kLayout);
    uint32_t &o = Word(cfg, kOptionWord);
    if (kOlderDdr.From(o))
        o |= opt::kDdr;
    if (kOlderBit10.From(o))
        o |= opt::kOptionBit10Mask;
    if (kOlderNoClock.From(o))
        o |= opt::kNoClock;
    if (kOlderAdvReport.From(o))
        o |= opt::kAdvReport;
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSdioTexts[] = {
    {"SDIO/SD3.0 Settings", "SDIO/SD3.0 參數設定", "SDIO/SD3.0 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Analysis Mode", "分析模式", "分析模式"},
    {"Command", "命令", "命令"},
    {"Response", "回應", "响应"},
    {"Start Bit / Token", "起始位元 / Token", "起始位 / Token"},
    {"Data", "資料", "数据"},
    {"CRC Status", "CRC 狀態", "CRC 状态"},
    {"Interrupt", "中斷", "中断"},
    {"SD/SDIO Mode", "SD/SDIO 模式", "SD/SDIO 模式"},
    {"4-bit Data", "4 位元資料", "4 位数据"},
    {"1-bit Data", "1 位元資料", "1 位数据"},
    {"DDR mode", "DDR 模式", "DDR 模式"},
    {"Adv. Report", "進階報告", "高级报告"},
    {"3 Pin mode", "3 腳位模式", "3 引脚模式"},
    {"No CLK mode", "無 CLK 模式", "无 CLK 模式"},
    {"Auto phase correction", "自動相位校正", "自动相位校正"},
    {"Block size setting", "區塊大小設定", "块大小设置"},
    {"SPI Mode", "SPI 模式", "SPI 模式"},
    {"Detect CRC7", "偵測 CRC7", "检测 CRC7"},
    {"Startup settings", "起始設定", "起始设置"},
    {"Option", "選項", "选项"},
    {"SDIO I/O Block Size", "SDIO I/O 區塊大小", "SDIO I/O 块大小"},
};

} // namespace

SDIODlg::SDIODlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent), m_cfg(cfg)
{
    setWindowTitle(tr("SDIO/SD3.0 Settings"));
    SetDialogTexts(kSdioTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *top = new QHBoxLayout;
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    m_channels = new ChannelRows(cfg, {QStringLiteral("CLK"), QStringLiteral("CMD"), QStringLiteral("DATA0"),
                                       QStringLiteral("DATA1"), QStringLiteral("DATA2"), QStringLiteral("DATA3")});
    // This checkbox on the DATA3 row is the chip select switch: shown in the SPI layout, where
    // that row is CS, and hidden by onCommand.
    m_cs = m_channels->AddSwitch(kDat3);
    m_cs->setObjectName(QStringLiteral("id24050"));
    static const int kChannelIds[kInputs] = {24071, 24060, 24063, 24064, 24065, 24066};
    for (int i = 0; i < kInputs; ++i)
        m_channels->Spin(i)->setObjectName(QStringLiteral("id%1").arg(kChannelIds[i]));
    channelBox->addWidget(m_channels);
    top->addWidget(channelGroup);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Analysis Mode")));
    auto *sdGroup = new QGroupBox;
    auto *sdBox = new QVBoxLayout(sdGroup);
    m_sdMode = radio(tr("SD/SDIO Mode"), "id2018");
    sdBox->addWidget(m_sdMode);
    auto *analysisRow = new QHBoxLayout;
    m_command = radio(tr("Command"), "id18004");
    m_data = radio(tr("Data"), "id18018");
    analysisRow->addWidget(m_command);
    analysisRow->addWidget(m_data);
    sdBox->addLayout(analysisRow);
    auto *startup = new QGroupBox(tr("Startup settings"));
    auto *startupBox = new QHBoxLayout(startup);
    m_w4 = radio(tr("4-bit Data"), "id13004");
    m_w1 = radio(tr("1-bit Data"), "id13005");
    m_ddr = check(tr("DDR mode"), "id24049");
    startupBox->addWidget(m_w4);
    startupBox->addWidget(m_w1);
    startupBox->addWidget(m_ddr);
    sdBox->addWidget(startup);
    auto *option = new QGroupBox(tr("Option"));
    auto *optionBox = new QGridLayout(option);
    m_adv = check(tr("Adv. Report"), "id24052");
    m_threePin = check(tr("3 Pin mode"), "id24058");
    m_noClock = check(tr("No CLK mode"), "id24057");
    m_autoPhase = check(tr("Auto phase correction"), "id24080");
    optionBox->addWidget(m_adv, 0, 0);
    optionBox->addWidget(m_threePin, 0, 1);
    optionBox->addWidget(m_noClock, 1, 0);
    optionBox->addWidget(m_autoPhase, 1, 1);
    sdBox->addWidget(option);
    auto *blockGroup = new QGroupBox(tr("SDIO I/O Block Size"));
    auto *blockBox = new QHBoxLayout(blockGroup);
    m_blockSize = new QPushButton(tr("Block size setting"));
    m_blockSize->setObjectName(QStringLiteral("id2020"));
    blockBox->addWidget(m_blockSize);
    sdBox->addWidget(blockGroup);
    right->addWidget(sdGroup);

    auto *spiGroup = new QGroupBox;
    auto *spiBox = new QVBoxLayout(spiGroup);
    m_spiMode = radio(tr("SPI Mode"), "id2017");
    spiBox->addWidget(m_spiMode);
    auto *spiStartup = new QGroupBox(tr("Startup settings"));
    auto *spiStartupBox = new QHBoxLayout(spiStartup);
    m_crc7 = check(tr("Detect CRC7"), "id2073");
    m_spiAdv = check(tr("Adv. Report"), "id24053");
    spiStartupBox->addWidget(m_crc7);
    spiStartupBox->addWidget(m_spiAdv);
    spiBox->addWidget(spiStartup);
    right->addWidget(spiGroup);
    top->addLayout(right);
    parameters->addLayout(top);

    // The manual sample point of the phase search is not offered; its value stays in the word.
    m_samplePoint = new QSlider(Qt::Horizontal, this);
    m_samplePoint->setRange(0, 15);
    // This 1 survives when the block was not yet set, because the constructor then returns before
    // step 7 and OnDefault leaves the slider alone.
    m_samplePoint->setValue(1);
    m_samplePoint->hide();

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The eighth colour, "Data Response", keeps its picker hidden.
    m_colours = new ColourPickerGrid({tr("Command"), tr("Response"), tr("Start Bit / Token"), tr("Data"),
                                      tr("CRC Status"), tr("BUSY"), tr("Interrupt")},
                                     4, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // The connections use clicked, which setChecked does not emit, so the handlers can tick each
    // other's buttons without recursion. For the same reason the loading code below has to call
    // the handlers itself.
    connect(m_sdMode, &QRadioButton::clicked, this, &SDIODlg::onSdMode);
    connect(m_spiMode, &QRadioButton::clicked, this, &SDIODlg::onSpiMode);
    connect(m_command, &QRadioButton::clicked, this, &SDIODlg::onCommand);
    connect(m_data, &QRadioButton::clicked, this, &SDIODlg::onData);
    connect(m_w4, &QRadioButton::clicked, this, [this] { onWidth(true); });
    connect(m_w1, &QRadioButton::clicked, this, [this] { onWidth(false); });
    connect(m_ddr, &QCheckBox::clicked, this, &SDIODlg::onDdr);
    connect(m_noClock, &QCheckBox::clicked, this, &SDIODlg::onNoClock);
    connect(m_threePin, &QCheckBox::clicked, this, &SDIODlg::onThreePin);
    connect(m_blockSize, &QPushButton::clicked, this, [this] {
        SDIOBlockSize sizes(this);
        modalDialogs().execDialog(sizes);
    });

    // 1. The older layout is converted first.
    UpgradeSettings(cfg);
    // 2. Colours, channels and the slider.
    m_colours->InitItems();
    // 3. A block never set opens in the Default state.
    if (!(cfg->wDecoderFlags & mode::kMade)) {
        OnDefault();
        return;
    }
    // 4. The controls from the block.
    const uint32_t o = Options(cfg), r = Word(cfg, kRangeWord);
    const bool noClock = o & opt::kNoClock;
    // With No CLK the block holds CMD in slot 0 and the idle CLK channel in kClockWordSlot; with a
    // clock, slots 0 and 1 hold CLK and CMD.
    m_channels->SetValue(kClk, noClock ? cfg->iChannelMap[kClockWordSlot] : cfg->iChannelMap[0]);
    m_channels->SetValue(kCmd, noClock ? cfg->iChannelMap[0] : cfg->iChannelMap[1]);
    for (int i = kDat0; i <= kDat3; ++i)
        m_channels->SetValue(i, cfg->iChannelMap[i]);
    (kBusWidthField.get(cfg) == kBusWidthField.From(mode::kWidth1) ? m_w1 : m_w4)->setChecked(true);
    // Starts from the Command layout. The width radio is ticked before this because onCommand
    // merely disables it, and the onData inside onSdMode then reads the tick to keep the width.
    onCommand();
    m_threePin->setEnabled(false);
    // Cleared so that onSdMode does its full work; with the flag set it would just tick its button
    // and return.
    m_sdLayout = false;
    onSdMode();
    m_cs->setChecked(false);
    m_cs->hide();
    switch (AnalysisMode(cfg)) {
    case mode::kCommand:
        m_command->setChecked(true);
        // Unticks No CLK and enables the CLK row, so both are set from the block after it.
        // onNoClock is not used here: for an unticked box it would overwrite CLK with the clock
        // word.
        onCommand();
        m_noClock->setChecked(noClock);
        m_channels->EnableRow(kClk, !noClock);
        m_adv->setChecked(o & opt::kAdvReport);
        break;
    case mode::kData:
    case mode::kDataQuiet:
        m_data->setChecked(true);
        // DDR is ticked before the two handlers because both look at it. A block with DDR and
        // 1-bit width comes out as 4-bit: onDdr calls onWidth(true), and onData then finds 1-bit
        // unticked.
        m_ddr->setChecked(o & opt::kDdr);
        onDdr();
        onData();
        m_adv->setChecked(o & opt::kAdvReport);
        // Set after onData, which clears it; onThreePin then disables DATA1 to DATA3.
        m_threePin->setChecked(r & range::kThreePin);
        onThreePin();
        break;
    case mode::kSpi:
        m_sdLayout = true;
        onSpiMode();
        m_spiMode->setChecked(true);
        // SPI blocks store CS, CLK, DI and DO in slots 0 to 3, so the channels loaded above in SD
        // order are replaced: slot 0 goes to the DATA3 row, slot 1 to CLK.
        m_channels->SetValue(kClk, cfg->iChannelMap[1]);
        m_channels->SetValue(kCmd, cfg->iChannelMap[2]);
        m_channels->SetValue(kDat0, cfg->iChannelMap[3]);
        m_channels->SetValue(kDat3, cfg->iChannelMap[0]);
        m_crc7->setChecked(r & range::kSpiCrc7);
        m_spiAdv->setChecked(o & opt::kAdvReport);
        m_cs->show();
        m_cs->setChecked(o & opt::kSpiChipSelect);
        break;
    default: break;
    }
    // 5. Range and colours.
    m_range->SetIndexes(kRangeFrom.From(r), kRangeTo.From(r));
    for (int c = 0; c < 8; ++c)
        m_colours->SetIndex(c, ColourIndex(cfg, Colour(c)));
    // 6. Settings of older versions: the later colours, and the automatic phase.
    const uint32_t version = Version(cfg);
    // These override what was just loaded: version 3 and older get the legacy colours whatever the
    // block holds, and version 2 and older also get automatic phase. Version 3 keeps its own phase
    // bit.
    if (version <= 3)
        for (int c = 0; c < 8; ++c)
            m_colours->SetIndex(c, kLegacyColourIndexes[c]);
    m_autoPhase->setChecked(version <= 2 || (r & range::kAutoPhase));
    // 7. The sample point.
    m_samplePoint->setValue(int(kManualPointField.From(r)));
}

void SDIODlg::sdLabels()
{
    static const char *const kNames[kInputs] = {"CLK", "CMD", "DATA0", "DATA1", "DATA2", "DATA3"};
    for (int i = 0; i < kInputs; ++i)
        m_channels->Name(i)->setText(QLatin1String(kNames[i]));
}

// Switches the SD controls one way and the two SPI options the other. It ignores the rules of
// Command and Data, so turning SD on must be followed by a handler that applies them.
void SDIODlg::enableSd(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_command, m_data, m_w4, m_w1, m_ddr, m_blockSize, m_adv,
                                                       m_threePin, m_noClock, m_autoPhase})
        w->setEnabled(on);
    m_crc7->setEnabled(!on);
    m_spiAdv->setEnabled(!on);
}

// Moves from the SPI layout to SD and lands in Command. When SD is already laid out, the click has
// merely toggled the radio, so it is ticked again and the chosen analysis stays.
void SDIODlg::onSdMode()
{
    if (m_sdLayout) {
        m_sdMode->setChecked(true);
        return;
    }
    m_spiMode->setChecked(false);
    sdLabels();
    onData();
    onCommand();
    for (int i = 0; i < kInputs; ++i)
        m_channels->EnableRow(i, true);
    enableSd(true);
    m_sdLayout = true;
    // The Command layout's own rules hold for the controls it governs.
    onCommand();
}

// Mirror of onSdMode: the rows are rearranged if SD was laid out; otherwise the radio is just kept
// ticked and the chip select switch visible.
void SDIODlg::onSpiMode()
{
    if (m_sdLayout) {
        m_sdMode->setChecked(false);
        static const char *const kNames[kInputs] = {"CLK", "DI", "DO", "", "", "CS"};
        for (int i = 0; i < kInputs; ++i)
            m_channels->Name(i)->setText(QLatin1String(kNames[i]));
        m_command->setChecked(false);
        m_data->setChecked(false);
        m_spiMode->setChecked(true);
        for (int i : {kClk, kCmd, kDat0, kDat3})
            m_channels->EnableRow(i, true);
        m_channels->EnableRow(kDat1, false);
        m_channels->EnableRow(kDat2, false);
        enableSd(false);
        // Must be cleared, not just disabled: StoreSettings reads it in SPI mode too and would
        // replace the input count 4 by 3.
        m_threePin->setChecked(false);
        m_threePin->setEnabled(false);
    }
    m_spiMode->setChecked(true);
    m_cs->show();
    m_sdLayout = false;
}

// Applies the Command rules: CLK and CMD rows on, data rows off. The width ticks are kept, merely
// disabled, so a later onData can return to them, whereas No CLK, DDR and 3 Pin are unticked; a
// caller that wants No CLK must tick it afterwards.
void SDIODlg::onCommand()
{
    sdLabels();
    m_sdMode->setChecked(true);
    m_command->setChecked(true);
    m_data->setChecked(false);
    m_spiMode->setChecked(false);
    m_w4->setEnabled(false);
    m_w1->setEnabled(false);
    m_channels->EnableRow(kClk, true);
    m_channels->EnableRow(kCmd, true);
    for (int i = kDat0; i <= kDat3; ++i)
        m_channels->EnableRow(i, false);
    m_noClock->setEnabled(true);
    m_noClock->setChecked(false);
    m_crc7->setEnabled(false);
    m_threePin->setChecked(false);
    m_threePin->setEnabled(false);
    m_ddr->setChecked(false);
    m_ddr->setEnabled(false);
    m_cs->hide();
}

// Applies the Data rules, with the width taken from the ticks left by earlier choices. It clears 3
// Pin near its end, so a caller restoring that option ticks it afterwards.
void SDIODlg::onData()
{
    sdLabels();
    m_command->setChecked(false);
    m_spiMode->setChecked(false);
    m_data->setChecked(true);
    m_w4->setEnabled(true);
    m_w1->setEnabled(true);
    m_ddr->setEnabled(true);
    m_noClock->setEnabled(false);
    // DDR goes with 4-bit data: both branches end in onWidth(true), after which 1-bit is disabled.
    if (m_ddr->isChecked()) {
        if (m_w1->isChecked())
            onDdr();
        else
            onWidth(true);
        m_w1->setEnabled(false);
    } else {
        onWidth(!m_w1->isChecked());
        m_w1->setEnabled(true);
    }
    m_crc7->setEnabled(false);
    m_threePin->setChecked(false);
    m_threePin->setEnabled(true);
}

// Sets both width radios, as they do not exclude each other, and allows DDR for 4-bit alone. DATA1
// to DATA3 follow 3 Pin mode and not the width, so 1-bit data does not disable them.
void SDIODlg::onWidth(bool fourBit)
{
    for (int i : {kClk, kCmd, kDat0})
        m_channels->EnableRow(i, true);
    for (int i = kDat1; i <= kDat3; ++i)
        m_channels->EnableRow(i, !m_threePin->isChecked());
    if (m_spiMode->isChecked())
        m_spiMode->setChecked(true);
    else
        m_data->setChecked(true);
    m_w4->setChecked(fourBit);
    m_w1->setChecked(!fourBit);
    m_ddr->setEnabled(fourBit);
}

void SDIODlg::onDdr()
{
    // Widens the bus first, since the next step locks the 1-bit radio while DDR is on.
    if (m_ddr->isChecked() && m_w1->isChecked())
        onWidth(true);
    m_w1->setEnabled(!m_ddr->isChecked());
}

// Parks the CLK channel in the block's clock word at once, not in StoreSettings, so that unticking
// can bring it back: with CLK at 6, ticking stores 6 and disables the row, and unticking reloads
// 6.
void SDIODlg::onNoClock()
{
    if (m_noClock->isChecked()) {
        m_channels->EnableRow(kClk, false);
        m_channels->EnableRow(kDat0, false);
        m_cfg->iChannelMap[kClockWordSlot] = m_channels->Value(kClk);
    } else {
        m_channels->EnableRow(kClk, true);
        m_channels->SetValue(kClk, m_cfg->iChannelMap[kClockWordSlot]);
    }
    m_threePin->setChecked(false);
    m_threePin->setEnabled(false);
}

void SDIODlg::onThreePin()
{
    const bool on = m_threePin->isChecked();
    for (int i = kDat1; i <= kDat3; ++i)
        m_channels->EnableRow(i, !on);
}

// Puts the controls, not the block, into the default Command state. The hidden sample point is
// left as it is.
void SDIODlg::OnDefault()
{
    m_sdLayout = true;
    // Inputs take channels 0 to 5, limited to the last one: with four channels the rows get 0, 1,
    // 2, 3, 3, 3. With a channel count of 0 no limit is applied.
    const int last = std::max<int>(int(m_cfg->dwMaxCh) - 1, 0);
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, m_cfg->dwMaxCh ? std::min(i, last) : i);
    m_command->setChecked(true);
    onCommand();
    m_w4->setChecked(true);
    m_w1->setChecked(false);
    m_adv->setChecked(false);
    m_ddr->setChecked(false);
    m_ddr->setEnabled(false);
    m_noClock->setChecked(false);
    m_noClock->setEnabled(true);
    for (int c = 0; c < 8; ++c)
        m_colours->SetIndex(c, kDefaultColourIndexes[c]);
    m_range->SetIndexes(0, 0);
    m_threePin->setChecked(false);
    m_threePin->setEnabled(true);
    m_crc7->setEnabled(false);
    m_spiAdv->setEnabled(false);
    m_autoPhase->setChecked(true);
}

// Rebuilds the mode, option, range and colour words from zero, so a bit that no control or
// constant here supplies is not kept. It returns true on every path.
bool SDIODlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t md = mode::kLayout;
    uint32_t o = 0;
    const bool threePin = m_threePin->isChecked();
    if (m_spiMode->isChecked()) {
        md = uint16_t(md | mode::kSpi);
        cfg->dwInputCount = 4;
        if (m_cs->isChecked())
            o |= opt::kSpiChipSelect;
        cfg->iChannelMap[0] = m_channels->Value(kDat3);
        cfg->iChannelMap[1] = m_channels->Value(kClk);
        cfg->iChannelMap[2] = m_channels->Value(kCmd);
        cfg->iChannelMap[3] = m_channels->Value(kDat0);
        if (m_spiAdv->isChecked())
            o |= opt::kAdvReport;
    } else {
        const bool command = m_command->isChecked();
        const bool noClock = command && m_noClock->isChecked();
        if (command) {
            md = uint16_t(md | mode::kCommand);
            cfg->dwInputCount = noClock ? 1 : 2;
            if (noClock)
                o |= opt::kNoClock;
        } else {
            md = uint16_t(md | mode::kData | (m_w1->isChecked() ? mode::kWidth1 : mode::kWidth4));
            cfg->dwInputCount = 6;
            if (m_ddr->isChecked())
                o |= opt::kDdr;
        }
        if (m_adv->isChecked())
            o |= opt::kAdvReport;
        // Without the clock, CMD is the single input and moves to slot 0, leaving slot 1 as it
        // was.
        if (noClock) {
            cfg->iChannelMap[0] = m_channels->Value(kCmd);
        } else {
            cfg->iChannelMap[0] = m_channels->Value(kClk);
            cfg->iChannelMap[1] = m_channels->Value(kCmd);
        }
        for (int i = kDat0; i <= kDat3; ++i)
            cfg->iChannelMap[i] = m_channels->Value(i);
    }
    // Kept in every mode, so that a later No CLK choice still finds the CLK channel.
    cfg->iChannelMap[kClockWordSlot] = m_channels->Value(kClk);
    uint32_t r = kRangeFrom.At(uint32_t(m_range->From()->currentIndex())) |
                 kRangeTo.At(uint32_t(m_range->To()->currentIndex()));
    r |= kManualPointField.At(uint32_t(m_samplePoint->value()));
    if (threePin)
        r |= range::kThreePin;
    if (m_crc7->isChecked())
        r |= range::kSpiCrc7;
    if (m_autoPhase->isChecked())
        r |= range::kAutoPhase;
    Word(cfg, kRangeWord) = r;
    // Comes after the mode branches because it overrides their count, turning Data's 6 into 3.
    if (threePin)
        cfg->dwInputCount = 3;
    uint32_t colours = 0;
    for (int c = 0; c < 8; ++c)
        colours |= kColourFields[c].At(uint32_t(m_colours->Index(c)));
    Word(cfg, kColourWord) = colours;
    // The version stamp stops the constructor from replacing the colours and the phase at the next
    // opening.
    Word(cfg, kOptionWord) = o | opt::kVersion4;
    // kMade makes the next opening load this block instead of the defaults, and kLayout, in md
    // from the start, keeps UpgradeSettings from converting it again.
    cfg->wDecoderFlags = uint16_t(md | mode::kMade);
    return true;
}

// ---- Block sizes --------------------------------------------------------------------------

SDIOBlockSize::SDIOBlockSize(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("SDIO Block Size Setting"));
    auto *layout = new QVBoxLayout(this);
    auto *cccr = new QGroupBox(tr("Card Common Control Registers (CCCR)"));
    auto *cccrBox = new QGridLayout(cccr);
    auto *fbr = new QGroupBox(tr("Function Basic Registers (FBR)"));
    auto *fbrBox = new QGridLayout(fbr);
    // Indexed by function number; function 0 goes in the CCCR group, and functions 1 to 7 in rows
    // 0 to 6 of the FBR group.
    static const int kIds[8] = {2026, 2018, 2019, 2020, 2021, 2022, 2023, 2024};
    for (int k = 0; k < 8; ++k) {
        QGridLayout *box = k == 0 ? cccrBox : fbrBox;
        const int row = k == 0 ? 0 : k - 1;
        m_edits[k] = new QLineEdit;
        m_edits[k]->setObjectName(QStringLiteral("id%1").arg(kIds[k]));
        m_edits[k]->setMaxLength(16);
        box->addWidget(new QLabel(tr("Fn%1 Block Size").arg(k)), row, 0);
        box->addWidget(m_edits[k], row, 1);
        box->addWidget(new QLabel(tr("bytes")), row, 2);
    }
    layout->addWidget(cccr);
    layout->addWidget(fbr);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &SDIOBlockSize::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SDIOBlockSize::reject);
    layout->addWidget(buttons);
    // A file without all eight lines shows the starting size everywhere.
    const BlockSizes sizes = ReadBlockSizeFile();
    for (int k = 0; k < 8; ++k)
        m_edits[k]->setText(QString::number(sizes.lines == kFunctions ? sizes.size[k] : kDefaultBlockSize));
}

// Hands the eight texts on as typed and saves them as one file. On failure it shows two messages,
// the second with the path, and returns before QDialog::accept, so the dialog stays open with the
// entries for another try.
void SDIOBlockSize::accept()
{
    std::string texts[kFunctions];
    for (int k = 0; k < kFunctions; ++k)
        texts[k] = m_edits[k]->text().toStdString();
    const QString path = QString::fromStdString(BlockSizeFilePath());
    const std::string bytes = BlockSizeFileBytes(texts);
    if (!SaveWholeFile(path, QByteArray(bytes.data(), int(bytes.size())))) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("File open failed"));
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), path);
        return;
    }
    QDialog::accept();
}
