/*
 * Shows the IrDA decoder's settings block in a dialog and writes it back. The constructor builds
 * the widgets and then has OnInitDialog() fill them, from the block if it was written before, else
 * with the defaults. The mode handlers enable the rate row that belongs to the chosen mode.
 * StoreSettings() takes the rate from ChosenRate(), compares it with the sample rate and then
 * writes the block, so until that point changes live in the widgets alone.
 */
#include "plugins/dec_irda/IrdaDlg.h"

#include "plugins/dec_irda/IrdaSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A rate text in the unit of its mode, limited to the mode's range, in bit/s.
uint32_t limitedRate(const QString &text, double low, double high, double unit)
{
    bool ok = false;
    double v = text.trimmed().toDouble(&ok); // QString::toDouble reads the C locale
    // Text that is no number counts as 0, which the next step raises to the low limit: an empty
    // SIR rate becomes 2.4 and so 2400 bit/s.
    if (!ok)
        v = 0;
    v = std::min(std::max(v, low), high);
    // Truncated, with room for the binary fraction of texts such as "0.576".
    return uint32_t(std::floor(v * unit + 1e-6));
}

// Picker -> the bit offset of its colour in word 1.
constexpr Irda::Colour kPickerColours[IrDADlg::kPickerCount] = {Irda::kColourStart, Irda::kColourData,
                                                               Irda::kColourStop, Irda::kColourAddress,
                                                               Irda::kColourCheck};

void selectOrFirst(QComboBox *combo, int index)
{
    // A stored index may not fit the present list, for instance a channel 20 when there are 16
    // channels; the first entry is then shown.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kIrdaTexts[] = {
    {"IrDA Settings", "IrDA 參數設定", "IrDA 参数设置"},
    {"LA channel", "邏輯分析儀通道", "逻辑分析仪通道"},
    {"Start / STA", "起始 / STA", "起始 / STA"},
    {"Data", "資料", "数据"},
    {"Addr", "位址", "地址"},
    {"Transfer Rate", "傳輸速率", "传输速率"},
    {"Invert Waveform", "波形反相", "波形反相"},
    {"Mode", "模式", "模式"},
};

} // namespace

IrDADlg::IrDADlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("IrDA Settings"));
    SetDialogTexts(kIrdaTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_channel = new QComboBox;
    m_invert = new QCheckBox(tr("Invert Waveform"));
    channelGrid->addWidget(new QLabel(tr("LA channel")), 0, 0);
    channelGrid->addWidget(m_channel, 0, 1);
    channelGrid->addWidget(m_invert, 1, 0, 1, 2);

    auto *colourBox = new QGroupBox(tr("Color"));
    auto *colourLayout = new QVBoxLayout(colourBox);
    // The labels must stand in the order of kPickerColours, because picker i is loaded from and
    // stored to the colour slot in place i of that table.
    m_colours = new ColourPickerGrid({tr("Start / STA"), tr("Data"), tr("STOP / STO"), tr("Addr"), tr("CRC")}, 1);
    colourLayout->addWidget(m_colours);

    auto *modeBox = new QGroupBox(tr("Mode"));
    auto *modeGrid = new QGridLayout(modeBox);
    // The three radio buttons share modeBox as their parent, which is what makes Qt treat them as
    // one exclusive group.
    m_sir = new QRadioButton(tr("SIR"));
    m_sirLabel = new QLabel(tr("Transfer Rate"));
    m_sirRate = new QLineEdit;
    m_sirUnit = new QLabel(tr("Kbps (2.4Kbps ~ 115.2Kbps)"));
    m_hdlc = new QRadioButton(tr("HDLC"));
    m_hdlcLabel = new QLabel(tr("Transfer Rate"));
    m_hdlcRate = new QLineEdit;
    m_hdlcUnit = new QLabel(tr("Mbps (0.576Mbps ~ 1.152Mbps)"));
    m_fir = new QRadioButton(tr("4PPM(FIR)"));
    modeGrid->addWidget(m_sir, 0, 0);
    modeGrid->addWidget(m_sirLabel, 1, 0);
    modeGrid->addWidget(m_sirRate, 1, 1);
    modeGrid->addWidget(m_sirUnit, 1, 2);
    modeGrid->addWidget(m_hdlc, 2, 0);
    modeGrid->addWidget(m_hdlcLabel, 3, 0);
    modeGrid->addWidget(m_hdlcRate, 3, 1);
    modeGrid->addWidget(m_hdlcUnit, 3, 2);
    modeGrid->addWidget(m_fir, 4, 0);

    auto *rangeBox = new QGroupBox(tr("Range"));
    auto *rangeLayout = new QVBoxLayout(rangeBox);
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("to")});
    rangeLayout->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(channelBox);
    layout->addWidget(colourBox);
    layout->addWidget(modeBox);
    layout->addWidget(rangeBox);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // clicked is sent for the user's clicks, not for setChecked(). Code that checks a button
    // itself must therefore call the handler too, as OnInitDialog() and OnDefault() do.
    connect(m_sir, &QRadioButton::clicked, this, &IrDADlg::OnSir);
    connect(m_hdlc, &QRadioButton::clicked, this, &IrDADlg::OnHdlc);
    connect(m_fir, &QRadioButton::clicked, this, &IrDADlg::OnFir);

    // Must come last, as it fills and reads widgets created above.
    OnInitDialog();
}

void IrDADlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // One entry per channel in rising order, so the list index is the channel number that
    // StoreSettings() writes to iChannelMap.
    for (uint32_t c = 0; c < cfg->dwMaxCh; ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(c)).c_str()));
    // A block that was not yet written holds no settings to show, so the defaults are taken and
    // the rest is skipped.
    if (!(Irda::kWrittenFlag.get(cfg) & 1)) {
        OnDefault();
        return;
    }
    selectOrFirst(m_channel, cfg->iChannelMap[0]);
    m_invert->setChecked(Irda::Inverted(cfg));
    m_range->SetIndexesOrFirst(Irda::kRangeFrom.get(cfg), Irda::kRangeTo.get(cfg));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Irda::ColourIndex(cfg, kPickerColours[i]));
    // A block without a mode shows 4PPM; its rate is stored only by OK.
    switch (Irda::ModeOf(cfg)) {
    case Irda::kModeSir:
        m_sir->setChecked(true);
        // Stored in bit/s and shown in kbit/s: 9600 appears as 9.600000. The six decimals keep
        // single bits per second, here and in the Mbit/s of HDLC, so an unedited rate is stored
        // again unchanged.
        m_sirRate->setText(QString::asprintf("%f", double(Irda::kRateField.get(cfg)) / 1000));
        OnSir();
        break;
    case Irda::kModeHdlc:
        m_hdlc->setChecked(true);
        m_hdlcRate->setText(QString::asprintf("%f", double(Irda::kRateField.get(cfg)) / 1000000));
        OnHdlc();
        break;
    default:
        m_fir->setChecked(true);
        OnFir();
        break;
    }
}

// Disabling the HDLC row leaves its text in place, so it is there again when the user switches
// back.
void IrDADlg::OnSir()
{
    for (QWidget *w : {static_cast<QWidget *>(m_sirLabel), static_cast<QWidget *>(m_sirRate),
                       static_cast<QWidget *>(m_sirUnit)})
        w->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_hdlcLabel), static_cast<QWidget *>(m_hdlcRate),
                       static_cast<QWidget *>(m_hdlcUnit)})
        w->setEnabled(false);
}

void IrDADlg::OnHdlc()
{
    for (QWidget *w : {static_cast<QWidget *>(m_sirLabel), static_cast<QWidget *>(m_sirRate),
                       static_cast<QWidget *>(m_sirUnit)})
        w->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(m_hdlcLabel), static_cast<QWidget *>(m_hdlcRate),
                       static_cast<QWidget *>(m_hdlcUnit)})
        w->setEnabled(true);
}

// 4PPM has one fixed rate, so neither rate row can be edited.
void IrDADlg::OnFir()
{
    for (QWidget *w : {static_cast<QWidget *>(m_sirLabel), static_cast<QWidget *>(m_sirRate),
                       static_cast<QWidget *>(m_sirUnit), static_cast<QWidget *>(m_hdlcLabel),
                       static_cast<QWidget *>(m_hdlcRate), static_cast<QWidget *>(m_hdlcUnit)})
        w->setEnabled(false);
}

// Resets the widgets without touching the settings block. The texts of the two rate rows stay as
// they are, since the default mode doesn't read them.
void IrDADlg::OnDefault()
{
    // Without channels the list is empty and -1 means no selection; StoreSettings() turns that
    // into channel 0.
    m_channel->setCurrentIndex(m_channel->count() ? 0 : -1);
    m_invert->setChecked(false);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, i);
    m_sir->setChecked(false);
    m_hdlc->setChecked(false);
    // Checking this button is what clears the other two, as the group is exclusive.
    m_fir->setChecked(true);
    OnFir();
}

// Gives the rate in bit/s. Typed rates are limited without a message: SIR "9.6" gives 9600 and
// "200" gives 115200, while HDLC "1" gives 1000000.
uint32_t IrDADlg::ChosenRate() const
{
    if (m_sir->isChecked())
        return limitedRate(m_sirRate->text(), 2.4, 115.2, 1000);
    if (m_hdlc->isChecked())
        return limitedRate(m_hdlcRate->text(), 0.576, 1.152, 1000000);
    return Irda::kFirRate;
}

bool IrDADlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The rate is checked before anything is written, so a refusal leaves the block as it was. A
    // sample rate equal to the data rate is accepted; 1 MHz with HDLC at 1.152 Mbit/s is refused.
    const uint32_t rate = ChosenRate();
    if (cfg->u64SampleRate < rate) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Sampling Frequency Should Not Less Than Data Rate."));
        return false;
    }
    using namespace Irda;
    // Marks the block as written, the flag by which OnInitDialog() later chooses the stored
    // settings over the defaults.
    cfg->wDecoderFlags = uint16_t(kWrittenFlag.Default());
    cfg->iChannelMap[0] = std::max(m_channel->currentIndex(), 0);
    // Words 0-3 are written whole.
    uint32_t colours = kInvertField.At(m_invert->isChecked());
    for (int i = 0; i < kPickerCount; ++i)
        colours = kColourSlots[kPickerColours[i]].Into(colours, uint32_t(m_colours->Index(i)));
    Word(cfg, 0) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    Word(cfg, 1) = colours;
    // One flag per mode, of which the exclusive buttons let at most one be set; OnInitDialog()
    // gets the mode back through ModeOf().
    Word(cfg, 2) = kSirField.At(m_sir->isChecked()) | kHdlcField.At(m_hdlc->isChecked()) | kFirField.At(m_fir->isChecked());
    // Written for 4PPM too, with its fixed rate, so the word doesn't keep the rate of an earlier
    // mode.
    Word(cfg, 3) = rate;
    return true;
}
