/*
 * Lets the user view and edit the SPI settings through a private copy of the host's block. The
 * constructor fills m_view, builds the common controls and the four mode panels over it, and then
 * OnInitDialog loads the values. Mode and external clock limit each other: with the external clock
 * on, the mode list holds two entries instead of four, and modes 2 and 3 switch the external clock
 * off. OnModeChange and OnExternalClock keep that rule and block signals so that neither sets off
 * the other. StoreSettings writes the controls to the block it is handed, with the selected mode's
 * panel adding its own part.
 */
#include "plugins/dec_spi/SpiDlg.h"

#include "plugins/dec_spi/SpiPanels.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"

#include "common/plugin/PluginExports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Inputs by mode index, in the order of the mode list. StoreSettings takes one off when the clock
// is external, so mode 0 then stores 3 instead of 4.
const int kInputCounts[4] = {4, 3, 3, 2};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSpiTexts[] = {
    {"SPI Settings", "SPI 參數設定", "SPI 参数设置"},
    {"Type", "類型", "类型"},
    {"Clock Channel(SCK)", "時脈通道(SCK)", "时钟通道(SCK)"},
    {"Bit Order", "位元順序", "位顺序"},
    {"Word Size", "字組長度", "字长"},
    {" %1 bit", " %1 位元", " %1 位"},
    {"External Clock Channel at CH %1", "外部時脈通道：CH %1", "外部时钟通道：CH %1"},
    {"Data valid from SCK", "SCK 資料取樣緣", "SCK 数据采样沿"},
    {"Show data in report (Column)", "報告資料顯示 (欄)", "报告数据显示 (列)"},
    {"SDI/SDA/Write Channel ", "SDI/SDA/寫入通道 ", "SDI/SDA/写入通道 "},
    {"SDO/Read Channel", "SDO/讀取通道", "SDO/读取通道"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Data Edge", "資料取樣緣", "数据采样沿"},
    {"Write Length", "寫入長度", "写入长度"},
    {"(Bits)", "(位元)", "(位)"},
    {"Latency", "延遲", "延迟"},
    {"Read Length", "讀取長度", "读取长度"},
    {"Frame guard time", "訊框間隔時間", "帧间隔时间"},
    {"Data Channel (SDI)", "資料通道 (SDI)", "数据通道 (SDI)"},
    {"Data Channel (SDO)", "資料通道 (SDO)", "数据通道 (SDO)"},
    {"SDI Edge", "SDI 取樣緣", "SDI 采样沿"},
    {"SDO Edge", "SDO 取樣緣", "SDO 采样沿"},
    {"Show Data Channel", "顯示資料通道", "显示数据通道"},
    {"Chip Select Channel (CS)", "晶片選擇通道 (CS)", "片选通道 (CS)"},
    {"Chip Select Edge", "晶片選擇極性", "片选极性"},
    {"Use External clock", "使用外部時脈", "使用外部时钟"},
    {"Show Idle state in report window", "於報告視窗顯示閒置狀態", "在报告窗口显示空闲状态"},
    {"Reduce report", "精簡報告", "精简报告"},
    {"SDI(Write)-Latency-SDO(Read)", "SDI(寫入)-延遲-SDO(讀取)", "SDI(写入)-延迟-SDO(读取)"},
    {"3 Wire-SPI", "3 線 SPI", "3 线 SPI"},
    {"4 Wire-SPI", "4 線 SPI", "4 线 SPI"},
    {"3 Wire-SPI(Unused Chip Select)", "3 線 SPI(不使用晶片選擇)", "3 线 SPI(不使用片选)"},
    {"2 Wire-SPI(Unused Chip Select)", "2 線 SPI(不使用晶片選擇)", "2 线 SPI(不使用片选)"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"SDI only", "僅 SDI", "仅 SDI"},
    {"SDO only", "僅 SDO", "仅 SDO"},
    {"Both", "兩者", "两者"},
    {"Active High", "高電位有效", "高电平有效"},
    {"Active Low", "低電位有效", "低电平有效"},
};

// A text the dialog rewrites as it is used, in the interface language.
QString spiText(const QString &english)
{
    // The English wording is the key into kSpiTexts, including the leading blank of " %1 bit". The
    // %1 is still in the result, and the caller fills it with arg().
    return DialogTextIn(english, kSpiTexts, CurrentDialogLanguage());
}

} // namespace

