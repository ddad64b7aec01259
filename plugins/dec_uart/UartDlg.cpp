/*
 * Shows the UART configuration block as a form and writes it back when the settings are stored.
 * The constructor builds the widgets, connects them and binds those that map straight to a field;
 * OnInitDialog then fills the lists and loads the values, and StoreSettings goes the other way.
 * The bit rate, the pattern bytes, the channels and the choice of line have no binding, so both of
 * these move them by hand. The slots keep dependent widgets in step, and paintEvent sketches a
 * frame of the manually chosen format.
 */
#include "plugins/dec_uart/UartDlg.h"

#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/dialog/TypedNumber.h"
#include "plugins/framework/export/DialogResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>


namespace {

// Text that is not a hexadecimal number, an empty one included, gives 0, and a larger number keeps
// only its low byte: "1FF" gives FF.
uint32_t hexByte(const QString &text)
{
    bool ok = false;
    const qulonglong v = text.trimmed().toULongLong(&ok, 16);
    return ok ? uint32_t(v & 0xFF) : 0u;
}

// Two upper-case digits with a leading zero, so 10 gives "0A" and 0 gives the "00" that
// OnInitDialog compares with.
QString hexText(uint32_t value)
{
    return QString::asprintf("%02X", value & 0xFF);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUartTexts[] = {
    {"UART Settings", "UART 參數設定", "UART 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Polarity", "極性", "极性"},
    {"Data Bits", "資料位元", "数据位"},
    {"Parity", "同位檢查", "校验位"},
    {"Stop Bits", "停止位元", "停止位"},
    {"Decode", "解碼", "解码"},
    {"Report Size", "報告大小", "报告大小"},
    {"1st pattern", "第 1 組比對樣式", "第 1 组匹配模式"},
    {"2nd pattern", "第 2 組比對樣式", "第 2 组匹配模式"},
    {"Auto Detect", "自動偵測", "自动检测"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Invert Bits", "位元反相", "位反相"},
    {"Show S/P", "顯示 S/P", "显示 S/P"},
    {"Show Scale", "顯示刻度", "显示刻度"},
    {"Idle, Break Line Wrap", "閒置、Break 時換行", "空闲、Break 时换行"},
    {"Show ASCII Only", "僅顯示 ASCII", "仅显示 ASCII"},
    {"Line Wrap (<= 8Bits)", "換行 (<= 8 位元)", "换行 (<= 8 位)"},
    {"Format", "格式", "格式"},
    {"Waveform Area Settings", "波形區設定", "波形区设置"},
    {"Report Area Settings", "報告區設定", "报告区设置"},
    {"Idle high", "閒置為高", "空闲为高"},
    {"Idle low", "閒置為低", "空闲为低"},
    {"None", "無", "无"},
    {"Odd", "奇同位", "奇校验"},
    {"Even", "偶同位", "偶校验"},
    {"Mark", "標記同位", "标记校验"},
    {"Space", "空白同位", "空格校验"},
};

} // namespace

// The lists of data bits, parity, stop bits, rates and colours stay empty here; OnInitDialog fills
// them once the size of the block has been accepted. Signals are connected before that, so filling
// a list already runs the slots tied to its index.
CUartDlg::CUartDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("UART Settings"));
    SetDialogTexts(kUartTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Tx"), tr("Rx")});
    m_rx = m_channels->AddSwitch(kRx);
    m_txColour = new CColorPicker(this);
    m_rxColour = new CColorPicker(this);
    m_channels->AddToRow(kTx, m_txColour);
    m_channels->AddToRow(kRx, m_rxColour);
    channelLayout->addWidget(m_channels);

    auto *formatBox = new QGroupBox(tr("Format"));
    auto *formatGrid = new QGridLayout(formatBox);
    m_autoDetect = new QCheckBox(tr("Auto Detect"));
    m_baud = new QComboBox;
    m_baud->setEditable(true);
    m_polarity = new QComboBox;
    m_polarity->addItems({tr("Idle high"), tr("Idle low")});
    m_dataBits = new QComboBox;
    m_parity = new QComboBox;
    m_stopBits = new QComboBox;
    m_bitRange = new QLabel(QStringLiteral("0-7"));
    m_picture = new QWidget;
    m_picture->setFixedSize(285, 50);
    m_msbFirst = new QCheckBox(tr("MSB First"));
    m_invert = new QCheckBox(tr("Invert Bits"));
    m_showSP = new QCheckBox(tr("Show S/P"));
    formatGrid->addWidget(m_autoDetect, 0, 0, 1, 2);
    formatGrid->addWidget(new QLabel(tr("Baud Rate")), 1, 0);
    formatGrid->addWidget(m_baud, 1, 1);
    formatGrid->addWidget(new QLabel(tr("Polarity")), 2, 0);
    formatGrid->addWidget(m_polarity, 2, 1);
    formatGrid->addWidget(new QLabel(tr("Data Bits")), 3, 0);
    formatGrid->addWidget(m_dataBits, 3, 1);
    formatGrid->addWidget(m_bitRange, 3, 2);
    formatGrid->addWidget(new QLabel(tr("Parity")), 4, 0);
    formatGrid->addWidget(m_parity, 4, 1);
    formatGrid->addWidget(new QLabel(tr("Stop Bits")), 5, 0);
    formatGrid->addWidget(m_stopBits, 5, 1);
    formatGrid->addWidget(m_picture, 6, 0, 1, 3);
    formatGrid->addWidget(m_msbFirst, 7, 0);
    formatGrid->addWidget(m_invert, 7, 1);
    formatGrid->addWidget(m_showSP, 7, 2);

    auto *waveBox = new QGroupBox(tr("Waveform Area Settings"));
    auto *waveGrid = new QGridLayout(waveBox);
    m_showScale = new QCheckBox(tr("Show Scale"));
    m_decode = new QComboBox;
    m_decode->addItems({tr("Tx"), tr("Rx")});
    waveGrid->addWidget(m_showScale, 0, 0);
    waveGrid->addWidget(new QLabel(tr("Decode")), 0, 1);
    waveGrid->addWidget(m_decode, 0, 2);

    auto *reportBox = new QGroupBox(tr("Report Area Settings"));
    auto *reportGrid = new QGridLayout(reportBox);
    m_idleWrap = new QCheckBox(tr("Idle, Break Line Wrap"));
    m_asciiOnly = new QCheckBox(tr("Show ASCII Only"));
    m_reportSize = new QComboBox;
    m_reportSize->addItems({QStringLiteral("16"), QStringLiteral("32")});
    m_lineWrap = new QCheckBox(tr("Line Wrap (<= 8Bits)"));
    m_patternColour = new CColorPicker(this);
    m_pattern1Text = new QLabel(tr("1st pattern"));
    m_pattern1Edit = new QLineEdit;
    // Two characters are one byte in hexadecimal, which is what hexByte keeps.
    m_pattern1Edit->setMaxLength(2);
    m_pattern2 = new QCheckBox(tr("2nd pattern"));
    m_pattern2Edit = new QLineEdit;
    m_pattern2Edit->setMaxLength(2);
    reportGrid->addWidget(m_idleWrap, 0, 0, 1, 2);
    reportGrid->addWidget(m_asciiOnly, 1, 0, 1, 2);
    reportGrid->addWidget(new QLabel(tr("Report Size")), 2, 0);
    reportGrid->addWidget(m_reportSize, 2, 1);
    reportGrid->addWidget(m_lineWrap, 3, 0);
    reportGrid->addWidget(m_patternColour, 3, 1);
    reportGrid->addWidget(m_pattern1Text, 4, 0);
    reportGrid->addWidget(m_pattern1Edit, 4, 1);
    reportGrid->addWidget(m_pattern2, 5, 0);
    reportGrid->addWidget(m_pattern2Edit, 5, 1);

    m_range = new DecodeRangeBox;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Parameter")));
    layout->addWidget(channelBox);
    layout->addWidget(formatBox);
    layout->addWidget(waveBox);
    layout->addWidget(reportBox);
    layout->addWidget(new QLabel(tr("Range")));
    // The Chinese forms carry one hint more under the range title.
    if (QLabel *hint = DialogHint(kRangeListHint))
        layout->addWidget(hint);
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // The check boxes use clicked, which Qt sends for the user's clicks but not for setChecked.
    // Code that changes a box must therefore call the matching slot itself, as OnDefault does.
    connect(m_rx, &QCheckBox::clicked, this, &CUartDlg::OnRx);
    connect(m_autoDetect, &QCheckBox::clicked, this, &CUartDlg::OnAutoDetect);
    connect(m_lineWrap, &QCheckBox::clicked, this, &CUartDlg::OnLineWrap);
    connect(m_pattern2, &QCheckBox::clicked, this, &CUartDlg::OnPattern2);
    // Unlike clicked, currentIndexChanged also comes when code changes the index, so the bit range
    // follows a loaded value too.
    connect(m_dataBits, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CUartDlg::OnDataBits);
    // The frame picture is painted by the dialog and not by a widget of its own, so a new parity
    // or polarity needs a repaint of the dialog.
    connect(m_parity, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { update(); });
    connect(m_polarity, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { update(); });

    // Every word is packed from zero, as the dialog has always stored it.
    for (uint8_t word : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), kDecoderFlagsWord})
        m_fields.StoreFromZero(word);
    // The combo boxes are bound by index, so the order of their items is part of the stored
    // format: data bits 8 is index 4 in a list that begins at 4. Reordering a list would change
    // the meaning of blocks already stored. Auto Detect and Show Scale are bound to flags of the
    // opposite sense, which say that the feature is off.
    m_fields.BindCombo(m_polarity, Uart::kIdleLow)
        .BindRange(m_range, Uart::kRangeFrom, Uart::kRangeTo, true)
        .BindCombo(m_dataBits, Uart::kDataBitsLess4)
        .BindCombo(m_parity, Uart::kParity)
        .BindCombo(m_stopBits, Uart::kStopBitsChoice)
        .BindCheck(m_asciiOnly, Uart::kAsciiOnlyReport)
        .BindCombo(m_reportSize, Uart::kWide)
        .BindCheck(m_idleWrap, Uart::kWrapAtIdleWord)
        .BindCheck(m_invert, Uart::kInvertData)
        .BindCheck(m_showSP, Uart::kShowStartStop)
        .BindCombo(m_txColour, Uart::kTxColourIndex, 0, FieldBinder::Beyond::kNone)
        .BindCombo(m_rxColour, Uart::kRxColourIndex, 0, FieldBinder::Beyond::kNone)
        .BindCombo(m_patternColour, Uart::kPatternColourIndex, 0, FieldBinder::Beyond::kNone)
        .BindCheck(m_autoDetect, Uart::kNoAutoDetectFlag, true)
        .BindCheck(m_msbFirst, Uart::kMsbFirstFlag)
        .BindCheck(m_showScale, Uart::kNoScaleFlag, true)
        .BindCheck(m_rx, Uart::kRxFlag)
        .BindCheck(m_lineWrap, Uart::kPattern1Flag)
        .BindCheck(m_pattern2, Uart::kPattern2Flag);

    // The check comes before OnInitDialog because that method reads fields by their place in the
    // block and may write channel 1. The caller has to ask Refused() before it runs the dialog.
    if (cfg->dwSize != kPluginCfgSize) {
        LeaveResultWordOnClose();
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Plugin Version Incompatible!"));
        return;
    }
    OnInitDialog();
}

