/*
 * Shows the settings of one _PLUGINCFG block as widgets and turns the widgets back into the
 * block's words. The constructor builds the groups, loads the block into them and, when the block
 * lacks the written mark, puts the defaults over what it loaded. After that the widgets hold the
 * state: OnDefault and onUseIndex change widgets alone, and StoreSettings derives the words from
 * them.
 */
#include "plugins/dec_qei/cSetQEIDlg.h"

#include "plugins/dec_qei/QeiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qei;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kQeiTexts[] = {
    {"QEI Settings", "QEI 參數設定", "QEI 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Pulse/Rotation", "脈衝/轉", "脉冲/转"},
    {"Angle", "角度", "角度"},
    {"Speed", "轉速", "转速"},
    {"Start 0 degree at Rising Edge", "以上升緣為 0 度", "以上升沿为 0 度"},
    {"Draw Curve", "繪製曲線", "绘制曲线"},
};

} // namespace

cSetQEIDlg::cSetQEIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("QEI Settings"));
    SetDialogTexts(kQeiTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelGroup);
    // The order of the names fixes the row numbers used below: A, B, then the index channel at
    // kIndex.
    m_channels = new ChannelRows(cfg, {tr("QEA"), tr("QEB"), tr("INDX")});
    m_useIndex = m_channels->AddSwitch(kIndex);
    channelLayout->addWidget(m_channels);
    setting->addWidget(channelGroup);
    auto *pulsesRow = new QHBoxLayout;
    pulsesRow->addWidget(new QLabel(tr("Pulse/Rotation")));
    m_pulses = new QLineEdit;
    pulsesRow->addWidget(m_pulses);
    setting->addLayout(pulsesRow);
    m_risingZero = new QCheckBox(tr("Start 0 degree at Rising Edge"));
    m_drawCurve = new QCheckBox(tr("Draw Curve"));
    setting->addWidget(m_risingZero);
    setting->addWidget(m_drawCurve);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    auto *colourRow = new QHBoxLayout;
    m_angle = new CColorPicker;
    m_speed = new CColorPicker;
    colourRow->addWidget(new QLabel(tr("Angle")));
    colourRow->addWidget(m_angle);
    colourRow->addWidget(new QLabel(tr("Speed")));
    colourRow->addWidget(m_speed);
    colours->addLayout(colourRow);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    m_channels->Load(cfg);
    m_angle->InitItems();
    m_speed->InitItems();
    // The Qei:: prefix is needed: inside the class, the bare name finds the dialog's own accessor,
    // which takes no argument.
    m_angle->setCurrentIndex(Qei::AngleColour(cfg));
    m_speed->setCurrentIndex(Qei::SpeedColour(cfg));
    m_useIndex->setChecked(cfg->wDecoderFlags & kIndexMode);
    // setChecked does not emit clicked, so the row and the polarity box are brought into line by
    // hand. This comes before the polarity is loaded because it may untick that box.
    onUseIndex(m_useIndex->isChecked());
    m_risingZero->setChecked(cfg->wDecoderFlags & kActiveLow);
    m_drawCurve->setChecked(cfg->wDecoderFlags & kDrawCurve);
    m_pulses->setText(QString::number(Qei::Pulses(cfg)));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // Without the written mark the loaded values count for nothing and the defaults replace them
    // all.
    if (!(cfg->wDecoderFlags & kWritten))
        OnDefault();
    connect(m_useIndex, &QCheckBox::clicked, this, &cSetQEIDlg::onUseIndex);
}

void cSetQEIDlg::onUseIndex(bool on)
{
    m_channels->EnableRow(kIndex, on);
    m_channels->Name(kIndex)->setEnabled(on);
    m_risingZero->setEnabled(on);
    // StoreSettings reads the polarity box without asking about the index, so a tick left here
    // would still be stored. Ticking the index again does not bring the polarity back.
    if (!on)
        m_risingZero->setChecked(false);
}

void cSetQEIDlg::OnDefault()
{
    for (int i = 0; i < 3; ++i)
        m_channels->SetValue(i, i);
    m_angle->setCurrentIndex(kAngleColour.defaultValue());
    m_speed->setCurrentIndex(kSpeedColour.defaultValue());
    m_useIndex->setChecked(true);
    // As in the constructor, the programmatic tick above emits no clicked signal, so the row is
    // enabled here.
    onUseIndex(true);
    m_risingZero->setChecked(false);
    m_drawCurve->setChecked(false);
    m_pulses->setText(QString::number(kDefaultPulses));
    m_range->SetIndexes(0, 0);
}

bool cSetQEIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool index = m_useIndex->isChecked();
    // The option word is built from nothing, so no earlier bit survives. kWritten makes the next
    // dialog on this block load it instead of showing defaults.
    cfg->wDecoderFlags = uint16_t(kWritten | (index ? kIndexMode : 0) | (m_risingZero->isChecked() ? kActiveLow : 0) |
                                  (m_drawCurve->isChecked() ? kDrawCurve : 0));
    cfg->dwInputCount = index ? 3 : 2;
    m_channels->Store(cfg);
    // A negative index, meaning no selection, is stored as colour 0.
    kAngleColour.set(cfg, std::max(m_angle->currentIndex(), 0));
    kSpeedColour.set(cfg, std::max(m_speed->currentIndex(), 0));
    // Word 0 is written whole.
    cfg->dwSettings[0] = kRangeTo.At(m_range->ToIndex()) | kRangeFrom.At(m_range->FromIndex());
    // The number's leading digits; 0 when there are none.
    uint64_t pulses = 0;
    for (const QChar c : m_pulses->text()) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at every step keeps the product far inside 64 bits however long the text is:
        // 4294967296 ends as 4294967295.
        pulses = std::min<uint64_t>(pulses * 10 + uint64_t(c.unicode() - '0'), 0xFFFFFFFFu);
    }
    kPulses.set(cfg, uint32_t(pulses));
    // The plot choice is held twice, as an option bit and as this display flag, and both must
    // agree. The other bits of dwFlags are kept.
    if (m_drawCurve->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    else
        cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    return true;
}