// The order matters: m_view must be filled before the panels receive its address, and OnInitDialog
// needs every control in place. The signals are connected before it runs, so loading a value that
// differs from a control's starting value also runs its handler.
cJxDlgSPI::cJxDlgSPI(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SPI Settings"));
    SetDialogTexts(kSpiTexts);
    std::memcpy(&m_view, cfg, sizeof m_view);
    // The conversion is tried only when the current flag is clear. If it returns false too,
    // m_wasCurrent stays false and OnInitDialog ends by putting the defaults in place of what it
    // read.
    m_wasCurrent = (m_view.wDecoderFlags & Spi::kOptCurrent) || Spi::UpgradeSpiSettings(&m_view);

    m_mode = new QComboBox;
    m_mode->addItems({tr("4 Wire-SPI"), tr("3 Wire-SPI"), tr("3 Wire-SPI(Unused Chip Select)"),
                      tr("2 Wire-SPI(Unused Chip Select)")});
    // Entries 2 and 3 leave the list while the external clock is on; these copies are what they
    // are added back from.
    for (int i = 0; i < 4; ++i)
        m_modeTexts[i] = m_mode->itemText(i);
    m_external = new QCheckBox(tr("Use External clock"));
    m_clockSpin = new QSpinBox;
    m_clockLabel = new QLabel;
    m_clockTitle = new QLabel(tr("Clock Channel(SCK)"));
    m_message = new QLabel;
    m_message->setAutoFillBackground(true);
    m_bitOrder = new QComboBox;
    m_bitOrder->addItems({tr("LSB First"), tr("MSB First")});
    m_wordSize = new QSpinBox;
    m_wordSize->setRange(4, 40);
    m_wordSizeLabel = new QLabel;
    m_dataValid = new QComboBox;
    m_dataValid->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_showIdle = new QCheckBox(tr("Show Idle state in report window"));
    m_reduce = new QCheckBox(tr("Reduce report"));
    m_columns = new QComboBox;
    // Index 0 means one column, so the count is the index plus one, both when loading and when
    // storing.
    for (int i = 1; i <= 16; ++i)
        m_columns->addItem(QString::number(i));
    m_colours = new ColourPickerGrid({tr("SDI/SDA/Write Channel "), tr("SDO/Read Channel")}, 1);
    m_colours->InitItems();
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});
    m_frame = new QGroupBox;
    m_stack = new QStackedWidget;
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(4, 14, 4, 4);
    frameLayout->addWidget(m_stack);
    // The panels must stand in the order of the mode list, because one index picks the list entry,
    // the stack page, the panel and the function object.
    m_panels[0] = new cJxDlgSPI4Wire(&m_view);
    m_panels[1] = new cJxDlgSPI3WireSS(&m_view);
    m_panels[2] = new cJxDlgSPI3Wire(&m_view);
    m_panels[3] = new cJxDlgSPI2Wire(&m_view);
    for (int i = 0; i < 4; ++i) {
        // The same four objects seen through their CSpiVFunction side. Loading, defaults and clock
        // changes go to all of them, shown or not, so a panel is up to date when its mode is
        // chosen.
        m_functions[i] = m_panels[i];
        m_stack->addWidget(m_panels[i]);
    }
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(1000);
    m_slideTimer = new QTimer(this);
    m_slideTimer->setInterval(5);

    auto *settings = new QGridLayout;
    int r = 0;
    settings->addWidget(new QLabel(tr("Type")), r, 0);
    settings->addWidget(m_mode, r++, 1, 1, 2);
    settings->addWidget(m_external, r++, 0, 1, 3);
    settings->addWidget(m_clockTitle, r, 0);
    settings->addWidget(m_clockLabel, r, 1);
    settings->addWidget(m_clockSpin, r++, 2);
    settings->addWidget(m_message, r++, 0, 1, 3);
    settings->addWidget(new QLabel(tr("Bit Order")), r, 0);
    settings->addWidget(m_bitOrder, r++, 1, 1, 2);
    settings->addWidget(new QLabel(tr("Word Size")), r, 0);
    settings->addWidget(m_wordSizeLabel, r, 1);
    settings->addWidget(m_wordSize, r, 2);
    settings->addWidget(new QLabel(tr("(4~40)")), r++, 3);
    settings->addWidget(new QLabel(tr("Data valid from SCK")), r, 0);
    settings->addWidget(m_dataValid, r, 1);
    settings->addWidget(new QLabel(tr("S/R Clk")), r++, 2);
    settings->addWidget(m_showIdle, r++, 0, 1, 3);
    settings->addWidget(m_reduce, r++, 0, 1, 3);
    settings->addWidget(new QLabel(tr("Show data in report (Column)")), r, 0);
    settings->addWidget(m_columns, r++, 1);
    settings->addWidget(new QLabel(tr("Color")), r++, 0);
    settings->addWidget(m_colours, r++, 0, 1, 3);
    settings->addWidget(m_range, r++, 0, 1, 3);

    auto *top = new QHBoxLayout;
    top->addLayout(settings);
    top->addWidget(m_frame, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    AddButtonRow(main, tr("Default"), tr("OK"), tr("Cancel"));

    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cJxDlgSPI::OnModeChange);
    connect(m_external, &QCheckBox::toggled, this, &cJxDlgSPI::OnExternalClock);
    connect(m_wordSize, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (v >= 4 && v <= 40)
            m_wordSizeLabel->setText(spiText(QStringLiteral(" %1 bit")).arg(v));
    });
    connect(m_clockSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (v >= m_clockSpin->minimum() && v <= m_clockSpin->maximum())
            m_clockLabel->setText(QString::fromLatin1(InputChannelLabel(&m_view, v).c_str()));
    });
    connect(m_dataValid, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int v) {
        for (CSpiVFunction *f : m_functions)
            f->SetDataValid(v);
    });
    // The timeout only asks for a repaint; the colour itself is switched in paintEvent.
    connect(m_blinkTimer, &QTimer::timeout, this, [this] { update(); });
    OnInitDialog();
}