// Works in a fixed order: fill the lists, load the bound fields, move the unbound ones by hand,
// then set what is enabled from the loaded boxes. An index can be selected only once its item
// exists, so loading cannot come earlier.
void CUartDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();

    static const char *const rates[] = {"110", "300", "600", "1200", "2400", "4800", "9600", "19200",
                                        "38400", "57600", "115200", "230400", "460800", "921600"};
    for (const char *r : rates)
        m_baud->addItem(QString::fromLatin1(r));
    const uint32_t rate = Uart::kBitRate.get(cfg);
    // A rate of 0 stands for no rate and is shown as 9600.
    if (rate == 0) {
        m_baud->setCurrentIndex(m_baud->findText(QStringLiteral("9600")));
    } else {
        const QString text = QString::number(rate);
        const int found = m_baud->findText(text, Qt::MatchStartsWith);
        if (found >= 0)
            m_baud->setCurrentIndex(found);
        else
            m_baud->setEditText(text);
    }

    m_txColour->InitItems();
    m_rxColour->InitItems();
    m_patternColour->InitItems();
    // Thirteen items, so index n means n + 4 data bits; OnDataBits counts on the same offset.
    for (int n = 4; n <= 16; ++n)
        m_dataBits->addItem(QString::number(n));
    // Even indexes are whole stop bits and odd ones add a half: index 0 gives "1", index 1 gives
    // "1.5" and index 7 gives 1 + 3 and ".5", so "4.5".
    for (int i = 0; i < 8; ++i)
        m_stopBits->addItem(i % 2 ? QString::number(1 + i / 2) + QStringLiteral(".5") : QString::number(1 + i / 2));
    // paintEvent tests these by index, with 1 for odd and 2 for even.
    m_parity->addItems({tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
    m_fields.Load(cfg);

    m_pattern1Edit->setText(hexText(Uart::kPattern1.get(cfg)));
    m_pattern2Edit->setText(hexText(Uart::kPattern2.get(cfg)));
    // StoreSettings leaves 1 here, which tells that the channel map has the decoded line first.
    // With Rx decoded the two entries are crossed back: a map of {5, 3} shows Tx 3 and Rx 5.
    if (Uart::kStored3.get(cfg) == 1) {
        const bool decodeRx = Uart::kDecodeRxLine.get(cfg);
        m_channels->SetValue(kTx, cfg->iChannelMap[decodeRx ? 1 : 0]);
        m_channels->SetValue(kRx, cfg->iChannelMap[decodeRx ? 0 : 1]);
        m_decode->setCurrentIndex(decodeRx ? 1 : 0);
    } else {
        // For a block without that mark the map is taken as Tx then Rx, the colours just loaded
        // give way to the defaults, and Tx is the decoded line.
        m_channels->SetValue(kTx, cfg->iChannelMap[0]);
        m_channels->SetValue(kRx, cfg->iChannelMap[1]);
        // One pattern of "00" is enough to replace both with 0A, the line feed.
        if (m_pattern1Edit->text() == QLatin1String("00") || m_pattern2Edit->text() == QLatin1String("00")) {
            m_pattern1Edit->setText(QStringLiteral("0A"));
            m_pattern2Edit->setText(QStringLiteral("0A"));
        }
        m_patternColour->setCurrentIndex(Uart::kPatternColourIndex.defaultValue());
        m_txColour->setCurrentIndex(Uart::kTxColourIndex.defaultValue());
        m_rxColour->setCurrentIndex(Uart::kRxColourIndex.defaultValue());
        m_decode->setCurrentIndex(0);
    }
    // The second pattern is only offered together with the first, so a stored second flag on its
    // own is dropped before the widgets are enabled from it.
    if (!m_lineWrap->isChecked())
        m_pattern2->setChecked(false);

    m_channels->EnableRow(kRx, m_rx->isChecked());
    m_pattern1Edit->setEnabled(m_lineWrap->isChecked());
    m_pattern2->setEnabled(m_lineWrap->isChecked());
    m_pattern2Edit->setEnabled(m_pattern2->isChecked());
    m_patternColour->setEnabled(false);

    OnRx();
    OnAutoDetect();
    // StoreSettings does not write channel 1 while Rx is off, so the 1 set here is what the block
    // keeps if Rx stays off.
    if (!m_rx->isChecked()) {
        cfg->iChannelMap[1] = 1;
        m_channels->SetValue(kRx, 1);
    }
    update();
}

// With Rx off there is just one line to decode, so the choice of line is disabled. Its index is
// left alone, and StoreSettings ignores it in that state.
void CUartDlg::OnRx()
{
    const bool on = m_rx->isChecked();
    m_channels->EnableRow(kRx, on);
    m_rxColour->setEnabled(on);
    m_decode->setEnabled(on);
}

// Detection takes over the five format fields, which are disabled but keep their values for when
// it is switched off. The bit range is blanked, as the width is not known beforehand, and the
// repaint removes or restores the frame picture.
void CUartDlg::OnAutoDetect()
{
    const bool automatic = m_autoDetect->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_baud), static_cast<QWidget *>(m_dataBits),
                       static_cast<QWidget *>(m_parity), static_cast<QWidget *>(m_stopBits),
                       static_cast<QWidget *>(m_polarity)})
        w->setEnabled(!automatic);
    if (automatic)
        m_bitRange->clear();
    else
        OnDataBits();
    update();
}

