#include "plugins/dec_digitalled/DigitalLEDDlg.h"

#include "plugins/dec_digitalled/DigitalLedSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QWidget *indented(QWidget *content, SectionPicture picture)
{
    auto *holder = new QWidget;
    QHBoxLayout *row = SectionIndent(picture);
    holder->setLayout(row);
    row->addWidget(content);
    row->addStretch(1);
    return holder;
}

uint32_t selection(const QComboBox *box)
{
    return uint32_t(std::max(box->currentIndex(), 0));
}

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDigitalLedTexts[] = {
    {"DigitalLED Settings", "DigitalLED 參數設定", "DigitalLED 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Channel", "通道", "通道"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

} // namespace

DigitalLEDDlg::DigitalLEDDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("DigitalLED Settings"));
    SetDialogTexts(kDigitalLedTexts);

    m_titles[0] = new QLabel(tr("Parameter"));
    m_titles[1] = new QLabel(tr("Color"));
    m_titles[2] = new QLabel(tr("Range"));

    auto *parameters = new QWidget;
    auto *grid = new QGridLayout(parameters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Channel")), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Data")), 1, 0);
    m_channel = new QComboBox;
    grid->addWidget(m_channel, 1, 1);

    m_colours = new ColourPickerGrid({tr("Downstream"), tr("Upstream"), tr("Freq. sync"), tr("Instruction"),
                                      tr("Address"), tr("Data"), tr("CRC"), tr("EOC")},
                                     1);
    KeepDialogText(m_colours);
    m_range = new DecodeRangeBox({QString(), tr("Start"), tr("End")});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titles[0]);
    layout->addWidget(indented(parameters, SectionPicture::Parameter));
    layout->addWidget(m_titles[1]);
    if (QLabel *hint = DialogHint(kColourListHint))
        layout->addWidget(hint);
    layout->addWidget(indented(m_colours, SectionPicture::Color));
    layout->addWidget(m_titles[2]);
    if (QLabel *hint = DialogHint(kRangeListHint))
        layout->addWidget(hint);
    layout->addWidget(indented(m_range, SectionPicture::Range));
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({m_titles[0], m_titles[1], m_titles[2]});

    OnInitDialog();
}

void DigitalLEDDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    const int channel = int(DigitalLed::kChannelEntry.get(cfg));
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : (m_channel->count() > 0 ? 0 : -1));
    m_range->SetIndexes(DigitalLed::kRangeFrom.get(cfg), DigitalLed::kRangeTo.get(cfg));
    for (int i = 0; i < DigitalLed::kColourCount; ++i)
        m_colours->SetIndex(i, DigitalLed::ColourIndex(cfg, i));
    // Words the dialog never wrote are replaced by the defaults.
    if (!DigitalLed::Marked(cfg))
        OnDefault();
}

void DigitalLEDDlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < DigitalLed::kColourCount; ++i)
        m_colours->SetIndex(i, int(DigitalLed::kColourSlots[i].Default()));
}

bool DigitalLEDDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const uint32_t channel = selection(m_channel);
    using namespace DigitalLed;
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0-2 are written whole.
    Word(cfg, 0) = kMarker | kChannelEntry.At(channel) | kRangeFrom.At(m_range->FromIndex()) |
                   kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int i = 0; i < kColourCount; ++i)
        colours = kColourSlots[i].Into(colours, uint32_t(m_colours->Index(i)));
    Word(cfg, 1) = colours;
    Word(cfg, 2) = kWord2;
    return true;
}
