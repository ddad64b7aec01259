/*
 * Lets the user edit the eSPI settings. The constructor builds the controls and unpacks settings
 * words A and B, the colour word and the 16-bit filter word into them; StoreSettings packs them
 * again through the same field and bit tables. A block without kFilterStored counts as never saved
 * and gets the values of OnDefault. applyRules and onFilterMode grey out controls that do not
 * apply at the moment, but a greyed control keeps its value and is still stored. The alert and
 * reset pins share a channel slot when alert is off, which loading and storing must treat alike.
 */
#include "plugins/dec_espi/EspiDlg.h"
#include "plugins/dec_espi/EspiFilter.h"
#include "plugins/dec_espi/EspiFilterDlg.h"
#include "plugins/dec_espi/EspiSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Espi;

// A quick item is stored as its list index, so a change to the list length must go together with a
// change to the field width.
static_assert(Espi::kQuickItemFields[0].Highest() == uint32_t(kFilterItems - 1), "the quick items range over the filter list");

namespace {

// Word and bit of each check box: A (settings word A), B (word B) or F (the filter word).
enum Word { A, B, F };
// Ties a check box to its stored bit, so that loading and storing can both run as one loop.
struct CheckBit {
    Word word;
    uint32_t bit;
};
// Row i belongs to m_checks[i], so the order must match checkTexts in the constructor. The last
// row is inverted: its bit means that the pop-up is off.
const CheckBit kCheckBits[cJxeSPIDLG::kCheckCount] = {
    {A, kAlert},           {A, kReducedReport}, {A, kShowStatusBits}, {A, kShowConfigDetail}, {A, kGlitchFilter},
    {B, kRawBytes},        {B, kAutoTiming},    {B, kShowVWireDetail}, {B, kResetPin},        {B, kShowEcKbc},
    {B, kShowOobDetail},   {F, kShowRpmcDetail}, {F, kCrcPopupOff},
};
// Palette indexes in the order of the colour pickers, OpCode to Status. Length and Status both
// start with 3.
const int kDialogDefaultColours[8] = {0, 1, 2, 3, 4, 5, 6, 3};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kEspiTexts[] = {
    {"Enhanced SPI (eSPI) Parameter Settings", "Enhanced SPI (eSPI) 參數設定", "Enhanced SPI (eSPI) 参数设置"},
    {"Channel Settings", "通道設定", "通道设置"},
    {"Alert", "警示", "警报"},
    {"Reset #", "重置 #", "复位 #"},
    {"I/O Mode Setting", "I/O 模式設定", "I/O 模式设置"},
    {"Default Alert Mode", "預設警示模式", "默认警报模式"},
    {"CS Work Mode", "CS 工作模式", "CS 工作模式"},
    {"Response latched on", "回應鎖存於", "响应锁存于"},
    {"Clock LOW to output valid", "時脈低至輸出有效", "时钟低至输出有效"},
    {"Command deselect time", "命令取消選擇時間", "命令取消选择时间"},
    {"Cycle Type", "週期類型", "周期类型"},
    {"Tag", "標籤", "标签"},
    {"Length", "長度", "长度"},
    {"Address", "位址", "地址"},
    {"Data", "資料", "数据"},
    {"Response", "回應", "响应"},
    {"Status", "狀態", "状态"},
    {"Enable Glitch Filter", "啟用突波濾波", "启用毛刺滤波"},
    {"Auto-select protocol timing by clock speed", "依時脈速度自動選擇協定時序", "按时钟速度自动选择协议时序"},
    {"Show RAW Byte Only", "僅顯示原始位元組", "仅显示原始字节"},
    {"Pop-up MessageBox when found CRC mismatch(es)!", "發現 CRC 不符時彈出訊息視窗！", "发现 CRC 不匹配时弹出消息框！"},
    {"Reduced Report", "精簡報告", "精简报告"},
    {"Show Status Bit Def.", "顯示狀態位元定義", "显示状态位定义"},
    {"Show Configuration Detail", "顯示配置細節", "显示配置详细信息"},
    {"Show VWire Detail", "顯示 VWire 細節", "显示 VWire 详细信息"},
    {"Show EC/KBC Command", "顯示 EC/KBC 命令", "显示 EC/KBC 命令"},
    {"Show OOB Detail", "顯示 OOB 細節", "显示 OOB 详细信息"},
    {"Show RPMC Detail", "顯示 RPMC 細節", "显示 RPMC 详细信息"},
    {"Options", "選項", "选项"},
    {"Protocol Timing", "協定時序", "协议时序"},
    {"Filter", "過濾", "过滤"},
    {"Single Mode", "單線模式", "单线模式"},
    {"Dual Mode", "雙線模式", "双线模式"},
    {"Quad Mode", "四線模式", "四线模式"},
    {"Auto", "自動", "自动"},
    {"From I/O[1]", "來自 I/O[1]", "来自 I/O[1]"},
    {"From Alert#", "來自 Alert#", "来自 Alert#"},
    {"Active Low", "低電位有效", "低电平有效"},
    {"Active High", "高電位有效", "高电平有效"},
    {"Clock Falling", "時脈下降緣", "时钟下降沿"},
    {"Clock Rising", "時脈上升緣", "时钟上升沿"},
    {"Default Display", "預設顯示", "默认显示"},
    {"Show Selected Contents", "顯示所選內容", "显示所选内容"},
    {"Hide Selected Contents", "隱藏所選內容", "隐藏所选内容"},
    {"Address Filter 1...", "位址過濾 1...", "地址过滤 1..."},
    {"Address Filter 2...", "位址過濾 2...", "地址过滤 2..."},
    {"Address Filter 3...", "位址過濾 3...", "地址过滤 3..."},
    {"Address Filter 4...", "位址過濾 4...", "地址过滤 4..."},
    {"Address Filter 5...", "位址過濾 5...", "地址过滤 5..."},
    {"Flash Read", "Flash 讀取", "Flash 读取"},
    {"Flash Write", "Flash 寫入", "Flash 写入"},
    {"Flash Erase", "Flash 抹除", "Flash 擦除"},
    {"Memory Read 32", "記憶體讀取 32", "存储器读取 32"},
    {"Memory Read 64", "記憶體讀取 64", "存储器读取 64"},
    {"Memory Write 32", "記憶體寫入 32", "存储器写入 32"},
    {"Memory Write 64", "記憶體寫入 64", "存储器写入 64"},
    {"Message", "訊息", "消息"},
    {"Message + Data", "訊息 + 資料", "消息 + 数据"},
    {"SC Without Data", "SC 無資料", "SC 无数据"},
    {"SC With Data(MC)", "SC 含資料(MC)", "SC 含数据(MC)"},
    {"SC With Data(FC)", "SC 含資料(FC)", "SC 含数据(FC)"},
    {"SC With Data(LC)", "SC 含資料(LC)", "SC 含数据(LC)"},
    {"SC With Data(OC)", "SC 含資料(OC)", "SC 含数据(OC)"},
    {"UC Without Data(LC)", "UC 無資料(LC)", "UC 无数据(LC)"},
    {"UC Without Data(OC)", "UC 無資料(OC)", "UC 无数据(OC)"},
};

} // namespace