// The range ends at the highest bit number: index 4 is 8 data bits, so 4 + 4 - 1 gives "0-7".
void CUartDlg::OnDataBits()
{
    m_bitRange->setText(QStringLiteral("0-%1").arg(m_dataBits->currentIndex() + 4 - 1));
}

// Switching the first pattern off also unchecks the second. As setChecked does not send clicked,
// OnPattern2 is called at the end, after the box has its final state, to settle the widgets that
// depend on it.
void CUartDlg::OnLineWrap()
{
    if (m_lineWrap->isChecked()) {
        m_pattern1Edit->setEnabled(true);
        m_pattern2->setEnabled(true);
        m_pattern1Text->setEnabled(true);
    } else {
        m_pattern1Edit->setEnabled(false);
        m_pattern2->setChecked(false);
        m_pattern2->setEnabled(false);
        m_pattern2Edit->setEnabled(false);
    }
    OnPattern2();
}

void CUartDlg::OnPattern2()
{
    m_patternColour->setEnabled(m_pattern2->isChecked());
    m_pattern2Edit->setEnabled(m_pattern2->isChecked());
}

// Puts the form back to its starting values. The slots are called after both loops, since they
// read the boxes that the loops set.
void CUartDlg::OnDefault()
{
    for (QCheckBox *c : {m_msbFirst, m_rx, m_lineWrap, m_pattern2, m_invert, m_showSP})
        c->setChecked(false);
    for (QCheckBox *c : {m_autoDetect, m_idleWrap, m_showScale})
        c->setChecked(true);
    // With detection now on, this disables the format fields and clears the bit range, so the
    // rate, data bits, parity and stop bits need no reset here.
    OnAutoDetect();
    OnLineWrap();
    OnPattern2();
    m_range->SetIndexes(0, 0);
    m_polarity->setCurrentIndex(0);
    m_decode->setCurrentIndex(0);
    m_reportSize->setCurrentIndex(0);
    m_pattern1Edit->setText(QStringLiteral("0A"));
    m_pattern2Edit->setText(QStringLiteral("00"));
    // Rx was unchecked by code above, which sends no click, so its row is disabled by hand.
    m_channels->EnableRow(kRx, false);
    Cfg()->iChannelMap[0] = 0;
    Cfg()->iChannelMap[1] = 1;
    m_channels->SetValue(kTx, 0);
    m_channels->SetValue(kRx, 1);
    m_patternColour->setCurrentIndex(2);
    m_txColour->setCurrentIndex(3);
    m_rxColour->setCurrentIndex(5);
    Cfg()->iDlgResult = kDlgResultOk;
}

