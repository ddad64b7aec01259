/*
 * Builds the IO-Link settings dialog and moves its values between the widgets and the host's
 * configuration block. The constructor creates the widgets, then fills them either from a block
 * already marked as stored or through OnDefault(). showChannel() follows the channel spin box and
 * keeps the label beside it current. StoreSettings() goes the other way and packs the widgets into
 * the block, ending with the mark that the next constructor tests. Mode buttons and colour pickers
 * are matched to their fields by position, through the constant arrays at the top.
 */
#include "plugins/dec_iolink/IOLinkDlg.h"

#include "plugins/dec_iolink/IOLinkSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/export/DialogResult.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The mode buttons in the dialog's order, and the word 0 bit each stands for.
const IOLink::Mode kModeOrder[4] = {IOLink::kOverview, IOLink::kFrame, IOLink::kIsdu, IOLink::kEvent};
// The colour fields of word 2, in the order of the pickers, and their defaults.
const IOLink::Colour kColourFields[5] = {IOLink::kDirectParameterColour, IOLink::kCmdColour,
                                         IOLink::kDataStorageColour, IOLink::kEventColour, IOLink::kWakeupColour};
// Entry k goes with kColourFields[k] and with the k-th name given to the ColourPickerGrid, so the
// three lists have to be reordered together.
const int kDefaultColours[5] = {4, 2, 3, 6, 8};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kIolinkTexts[] = {
    {"IOLink Settings", "IOLink 參數設定", "IOLink 参数设置"},
    {"Settings", "設定", "设置"},
    {"Transmission Timeout > ", "傳輸逾時 > ", "传输超时 > "},
    {"Response Time < ", "回應時間 < ", "响应时间 < "},
    {"Direct Parameter", "直接參數", "直接参数"},
    {"Data Storage", "資料儲存", "数据存储"},
    {"Event", "事件", "事件"},
    {"Wakeup / Fallback", "喚醒 / 回退", "唤醒 / 回退"},
    {"Overview", "總覽", "概览"},
    {"Frame", "訊框", "帧"},
    {"Timing Constraints", "時序限制", "时序约束"},
    {"Analysis Mode", "分析模式", "分析模式"},
};

} // namespace

