#include "plugins/dec_3wire/Jx3WireDlg.h"

#include "plugins/dec_3wire/ThreeWireSettings.h"

#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRange.h"
#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/dialog/DialogFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Picker -> bit offset of its colour in offset 1692.
constexpr int kPickerShift[Jx3WireDlg::kPickerCount] = {0, 4, 8, 12, 20};

void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

Jx3WireDlg::Jx3WireDlg(_PLUGINCFG *cfg, QWidget *parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(tr("3-Wire (HOLTEK) Settings"));
    ApplyDialogFont(this, "Tahoma", 8);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_rdUsed = new QCheckBox;
    static const char *const rows[kChannelCount] = {"CS", "WR", "DATA", "RD"};
    // Rows in the dialog's order: CS, WR, RD (with its check box), DATA.
    const int order[kChannelCount] = {kCs, kWr, kRd, kData};
    for (int r = 0; r < kChannelCount; ++r) {
        const int i = order[r];
        m_rowLabels[i] = new QLabel(tr(rows[i]));
        m_values[i] = new QLabel;
        m_spins[i] = new QSpinBox;
        if (i == kRd)
            channelGrid->addWidget(m_rdUsed, r, 0);
        channelGrid->addWidget(m_rowLabels[i], r, 1);
        channelGrid->addWidget(m_values[i], r, 2);
        channelGrid->addWidget(m_spins[i], r, 3);
        connect(m_spins[i], QOverload<int>::of(&QSpinBox::valueChanged), this, &Jx3WireDlg::updateLabels);
    }

    auto *appBox = new QGroupBox(tr("Application"));
    auto *appGrid = new QGridLayout(appBox);
    m_led = new QRadioButton(tr("LED Driver IC"));
    m_lcd = new QRadioButton(tr("LCD Driver IC"));
    m_eeprom = new QRadioButton(tr("EEPROM"));
    m_chip = new QComboBox;
    for (const char *chip : ThreeWire::kLcdChips)
        m_chip->addItem(QString::fromLatin1(chip));
    m_part = new QComboBox;
    for (const char *part : ThreeWire::kEepromParts)
        m_part->addItem(QString::fromLatin1(part));
    m_organisation = new QComboBox;
    m_organisation->addItems({QStringLiteral("x8"), QStringLiteral("x16")});
    appGrid->addWidget(m_led, 0, 0);
    appGrid->addWidget(m_lcd, 1, 0);
    appGrid->addWidget(m_chip, 1, 1);
    appGrid->addWidget(m_eeprom, 2, 0);
    appGrid->addWidget(m_part, 2, 1);
    appGrid->addWidget(m_organisation, 2, 2);

    auto *latchBox = new QGroupBox(tr("Latch"));
    auto *latchGrid = new QGridLayout(latchBox);
    m_csHigh = new QRadioButton(tr("Active High"));
    m_csLow = new QRadioButton(tr("Active Low"));
    m_rising = new QRadioButton(tr("Rising"));
    m_falling = new QRadioButton(tr("Falling"));
    auto *csGroup = new QButtonGroup(this);
    csGroup->addButton(m_csHigh);
    csGroup->addButton(m_csLow);
    auto *edgeGroup = new QButtonGroup(this);
    edgeGroup->addButton(m_rising);
    edgeGroup->addButton(m_falling);
    latchGrid->addWidget(new QLabel(tr("Chip Select Edge")), 0, 0);
    latchGrid->addWidget(m_csHigh, 0, 1);
    latchGrid->addWidget(m_csLow, 0, 2);
    latchGrid->addWidget(new QLabel(tr("Data Edge")), 1, 0);
    latchGrid->addWidget(m_rising, 1, 1);
    latchGrid->addWidget(m_falling, 1, 2);

    auto *colourGrid = new QGridLayout;
    static const char *const colours[kPickerCount] = {"OPERATION", "ADDRESS", "COMMAND", "DATA", "START"};
    for (int i = 0; i < kPickerCount; ++i) {
        m_pickers[i] = new CColorPicker(this);
        colourGrid->addWidget(new QLabel(tr(colours[i])), i / 2, (i % 2) * 2);
        colourGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }

    auto *rangeGrid = new QGridLayout;
    m_from = new QComboBox;
    m_from->addItems(DecodeRangeItems(tr("Buffer Head")));
    m_to = new QComboBox;
    m_to->addItems(DecodeRangeItems(tr("Buffer Tail")));
    rangeGrid->addWidget(new QLabel(tr("Decode Range")), 0, 0);
    rangeGrid->addWidget(new QLabel(tr("From")), 1, 0);
    rangeGrid->addWidget(m_from, 1, 1);
    rangeGrid->addWidget(new QLabel(tr("To")), 2, 0);
    rangeGrid->addWidget(m_to, 2, 1);

    const DialogButtonRow buttons = MakeDialogButtonRow(tr("Default"), tr("OK"), tr("Cancel"));
    m_default = buttons.defaults;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Parameters")));
    layout->addWidget(channelBox);
    layout->addWidget(appBox);
    layout->addWidget(latchBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addLayout(colourGrid);
    layout->addWidget(new QLabel(tr("Range")));
    layout->addLayout(rangeGrid);
    layout->addSpacing(12);
    layout->addLayout(buttons.layout);

    ConnectDialogButtonRow(buttons, this);
    connect(m_rdUsed, &QCheckBox::toggled, this, [this](bool on) {
        m_values[kRd]->setEnabled(on);
        m_spins[kRd]->setEnabled(on);
    });
    for (QRadioButton *mode : {m_led, m_lcd, m_eeprom})
        connect(mode, &QRadioButton::clicked, this, &Jx3WireDlg::applyMode);
    OnInitDialog();
}

void Jx3WireDlg::OnInitDialog()
{
    if (m_cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), tr("Plugin Version Incompatible!"));
        m_incompatible = true;
        return;
    }
    for (CColorPicker *picker : m_pickers)
        picker->InitItems();
    const int channels = std::max<int>(int(m_cfg->dwMaxCh), 1);
    for (QSpinBox *spin : m_spins)
        spin->setRange(0, channels - 1);
    if (m_cfg->wDecoderFlags & 1) {
        uint32_t w0 = ThreeWire::Word(m_cfg, 0);
        // No mode stored: shown as LED mode (stored only by OK).
        if (!(w0 & (ThreeWire::kLed | ThreeWire::kLcd | ThreeWire::kEeprom)))
            w0 |= ThreeWire::kLed;
        showSettings(m_cfg->iChannelMap, w0, ThreeWire::Word(m_cfg, 1), ThreeWire::Word(m_cfg, 2));
    } else {
        OnDefault();
    }
}