// The first channel map entry must be the line to decode, because the engine's channel 0 is the
// one whose records are published. With Tx on 3, Rx on 5 and Rx chosen, the map becomes {5, 3};
// with Tx chosen it is {3, 5}. With Rx off there is one input, and the second entry is not
// touched.
bool CUartDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool rx = m_rx->isChecked();
    const int tx = m_channels->Value(kTx), rxChannel = m_channels->Value(kRx);
    cfg->iChannelMap[0] = tx;
    if (rx) {
        if (m_decode->currentIndex() == 1) {
            cfg->iChannelMap[0] = rxChannel;
            cfg->iChannelMap[1] = tx;
        } else {
            cfg->iChannelMap[1] = rxChannel;
        }
        cfg->dwInputCount = 2;
    } else {
        cfg->dwInputCount = 1;
    }
    // The bound words are packed from zero, so this has to run before the fields set by hand
    // below; set earlier, those sharing a word would be wiped.
    m_fields.Store(cfg);
    Uart::kBitRate.set(cfg, uint32_t(TypedNumber(m_baud->currentText())));
    Uart::kStored1.set(cfg, true);
    Uart::kPattern1.set(cfg, hexByte(m_pattern1Edit->text()));
    Uart::kPattern2.set(cfg, hexByte(m_pattern2Edit->text()));
    Uart::kStored2.set(cfg, true);
    // The same condition as for the crossed map above. The two must agree, or the next opening
    // would show Tx and Rx the wrong way round.
    Uart::kDecodeRxLine.set(cfg, rx && m_decode->currentIndex() == 1);
    // The mark that makes OnInitDialog read the map as decoded line first.
    Uart::kStored3.set(cfg, 1);
    return true;
}

