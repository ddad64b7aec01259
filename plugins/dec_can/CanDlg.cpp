/*
 * Builds the CAN settings dialog, fills it from the plug-in's configuration block and writes the
 * block back in StoreSettings. The source box drives the rest of the channel section: index + 1 is
 * both the stored source and the picture kind, and a negative index stands for the CAN_H/CAN_L
 * pair read from a DSO. applySource and applyFd enable, hide and fill the dependent controls,
 * while m_shownSelection, m_singleChannel and m_pair carry channel choices across a change of
 * source. Code that sets controls itself must call these methods, since several handlers answer
 * only to user clicks.
 */
#include "plugins/dec_can/CanDlg.h"

#include "plugins/dec_can/CanSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Can;

namespace {

// Number of colour slots; it has to equal the number of captions given to the colour grid in the
// constructor.
constexpr int kSlots = 14;

// A text as the dialog reads a number: its leading decimal number, 0 when there is none.
double numberOf(const QString &text)
{
    // Kept in a local because end points into its buffer. Text after the number is ignored, so
    // "500 kbps" gives 500; infinities and NaN count as 0.
    const QByteArray latin = text.trimmed().toLatin1();
    char *end = nullptr;
    const double v = std::strtod(latin.constData(), &end);
    return end == latin.constData() || !std::isfinite(v) ? 0.0 : v;
}

// The picture of a source: the level the line shows for recessive (Data_1) and dominant (Data_0).
QPixmap sourcePicture(int kind)
{
    QPixmap pixmap(150, 56);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int xs[7] = {8, 38, 68, 98, 128, 142, 142};
    // Draws five bits, alternating from recessive. high and low are y coordinates, which grow
    // downwards: high is used for dominant bits when dominantHigh is set, for recessive bits
    // otherwise.
    const auto trace = [&](int high, int low, bool dominantHigh, QColor colour) {
        p.setPen(QPen(colour, 2));
        bool dominant = false;
        for (int i = 0; i + 1 < 6; ++i) {
            const int y = dominant == dominantHigh ? high : low;
            p.drawLine(xs[i], y, xs[i + 1], y);
            const int y2 = !dominant == dominantHigh ? high : low;
            // The vertical edge leads to the next bit's level, so the last bit gets none.
            if (i + 2 < 6)
                p.drawLine(xs[i + 1], y, xs[i + 1], y2);
            dominant = !dominant;
        }
    };
    switch (kind) {
    case 0:
        // The pair lies close together when recessive (y 26 and 30) and spreads when dominant (y
        // 10 and 46). The second line passes the larger y as high to move the opposite way.
        trace(10, 26, true, QColor(0, 0, 200));
        trace(46, 30, true, QColor(200, 0, 0));
        p.setPen(Qt::black);
        p.drawText(2, 54, QStringLiteral("Data_1"));
        p.drawText(100, 54, QStringLiteral("Data_0"));
        break;
    case 1: trace(12, 40, true, QColor(0, 0, 200)); break;
    case 2: trace(12, 40, false, QColor(200, 0, 0)); break;
    default: trace(12, 40, false, QColor(0, 128, 0)); break;
    }
    return pixmap;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCanTexts[] = {
    {"CAN Settings", "CAN 參數設定", "CAN 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Data phase", "資料段", "数据段"},
    {"Start of Frame", "訊框起始", "帧起始"},
    {"Identifier", "識別碼", "标识符"},
    {"Data length code", "資料長度碼", "数据长度码"},
    {"Data", "資料", "数据"},
    {"ACK Slot", "ACK 間隙", "ACK 间隙"},
    {"End of Frame", "訊框結束", "帧结束"},
    {"RTR bit", "RTR 位元", "RTR 位"},
    {"SRR bit", "SRR 位元", "SRR 位"},
    {"IDE bit", "IDE 位元", "IDE 位"},
    {"Reserved bit", "保留位元", "保留位"},
    {"Delimiter bit", "界定位元", "界定符位"},
    {"Error Frame", "錯誤訊框", "错误帧"},
    {"Error State", "錯誤狀態", "错误状态"},
    {"Auto detect Data Rate", "自動偵測傳輸速率", "自动检测传输速率"},
    {"Show scale in the waveform", "於波形顯示刻度", "在波形中显示刻度"},
    {"Non ISO-CRC", "非 ISO-CRC", "非 ISO-CRC"},
    {"Data Filter", "資料過濾", "数据过滤"},
    {"Report Data", "報告資料", "报告数据"},
    {"8-Byte", "8 位元組", "8 字节"},
    {"16-Byte", "16 位元組", "16 字节"},
    {"32-Byte", "32 位元組", "32 字节"},
    {"Sample Point", "取樣點", "采样点"},
    {"The Data source from DSO", "資料來源為 DSO", "数据来源为 DSO"},
};

// The sample-point caption with its percentage, in the interface language: it is rewritten as
// the slider moves, after the dialog's texts were put in.
QString samplePointText(int percent)
{
    // The table is keyed by the bare English caption, so the percentage is added after the lookup:
    // 75 gives "Sample Point [75%]" in English.
    return DialogTextIn(QStringLiteral("Sample Point"), kCanTexts, CurrentDialogLanguage()) +
           QString::asprintf(" [%d%%]", percent);
}

} // namespace

// Builds the controls first, then connects and binds them, and loads the block last. Loading
// relies on the spin box and slider ranges being set already, since setValue clips to them.
cJxCANDlgSet::cJxCANDlgSet(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("CAN Settings"));
    SetDialogTexts(kCanTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;
    QVBoxLayout *settings = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);

    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelGroup);
    m_source = new QComboBox;
    m_source->setObjectName(QStringLiteral("canSource"));
    m_source->addItems({QStringLiteral("CAN_H"), QStringLiteral("CAN_L(Rx)"), QStringLiteral("Tx")});
    channelGrid->addWidget(m_source, 0, 0, 1, 3);
    // At least one channel, so that the spin boxes keep a valid range of 0 .. 0 when the block
    // reports none.
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int i = 0; i < 2; ++i) {
        m_name[i] = new QLabel(i == 0 ? QStringLiteral("CAN_H") : QStringLiteral("CAN_L"));
        m_label[i] = new QLabel(tr("CH"));
        m_spin[i] = new QSpinBox;
        m_spin[i]->setRange(0, channels - 1);
        channelGrid->addWidget(m_name[i], 1 + i, 0);
        channelGrid->addWidget(m_label[i], 1 + i, 1);
        channelGrid->addWidget(m_spin[i], 1 + i, 2);
        connect(m_spin[i], QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { refreshLabels(); });
    }
    m_picture = new QLabel;
    channelGrid->addWidget(m_picture, 0, 3, 3, 1);
    m_notice = new QLabel;
    m_notice->setAutoFillBackground(true);
    channelGrid->addWidget(m_notice, 3, 0, 1, 4);
    settings->addWidget(channelGroup);

    auto *rateGrid = new QGridLayout;
    // The entries are only suggestions: any rate can be typed, and StoreSettings reduces it to
    // whole Kbps within 5 .. 1000.
    m_nominal = new QComboBox;
    m_nominal->setEditable(true);
    m_nominal->addItems({"5", "10", "25", "33.333", "50", "75", "83.333", "100", "125", "150", "250", "300", "450",
                         "500", "750", "1000"});
    rateGrid->addWidget(m_nominal, 0, 0);
    rateGrid->addWidget(new QLabel(tr("Kbps")), 0, 1);
    rateGrid->addWidget(new QLabel(tr("(5 Kbps ~ 1 Mbps)")), 0, 2);
    m_auto = new QCheckBox(tr("Auto detect Data Rate"));
    rateGrid->addWidget(m_auto, 1, 0, 1, 3);
    m_scale = new QCheckBox(tr("Show scale in the waveform"));
    rateGrid->addWidget(m_scale, 2, 0, 1, 3);
    m_fd = new QCheckBox(tr("CAN FD"));
    rateGrid->addWidget(m_fd, 3, 0);
    m_iso = new QRadioButton(tr("ISO-CRC"));
    m_nonIso = new QRadioButton(tr("Non ISO-CRC"));
    // The group makes the two choices exclusive. Only Non ISO-CRC is bound to a flag; ISO-CRC is
    // its complement and is set by hand after loading.
    auto *crcKinds = new QButtonGroup(this);
    crcKinds->addButton(m_iso);
    crcKinds->addButton(m_nonIso);
    rateGrid->addWidget(m_iso, 3, 1);
    rateGrid->addWidget(m_nonIso, 3, 2);
    m_dataText = new QLabel(tr("Data phase"));
    m_dataRate = new QComboBox;
    m_dataRate->setEditable(true);
    QStringList dataRates{"250", "500"};
    // The list moves in steps of 500, but the stored code has steps of 250, so a typed 750 is kept
    // exactly too.
    for (int r = 1000; r <= 10000; r += 500)
        dataRates << QString::number(r);
    m_dataRate->addItems(dataRates);
    m_dataUnit = new QLabel(tr("Kbps"));
    rateGrid->addWidget(m_dataText, 4, 0);
    rateGrid->addWidget(m_dataRate, 4, 1);
    rateGrid->addWidget(m_dataUnit, 4, 2);
    m_sampleText = new QLabel(tr("Sample Point [00%]"));
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(70, 80);
    m_slider->setTickInterval(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    rateGrid->addWidget(m_sampleText, 5, 0);
    rateGrid->addWidget(m_slider, 5, 1, 1, 2);
    // valueChanged is silent when the value stays the same, so the constructor also writes the
    // caption once after loading.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int v) { m_sampleText->setText(samplePointText(v)); });
    settings->addLayout(rateGrid);

    auto *reportGroup = new QGroupBox(tr("Report Data"));
    auto *reportGrid = new QGridLayout(reportGroup);
    m_reportData = new QComboBox;
    m_reportData->addItems({tr("8-Byte"), tr("16-Byte"), tr("32-Byte")});
    m_filter = new QCheckBox(tr("Data Filter"));
    m_filterText = new QLabel;
    m_filterSpin = new QSpinBox;
    m_filterSpin->setRange(8, 63);
    reportGrid->addWidget(m_reportData, 0, 0, 1, 3);
    reportGrid->addWidget(m_filter, 1, 0);
    reportGrid->addWidget(m_filterText, 1, 1);
    reportGrid->addWidget(m_filterSpin, 1, 2);
    connect(m_filterSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (v >= 8 && v <= 63)
            m_filterText->setText(QString::number(v));
    });
    settings->addWidget(reportGroup);
    settings->addStretch(1);

    auto *right = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(right, 0, 0, colourTitle, SectionPicture::Color);
    // A caption's position is its slot number in ColourIndex and SetColourIndex; moving one would
    // attach stored colours to the wrong item.
    m_colours = new ColourPickerGrid({tr("Start of Frame"), tr("Identifier"), tr("Data length code"), tr("Data"),
                                      tr("CRC"), tr("ACK Slot"), tr("End of Frame"), tr("RTR bit"), tr("SRR bit"),
                                      tr("IDE bit"), tr("Reserved bit"), tr("Delimiter bit"), tr("Error Frame"),
                                      tr("Error State")},
                                     2);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(right, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);
    right->setRowStretch(4, 1);
    grid->addLayout(right, 0, 1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    m_blink = new QTimer(this);
    m_blink->setInterval(1000);
    // Alternates the notice's background between light red and the dialog's own colour. It shows
    // because the label fills its background; the timer runs only while the pair is selected.
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_blinkOn = !m_blinkOn;
        QPalette palette = m_notice->palette();
        palette.setColor(QPalette::Window, m_blinkOn ? QColor(0xFF, 0x80, 0x80) : this->palette().color(QPalette::Window));
        m_notice->setPalette(palette);
    });
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applySource(); });
    // clicked is emitted for the user's clicks, not for setChecked, so loading and OnDefault have
    // to call applyFd themselves.
    connect(m_fd, &QCheckBox::clicked, this, [this] { applyFd(); });
    connect(m_auto, &QCheckBox::clicked, this, [this] { m_nominal->setEnabled(!m_auto->isChecked()); });
    connect(m_filter, &QCheckBox::clicked, this, [this](bool on) {
        m_filterText->setEnabled(on);
        m_filterSpin->setEnabled(on);
    });

    // Load and Store move all of these between the controls and the block; a new plain flag needs
    // only a binding here.
    m_fields.BindCheck(m_fd, kFdFlag)
        .BindCheck(m_auto, kAutoRateFlag)
        .BindCheck(m_scale, kScaleFlag)
        .BindCheck(m_nonIso, kNonIsoFlag)
        .BindRange(m_range, kRangeStart, kRangeEnd, true);

    // Fill from the block; the block itself changes only on OK.
    const int source = SourceOf(cfg);
    // Signals are held back so that applySource does not run before the channels and the
    // remembered selection are in place. It is called once at the end instead.
    m_source->blockSignals(true);
    // Stored sources 1 .. 3 are indexes 0 .. 2; a stored 0 opens at CAN_H.
    m_source->setCurrentIndex(source != 0 ? source - 1 : 0);
    m_source->blockSignals(false);
    m_shownSelection = m_source->currentIndex() + 1;
    for (int i = 0; i < 2; ++i)
        m_spin[i]->setValue(cfg->iChannelMap[i]);
    // Only the selected kind of source has channels in the block, so the other kind's memory
    // starts from its defaults: 0 and 1 for the pair, 0 for a single line.
    if (m_source->currentIndex() >= 0) {
        m_singleChannel = m_spin[0]->value();
        m_pair[0] = 0;
        m_pair[1] = 1;
    } else {
        m_pair[0] = m_spin[0]->value();
        m_pair[1] = m_spin[1]->value();
        m_singleChannel = 0;
    }
    m_nominal->setEditText(QString::asprintf("%.2f", double(NominalKbps(cfg))));
    m_fields.Load(cfg);
    m_nominal->setEnabled(!m_auto->isChecked());
    m_iso->setChecked(!m_nonIso->isChecked());
    m_dataRate->setEditText(QString::number(DataPhaseCodeKbps(cfg)));
    m_slider->setValue(Can::SamplePoint(cfg));
    m_sampleText->setText(samplePointText(m_slider->value()));
    const int bytesChoice = int(kBytesPerLineChoice.get(cfg));
    // Choices 0 .. 2 are the three widths; a larger stored value has no entry and leaves the box
    // without a selection.
    m_reportData->setCurrentIndex(bytesChoice <= 2 ? bytesChoice : -1);
    m_filter->setChecked(FilterOn(cfg));
    m_filterSpin->setValue(FilterCount(cfg));
    m_filterText->setText(QString::number(m_filterSpin->value()));
    // Done by hand, because setChecked does not reach the clicked handler that normally enables
    // these.
    m_filterText->setEnabled(m_filter->isChecked());
    m_filterSpin->setEnabled(m_filter->isChecked());
    m_colours->InitItems();
    for (int slot = 0; slot < kSlots; ++slot)
        m_colours->SetIndex(slot, ColourIndex(cfg, slot));
    // A block this dialog has never stored gets the defaults over what was just loaded. OnDefault
    // does not touch the report width or the filter, so those stay as loaded.
    if (!kWrittenFlag.get(cfg))
        OnDefault();
    // applyFd comes last: applySource enables the scale box for a single line, and FD mode has to
    // turn it off again.
    refreshLabels();
    applySource();
    applyFd();
}

