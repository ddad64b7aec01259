/*
 * Builds the D-PHY settings dialog and moves its values between the widgets and the _PLUGINCFG.
 * The constructor creates the widgets, connects them and ends with load, which fills them from the
 * block or falls back to OnDefault when the block isn't marked valid. Two update methods derive
 * which rows, boxes and pickers are enabled from the check boxes and the lane count, so code that
 * changes those with signals blocked must call them afterwards. StoreSettings packs the widgets
 * back into the same fields. m_shownLanes carries the last lane count between updates, so that
 * only newly added lanes get channels filled in.
 */
#include "plugins/framework/dphy/DphyLpDialog.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dphy/DphySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Dphy;

namespace {
constexpr int kLaneRows = 4; // HS rows 1..4 are the data lanes
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDphyLpTexts[] = {
    {"MIPI CSI Settings", "MIPI CSI 參數設定", "MIPI CSI 参数设置"},
    {"MIPI DSI Settings", "MIPI DSI 參數設定", "MIPI DSI 参数设置"},
    {"Channel ", "通道設定", "通道设置"},
    {"LP Mode Channel", "LP 模式通道", "LP 模式通道"},
    {"HS Mode Channel", "HS 模式通道", "HS 模式通道"},
    {"Data Lane", "資料通道數", "数据通道数"},
    {"Clock +", "時脈 +", "时钟 +"},
    {"HS Signal Source:\n\tPetrasol D-PHY Probe\n\tExternal DSO", "HS 訊號來源:\n\tPetrasol D-PHY 探棒\n\t外部 DSO", "HS 信号来源:\n\tPetrasol D-PHY 探头\n\t外部 DSO"},
    {"Advanced Decode", "進階解碼", "高级解码"},
    {"Show DCS Command", "顯示 DCS 命令", "显示 DCS 命令"},
    {"Initial Bus Direction", "匯流排起始方向", "总线起始方向"},
    {"Master -> Slave", "主端 -> 從端", "主机 -> 从机"},
    {"Slave -> Master", "從端 -> 主端", "从机 -> 主机"},
    {"Always goes to HS Mode", "一律進入 HS 模式", "始终进入 HS 模式"},
    {"Invert Waveform", "波形反相", "波形反相"},
    {"Start of Transmission", "傳輸起始", "传输起始"},
    {"Transmission Mode", "傳輸模式", "传输模式"},
    {"Escape Mode Action", "Escape 模式動作", "Escape 模式动作"},
    {"Data Identifier", "資料識別碼", "数据标识符"},
    {"Word Count", "字組計數", "字计数"},
    {"DCS Command", "DCS 命令", "DCS 命令"},
    {"Data Frame", "資料訊框", "数据帧"},
    {"End of Transmittion", "傳輸結束", "传输结束"},
};

} // namespace