void CUartDlg::paintEvent(QPaintEvent *event)
{
    PluginSettingsDialog::paintEvent(event);
    if (m_autoDetect->isChecked())
        return;
    // The frame picture: start bit, data bits, parity when there is one, stop bit, drawn for
    // the chosen polarity.
    QPainter painter(this);
    // m_picture only reserves the space; the drawing is done in the dialog's coordinates, so its
    // corner is mapped to them.
    const QRect r(m_picture->mapTo(this, QPoint(0, 0)), m_picture->size());
    const bool idleLow = m_polarity->currentIndex() == 1;
    const bool parity = m_parity->currentIndex() == 1 || m_parity->currentIndex() == 2;
    // Y grows downwards, so the high level is the smaller number.
    const int high = r.top() + 10, low = r.bottom() - 10;
    const int idleY = idleLow ? low : high, activeY = idleLow ? high : low;
    // One idle cell, the start bit, eight data cells whatever width is chosen, and the stop bit:
    // 11 cells of about 25.9 pixels in a width of 285, or 12 of 23.75 with a parity cell.
    const int cells = 2 + 8 + (parity ? 1 : 0) + 1;
    const double step = double(r.width()) / cells;
    painter.setPen(QPen(Qt::black, 1));
    QPolygon line;
    line << QPoint(r.left(), idleY) << QPoint(int(r.left() + step), idleY) << QPoint(int(r.left() + step), activeY)
         << QPoint(int(r.left() + 2 * step), activeY);
    // A data cell is drawn as a cross, since its level can be either. Cells 0 and 1 belong to the
    // polyline and the last cell to the stop bit.
    for (int i = 2; i < cells - 1; ++i) {
        painter.drawLine(int(r.left() + i * step), high, int(r.left() + (i + 1) * step), low);
        painter.drawLine(int(r.left() + i * step), low, int(r.left() + (i + 1) * step), high);
    }
    painter.drawPolyline(line);
    painter.drawLine(int(r.left() + (cells - 1) * step), idleY, r.right(), idleY);
}
