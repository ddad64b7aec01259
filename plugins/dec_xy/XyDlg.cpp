/*
 * Shows the view's settings and writes them back to the host's block on OK. The constructor builds
 * the widgets, limits the bit count by the capture's channels and loads the stored words. From
 * then on a change of mode or count rewrites the two channel labels, and StoreSettings packs the
 * widgets' state into the option word and words 0 and 1.
 */
#include "plugins/dec_xy/XyDlg.h"

#include "plugins/dec_xy/XySettings.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kXyTexts[] = {
    {"Lissajous Settings", "李沙育圖形 參數設定", "李萨如图形 参数设置"},
    {"Mode", "模式", "模式"},
    {"Number of Bits", "位元數", "位数"},
    {"Rivod Value", "透明度", "透明度"},
    {"Color", "顏色", "颜色"},
};

} // namespace

XyDlg::XyDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Lissajous Settings"));
    SetDialogTexts(kXyTexts);
    m_mode = new QComboBox;
    m_mode->addItems({tr("XY"), tr("IQ")});
    m_bits = new QSpinBox;
    m_x = new QLabel;
    m_y = new QLabel;
    m_alpha = new QComboBox;
    // Ten rows, 100% down to 10%. The block stores the row, not the percentage: row 3 is 70%.
    for (int a = 100; a >= 10; a -= 10)
        m_alpha->addItem(QStringLiteral("%1%").arg(a));
    m_colour = new CColorPicker;
    auto *form = new QFormLayout;
    form->addRow(tr("Mode"), m_mode);
    form->addRow(tr("Number of Bits"), m_bits);
    form->addRow(m_x);
    form->addRow(m_y);
    form->addRow(tr("Rivod Value"), m_alpha);
    form->addRow(tr("Color"), m_colour);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    DefaultButton()->hide();

    // The spin keeps the count within 4 and half the capture's channels (the upper bound wins
    // when it is below 4): arrows stop there, and a typed value is clamped when the edit is left.
    const int top = maxBits();
    m_bits->setRange(std::min(4, top), top);
    m_bits->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_mode->setCurrentIndex(Xy::kModeFlag.get(cfg) ? 1 : 0);
    const uint32_t n = Xy::kBitsField.get(cfg);
    // A count out of range opens as 8, not as the nearest bound: 40 with 64 channels gives 8, not
    // 32. The range must be set before this, since setValue clamps to it; with 12 channels the 8
    // becomes 6.
    m_bits->setValue(n < 4 || n > uint32_t(top) ? int(Xy::kBitsField.Default()) : int(n));
    m_colour->InitItems();
    m_colour->setCurrentIndex(int(Xy::kColourField.get(cfg)));
    // The field has four bits but the list ends at row 9, so a higher index is held at the last
    // row.
    m_alpha->setCurrentIndex(std::min(int(Xy::kAlphaField.get(cfg)), 9));
    // Called by hand because the signals are connected only afterwards, which keeps the loading
    // above from updating half-filled widgets.
    updateTexts();
    connect(m_bits, QOverload<int>::of(&QSpinBox::valueChanged), this, &XyDlg::updateTexts);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &XyDlg::updateTexts);
}

int XyDlg::maxBits() const
{
    // Both axes take n channels each, so 2n must fit; an odd channel is left over.
    return int(std::max<uint32_t>(Cfg()->dwMaxCh, 1) / 2);
}

void XyDlg::updateTexts()
{
    const int n = m_bits->value();
    QString x = tr("X: CH%1 ~ CH%2(LSB)").arg(n - 1).arg(0);
    QString y = tr("Y: CH%1 ~ CH%2(LSB)").arg(2 * n - 1).arg(n);
    if (m_mode->currentIndex() == 1) {
        // Swaps the first character, so a translation of these texts has to begin with the axis
        // letter.
        x[0] = QLatin1Char('I');
        y[0] = QLatin1Char('Q');
    }
    m_x->setText(x);
    m_y->setText(y);
}

bool XyDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Takes over a number still being typed, clamped to the range, before value() is read.
    m_bits->interpretText();
    Xy::kModeFlag.set(cfg, m_mode->currentIndex() == 1);
    // Words 0 and 1 are written whole.
    cfg->dwSettings[0] = uint32_t(m_bits->value());
    cfg->dwSettings[1] = Xy::kColourField.At(uint32_t(m_colour->currentIndex())) |
                         Xy::kAlphaField.At(uint32_t(m_alpha->currentIndex()));
    return true;
}