void cJxCANDlgSet::setPicture(int kind)
{
    m_pictureKind = kind;
    m_picture->setPixmap(sourcePicture(kind));
}

// Shows one channel row for a single line or two for the pair. m_shownSelection still holds the
// previous selection until the end, which tells whether the kind of source has changed and
// channels must be swapped.
void cJxCANDlgSet::applySource()
{
    const int selection = m_source->currentIndex();
    const int channels = std::max<int>(int(Cfg()->dwMaxCh), 1);
    if (selection >= 0) {
        m_blink->stop();
        static const char *const kNames[3] = {"CAN_H", "CAN_L", "Tx"};
        m_name[0]->setText(QString::fromLatin1(kNames[selection]));
        m_name[1]->clear();
        m_name[1]->setEnabled(false);
        m_label[1]->setEnabled(false);
        m_label[1]->setVisible(false);
        m_spin[1]->setEnabled(false);
        m_spin[1]->setVisible(false);
        // The full range has to return before the single channel is restored below; with the
        // pair's limit of 5, a channel such as 12 would be clipped.
        m_spin[0]->setRange(0, channels - 1);
        m_notice->clear();
        m_scale->setEnabled(true);
        // Only a change from the pair swaps channels; going from CAN_H to Tx keeps the one shown.
        // The pair is saved before its first box is overwritten.
        if (m_shownSelection == 0) {
            m_pair[0] = m_spin[0]->value();
            m_pair[1] = m_spin[1]->value();
            m_spin[0]->setValue(m_singleChannel);
        }
        setPicture(selection + 1);
    } else {
        // The single line's channel is kept before the narrower range could clip it.
        if (m_shownSelection != 0)
            m_singleChannel = m_spin[0]->value();
        m_name[0]->setText(QStringLiteral("CAN_H"));
        m_name[1]->setText(QStringLiteral("CAN_L"));
        for (int i = 0; i < 2; ++i) {
            m_name[i]->setEnabled(true);
            m_label[i]->setEnabled(true);
            m_label[i]->setVisible(true);
            m_spin[i]->setEnabled(true);
            m_spin[i]->setVisible(true);
            // Six DSO inputs, which refreshLabels shows as DSO 1 .. DSO 6.
            m_spin[i]->setRange(0, 5);
        }
        m_notice->setText(DialogTextIn(tr("The Data source from DSO"), kCanTexts, CurrentDialogLanguage()));
        m_scale->setEnabled(false);
        if (m_shownSelection != 0) {
            m_spin[0]->setValue(m_pair[0]);
            m_spin[1]->setValue(m_pair[1]);
        }
        m_blink->start();
        setPicture(0);
    }
    // Must stay after both branches, since they compare against the old value. 0 records the pair.
    m_shownSelection = selection + 1;
    refreshLabels();
}