// Static and free of widgets, so DsoAnalysis can fill its block without opening a dialog.
void cJxDlgSPI::WriteDefaults(_PLUGINCFG *cfg)
{
    Spi::WriteDefaults(cfg);
}

// With nothing selected QComboBox gives -1; mode 1, which is also the default mode, stands in so
// that the result can index the panels and kInputCounts.
int cJxDlgSPI::modeIndex() const { return m_mode->currentIndex() < 0 ? 1 : m_mode->currentIndex(); }

// Loads m_view into the controls in two rounds: first the plain values, then the states that
// depend on each other, by calling OnModeChange and OnExternalClock once everything they read is
// set.
void cJxDlgSPI::OnInitDialog()
{
    const _PLUGINCFG *v = &m_view;
    for (CSpiVFunction *f : m_functions) {
        f->LoadFromBlock();
        if (!m_wasCurrent)
            f->WriteDefaults();
    }
    const uint16_t o = v->wDecoderFlags;
    m_mode->setCurrentIndex(Spi::ModeOf(v));
    m_bitOrder->setCurrentIndex((o & Spi::kOptMsbFirst) ? 1 : 0);
    m_dataValid->setCurrentIndex(Spi::DataValidDelay(v));
    m_wordSize->setValue(Spi::StoredWordSize(Spi::Word(v, 1)));
    // Set by hand because a stored size of 4 equals the spin box's starting value, and then no
    // valueChanged is emitted.
    m_wordSizeLabel->setText(spiText(QStringLiteral(" %1 bit")).arg(m_wordSize->value()));
    m_showIdle->setChecked(Spi::IdleRows(v));
    m_reduce->setChecked(Spi::Reduced(v));
    m_columns->setCurrentIndex(Spi::DataColumns(v) - 1);
    // The range goes before the value, since QSpinBox cuts a value to its range. With dwMaxCh at
    // 16 the range is 0 to 15, and a mapped channel of 20 would show as 15; with dwMaxCh at 0 just
    // channel 0 is left.
    m_clockSpin->setRange(0, v->dwMaxCh > 0 ? int(v->dwMaxCh) - 1 : 0);
    const int mode = Spi::ModeOf(v);
    m_clockSpin->setValue(v->iChannelMap[Spi::ClockInput(mode)]);

    int32_t channels[16];
    // Filled with -1 beforehand, so a host that leaves the array untouched reads as having no
    // external clock.
    std::fill(std::begin(channels), std::end(channels), -1);
    GetMsgInfo(kMsgChannelList, channels);
    m_externalChannel = channels[0];
    bool external = o & Spi::kOptExternalClock;
    if (m_externalChannel == -1) {
        // No external clock on this host: the choice is not offered and OK stores it clear.
        m_external->hide();
        external = false;
    }
    {
        // Blocked because OnExternalClock would otherwise run before the mode list and the colours
        // are ready; it is called once further down.
        const QSignalBlocker block(m_external);
        m_external->setChecked(external);
    }
    if (external) {
        const QSignalBlocker block(m_mode);
        // The later entry goes first: removing entry 2 would move entry 3 into its place.
        m_mode->removeItem(3);
        m_mode->removeItem(2);
    }
    m_colours->SetIndex(0, Spi::DataColour(v));
    m_colours->SetIndex(1, Spi::ReadColour(v));
    // Both handlers are called directly. A stored mode 0 is the index the list starts with and
    // emits no change, and the external clock box was set with its signals blocked.
    OnModeChange();
    OnExternalClock();
    m_clockLabel->setText(QString::fromLatin1(InputChannelLabel(v, m_clockSpin->value()).c_str()));
    m_range->SetIndexes(Spi::kRangeFrom.get(v), Spi::kRangeTo.get(v));
    for (CSpiVFunction *f : m_functions) {
        f->SetExternalClock(m_external->isChecked());
        f->SetDataValid(m_dataValid->currentIndex());
    }
    // Comes last so that the defaults replace all values loaded above.
    if (!m_wasCurrent)
        OnDefault();
}