// The order matters: build the controls, fill them from the block, then connect the signals.
// Filling therefore triggers no handler, and the dependent state is brought up to date once at the
// end.
cJxeSPIDLG::cJxeSPIDLG(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("Enhanced SPI (eSPI) Parameter Settings"));
    SetDialogTexts(kEspiTexts);
    auto *channelTitle = new QLabel(tr("Channel Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("CS#"), tr("SCK"), tr("I/O 0"), tr("I/O 1"), tr("I/O 2"), tr("I/O 3"),
                                       tr("Alert"), tr("Reset #")});
    channels->addWidget(m_channels);

    // QT_TR_NOOP only marks the texts for translation; tr does the lookup when the boxes are made
    // below.
    const char *const checkTexts[kCheckCount] = {
        QT_TR_NOOP("Alert"), QT_TR_NOOP("Reduced Report"), QT_TR_NOOP("Show Status Bit Def."),
        QT_TR_NOOP("Show Configuration Detail"), QT_TR_NOOP("Enable Glitch Filter"), QT_TR_NOOP("Show RAW Byte Only"),
        QT_TR_NOOP("Auto-select protocol timing by clock speed"), QT_TR_NOOP("Show VWire Detail"), QT_TR_NOOP("Reset #"),
        QT_TR_NOOP("Show EC/KBC Command"), QT_TR_NOOP("Show OOB Detail"), QT_TR_NOOP("Show RPMC Detail"),
        QT_TR_NOOP("Pop-up MessageBox when found CRC mismatch(es)!")};
    for (int i = 0; i < kCheckCount; ++i)
        m_checks[i] = new QCheckBox(tr(checkTexts[i]));
    for (int i = 0; i < kComboCount; ++i)
        m_combos[i] = new QComboBox;
    // The position of an item is the stored value, so reordering this list would change the
    // meaning of saved settings.
    m_combos[kIoModeCombo]->addItems({tr("Single Mode"), tr("Dual Mode"), tr("Quad Mode"), tr("Auto")});
    m_combos[kAlertModeCombo]->addItems({tr("From I/O[1]"), tr("From Alert#")});
    m_combos[kCsModeCombo]->addItems({tr("Active Low"), tr("Active High")});
    m_combos[kResponseEdgeCombo]->addItems({tr("Clock Falling"), tr("Clock Rising")});
    // Positions 0 to 2 are display modes, and the address filters follow from position 3.
    // onFilterMode relies on this when it subtracts 3.
    m_combos[kFilterModeCombo]->addItems({tr("Default Display"), tr("Show Selected Contents"), tr("Hide Selected Contents")});
    // Only the filters the settings' three bits can name.
    for (int i = 1; i <= kAddressFilters; ++i)
        m_combos[kFilterModeCombo]->addItem(tr("Address Filter %1...").arg(i));
    // Bound by reference because the loop creates the combos and stores them in m_quick.
    for (QComboBox *&q : m_quick) {
        q = new QComboBox;
        for (int i = 0; i < kFilterItems; ++i)
            q->addItem(QString::fromLatin1(FilterItemText(i)));
    }

    auto *options = new QGroupBox(tr("Options"));
    auto *optionGrid = new QGridLayout(options);
    const int leftColumn[] = {kAlertBox, kResetBox, kGlitchBox, kAutoTimingBox, kRawBox, kCrcPopupBox};
    const int rightColumn[] = {kReducedBox, kStatusBitsBox, kConfigDetailBox, kVWireBox, kEcKbcBox, kOobBox, kRpmcBox};
    int row = 0;
    for (int c : leftColumn)
        optionGrid->addWidget(m_checks[c], row++, 0, 1, 2);
    // Kept as a member because applyRules greys it together with its combo.
    m_alertModeCaption = new QLabel(tr("Default Alert Mode"));
    const struct {
        const char *caption;
        int combo;
    } combos[] = {{QT_TR_NOOP("I/O Mode Setting"), kIoModeCombo},
                  {nullptr, kAlertModeCombo},
                  {QT_TR_NOOP("CS Work Mode"), kCsModeCombo},
                  {QT_TR_NOOP("Response latched on"), kResponseEdgeCombo}};
    // The row count runs on from the left column: six check boxes fill rows 0 to 5 and these four
    // combos rows 6 to 9. The right column then starts again at row 0.
    for (const auto &c : combos) {
        optionGrid->addWidget(c.caption ? new QLabel(tr(c.caption)) : m_alertModeCaption, row, 0);
        optionGrid->addWidget(m_combos[c.combo], row++, 1);
    }
    row = 0;
    for (int c : rightColumn)
        optionGrid->addWidget(m_checks[c], row++, 2, 1, 2);
    channels->addWidget(options);

    auto *timing = new QGroupBox(tr("Protocol Timing"));
    auto *timingGrid = new QGridLayout(timing);
    m_outputValidCaption = new QLabel(tr("Clock LOW to output valid"));
    m_deselectCaption = new QLabel(tr("Command deselect time"));
    m_outputValid = new QSlider(Qt::Horizontal);
    m_deselect = new QSlider(Qt::Horizontal);
    m_outputValidText = new QLabel;
    m_deselectText = new QLabel;
    // Whole nanoseconds; refreshTexts shows the value with its unit beside each slider.
    for (QSlider *s : {m_outputValid, m_deselect})
        s->setRange(0, 255);
    timingGrid->addWidget(m_outputValidCaption, 0, 0);
    timingGrid->addWidget(m_outputValid, 0, 1);
    timingGrid->addWidget(m_outputValidText, 0, 2);
    timingGrid->addWidget(m_deselectCaption, 1, 0);
    timingGrid->addWidget(m_deselect, 1, 1);
    timingGrid->addWidget(m_deselectText, 1, 2);
    channels->addWidget(timing);

    auto *filter = new QGroupBox(tr("Filter"));
    auto *filterBox = new QVBoxLayout(filter);
    filterBox->addWidget(m_combos[kFilterModeCombo]);
    auto *quickRow = new QHBoxLayout;
    for (QComboBox *q : m_quick)
        quickRow->addWidget(q);
    filterBox->addLayout(quickRow);
    channels->addWidget(filter);

    auto *right = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(right, 0, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("OpCode"), tr("Cycle Type"), tr("Tag"), tr("Length"), tr("Address"),
                                      tr("Data"), tr("Response"), tr("Status")},
                                     1);
    m_colours->InitItems();
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(right, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);
    right->setRowStretch(4, 1);
    grid->addLayout(right, 0, 1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Fill from the block.
    const uint32_t a = WordA(cfg), b = WordB(cfg), colour = Espi::Colours(cfg);
    const uint16_t f = cfg->wDecoderFlags;
    m_channels->Load(cfg);
    // With alert off, StoreSettings leaves the reset channel in the alert slot. A reset pin on
    // channel 9 comes back from there, so it is moved to the Reset # row and the Alert row shows
    // 0.
    if (!(a & kAlert) && (b & kResetPin)) {
        m_channels->SetValue(kSlotAlert, 0);
        m_channels->SetValue(kSlotReset, cfg->iChannelMap[kSlotAlert]);
    }
    for (int i = 0; i < 8; ++i)
        m_colours->SetIndex(i, int(kColourFields[i].From(colour)));
    m_range->SetIndexes(kRangeFrom.From(b), kRangeTo.From(b));
    m_outputValid->setValue(int(kOutputValidField.From(b)));
    m_deselect->setValue(int(kDeselectField.From(b)));
    for (int i = 0; i < kCheckCount; ++i) {
        // The filter word is widened to 32 bits here, so one test serves all three words.
        const uint32_t word = kCheckBits[i].word == A ? a : kCheckBits[i].word == B ? b : f;
        m_checks[i]->setChecked((word & kCheckBits[i].bit) != 0);
    }
    // The loop above ticked this box when the pop-up was off, so it must be corrected after the
    // loop.
    m_checks[kCrcPopupBox]->setChecked(!(f & kCrcPopupOff));
    m_combos[kIoModeCombo]->setCurrentIndex(IoMode(a));
    m_combos[kAlertModeCombo]->setCurrentIndex((a & kAlertFromPin) ? 1 : 0);
    m_combos[kCsModeCombo]->setCurrentIndex((b & kCsActiveHigh) ? 1 : 0);
    m_combos[kResponseEdgeCombo]->setCurrentIndex((b & kResponseOnRising) ? 1 : 0);
    m_combos[kFilterModeCombo]->setCurrentIndex(FilterMode(f));
    // An index past the end of the list would leave the combo without a selection, so it is held
    // to the last item.
    for (int i = 0; i < 4; ++i)
        m_quick[i]->setCurrentIndex(std::min(int(kQuickItemFields[i].From(a)), kFilterItems - 1));
    // The argument -1 stands for no choice by the user: the quick combos are enabled or greyed and
    // no filter dialog opens.
    onFilterMode(-1);
    // Comes after the fill because the defaults have to replace what was just read from an unsaved
    // block.
    if (!(f & kFilterStored))
        OnDefault();

    // These are the four boxes that applyRules reads. The clicked signal comes from user action
    // and not from setChecked, so code that sets a box must call applyRules itself.
    for (int c : {kAlertBox, kRawBox, kAutoTimingBox, kResetBox})
        connect(m_checks[c], &QCheckBox::clicked, this, [this] { applyRules(); });
    for (QSlider *s : {m_outputValid, m_deselect})
        connect(s, &QSlider::valueChanged, this, [this] { refreshTexts(); });
    // The activated signal is sent even when the same item is picked again, so an address filter
    // can be reopened without first choosing another mode.
    connect(m_combos[kFilterModeCombo], qOverload<int>(&QComboBox::activated), this, [this](int i) { onFilterMode(i); });
    applyRules();
    refreshTexts();
}

