/*
 * Builds the SGPIO settings dialog and moves its choices to and from the plug-in's configuration.
 * The constructor creates the controls, fills the channel lists, and then loads stored settings or
 * the defaults. Two rules decide which controls are usable: one follows the mode, the other the
 * data lines in use. The mode rule has to run before the line rule, because both set the data
 * latch lists and the line rule has the last word. Storing reads the controls back, including
 * disabled ones, by list position, so the order of the list entries is part of the stored format.
 */
#include "plugins/dec_sgpio/SgpioDlg.h"

#include "plugins/dec_sgpio/SgpioSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Sgpio;

namespace {

// The box has no parent yet; it gets one when its layout is installed in the dialog.
QComboBox *choices(const QStringList &items)
{
    auto *box = new QComboBox;
    box->addItems(items);
    return box;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSgpioTexts[] = {
    {"SGPIO Settings", "SGPIO 參數設定", "SGPIO 参数设置"},
    {"Clock", "時脈", "时钟"},
    {"Load", "載入", "加载"},
    {"Startup Settings", "起始設定", "起始设置"},
    {"Mode:", "模式:", "模式:"},
    {"Byte per column:", "每欄位元組數:", "每列字节数:"},
    {"Packet Starts From:", "封包起始於:", "数据包起始于:"},
    {"Load Latch On:", "Load 鎖存於:", "Load 锁存于:"},
    {"SGPMO Latch On:", "SGPMO 鎖存於:", "SGPMO 锁存于:"},
    {"SGPMI Latch On:", "SGPMI 鎖存於:", "SGPMI 锁存于:"},
    {"Display:", "顯示:", "显示:"},
    {"Significant Bit: ", "有效位元: ", "有效位: "},
    {"Load/Start", "Load/起始", "Load/起始"},
    {"Decode Range:", "解碼範圍:", "解码范围:"},
    {"3-bit Driver", "3 位元驅動", "3 位驱动"},
    {"User Defined Data", "自訂資料", "自定义数据"},
    {"8-bits", "8 位元", "8 位"},
    {"16-bits", "16 位元", "16 位"},
    {"High", "高", "高"},
    {"Low", "低", "低"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
};

} // namespace

SgpioDlg::SgpioDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SGPIO Settings"));
    // The table's first column must match the English texts used in this constructor.
    SetDialogTexts(kSgpioTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channels = new QGridLayout;
    m_clock = new QComboBox;
    m_load = new QComboBox;
    m_outChannel = new QComboBox;
    m_inChannel = new QComboBox;
    m_outBox = new QCheckBox(tr("DO"));
    m_inBox = new QCheckBox(tr("DI"));
    channels->addWidget(new QLabel(tr("Clock")), 0, 0);
    channels->addWidget(m_clock, 0, 1);
    channels->addWidget(new QLabel(tr("Load")), 0, 2);
    channels->addWidget(m_load, 0, 3);
    channels->addWidget(m_outBox, 1, 0);
    channels->addWidget(m_outChannel, 1, 1);
    channels->addWidget(m_inBox, 1, 2);
    channels->addWidget(m_inChannel, 1, 3);
    channel->addLayout(channels);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Load/Start"), tr("DO"), tr("DI")}, 3);
    colours->addWidget(m_colours);
    // The data lines' colour labels follow the mode.
    const QList<QLabel *> labels = m_colours->findChildren<QLabel *>();
    // The labels are taken by position, Load/Start, DO, DI, so index 1 is DO and 2 is DI. The
    // spare labels keep both pointers valid for applyModeRule if the grid yields fewer.
    m_outColourLabel = labels.size() > 1 ? labels[1] : new QLabel(this);
    m_inColourLabel = labels.size() > 2 ? labels[2] : new QLabel(this);

    auto *startup = new QGridLayout;
    // Position 1 means falling for each latch list; loading and storing both rely on that.
    const QStringList edges = {tr("Rising"), tr("Falling")};
    m_mode = choices({tr("3-bit Driver"), tr("User Defined Data")});
    m_word = choices({tr("8-bits"), tr("16-bits")});
    m_packet = choices({tr("High"), tr("Low")});
    m_loadLatch = choices(edges);
    m_outLatch = choices(edges);
    m_inLatch = choices(edges);
    m_display = choices({tr("DataOut"), tr("DataIn")});
    m_bitOrder = choices({tr("LSB"), tr("MSB")});
    const std::pair<QString, QComboBox *> rows[] = {
        {tr("Mode:"), m_mode},           {tr("Byte per column:"), m_word},  {tr("Packet Starts From:"), m_packet},
        {tr("Load Latch On:"), m_loadLatch}, {tr("SGPMO Latch On:"), m_outLatch}, {tr("SGPMI Latch On:"), m_inLatch},
        {tr("Display:"), m_display},     {tr("Significant Bit: "), m_bitOrder}};
    // The heading takes row 0 across four columns, so the pairs start at row 1.
    int row = 0;
    startup->addWidget(new QLabel(tr("Startup Settings")), row++, 0, 1, 4);
    // Two label-and-list pairs share a grid row. For k = 5 the row is 1 + 2 = 3, with the label in
    // column 2 and the list in column 3.
    for (int k = 0; k < 8; ++k) {
        startup->addWidget(new QLabel(rows[k].first), row + k / 2, 2 * (k % 2));
        startup->addWidget(rows[k].second, row + k / 2, 2 * (k % 2) + 1);
    }
    channel->addLayout(startup);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range:"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // The colour items and the channel lists are filled before any index is set, since a combo box
    // can't select an entry it does not have yet.
    m_colours->InitItems();
    // At least one channel is listed, even if the host reports none.
    const int count = std::max<int>(int(cfg->dwMaxCh), 1);
    for (QComboBox *list : {m_clock, m_load, m_outChannel, m_inChannel})
        for (int c = 0; c < count; ++c)
            list->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()));
    // A stored channel past the host's count selects nothing (-1) instead of another channel, and
    // StoreSettings then leaves the stored number alone.
    auto select = [count](QComboBox *list, int32_t channel) { list->setCurrentIndex(channel < count ? channel : -1); };