// With FD on, the CRC and data phase controls open, Auto is cleared and disabled, and the nominal
// rate can be edited. With FD off, Auto is ticked and the nominal rate is locked.
void cJxCANDlgSet::applyFd()
{
    const bool fd = m_fd->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_iso, m_nonIso, m_dataRate, m_dataText, m_dataUnit,
                                                       m_sampleText, m_slider})
        w->setEnabled(fd);
    m_scale->setEnabled(!fd);
    m_auto->setEnabled(!fd);
    m_auto->setChecked(!fd);
    // Reads the Auto tick just set, so it has to follow it; setChecked does not trigger the
    // clicked handler that would do this.
    m_nominal->setEnabled(fd || !m_auto->isChecked());
}

// The same spin value is named differently by source: 0 reads "DSO 1" for the pair, but takes the
// host's input channel label for a single line.
void cJxCANDlgSet::refreshLabels()
{
    const bool pair = m_source->currentIndex() < 0;
    for (int i = 0; i < 2; ++i) {
        const int v = m_spin[i]->value();
        m_label[i]->setText(pair ? QString::asprintf("DSO %d", v + 1)
                                 : QString::fromLatin1(InputChannelLabel(Cfg(), v).c_str()));
    }
}

void cJxCANDlgSet::OnDefault()
{
    // Setting index 0 emits nothing when it is already 0. Blocking the signal and calling
    // applySource directly gives exactly one run in either case.
    m_source->blockSignals(true);
    m_source->setCurrentIndex(0);
    m_source->blockSignals(false);
    applySource();
    // Channels are set after applySource, which may itself restore remembered ones; the memories
    // are then reset so that a later change of source starts from the defaults as well.
    m_spin[0]->setValue(0);
    m_spin[1]->setValue(1);
    m_pair[0] = 0;
    m_pair[1] = 1;
    m_singleChannel = 0;
    refreshLabels();
    m_fd->setChecked(false);
    m_nominal->setEditText(QStringLiteral("125"));
    m_auto->setEnabled(true);
    m_auto->setChecked(true);
    // Needs the FD box cleared first, because it derives the other controls from it.
    applyFd();
    m_scale->setChecked(false);
    for (int slot = 0; slot < kSlots; ++slot)
        m_colours->SetIndex(slot, slot);
    // Slots 0 .. 12 take the colour of their own number; the last one, Error State, takes 14
    // instead of 13.
    m_colours->SetIndex(13, 14);
    m_range->SetIndexes(0, 0);
    m_iso->setChecked(true);
    m_nonIso->setChecked(false);
    m_dataRate->setEditText(QStringLiteral("1000"));
    m_slider->setValue(80);
}