// The argument is the position the user just picked, or -1 when the code wants the enabled states
// refreshed.
void cJxeSPIDLG::onFilterMode(int chosen)
{
    const int mode = m_combos[kFilterModeCombo]->currentIndex();
    // The quick items matter only to the show and hide modes, at positions 1 and 2.
    for (QComboBox *q : m_quick)
        q->setEnabled(mode == 1 || mode == 2);
    // Filters are numbered from 0 here and from 1 in the list: position 3, "Address Filter 1...",
    // opens filter 0.
    if (chosen >= 3)
        cFilterSettingDlg::Run(chosen - 3, this);
}

// Derives the enabled state of the dependent controls from four check boxes. It changes no values,
// so it can be called at any time and as often as needed.
void cJxeSPIDLG::applyRules()
{
    const bool alert = m_checks[kAlertBox]->isChecked();
    m_channels->EnableRow(kSlotAlert, alert);
    m_alertModeCaption->setEnabled(alert);
    m_combos[kAlertModeCombo]->setEnabled(alert);
    // Raw output shows bytes alone, so the boxes that add or shorten decoded detail are greyed
    // while it is on.
    const bool raw = m_checks[kRawBox]->isChecked();
    for (int c : {kConfigDetailBox, kStatusBitsBox, kReducedBox, kEcKbcBox, kOobBox, kRpmcBox, kVWireBox})
        m_checks[c]->setEnabled(!raw);
    // The two timing values can be edited only while automatic selection is off.
    const bool manual = !m_checks[kAutoTimingBox]->isChecked();
    // The element type is spelled out because labels and sliders have different pointer types,
    // from which no common list type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_outputValidCaption, m_deselectCaption, m_outputValidText,
                                                       m_deselectText, m_outputValid, m_deselect})
        w->setEnabled(manual);
    m_channels->EnableRow(kSlotReset, m_checks[kResetBox]->isChecked());
}