    if (kWritten.get(cfg)) {
        // Bit 0 stands for DO and bit 1 for DI, so 3 means both lines.
        const int lines = DataLines(cfg);
        select(m_clock, cfg->iChannelMap[0]);
        select(m_load, cfg->iChannelMap[1]);
        select(m_outChannel, cfg->iChannelMap[2]);
        // With DI alone its channel sits in slot 2, where DO's would be; otherwise slot 3 holds
        // it. This mirrors StoreSettings.
        select(m_inChannel, lines == 2 ? cfg->iChannelMap[2] : cfg->iChannelMap[3]);
        m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        m_colours->SetIndex(0, LoadColour(cfg));
        m_colours->SetIndex(1, OutColour(cfg));
        m_colours->SetIndex(2, InColour(cfg));
        m_mode->setCurrentIndex(UserMode(cfg) ? 1 : 0);
        m_display->setCurrentIndex(DisplayIn(cfg) ? 1 : 0);
        m_word->setCurrentIndex(WordBits(cfg) == 16 ? 1 : 0);
        m_packet->setCurrentIndex(kStartLowBit.get(cfg) ? 1 : 0);
        m_loadLatch->setCurrentIndex(kLoadFallingBit.get(cfg) ? 1 : 0);
        m_outLatch->setCurrentIndex(kOutFallingBit.get(cfg) ? 1 : 0);
        m_inLatch->setCurrentIndex(kInFallingBit.get(cfg) ? 1 : 0);
        m_bitOrder->setCurrentIndex(kMsbFirstBit.get(cfg) ? 1 : 0);
        m_outBox->setChecked(lines & 1);
        m_inBox->setChecked(lines & 2);
    } else {
        OnDefault();
    }
    // Needed for the stored settings, whose branch above only sets values and leaves the enabled
    // states as they were.
    applyModeRule();
    applyLineRule();
    // Connected after loading, so setting the indexes above does not trigger the rules on
    // half-filled controls.
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        applyModeRule();
        applyLineRule();
    });
    // The clicked signal comes from the user and not from setChecked, so putting a tick back in
    // lineClicked does not call it again.
    connect(m_outBox, &QCheckBox::clicked, this, [this] { lineClicked(m_outBox); });
    connect(m_inBox, &QCheckBox::clicked, this, [this] { lineClicked(m_inBox); });
}

// Also fills a new dialog from the constructor, so it depends on the channel lists being filled
// already.
void SgpioDlg::OnDefault()
{
    m_outChannel->setEnabled(true);
    m_inChannel->setEnabled(true);
    const int last = m_clock->count() - 1;
    // Each default is capped at the last channel. With two channels, last is 1, and load, DO and
    // DI all land on channel 1.
    m_clock->setCurrentIndex(std::min(0, last));
    m_load->setCurrentIndex(std::min(1, last));
    m_outChannel->setCurrentIndex(std::min(2, last));
    m_inChannel->setCurrentIndex(std::min(3, last));
    m_colours->SetIndex(0, 3);
    m_colours->SetIndex(1, 1);
    m_colours->SetIndex(2, 4);
    m_outBox->setChecked(true);
    m_inBox->setChecked(true);
    m_range->SetIndexes(0, 0);
    m_mode->setCurrentIndex(0);
    m_display->setCurrentIndex(0);
    // Position 1 is 16 bits here, and on the next line Low.
    m_word->setCurrentIndex(1);
    m_packet->setCurrentIndex(1);
    m_loadLatch->setCurrentIndex(0);
    m_outLatch->setCurrentIndex(0);
    m_inLatch->setCurrentIndex(1);
    m_bitOrder->setCurrentIndex(0);
    // The rules are called directly because setChecked emits no clicked signal, and setting the
    // mode to the value it already has emits no change.
    applyModeRule();
    applyLineRule();
}

