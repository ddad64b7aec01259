#include "plugins/dec_i2c/I2cDlg.h"

#include "plugins/dec_i2c/I2cSettings.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/dialog/DecodeRange.h"
#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/dialog/DialogFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <string>

namespace {

// Picker index -> bit offset of its colour in decoder word 1.
constexpr int kPickerShift[CI2cDlg::kPickerCount] = {16, 20, 0, 4, 8, 24, 12, 28};

} // namespace

CI2cDlg::CI2cDlg(_PLUGINCFG *cfg, QWidget *parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(tr("I2C Ver. 2.1 Settings"));
    // Not QStringLiteral: Qt's font cache keeps the family text beyond the dialog, and a
    // literal's data would vanish with the plug-in when the host unloads it.
    ApplyDialogFont(this, "Tahoma", 8);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_sclLabel = new QLabel;
    m_sdaLabel = new QLabel;
    m_sclSpin = new QSpinBox;
    m_sdaSpin = new QSpinBox;
    channelGrid->addWidget(new QLabel(tr("Clock Channel (SCL)")), 0, 0);
    channelGrid->addWidget(m_sclLabel, 0, 1);
    channelGrid->addWidget(m_sclSpin, 0, 2);
    channelGrid->addWidget(new QLabel(tr("Data Channel (SDA)")), 1, 0);
    channelGrid->addWidget(m_sdaLabel, 1, 1);
    channelGrid->addWidget(m_sdaSpin, 1, 2);

    auto *addressBox = new QGroupBox(tr("Address mode"));
    auto *addressLayout = new QVBoxLayout(addressBox);
    m_sevenBit = new QRadioButton(tr("7-bit addressing"));
    m_eightBit = new QRadioButton(tr("8-bit addressing (Include R/W in Address)"));
    addressLayout->addWidget(m_sevenBit);
    addressLayout->addWidget(m_eightBit);

    auto *reportBox = new QGroupBox(tr("Report"));
    auto *reportGrid = new QGridLayout(reportBox);
    m_columns = new QComboBox;
    m_columns->addItems({tr("8 Columns"), tr("16 Columns")});
    m_showNack = new QCheckBox(tr("Show NACK"));
    m_unwrap = new QCheckBox(tr("Unwrap the ASCII frame"));
    reportGrid->addWidget(new QLabel(tr("Show data in report")), 0, 0);
    reportGrid->addWidget(m_columns, 0, 1);
    reportGrid->addWidget(m_showNack, 1, 0, 1, 2);
    reportGrid->addWidget(m_unwrap, 2, 0, 1, 2);

    auto *stretchBox = new QGroupBox;
    auto *stretchGrid = new QGridLayout(stretchBox);
    m_clockStretch = new QCheckBox(tr("Clock Stretching"));
    m_timeoutLabel = new QLabel(tr("Timeout Check"));
    m_timeout = new cDoubleInputEdit;
    m_usLabel = new QLabel(tr("us"));
    stretchGrid->addWidget(m_clockStretch, 0, 0, 1, 3);
    stretchGrid->addWidget(m_timeoutLabel, 1, 0);
    stretchGrid->addWidget(m_timeout, 1, 1);
    stretchGrid->addWidget(m_usLabel, 1, 2);

    auto *glitchBox = new QGroupBox;
    auto *glitchGrid = new QGridLayout(glitchBox);
    m_ignoreGlitch = new QCheckBox(tr("Ignore glitch"));
    m_glitchLabel = new QLabel;
    m_glitchSpin = new QSpinBox;
    glitchGrid->addWidget(m_ignoreGlitch, 0, 0, 1, 4);
    glitchGrid->addWidget(new QLabel(tr("Filter pulses with <")), 1, 0);
    glitchGrid->addWidget(m_glitchLabel, 1, 1);
    glitchGrid->addWidget(m_glitchSpin, 1, 2);
    glitchGrid->addWidget(new QLabel(tr("sample points")), 1, 3);

    auto *colourGrid = new QGridLayout;
    static const char *const names[6] = {"Start", "Re-Start", "Address", "Data Write", "Data Read", "Stop"};
    for (int i = 0; i < kPickerCount; ++i) {
        // Owned by the dialog, the hidden ones too: a widget left behind would outlive the
        // plug-in's code once the host unloads it.
        m_pickers[i] = new CColorPicker(this);
        if (i < 6) {
            colourGrid->addWidget(new QLabel(tr(names[i])), i / 2, (i % 2) * 2);
            colourGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
        } else {
            m_pickers[i]->hide();
        }
    }

    auto *rangeGrid = new QGridLayout;
    m_from = new QComboBox;
    m_from->addItems(DecodeRangeItems(tr("Buffer Head")));
    m_to = new QComboBox;
    m_to->addItems(DecodeRangeItems(tr("Buffer Tail")));
    rangeGrid->addWidget(new QLabel(tr("From")), 0, 0);
    rangeGrid->addWidget(m_from, 0, 1);
    rangeGrid->addWidget(new QLabel(tr("To")), 1, 0);
    rangeGrid->addWidget(m_to, 1, 1);

    const DialogButtonRow buttons = MakeDialogButtonRow(tr("Default"), tr("OK"), tr("Cancel"));
    m_default = buttons.defaults;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Parameters")));
    layout->addWidget(channelBox);
    layout->addWidget(addressBox);
    layout->addWidget(reportBox);
    layout->addWidget(stretchBox);
    layout->addWidget(glitchBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addLayout(colourGrid);
    layout->addWidget(new QLabel(tr("Range")));
    auto *decodeRange = new QLabel(tr("Decode Range"));
    layout->addWidget(decodeRange);
    layout->addLayout(rangeGrid);
    layout->addSpacing(12);
    layout->addLayout(buttons.layout);

    ConnectDialogButtonRow(buttons, this);
    connect(m_clockStretch, &QCheckBox::clicked, this, &CI2cDlg::OnClockStretch);
    connect(m_sclSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CI2cDlg::updateLabels);
    connect(m_sdaSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CI2cDlg::updateLabels);
    connect(m_glitchSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CI2cDlg::updateLabels);

    OnInitDialog();
}

void CI2cDlg::updateLabels()
{
    m_sclLabel->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_sclSpin->value())));
    m_sdaLabel->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_sdaSpin->value())));
    m_glitchLabel->setText(QString::number(m_glitchSpin->value()));
}