void Jx3WireDlg::showSettings(const int32_t *channels, uint32_t w0, uint32_t w1, uint32_t w2)
{
    for (int i = 0; i < kChannelCount; ++i)
        m_spins[i]->setValue(channels[i]);
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(int((w1 >> kPickerShift[i]) & 0xF));
    selectIndex(m_from, w0 & 0xF);
    selectIndex(m_to, (w0 >> 4) & 0xF);
    m_rdUsed->setChecked(w2 & 1);
    m_values[kRd]->setEnabled(w2 & 1);
    m_spins[kRd]->setEnabled(w2 & 1);
    m_csHigh->setChecked(w2 & 2);
    m_csLow->setChecked(w2 & 4);
    m_rising->setChecked(w2 & 8);
    m_falling->setChecked(w2 & 16);
    m_led->setChecked(w0 & ThreeWire::kLed);
    m_lcd->setChecked(w0 & ThreeWire::kLcd);
    m_eeprom->setChecked(w0 & ThreeWire::kEeprom);
    selectIndex(m_chip, (w0 >> 14) & 0xF);
    selectIndex(m_part, (w0 >> 18) & 0xF);
    selectIndex(m_organisation, (w1 >> 16) & 0xF);
    applyMode();
    updateLabels();
}

void Jx3WireDlg::applyMode()
{
    const bool eeprom = !m_led->isChecked() && !m_lcd->isChecked();
    m_chip->setEnabled(!eeprom && m_lcd->isChecked());
    m_csHigh->setChecked(eeprom);
    m_csLow->setChecked(!eeprom);
    m_part->setEnabled(eeprom);
    m_organisation->setEnabled(eeprom);
    m_pickers[kStart]->setEnabled(eeprom);
    m_rowLabels[kWr]->setText(eeprom ? QStringLiteral("SK") : QStringLiteral("WR"));
    m_rowLabels[kRd]->setText(eeprom ? QStringLiteral("DO") : QStringLiteral("RD"));
    m_rowLabels[kData]->setText(eeprom ? QStringLiteral("DI") : QStringLiteral("DATA"));
}

void Jx3WireDlg::updateLabels()
{
    for (int i = 0; i < kChannelCount; ++i)
        m_values[i]->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_spins[i]->value())));
}

void Jx3WireDlg::OnDefault()
{
    static const int32_t channels[kChannelCount] = {0, 1, 2, 3};
    showSettings(channels, ThreeWire::kDefaultWord0, ThreeWire::kDefaultColours, ThreeWire::kDefaultWord2);
}

void Jx3WireDlg::accept()
{
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    auto on = [](const QAbstractButton *b) { return b->isChecked() ? 1u : 0u; };
    for (int i = 0; i < kChannelCount; ++i)
        m_cfg->iChannelMap[i] = m_spins[i]->value();
    ThreeWire::Word(m_cfg, 0) = sel(m_from) + 16 * sel(m_to) + 256 * on(m_led) + 512 * on(m_lcd) +
                                1024 * on(m_eeprom) + 0x4000 * sel(m_chip) + 0x40000 * sel(m_part);
    uint32_t w1 = 0x10000 * sel(m_organisation);
    for (int i = 0; i < kPickerCount; ++i)
        w1 += sel(m_pickers[i]) << kPickerShift[i];
    ThreeWire::Word(m_cfg, 1) = w1;
    ThreeWire::Word(m_cfg, 2) = on(m_rdUsed) + 2 * on(m_csHigh) + 4 * on(m_csLow) + 8 * on(m_rising) + 16 * on(m_falling);
    m_cfg->wDecoderFlags = uint16_t(1 + 2 * on(m_rdUsed));
    m_cfg->dwInputCount = m_rdUsed->isChecked() ? 4 : 3;
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void Jx3WireDlg::reject()
{
    if (!m_incompatible)
        m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}

void Jx3WireDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawEtchedRule(painter, *this, 5, m_cancel->geometry().top() - 10);
}