void cJxDlgSPI::OnDefault()
{
    // An external clock may have cut the list to two entries. It is made whole before the mode is
    // set, so OnExternalClock finds four entries and has nothing to add.
    if (m_mode->count() == 2) {
        m_mode->addItem(m_modeTexts[2]);
        m_mode->addItem(m_modeTexts[3]);
    }
    {
        // Blocked here and for the external clock box, so the two handlers run at the end, when
        // all the defaults are in.
        const QSignalBlocker block(m_mode);
        m_mode->setCurrentIndex(1);
    }
    m_bitOrder->setCurrentIndex(1);
    m_wordSize->setValue(8);
    m_clockSpin->setValue(1);
    {
        const QSignalBlocker block(m_external);
        m_external->setChecked(false);
    }
    m_external->setEnabled(true);
    m_showIdle->setChecked(true);
    m_reduce->setChecked(false);
    // Index 15 is 16 columns.
    m_columns->setCurrentIndex(15);
    m_colours->SetIndex(0, 3);
    m_colours->SetIndex(1, 5);
    m_dataValid->setCurrentIndex(0);
    for (CSpiVFunction *f : m_functions) {
        f->WriteDefaults();
        f->SetDataValid(0);
    }
    m_range->SetIndexes(0, 0);
    OnModeChange();
    OnExternalClock();
}

// Shows the panel of the selected mode and applies the rule that modes 2 and 3 have no external
// clock. For modes 0 and 1 it just makes the check box available again and leaves its state alone.
void cJxDlgSPI::OnModeChange()
{
    const int mode = modeIndex();
    if (mode >= 2) {
        {
            // With the signal blocked OnExternalClock does not run, so the lines below do its work
            // for the off state: stop the blinking, clear the message, enable the clock row and
            // tell the panels.
            const QSignalBlocker block(m_external);
            m_external->setChecked(false);
        }
        m_external->setEnabled(false);
        m_blinkTimer->stop();
        m_message->clear();
        m_message->setEnabled(false);
        m_clockSpin->setEnabled(true);
        m_clockLabel->setEnabled(true);
        m_clockTitle->setEnabled(true);
        for (CSpiVFunction *f : m_functions)
            f->SetExternalClock(false);
    } else {
        m_external->setEnabled(true);
        m_message->setEnabled(true);
    }
    m_frame->setTitle(m_mode->currentText());
    m_stack->setCurrentIndex(mode);
    slideIn(m_panels[mode]);
}

void cJxDlgSPI::slideIn(QWidget *panel)
{
    // The panel comes in from 100 pixels to the right, 10 pixels every 5 ms.
    m_slideTimer->stop();
    // Drops the connection of the previous slide. Without this each mode change would add another
    // handler, and the timer would go on moving earlier panels too.
    m_slideTimer->disconnect();
    const QPoint home = panel->pos();
    panel->move(home.x() + 100, home.y());
    // The panel is the connection's context object, so the handler goes away with it. std::max
    // keeps the last step from passing home; 100 pixels take ten timeouts, about 50 ms.
    connect(m_slideTimer, &QTimer::timeout, panel, [this, panel, home] {
        const int x = std::max(home.x(), panel->x() - 10);
        panel->move(x, home.y());
        if (x == home.x())
            m_slideTimer->stop();
    });
    m_slideTimer->start();
}