// Writes every control to the block. Typed rates outside the limits are clamped instead of
// refused, so it returns true in each case.
bool cJxCANDlgSet::StoreSettings(_PLUGINCFG *cfg)
{
    const int selection = m_source->currentIndex();
    kSource.set(cfg, uint32_t(selection + 1));
    // Only this one bit of dwFlags changes; the others keep their values.
    if (selection < 0)
        cfg->dwFlags |= kCfgNoExpand;
    else
        cfg->dwFlags &= ~uint32_t(kCfgNoExpand);
    cfg->dwInputCount = selection < 0 ? 2 : 1;
    cfg->iChannelMap[0] = m_spin[0]->value();
    cfg->iChannelMap[1] = m_spin[1]->value();
    // The fraction is dropped before clamping: "33.333" is stored as 33, and text without a number
    // reads as 0 and becomes 5.
    const int nominal = std::clamp(int(std::trunc(numberOf(m_nominal->currentText()))), 5, 1000);
    kNominalKbpsField.set(cfg, uint32_t(nominal));
    m_fields.Store(cfg);
    // The scale is stored only where the source shows it.
    kScaleFlag.set(cfg, m_scale->isChecked() && m_scale->isVisibleTo(this));
    kSamplePointField.set(cfg, uint32_t(m_slider->value()));
    kBytesPerLineChoice.set(cfg, uint32_t(m_reportData->currentIndex()));
    kFilterOnField.set(cfg, m_filter->isChecked());
    kFilterCountField.set(cfg, uint32_t(m_filterSpin->value()));
    const double dataText = numberOf(m_dataRate->currentText());
    const int data = std::clamp(int(uint16_t(int64_t(std::trunc(dataText)))), 250, 10000);
    // Steps of 250 above 250, rounded down: 1000 gives 3, 10000 gives 39, and 1100 also gives 3,
    // the code for 1000.
    kDataCode250.set(cfg, uint32_t((data - 250) / 250));
    kRate250Field.set(cfg, true);
    for (int slot = 0; slot < kSlots; ++slot)
        SetColourIndex(cfg, slot, m_colours->Index(slot));
    // From now on the constructor keeps the loaded values instead of calling OnDefault.
    kWrittenFlag.set(cfg, true);
    kColoursInitFlag.set(cfg, true);
    return true;
}