DphyLpDialog::DphyLpDialog(_PLUGINCFG *cfg, const QString &title, bool showDcsOffered, QWidget *parent)
    : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(title);
    SetDialogTexts(kDphyLpTexts);
    auto *channelTitle = new QLabel(tr("Channel "));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *lpGroup = new QGroupBox(tr("LP Mode Channel"));
    auto *lpBox = new QVBoxLayout(lpGroup);
    m_lpRows = new ChannelRows(cfg, {tr("Dp"), tr("Dn")});
    lpBox->addWidget(m_lpRows);
    channels->addWidget(lpGroup);

    auto *hsGroup = new QGroupBox;
    auto *hsBox = new QVBoxLayout(hsGroup);
    m_hsChannels = new QCheckBox(tr("HS Mode Channel"));
    hsBox->addWidget(m_hsChannels);
    auto *laneRow = new QHBoxLayout;
    m_lanesLabel = new QLabel(tr("Data Lane"));
    m_lanes = new QComboBox;
    // The entry's index is what gets stored, one less than the lane count, so the order must stay.
    m_lanes->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    laneRow->addWidget(m_lanesLabel);
    laneRow->addWidget(m_lanes, 1);
    hsBox->addLayout(laneRow);
    // The row order is fixed: load and StoreSettings map row r to iChannelMap[kInClock + r], and
    // updateHsGroup takes row 0 as the clock and row 1 + j as lane j.
    m_hsRows = new ChannelRows(cfg, {tr("Clock +"), tr("D0+"), tr("D1+"), tr("D2+"), tr("D3+")});
    hsBox->addWidget(m_hsRows);
    m_source = new QLabel(tr("HS Signal Source:\n\tPetrasol D-PHY Probe\n\tExternal DSO"));
    hsBox->addWidget(m_source);
    channels->addWidget(hsGroup);

    m_advanced = new QCheckBox(tr("Advanced Decode"));
    m_showDcs = new QCheckBox(tr("Show DCS Command"));
    channels->addWidget(m_advanced);
    channels->addWidget(m_showDcs);
    auto *directionRow = new QHBoxLayout;
    directionRow->addWidget(new QLabel(tr("Initial Bus Direction")));
    m_direction = new QComboBox;
    m_direction->addItems({tr("Master -> Slave"), tr("Slave -> Master")});
    directionRow->addWidget(m_direction, 1);
    channels->addLayout(directionRow);
    m_alwaysHs = new QCheckBox(tr("Always goes to HS Mode"));
    m_invert = new QCheckBox(tr("Invert Waveform"));
    m_invert->setVisible(false); // kept in the settings, not offered
    channels->addWidget(m_alwaysHs);
    channels->addWidget(m_invert);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // A picker's position is its index into kColourFields and OnDefault's table, so reordering the
    // names would attach stored colours to other records.
    m_colours = new ColourPickerGrid({tr("Start of Transmission"), tr("Transmission Mode"), tr("Escape Mode Action"),
                                      tr("Data Identifier"), tr("Word Count"), tr("DCS Command"), tr("Data Frame"),
                                      tr("End of Transmittion")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Hidden only: the box is still loaded and stored like the others.
    if (!showDcsOffered)
        m_showDcs->setVisible(false);
    m_colours->InitItems();

    connect(m_hsChannels, &QCheckBox::toggled, this, [this] { updateHsGroup(); });
    connect(m_lanes, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { updateHsGroup(); });
    connect(m_advanced, &QCheckBox::toggled, this, [this](bool on) {
        m_showDcs->setEnabled(on);
        updateDcsColour();
    });
    connect(m_showDcs, &QCheckBox::toggled, this, [this] { updateDcsColour(); });

    for (ChannelRows *rows : {m_lpRows, m_hsRows})
        for (int r = 0; r < rows->Count(); ++r) {
            rows->Name(r)->installEventFilter(this);
            rows->Label(r)->installEventFilter(this);
        }

    load(cfg);
}

bool DphyLpDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        for (ChannelRows *rows : {m_lpRows, m_hsRows})
            for (int r = 0; r < rows->Count(); ++r)
                if ((watched == rows->Name(r) || watched == rows->Label(r)) && rows->Spin(r)->isEnabled()) {
                    // A wheel notch reports 120, so 120 moves the channel up by one and -240 moves
                    // it down by two.
                    const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
                    rows->Spin(r)->setValue(rows->Spin(r)->value() + steps);
                    // Consumes the event so that it isn't passed on to the parent widgets as well.
                    return true;
                }
    return PluginSettingsDialog::eventFilter(watched, event);
}

void DphyLpDialog::load(const _PLUGINCFG *cfg)
{
    m_lpRows->Load(cfg);
    for (int r = 0; r < m_hsRows->Count(); ++r)
        m_hsRows->SetValue(r, cfg->iChannelMap[kInClock + r]);
    for (int p = 0; p < m_colours->Count(); ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, p));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_advanced->setChecked(kPacketField.get(cfg));
    m_showDcs->setChecked(kShowDcsField.get(cfg));
    // Needed besides the toggled handler: if the stored option is off, the new check box doesn't
    // change, no signal is sent, and "Show DCS Command" would stay enabled.
    m_showDcs->setEnabled(m_advanced->isChecked());
    m_direction->setCurrentIndex(kDirectionField.get(cfg) ? 1 : 0);
    const uint32_t lanes = LaneNibble(cfg);
    {
        // Blocked so that updateHsGroup doesn't run until the combo, m_shownLanes and the HS check
        // box all hold the loaded state.
        const QSignalBlocker quiet(m_lanes);
        m_lanes->setCurrentIndex(lanes < 4 ? int(lanes) : -1); // the single-line mode is no choice here
    }
    // Set before updateHsGroup so that lanes already in the settings don't count as new; otherwise
    // a stored lane on channel 0 would be given another channel.
    m_shownLanes = int(lanes) + 1;
    m_alwaysHs->setChecked(kAlwaysHsField.get(cfg));
    m_invert->setChecked(kInvertField.get(cfg));
    {
        const QSignalBlocker quiet(m_hsChannels);
        // A stamp above the default turns the HS channels on whatever the flag says; otherwise the
        // stored flag decides.
        m_hsChannels->setChecked(kStampField.get(cfg) > kStampField.Default() ? true : kHsChannelsField.get(cfg));
    }
    updateDcsColour();
    // The defaults replace what was just loaded, and OnDefault does both updates itself, hence the
    // early return.
    if (!kValidField.get(cfg)) {
        OnDefault();
        return;
    }
    updateHsGroup();
}

void DphyLpDialog::updateDcsColour()
{
    m_colours->Picker(kColDcs)->setEnabled(m_advanced->isChecked() && m_showDcs->isChecked());
}