QString CI2cDlg::TimeoutText(const _PLUGINCFG *cfg)
{
    const int32_t integer = int32_t(I2c::Word(cfg, 3));
    const int32_t fraction = int32_t(I2c::Word(cfg, 4));
    const int32_t e = int32_t(I2c::Word(cfg, 5));
    const double value = double(integer) + double(fraction) * std::pow(10.0, -double(e));
    if (value == 0)
        return QStringLiteral("0.0");
    std::string text = FormatFixed(value, 6);
    TrimTrailingZeros(text);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

void CI2cDlg::StoreTimeout(_PLUGINCFG *cfg, const QString &input)
{
    const QString text = input.left(31);
    const int dot = text.indexOf(QLatin1Char('.'));
    const int e = dot >= 0 ? text.size() - dot : text.size();
    bool ok = false;
    const double v = text.toDouble(&ok); // QString::toDouble reads the C locale
    const double value = ok ? v : 0.0;
    const double integer = std::trunc(value);
    // Rounded, not truncated: "2.3" must come back as 2.3, not 2.29.
    const double fraction = std::round((value - integer) * std::pow(10.0, double(e)));
    I2c::Word(cfg, 3) = uint32_t(int32_t(integer));
    I2c::Word(cfg, 4) = uint32_t(int32_t(fraction));
    I2c::Word(cfg, 5) = uint32_t(e);
}

void CI2cDlg::OnInitDialog()
{
    const int channels = std::max<int>(int(m_cfg->dwMaxCh), 1);
    m_sclSpin->setRange(0, channels - 1);
    m_sdaSpin->setRange(0, channels - 1);
    m_sclSpin->setValue(m_cfg->iChannelMap[0]);
    m_sdaSpin->setValue(m_cfg->iChannelMap[1]);

    const uint32_t w0 = I2c::Word(m_cfg, 0), w1 = I2c::Word(m_cfg, 1), w2 = I2c::Word(m_cfg, 2);
    for (int i = 0; i < kPickerCount; ++i) {
        m_pickers[i]->InitItems();
        if (i < 6)
            m_pickers[i]->setCurrentIndex(int((w1 >> kPickerShift[i]) & 0xF));
    }
    m_from->setCurrentIndex(std::min<int>(int(w0 & 0xF), 6));
    m_to->setCurrentIndex(std::min<int>(int((w0 >> 4) & 0xF), 6));

    const uint16_t flags = m_cfg->wDecoderFlags;
    m_clockStretch->setChecked(flags & I2c::kFlagClockStretch);
    if (m_clockStretch->isChecked())
        m_timeout->setText(TimeoutText(m_cfg));
    OnClockStretch();
    m_showNack->setChecked(flags & I2c::kFlagShowNack);
    m_unwrap->setChecked(flags & I2c::kFlagUnwrapAscii);
    m_ignoreGlitch->setChecked(w2 & 1);

    // The spin shows the glitch width itself (g + 2), the value that is stored back.
    m_glitchSpin->setRange(2, 7);
    m_glitchSpin->setValue(int(w2 >> 28) + 2);
    m_columns->setCurrentIndex(((w2 >> 8) & 0xF) ? 1 : 0);

    const bool eight = !(w0 & I2c::kWord0SevenBit) && (w0 & I2c::kWord0EightBit);
    m_eightBit->setChecked(eight);
    m_sevenBit->setChecked(!eight);
    updateLabels();

    if (!(flags & I2c::kFlagStored))
        OnDefault();
}

void CI2cDlg::OnDefault()
{
    m_sclSpin->setValue(0);
    m_sdaSpin->setValue(1);
    m_sevenBit->setChecked(true);
    m_eightBit->setChecked(false);
    m_showNack->setChecked(false);
    m_unwrap->setChecked(false);
    m_clockStretch->setChecked(false);
    m_ignoreGlitch->setChecked(true);
    m_glitchSpin->setRange(2, 7);
    m_glitchSpin->setValue(2);
    m_columns->setCurrentIndex(0);
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(0);
    const int colours[6] = {12, 8, 5, 4, 6, 11};
    for (int i = 0; i < 6; ++i)
        m_pickers[i]->setCurrentIndex(colours[i]);
    updateLabels();
    OnClockStretch();
}

void CI2cDlg::OnClockStretch()
{
    const bool on = m_clockStretch->isChecked();
    m_timeoutLabel->setEnabled(on);
    m_timeout->setEnabled(on);
    m_usLabel->setEnabled(on);
}

void CI2cDlg::accept()
{
    m_cfg->iChannelMap[0] = m_sclSpin->value();
    m_cfg->iChannelMap[1] = m_sdaSpin->value();
    I2c::Word(m_cfg, 0) = uint32_t(m_from->currentIndex()) + uint32_t(m_to->currentIndex()) * 16 +
                          (m_showNack->isChecked() ? I2c::kWord0ShowNack : 0) +
                          (m_eightBit->isChecked() ? I2c::kWord0EightBit : 0) +
                          (m_sevenBit->isChecked() ? I2c::kWord0SevenBit : 0);
    uint32_t w1 = 0;
    for (int i = 0; i < kPickerCount; ++i)
        w1 += uint32_t(std::max(m_pickers[i]->currentIndex(), 0)) << kPickerShift[i];
    I2c::Word(m_cfg, 1) = w1;
    I2c::Word(m_cfg, 2) = (m_ignoreGlitch->isChecked() ? 1u : 0u) + uint32_t(m_columns->currentIndex()) * 0x100 +
                          uint32_t(m_glitchSpin->value() - 2) * 0x10000000u;
    if (m_clockStretch->isChecked())
        StoreTimeout(m_cfg, m_timeout->text());
    m_cfg->wDecoderFlags = uint16_t(I2c::kFlagStored | (m_showNack->isChecked() ? I2c::kFlagShowNack : 0) |
                                    (m_clockStretch->isChecked() ? I2c::kFlagClockStretch : 0) |
                                    (m_unwrap->isChecked() ? I2c::kFlagUnwrapAscii : 0));
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void CI2cDlg::reject()
{
    m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}

void CI2cDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawEtchedRule(painter, *this, 5, m_cancel->geometry().top() - 10);
}