void cJxeSPIDLG::refreshTexts()
{
    m_outputValidText->setText(QStringLiteral("%1ns").arg(m_outputValid->value()));
    m_deselectText->setText(QStringLiteral("%1ns").arg(m_deselect->value()));
}

// Serves the constructor for an unsaved block. It changes the controls and not the block, which is
// written by StoreSettings.
void cJxeSPIDLG::OnDefault()
{
    // Signal i goes to channel i, so CS# is on 0, SCK on 1 and Reset # on 7.
    for (int i = 0; i < kSlotCount; ++i)
        m_channels->SetValue(i, i);
    for (int i = 0; i < 8; ++i)
        m_colours->SetIndex(i, kDialogDefaultColours[i]);
    for (int c : {kReducedBox, kStatusBitsBox, kConfigDetailBox, kEcKbcBox, kOobBox, kRpmcBox, kRawBox, kVWireBox,
                  kAlertBox, kResetBox})
        m_checks[c]->setChecked(false);
    m_checks[kAutoTimingBox]->setChecked(true);
    m_checks[kCrcPopupBox]->setChecked(true);
    m_combos[kIoModeCombo]->setCurrentIndex(kIoModeDetect);
    m_combos[kAlertModeCombo]->setCurrentIndex(0);
    m_combos[kCsModeCombo]->setCurrentIndex(0);
    m_combos[kResponseEdgeCombo]->setCurrentIndex(0);
    m_combos[kFilterModeCombo]->setCurrentIndex(0);
    // The four quick combos start on four different items, 0 to 3.
    for (int i = 0; i < 4; ++i)
        m_quick[i]->setCurrentIndex(i);
    // These stay greyed while automatic timing is on, but they are the starting values, in
    // nanoseconds, once it is switched off.
    m_deselect->setValue(50);
    m_outputValid->setValue(15);
    // Setting the controls from code does not run the check box and filter handlers, and the
    // constructor gets here before any signal is connected, so the dependent state is refreshed by
    // hand.
    onFilterMode(-1);
    applyRules();
    refreshTexts();
}