void DphyLpDialog::updateHsGroup()
{
    const bool hs = m_hsChannels->isChecked();
    m_lanesLabel->setEnabled(hs);
    m_lanes->setEnabled(hs);
    m_hsRows->EnableRow(0, hs);
    m_alwaysHs->setEnabled(hs);
    m_source->setEnabled(hs);
    // No selection (index -1, the single-line mode) gives 0 lanes, as does HS switched off; index
    // 2 gives 3.
    const int inUse = hs ? m_lanes->currentIndex() + 1 : 0;
    for (int j = 0; j < kLaneRows; ++j) {
        m_hsRows->EnableRow(1 + j, j < inUse);
        m_hsRows->Name(1 + j)->setEnabled(j < inUse);
    }
    m_hsRows->Name(0)->setEnabled(hs);
    // New lanes whose spins were never set follow the lane before them.
    if (inUse > m_shownLanes && m_shownLanes < 4) {
        // Goes up to the last lane, not just the ones in use, each row building on the one before.
        // Going from 2 lanes to 3 with D1+ on channel 4 and the rest at 0 sets D2+ to 5 and D3+ to
        // 6.
        for (int j = m_shownLanes; j < kLaneRows; ++j)
            if (m_hsRows->Value(1 + j) == 0)
                m_hsRows->SetValue(1 + j, m_hsRows->Value(j) + 1);
    }
    // Kept while HS is off, so switching it off and on again with the same lane count adds no new
    // lanes.
    if (hs)
        m_shownLanes = inUse;
}

void DphyLpDialog::OnDefault()
{
    // Colour index for each picker; 5 and 6 are swapped, so "DCS Command" gets 6 and "Data Frame"
    // gets 5.
    static const int kPickers[8] = {0, 1, 2, 3, 4, 6, 5, 7};
    for (int p = 0; p < m_colours->Count(); ++p)
        m_colours->SetIndex(p, kPickers[p]);
    m_lpRows->SetValue(0, 0);
    m_lpRows->SetValue(1, 1);
    // Continues after the LP pair on 0 and 1: the clock on 2, D0+ to D3+ on 3 to 6, the same
    // channels the decoder starts with.
    for (int r = 0; r < m_hsRows->Count(); ++r)
        m_hsRows->SetValue(r, 2 + r);
    m_alwaysHs->setChecked(false);
    m_invert->setChecked(false);
    {
        // Both change silently, so the single updateHsGroup below sees the final pair.
        const QSignalBlocker quietHs(m_hsChannels);
        const QSignalBlocker quietLanes(m_lanes);
        m_hsChannels->setChecked(true);
        m_lanes->setCurrentIndex(0);
    }
    m_advanced->setChecked(true);
    m_showDcs->setChecked(false);
    m_range->SetIndexes(0, 0);
    m_direction->setCurrentIndex(0);
    m_showDcs->setEnabled(true);
    updateHsGroup();
    updateDcsColour();
}

bool DphyLpDialog::StoreSettings(_PLUGINCFG *cfg)
{
    // Words 0-2 and the option word are written whole.
    uint32_t colours = 0;
    for (int p = 0; p < 8; ++p)
        colours = kColourFields[p].Into(colours, uint32_t(m_colours->Index(p)));
    cfg->dwSettings[2] = colours;
    const int laneIndex = m_lanes->currentIndex();
    // Writes the single-line mode back when the combo has no selection, so opening the dialog and
    // accepting it doesn't lose that mode.
    const uint32_t laneNibble = laneIndex < 0 ? kSingleLineNibble : uint32_t(laneIndex);
    cfg->dwSettings[0] = kPacketField.At(m_advanced->isChecked()) | kShowDcsField.At(m_showDcs->isChecked()) |
                         kDirectionField.At(uint32_t(m_direction->currentIndex())) | kLanesField.At(laneNibble) |
                         kAlwaysHsField.At(m_alwaysHs->isChecked()) | kInvertField.At(m_invert->isChecked());
    cfg->dwSettings[1] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    const bool hs = m_hsChannels->isChecked();
    // Dp, Dn, the clock and index + 1 lanes: index 0 gives 4 inputs, index 3 gives 7. The
    // single-line mode's -1 gives 3, and without HS only the LP pair counts.
    cfg->dwInputCount = hs ? uint32_t(laneIndex + 4) : 2;
    m_lpRows->Store(cfg);
    // Rows of unused lanes are stored too, so their channels are still there when the lanes are
    // enabled later.
    for (int r = 0; r < m_hsRows->Count(); ++r)
        cfg->iChannelMap[kInClock + r] = m_hsRows->Value(r);
    // The valid bit keeps the next load from applying the defaults, and the default stamp makes it
    // read the HS flag as stored here.
    cfg->wDecoderFlags = uint16_t(kValidField.At(1) | kHsChannelsField.At(hs) | kStampField.At(kStampField.Default()));
    return true;
}