// Applies the check box to the mode list, the clock row, the panels and the message. The tests on
// the entry count let it be called repeatedly without removing or adding entries twice.
void cJxDlgSPI::OnExternalClock()
{
    const bool on = m_external->isChecked();
    // Switching on by hand finds four entries, cuts them to two and selects mode 1. During loading
    // OnInitDialog has already cut the list, so this is skipped and a stored mode 0 stays
    // selected.
    if (on && m_mode->count() == 4) {
        const QSignalBlocker block(m_mode);
        m_mode->removeItem(3);
        m_mode->removeItem(2);
        m_mode->setCurrentIndex(1);
        // The blocked signal keeps OnModeChange from running, so title and page are set here.
        m_frame->setTitle(m_mode->currentText());
        m_stack->setCurrentIndex(1);
    } else if (!on && m_mode->count() == 2) {
        const QSignalBlocker block(m_mode);
        m_mode->addItem(m_modeTexts[2]);
        m_mode->addItem(m_modeTexts[3]);
    }
    m_clockSpin->setEnabled(!on);
    m_clockLabel->setEnabled(!on);
    m_clockTitle->setEnabled(!on);
    for (CSpiVFunction *f : m_functions)
        f->SetExternalClock(on);
    // Without a channel number from the host there is nothing to announce, and the message stays
    // empty.
    if (on && m_externalChannel != -1) {
        m_message->setText(spiText(tr("External Clock Channel at CH %1")).arg(m_externalChannel));
        m_blinkTimer->start();
    } else {
        m_blinkTimer->stop();
        m_message->clear();
    }
}

void cJxDlgSPI::paintEvent(QPaintEvent *event)
{
    // The running timer doubles as the sign that the external clock message is shown, as it is
    // started together with the text.
    if (m_blinkTimer->isActive()) {
        // The external-clock message blinks light red.
        m_blink = !m_blink;
        QPalette pal = m_message->palette();
        pal.setColor(QPalette::Window, m_blink ? CColorPicker::ToQColor(0x8080FF) : palette().color(QPalette::Window));
        m_message->setPalette(pal);
    }
    PluginSettingsDialog::paintEvent(event);
}

// Changes the given block in place instead of copying m_view over it, so bits that no control or
// panel stands for are kept.
bool cJxDlgSPI::StoreSettings(_PLUGINCFG *cfg)
{
    // A block of the older layout is converted first, so the fields below land in the new one.
    Spi::UpgradeSpiSettings(cfg);
    const int mode = modeIndex();
    using namespace Spi;
    kModeField.set(cfg, mode);
    // Modes 0 and 1 are the ones with a chip select.
    kChipSelectFlag.set(cfg, mode < 2);
    kMsbFirstFlag.set(cfg, m_bitOrder->currentIndex() == 1);
    kDataValidField.set(cfg, m_dataValid->currentIndex());
    cfg->dwInputCount = uint32_t(kInputCounts[mode]);

    // Word 1 keeps bit 6 and the latency.
    uint32_t w1 = WithWordSize(Word(cfg, 1), m_wordSize->value());
    w1 = kIdleRowsBit.Into(w1, m_showIdle->isChecked());
    w1 = kReducedBit.Into(w1, m_reduce->isChecked());
    w1 = kColumnsSet.Into(w1, 1);
    // The index is stored, not the count: 16 columns go in as 15.
    w1 = kColumnsField.Into(w1, uint32_t(m_columns->currentIndex()));
    Word(cfg, 1) = w1;

    cfg->iChannelMap[ClockInput(mode)] = m_clockSpin->value();
    kDataColourIndex.set(cfg, m_colours->Index(0));
    kReadColourIndex.set(cfg, m_colours->Index(1));
    const bool external = m_external->isChecked();
    kExternalClockFlag.set(cfg, external);
    // An external clock takes up no input of its own: mode 1 then stores 2 instead of 3.
    if (external)
        cfg->dwInputCount -= 1;
    // Just the selected mode's panel is stored; edits made on the other three are dropped.
    m_functions[mode]->StoreToBlock(cfg);
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // Marks the block as being in the present layout, so that the next dialog takes its values as
    // they are.
    kCurrentFlag.set(cfg, true);
    return true;
}