// Builds each word from zero and replaces the old one, so a bit without a control in this dialog
// is cleared on saving.
bool cJxeSPIDLG::StoreSettings(_PLUGINCFG *cfg)
{
    uint32_t a = 0, b = 0, colour = 0;
    // Marks the block as saved; without this bit the next opening would discard the settings for
    // the defaults.
    uint16_t f = kFilterStored;
    const bool alert = m_checks[kAlertBox]->isChecked(), reset = m_checks[kResetBox]->isChecked();
    m_channels->Store(cfg);
    // Must follow Store, which writes the rows as shown. With reset alone in use the input count
    // is 7, so the seventh slot has to hold the reset channel.
    if (!alert)
        cfg->iChannelMap[kSlotAlert] = cfg->iChannelMap[kSlotReset];
    for (int i = 0; i < 8; ++i)
        colour = kColourFields[i].Into(colour, uint32_t(m_colours->Index(i)));
    for (int i = 0; i < kCheckCount; ++i) {
        // The pop-up box is left out because its bit is set when the box is clear; it is handled
        // after the loop.
        if (i == kCrcPopupBox || !m_checks[i]->isChecked())
            continue;
        if (kCheckBits[i].word == A)
            a |= kCheckBits[i].bit;
        else if (kCheckBits[i].word == B)
            b |= kCheckBits[i].bit;
        else
            f = uint16_t(f | kCheckBits[i].bit);
    }
    if (!m_checks[kCrcPopupBox]->isChecked())
        f |= kCrcPopupOff;
    // Positions go in as shown in the lists, and the constructor reads them back the same way.
    a = kIoModeField.Into(a, uint32_t(m_combos[kIoModeCombo]->currentIndex()));
    if (m_combos[kAlertModeCombo]->currentIndex() == 1)
        a |= kAlertFromPin;
    for (int i = 0; i < 4; ++i)
        a = kQuickItemFields[i].Into(a, uint32_t(m_quick[i]->currentIndex()));
    // The inner call places the start of the range and the outer one adds the end to that result.
    b = kRangeTo.Into(kRangeFrom.Into(b, m_range->FromIndex()), m_range->ToIndex());
    if (m_combos[kCsModeCombo]->currentIndex() == 1)
        b |= kCsActiveHigh;
    if (m_combos[kResponseEdgeCombo]->currentIndex() == 1)
        b |= kResponseOnRising;
    b = kDeselectField.Into(b, uint32_t(m_deselect->value()));
    b = kOutputValidField.Into(b, uint32_t(m_outputValid->value()));
    f = uint16_t(kFilterModeField.Into(f, uint32_t(m_combos[kFilterModeCombo]->currentIndex())));
    cfg->dwSettings[0] = a;
    cfg->dwSettings[1] = b;
    cfg->dwSettings[2] = colour;
    cfg->wDecoderFlags = f;
    // CS#, SCK and four I/O lines are always counted, so the total runs from 6 to 8.
    cfg->dwInputCount = 6u + (alert ? 1u : 0u) + (reset ? 1u : 0u);
    return true;
}