CIOLinkDlg::CIOLinkDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("IOLink Settings"));
    SetDialogTexts(kIolinkTexts);
    auto *settingsTitle = new QLabel(tr("Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *settings = AddTitledGroup(grid, 0, 0, settingsTitle, SectionPicture::Parameter);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRow = new QHBoxLayout(channelBox);
    m_channelLabel = new QLabel;
    m_channelLabel->setMinimumWidth(60);
    m_channel = new QSpinBox;
    // The highest channel is one less than the count: a dwMaxCh of 32 gives 0 to 31. A count of 0,
    // or one that turns negative as an int, leaves channel 0 as the single choice.
    m_channel->setRange(0, int(cfg->dwMaxCh) > 0 ? int(cfg->dwMaxCh) - 1 : 0);
    channelRow->addWidget(new QLabel(tr("CQ")));
    channelRow->addWidget(m_channelLabel);
    channelRow->addWidget(m_channel);
    channelRow->addStretch(1);
    settings->addWidget(channelBox);

    auto *timingBox = new QGroupBox(tr("Timing Constraints"));
    auto *timingGrid = new QGridLayout(timingBox);
    m_timeout = new QSpinBox;
    m_response = new QSpinBox;
    // The lower bound of 0 matters because StoreSettings() casts both values to uint32_t before
    // packing them into word 1.
    for (QSpinBox *spin : {m_timeout, m_response})
        spin->setRange(0, 255);
    timingGrid->addWidget(new QLabel(tr("Transmission Timeout > ")), 0, 0);
    timingGrid->addWidget(m_timeout, 0, 1);
    timingGrid->addWidget(new QLabel(tr("Tbit")), 0, 2);
    timingGrid->addWidget(new QLabel(tr("Response Time < ")), 1, 0);
    timingGrid->addWidget(m_response, 1, 1);
    timingGrid->addWidget(new QLabel(tr("Tbit")), 1, 2);
    settings->addWidget(timingBox);

    auto *modeBox = new QGroupBox(tr("Analysis Mode"));
    auto *modeRow = new QHBoxLayout(modeBox);
    // A button group is exclusive by default, so checking one mode clears the others and
    // StoreSettings() finds at most one bit to set. The group is no widget and enters no layout,
    // hence the dialog as its parent.
    auto *modes = new QButtonGroup(this);
    const QString modeNames[4] = {tr("Overview"), tr("Frame"), tr("ISDU"), tr("Event")};
    for (int i = 0; i < 4; ++i) {
        m_modes[i] = new QRadioButton(modeNames[i]);
        modes->addButton(m_modes[i]);
        modeRow->addWidget(m_modes[i]);
    }
    settings->addWidget(modeBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid(
        {tr("Direct Parameter"), tr("CMD"), tr("Data Storage"), tr("Event"), tr("Wakeup / Fallback")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingsTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // QSpinBox emits valueChanged only when the value really changes. A box still at 0 that is set
    // to 0 stays silent, so the constructor and OnDefault() also call showChannel() directly.
    connect(m_channel, QOverload<int>::of(&QSpinBox::valueChanged), this, &CIOLinkDlg::showChannel);
    if (!(IOLink::kStoredField.get(cfg) & IOLink::kFlagStored)) {
        OnDefault();
        return;
    }
    m_channel->setValue(cfg->iChannelMap[0]);
    showChannel(cfg->iChannelMap[0]);
    m_timeout->setValue(IOLink::TransmissionTimeout(cfg));
    m_response->setValue(IOLink::ResponseTime(cfg));
    const IOLink::Mode mode = IOLink::ModeOf(cfg);
    for (int i = 0; i < 4; ++i)
        m_modes[i]->setChecked(kModeOrder[i] == mode);
    for (int k = 0; k < 5; ++k)
        m_colours->SetIndex(k, IOLink::ColourIndex(cfg, kColourFields[k]));
    m_range->SetIndexes(uint32_t(IOLink::RangeStart(cfg)), uint32_t(IOLink::RangeEnd(cfg)));
}

void CIOLinkDlg::showChannel(int channel)
{
    m_channelLabel->setText(QString::fromLatin1(InputChannelLabel(Cfg(), channel).c_str()));
}

// Changes the widgets and, directly in the block, iDlgResult alone; the settings themselves are
// written by StoreSettings(). The constructor also relies on it for a block without the stored
// mark.
void CIOLinkDlg::OnDefault()
{
    m_range->SetIndexes(0, 0);
    m_channel->setValue(0);
    showChannel(0);
    m_timeout->setValue(IOLink::kDefaultTimeout);
    m_response->setValue(IOLink::kDefaultResponse);
    for (int k = 0; k < 5; ++k)
        m_colours->SetIndex(k, kDefaultColours[k]);
    m_modes[0]->setChecked(true);
    Cfg()->iDlgResult = kDlgResultOk;
}

bool CIOLinkDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = m_channel->value();
    // The bit number comes from kModeOrder, not from the button's place: the third button sets bit
    // kIsdu. With no button checked the field becomes 0.
    uint32_t modeBits = 0;
    for (int i = 0; i < 4; ++i)
        if (m_modes[i]->isChecked())
            modeBits |= 1u << kModeOrder[i];
    using namespace IOLink;
    // Words 0-2 and the flags are written whole.
    IOLink::Word(cfg, 0) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) | kModeBits.At(modeBits);
    IOLink::Word(cfg, 1) = kTimeoutField.At(uint32_t(m_timeout->value())) | kResponseField.At(uint32_t(m_response->value()));
    // Each Into() result is fed back in, so the word gathers one slot after another. The slot is
    // chosen by the colour field, not by k, so the picker order may differ from the slot order.
    uint32_t w2 = 0;
    for (int k = 0; k < 5; ++k)
        w2 = kColourSlots[kColourFields[k]].Into(w2, uint32_t(m_colours->Index(k)));
    IOLink::Word(cfg, 2) = w2;
    cfg->wDecoderFlags = kFlagStored;
    return true;
}
