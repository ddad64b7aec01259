#include "plugins/dec_irda/IrdaDlg.h"

#include "plugins/dec_irda/IrdaSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRange.h"
#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/dialog/DialogFont.h"

#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    if (!ok)
        v = 0;
    v = std::min(std::max(v, low), high);
    // Truncated, with room for the binary fraction of texts such as "0.576".
    return uint32_t(std::floor(v * unit + 1e-6));
}

void selectOrFirst(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

} // namespace

IrDADlg::IrDADlg(_PLUGINCFG *cfg, QWidget *parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(tr("IrDA Settings"));
    ApplyDialogFont(this, "MS Shell Dlg", 8);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_channel = new QComboBox;
    m_invert = new QCheckBox(tr("Invert Waveform"));
    channelGrid->addWidget(new QLabel(tr("LA channel")), 0, 0);
    channelGrid->addWidget(m_channel, 0, 1);
    channelGrid->addWidget(m_invert, 1, 0, 1, 2);

    auto *colourBox = new QGroupBox(tr("Color"));
    auto *colourGrid = new QGridLayout(colourBox);
    static const char *const names[kPickerCount] = {"Start / STA", "Data", "STOP / STO", "Addr", "CRC"};
    for (int i = 0; i < kPickerCount; ++i) {
        m_pickers[i] = new CColorPicker(this);
        colourGrid->addWidget(new QLabel(tr(names[i])), i, 0);
        colourGrid->addWidget(m_pickers[i], i, 1);
    }

    auto *modeBox = new QGroupBox(tr("Mode"));
    auto *modeGrid = new QGridLayout(modeBox);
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
    auto *rangeGrid = new QGridLayout(rangeBox);
    m_from = new QComboBox;
    m_from->addItems(DecodeRangeItems(tr("Buffer Head")));
    m_to = new QComboBox;
    m_to->addItems(DecodeRangeItems(tr("Buffer Tail")));
    rangeGrid->addWidget(new QLabel(tr("From")), 0, 0);
    rangeGrid->addWidget(m_from, 0, 1);
    rangeGrid->addWidget(new QLabel(tr("to")), 1, 0);
    rangeGrid->addWidget(m_to, 1, 1);

    const DialogButtonRow buttons = MakeDialogButtonRow(tr("Default"), tr("OK"), tr("Cancel"));
    m_default = buttons.defaults;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(channelBox);
    layout->addWidget(colourBox);
    layout->addWidget(modeBox);
    layout->addWidget(rangeBox);
    layout->addLayout(buttons.layout);

    connect(m_sir, &QRadioButton::clicked, this, &IrDADlg::OnSir);
    connect(m_hdlc, &QRadioButton::clicked, this, &IrDADlg::OnHdlc);
    connect(m_fir, &QRadioButton::clicked, this, &IrDADlg::OnFir);
    ConnectDialogButtonRow(buttons, this);

    OnInitDialog();
}

void IrDADlg::OnInitDialog()
{
    for (CColorPicker *p : m_pickers)
        p->InitItems();
    for (uint32_t c = 0; c < m_cfg->dwMaxCh; ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(m_cfg, int32_t(c))));
    if (!(m_cfg->wDecoderFlags & 1)) {
        OnDefault();
        return;
    }
    selectOrFirst(m_channel, m_cfg->iChannelMap[0]);
    m_invert->setChecked(Irda::Inverted(m_cfg));
    const uint32_t w0 = Irda::Word(m_cfg, 0);
    selectOrFirst(m_from, int(w0 & 15));
    selectOrFirst(m_to, int((w0 >> 4) & 15));
    static const Irda::Colour shifts[kPickerCount] = {Irda::kColourStart, Irda::kColourData, Irda::kColourStop,
                                                      Irda::kColourAddress, Irda::kColourCheck};
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(Irda::ColourIndex(m_cfg, shifts[i]));
    // A block without a mode shows 4PPM; its rate is stored only by OK.
    switch (Irda::ModeOf(m_cfg)) {
    case Irda::kModeSir:
        m_sir->setChecked(true);
        m_sirRate->setText(QString::asprintf("%f", double(Irda::Word(m_cfg, 3)) / 1000));
        OnSir();
        break;
    case Irda::kModeHdlc:
        m_hdlc->setChecked(true);
        m_hdlcRate->setText(QString::asprintf("%f", double(Irda::Word(m_cfg, 3)) / 1000000));
        OnHdlc();
        break;
    default:
        m_fir->setChecked(true);
        OnFir();
        break;
    }
}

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

void IrDADlg::OnFir()
{
    for (QWidget *w : {static_cast<QWidget *>(m_sirLabel), static_cast<QWidget *>(m_sirRate),
                       static_cast<QWidget *>(m_sirUnit), static_cast<QWidget *>(m_hdlcLabel),
                       static_cast<QWidget *>(m_hdlcRate), static_cast<QWidget *>(m_hdlcUnit)})
        w->setEnabled(false);
}

void IrDADlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() ? 0 : -1);
    m_invert->setChecked(false);
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(0);
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(i);
    m_sir->setChecked(false);
    m_hdlc->setChecked(false);
    m_fir->setChecked(true);
    OnFir();
}

uint32_t IrDADlg::ChosenRate() const
{
    if (m_sir->isChecked())
        return limitedRate(m_sirRate->text(), 2.4, 115.2, 1000);
    if (m_hdlc->isChecked())
        return limitedRate(m_hdlcRate->text(), 0.576, 1.152, 1000000);
    return Irda::kFirRate;
}

void IrDADlg::accept()
{
    const uint32_t rate = ChosenRate();
    if (m_cfg->u64SampleRate < rate) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Sampling Frequency Should Not Less Than Data Rate."));
        return;
    }
    m_cfg->wDecoderFlags = 1;
    m_cfg->iChannelMap[0] = std::max(m_channel->currentIndex(), 0);
    uint32_t colours = 0;
    static const Irda::Colour shifts[kPickerCount] = {Irda::kColourStart, Irda::kColourData, Irda::kColourStop,
                                                      Irda::kColourAddress, Irda::kColourCheck};
    for (int i = 0; i < kPickerCount; ++i)
        colours |= uint32_t(std::max(m_pickers[i]->currentIndex(), 0) & 0xF) << shifts[i];
    Irda::Word(m_cfg, 0) = uint32_t(m_from->currentIndex()) + uint32_t(m_to->currentIndex()) * 16;
    Irda::Word(m_cfg, 1) = colours | (m_invert->isChecked() ? Irda::kWord1Invert : 0u);
    Irda::Word(m_cfg, 2) = (m_sir->isChecked() ? 1u : 0u) + (m_hdlc->isChecked() ? 2u : 0u) +
                           (m_fir->isChecked() ? 4u : 0u);
    Irda::Word(m_cfg, 3) = rate;
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void IrDADlg::reject()
{
    m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}
