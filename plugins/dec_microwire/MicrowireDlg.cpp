#include "plugins/dec_microwire/MicrowireDlg.h"

#include "plugins/dec_microwire/MicrowireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRange.h"
#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/dialog/DialogFont.h"

#include <QButtonGroup>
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

#include <algorithm>

namespace {

constexpr int kDefaultColours[CMicrowireDlg::kPickerCount] = {4, 6, 3, 5, 10, 12, 0};

void pair(QWidget *box, QGridLayout *grid, int row, const QString &label, QRadioButton *a, QRadioButton *b)
{
    auto *group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(a, row, 1);
    grid->addWidget(b, row, 2);
}

void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

CMicrowireDlg::CMicrowireDlg(_PLUGINCFG *cfg, QWidget *parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(tr("Microwire Settings"));
    ApplyDialogFont(this, "Tahoma", 8);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    static const char *const channelNames[kChannelCount] = {"Chip Select Channel (CS)", "Clock Channel (CLK)",
                                                            "Data In Channel (DI)", "Data Out Channel (DO)"};
    for (int i = 0; i < kChannelCount; ++i) {
        m_labels[i] = new QLabel;
        m_spins[i] = new QSpinBox;
        channelGrid->addWidget(new QLabel(tr(channelNames[i])), i, 0);
        channelGrid->addWidget(m_labels[i], i, 1);
        channelGrid->addWidget(m_spins[i], i, 2);
        connect(m_spins[i], QOverload<int>::of(&QSpinBox::valueChanged), this, &CMicrowireDlg::updateLabels);
    }

    auto *colourGrid = new QGridLayout;
    static const char *const colourNames[kPickerCount] = {"ERASE/WRITE ENABLE", "WRITE", "READ",
                                                          "ERASE/WRITE DISABLE", "ERASE", "ERASE ALL", "WRITE ALL"};
    for (int i = 0; i < kPickerCount; ++i) {
        m_pickers[i] = new CColorPicker(this);
        colourGrid->addWidget(new QLabel(tr(colourNames[i])), i / 2, (i % 2) * 2);
        colourGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }

    auto *partBox = new QGroupBox(tr("EEPROMs"));
    auto *partLayout = new QVBoxLayout(partBox);
    m_parts = new QComboBox;
    partLayout->addWidget(m_parts);

    auto *dataBox = new QGroupBox(tr("Data"));
    auto *dataGrid = new QGridLayout(dataBox);
    m_csHigh = new QRadioButton(tr("Active High"));
    m_csLow = new QRadioButton(tr("Active Low"));
    m_diRising = new QRadioButton(tr("Rising"));
    m_diFalling = new QRadioButton(tr("Falling"));
    m_doRising = new QRadioButton(tr("Rising"));
    m_doFalling = new QRadioButton(tr("Falling"));
    pair(dataBox, dataGrid, 0, tr("Chip Select Edge"), m_csHigh, m_csLow);
    pair(dataBox, dataGrid, 1, tr("Data Edge(DI)"), m_diRising, m_diFalling);
    pair(dataBox, dataGrid, 2, tr("Data Edge(DO)"), m_doRising, m_doFalling);

    auto *reportBox = new QGroupBox(tr("Report"));
    auto *reportGrid = new QGridLayout(reportBox);
    m_layout = new QComboBox;
    m_layout->addItems({tr("8 Column"), tr("16 Column")});
    reportGrid->addWidget(new QLabel(tr("Show data in report")), 0, 0);
    reportGrid->addWidget(m_layout, 0, 1);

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

    const DialogButtonRow buttons = MakeDialogButtonRow(tr("Default"), tr("Ok"), tr("Cancel"));
    m_default = buttons.defaults;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Channel")));
    layout->addWidget(channelBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addLayout(colourGrid);
    layout->addWidget(partBox);
    layout->addWidget(dataBox);
    layout->addWidget(reportBox);
    layout->addWidget(new QLabel(tr("Range")));
    layout->addLayout(rangeGrid);
    layout->addSpacing(12);
    layout->addLayout(buttons.layout);

    ConnectDialogButtonRow(buttons, this);
    OnInitDialog();
}

void CMicrowireDlg::updateLabels()
{
    for (int i = 0; i < kChannelCount; ++i)
        m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_spins[i]->value())));
}