// Word size, packet start and latch edges apply to user-defined data only, bit order to the 3-bit
// driver only. A disabled list keeps its choice, so switching the mode back and forth loses
// nothing.
void SgpioDlg::applyModeRule()
{
    const bool user = m_mode->currentIndex() == 1;
    for (QComboBox *list : {m_word, m_packet, m_loadLatch, m_outLatch, m_inLatch})
        list->setEnabled(user);
    m_bitOrder->setEnabled(!user);
    m_outColourLabel->setText(user ? tr("SGPMO") : tr("DO"));
    m_inColourLabel->setText(user ? tr("SGPMI") : tr("DI"));
}

// With one data line in use the display is forced to it and locked, and the other line's channel
// and latch lists are disabled. When the second line returns, the display becomes selectable but
// stays on the forced choice.
void SgpioDlg::applyLineRule()
{
    const bool user = m_mode->currentIndex() == 1;
    const bool out = m_outBox->isChecked(), in = m_inBox->isChecked();
    if (out && in) {
        m_display->setEnabled(true);
        m_outChannel->setEnabled(true);
        m_inChannel->setEnabled(true);
        // A latch list needs both its line in use and the user-defined mode, so the mode is tested
        // again here.
        m_outLatch->setEnabled(user);
        m_inLatch->setEnabled(user);
    } else if (in) {
        m_display->setEnabled(false);
        m_display->setCurrentIndex(1);
        m_inChannel->setEnabled(true);
        m_outChannel->setEnabled(false);
        m_outLatch->setEnabled(false);
        m_inLatch->setEnabled(user);
    } else {
        m_display->setEnabled(false);
        m_display->setCurrentIndex(0);
        m_outChannel->setEnabled(true);
        m_inChannel->setEnabled(false);
        m_inLatch->setEnabled(false);
        m_outLatch->setEnabled(user);
    }
}

// The box has already changed its tick when this runs, so ticking it again undoes the click that
// cleared the last line.
void SgpioDlg::lineClicked(QCheckBox *box)
{
    // One data line always stays in use.
    if (!m_outBox->isChecked() && !m_inBox->isChecked())
        box->setChecked(true);
    applyLineRule();
}

bool SgpioDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool out = m_outBox->isChecked(), in = m_inBox->isChecked();
    // A list that selects nothing (a stored channel past the host's) keeps its word.
    auto store = [](int32_t &word, const QComboBox *list) {
        // An index of -1 means no selection; writing it would replace the stored channel with an
        // invalid one.
        if (list->currentIndex() >= 0)
            word = list->currentIndex();
    };
    store(cfg->iChannelMap[0], m_clock);
    store(cfg->iChannelMap[1], m_load);
    // Clock and load take slots 0 and 1, so two data lines make four inputs and one makes three. A
    // single line always goes to slot 2, and slot 3 then keeps its old value.
    if (out && in) {
        cfg->dwInputCount = 4;
        store(cfg->iChannelMap[2], m_outChannel);
        store(cfg->iChannelMap[3], m_inChannel);
    } else {
        cfg->dwInputCount = 3;
        store(cfg->iChannelMap[2], out ? m_outChannel : m_inChannel);
    }
    cfg->wDecoderFlags = 1;
    // The three words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                  (out ? kOutEnabled : 0) |
                                  (in ? kInEnabled : 0) | (m_bitOrder->currentIndex() == 1 ? kMsbFirst : 0);
    // The three pickers go in the order the constructor loads them: Load/Start, DO, DI.
    cfg->dwSettings[kColourWord] = kLoadColour.At(uint32_t(m_colours->Index(0))) |
                                   kOutColour.At(uint32_t(m_colours->Index(1))) |
                                   kInColour.At(uint32_t(m_colours->Index(2)));
    // Settings of the inactive mode are stored too, so they return when the dialog is opened
    // again. The word size is stored as a bit count, 8 or 16, not as a list position.
    cfg->dwSettings[kModeWord] = (m_display->currentIndex() == 1 ? kDisplayIn : 0) |
                                 (m_mode->currentIndex() == 1 ? kUserData : 0) |
                                 kWordBits.At(m_word->currentIndex() == 1 ? 16u : 8u) |
                                 (m_packet->currentIndex() == 1 ? kStartLow : 0) |
                                 (m_loadLatch->currentIndex() == 1 ? kLoadFalling : 0) |
                                 (m_outLatch->currentIndex() == 1 ? kOutFalling : 0) |
                                 (m_inLatch->currentIndex() == 1 ? kInFalling : 0);
    return true;
}
