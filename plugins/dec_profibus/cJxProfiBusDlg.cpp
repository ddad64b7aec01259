/*
 * Builds the settings window and moves its values between the controls and a _PLUGINCFG block. The
 * constructor creates the controls and fills them through load, from the block itself or from a
 * copy holding the defaults. StoreSettings goes the other way and packs the controls into the
 * channel, the first three settings words and the option word. OnDefault changes the live block
 * first and then reloads the controls from it. A field added to load therefore needs its
 * counterpart in StoreSettings.
 */
#include "plugins/dec_profibus/cJxProfiBusDlg.h"

#include "plugins/dec_profibus/ProfiBusSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace ProfiBus;

namespace {

// The ten labelled pickers plus the hidden START, STOP and PARITY at indexes 10 to 12.
constexpr int kPickers = 13;

QString idName(int id) { return QStringLiteral("id%1").arg(id); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kProfibusTexts[] = {
    {"ProfiBus Ver. 1.0 Settings", "ProfiBus Ver. 1.0 參數設定", "ProfiBus Ver. 1.0 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"ProfiBus Channel", "ProfiBus 通道", "ProfiBus 通道"},
    {"Option", "選項", "选项"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Auto Detect", "自動偵測", "自动检测"},
    {"MSB first", "MSB 優先", "MSB 优先"},
    {"Show scale in the waveform", "於波形顯示刻度", "在波形中显示刻度"},
    {"Start bit Low", "起始位元為低", "起始位为低"},
    {"Start bit High", "起始位元為高", "起始位为高"},
};

} // namespace

// Every control must exist before load runs, because load uses all the member pointers.
cJxProfiBusDlg::cJxProfiBusDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg")
{
    setWindowTitle(tr("ProfiBus Ver. 1.0 Settings"));
    SetDialogTexts(kProfibusTexts);
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_channel = new ChannelRows(cfg, {tr("ProfiBus Channel")});
    m_channel->Label(0)->setObjectName(idName(7000));
    m_channel->Spin(0)->setObjectName(idName(7002));
    channelGrid->addWidget(m_channel, 0, 0, 1, 2);
    channelGrid->addWidget(new QLabel(tr("Option")), 1, 0);
    m_option = new QComboBox;
    m_option->setObjectName(idName(14002));
    // The item index is the stored polarity value, so the order of the two items is part of the
    // block's format.
    m_option->addItems({tr("Start bit Low"), tr("Start bit High")});
    channelGrid->addWidget(m_option, 1, 1);
    parameters->addWidget(channelBox);

    auto *rateBox = new QGroupBox;
    auto *rateGrid = new QGridLayout(rateBox);
    m_auto = new QCheckBox(tr("Auto Detect"));
    m_auto->setObjectName(idName(14004));
    rateGrid->addWidget(m_auto, 0, 0, 1, 3);
    rateGrid->addWidget(new QLabel(tr("Baud Rate")), 1, 0);
    m_baud = new QComboBox;
    m_baud->setObjectName(idName(14003));
    m_baud->setEditable(true);
    m_baud->addItems({"9600", "19200", "45450", "93750", "187500", "500000", "1500000", "3000000", "6000000",
                      "12000000"});
    rateGrid->addWidget(m_baud, 1, 1);
    rateGrid->addWidget(new QLabel(tr("bps")), 1, 2);
    m_msbFirst = new QCheckBox(tr("MSB first"));
    m_msbFirst->setObjectName(idName(1002));
    rateGrid->addWidget(m_msbFirst, 2, 0, 1, 3);
    m_scale = new QCheckBox(tr("Show scale in the waveform"));
    m_scale->setObjectName(idName(1001));
    rateGrid->addWidget(m_scale, 3, 0, 1, 3);
    rateGrid->setColumnStretch(1, 1);
    parameters->addWidget(rateBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The labels follow the order of Colour: load and StoreSettings address the pickers by that
    // index.
    m_colours = new ColourPickerGrid({tr("SD"), tr("LE / LEr"), tr("DA"), tr("SA"), tr("FC"), tr("DSAP"), tr("SSAP"),
                                      tr("DU"), tr("FCS"), tr("ED")},
                                     2, 3);
    colours->addWidget(m_colours);
    colours->addStretch(1);

    QVBoxLayout *range = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    m_range->From()->setObjectName(idName(1007));
    m_range->To()->setObjectName(idName(1008));
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // clicked fires for the user's clicks but not for setChecked, so load has to set the enabled
    // state of the rate box itself.
    connect(m_auto, &QCheckBox::clicked, this, [this](bool on) { m_baud->setEnabled(!on); });
    // Settings the dialog's OK never stored show the defaults; the block itself is written only
    // by OK and Default.
    if (cfg->wDecoderFlags & kStoredByOk) {
        load(cfg);
    } else {
        _PLUGINCFG defaults = *cfg;
        WriteDefaults(&defaults);
        load(&defaults);
    }
}

void cJxProfiBusDlg::load(const _PLUGINCFG *cfg)
{
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // The hidden pickers are loaded too, so that OK writes their colours back unchanged.
    for (int p = 0; p < kPickers; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, Colour(p)));
    m_msbFirst->setChecked(ProfiBus::MsbFirst(cfg));
    const int polarity = int(kPolarity.get(cfg));
    // A stored value without an item, such as 2, leaves the box with no selection; OK then stores
    // it as 0.
    m_option->setCurrentIndex(polarity < m_option->count() ? polarity : -1);
    m_baud->setEditText(QString::number(kBaud.get(cfg)));
    const bool autoDetect = ProfiBus::AutoDetect(cfg);
    m_auto->setChecked(autoDetect);
    m_baud->setEnabled(!autoDetect);
    m_scale->setChecked(kShowScaleFlag.get(cfg));
}

// Cancel does not undo this. The option word is replaced whole, which also clears kStoredByOk and
// the scale flag: 0x8002 becomes 1.
void cJxProfiBusDlg::OnDefault()
{
    _PLUGINCFG *cfg = Cfg();
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = kDefaultWord0;
    cfg->dwSettings[1] = kDefaultWord1;
    cfg->dwSettings[2] = kDefaultBaud;
    cfg->wDecoderFlags = kAutoDetect;
    load(cfg);
}

bool cJxProfiBusDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // The bit order is written as 0 or 1 whatever the field held before, so a loaded 3 comes back
    // as 1.
    cfg->dwSettings[1] = kMsbFirstBits.At(m_msbFirst->isChecked() ? 1u : 0u) |
                         kPolarity.At(uint32_t(std::max(m_option->currentIndex(), 0)));
    // Must follow the assignments of words 0 and 1, which leave the colour bits zero.
    for (int c = 0; c < kColourCount; ++c)
        kColourSlots[c].Set(cfg, uint32_t(m_colours->Index(c)));
    // Stored even while Auto Detect is checked; text that is no number gives 0, a rate with which
    // a decode at a fixed rate yields no records.
    cfg->dwSettings[2] = DataRateText::LeadingInteger(m_baud->currentText().toStdString(), 31);
    // Bits that belong to neither check box survive: 0x0004 with only the scale checked ends as
    // 0x8006.
    uint16_t options = cfg->wDecoderFlags & uint16_t(~(kAutoDetect | kShowScale));
    if (m_auto->isChecked())
        options |= kAutoDetect;
    if (m_scale->isChecked())
        options |= kShowScale;
    // This mark makes the constructor load the block's own values next time instead of the
    // defaults.
    cfg->wDecoderFlags = uint16_t(options | kStoredByOk);
    return true;
}