void CMicrowireDlg::selectPart(uint32_t number)
{
    m_parts->setCurrentIndex(m_parts->findData(int(number)));
}

void CMicrowireDlg::OnInitDialog()
{
    const int channels = std::max<int>(int(m_cfg->dwMaxCh), 1);
    for (QSpinBox *spin : m_spins)
        spin->setRange(0, channels - 1);
    for (CColorPicker *picker : m_pickers)
        picker->InitItems();
    m_parts->clear();
    for (int i = 0; i < Microwire::kPartCount; ++i) {
        const Microwire::EepromPart &part = Microwire::kParts[i];
        m_parts->addItem(QString::fromLatin1("%1, %2 Bits").arg(QLatin1String(part.name)).arg(part.dataBits),
                         part.number);
    }
    m_parts->model()->sort(0);
    const uint16_t flags = m_cfg->wDecoderFlags;
    if (!(flags & Microwire::kStored)) {
        OnDefault();
        return;
    }
    for (int i = 0; i < kChannelCount; ++i)
        m_spins[i]->setValue(m_cfg->iChannelMap[i]);
    const uint32_t w0 = Microwire::Word(m_cfg, 0), w1 = Microwire::Word(m_cfg, 1);
    selectIndex(m_from, w0 & 0xF);
    selectIndex(m_to, (w0 >> 4) & 0xF);
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(int((w1 >> (4 * i)) & 0xF));
    selectIndex(m_layout, (w0 >> 8) & 0xF);
    const uint32_t version = flags & 0xF;
    if (version == 0) {
        const uint32_t part = (w0 >> 12) & 0xF;
        selectPart(part > 9 ? 0 : part);
        (flags & 0x10 ? m_csLow : m_csHigh)->setChecked(true);
        (flags & 0x100 ? m_diFalling : m_diRising)->setChecked(true);
        (flags & 0x200 ? m_doRising : m_doFalling)->setChecked(true);
    } else if (version == 1 || version == 2) {
        if (version == 1)
            selectPart(((w0 >> 15) & 1) + 2 * ((w0 >> 18) & 0xF));
        else
            selectPart((w0 >> 15) & 0xFF);
        (w0 & 0x1000 ? m_csHigh : m_csLow)->setChecked(true);
        (w0 & 0x2000 ? m_diRising : m_diFalling)->setChecked(true);
        (w0 & 0x4000 ? m_doRising : m_doFalling)->setChecked(true);
    }
    updateLabels();
}

void CMicrowireDlg::OnDefault()
{
    for (int i = 0; i < kChannelCount; ++i)
        m_spins[i]->setValue(i);
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(0);
    m_parts->setCurrentIndex(0);
    m_layout->setCurrentIndex(0);
    m_csHigh->setChecked(true);
    m_diRising->setChecked(true);
    m_doFalling->setChecked(true);
    for (int i = 0; i < kPickerCount; ++i)
        m_pickers[i]->setCurrentIndex(kDefaultColours[i]);
    updateLabels();
}

void CMicrowireDlg::accept()
{
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    m_cfg->wDecoderFlags = 0;
    for (int i = 0; i < 3; ++i)
        Microwire::Word(m_cfg, i) = 0;
    for (int i = 0; i < kChannelCount; ++i)
        m_cfg->iChannelMap[i] = m_spins[i]->value();
    uint32_t w1 = 0;
    for (int i = 0; i < kPickerCount; ++i)
        w1 |= sel(m_pickers[i]) << (4 * i);
    Microwire::Word(m_cfg, 1) = w1;
    // No selected part stores 255, which reads as part 0.
    const uint32_t part = m_parts->currentIndex() >= 0 ? uint32_t(m_parts->currentData().toInt()) & 0xFF : 0xFF;
    Microwire::Word(m_cfg, 0) = sel(m_from) | sel(m_to) << 4 | part << 15 | (m_csHigh->isChecked() ? 0x1000u : 0) |
                                (m_diRising->isChecked() ? 0x2000u : 0) | (m_doRising->isChecked() ? 0x4000u : 0) |
                                sel(m_layout) << 8;
    m_cfg->wDecoderFlags = Microwire::kStored | Microwire::kCurrentVersion;
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void CMicrowireDlg::reject()
{
    m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}

void CMicrowireDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawEtchedRule(painter, *this, 5, m_cancel->geometry().top() - 10);
}
