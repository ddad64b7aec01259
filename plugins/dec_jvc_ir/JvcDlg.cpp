#include "plugins/dec_jvc_ir/JvcDlg.h"

#include "plugins/dec_jvc_ir/JvcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Start, Address, Command, Stop.
constexpr int kDefaultColours[JVCDlg::kPickerCount] = {3, 5, 10, 9};
constexpr Jvc::Colour kColourBits[JVCDlg::kPickerCount] = {Jvc::kStart, Jvc::kAddress, Jvc::kCommand, Jvc::kStop};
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
const DialogText kJvcTexts[] = {
    {"JVC Settings", "JVC 參數設定", "JVC 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Color", "波形顏色", "波形颜色"},
    {"Range", "分析範圍", "分析范围"},
    {"Channel", "通道", "通道"},
    {"Confirm", "確定", "确定"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

} // namespace

JVCDlg::JVCDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("JVC Settings"));
    SetDialogTexts(kJvcTexts);

    m_titles[0] = new QLabel(tr("Parameters"));
    m_titles[1] = new QLabel(tr("Color"));
    m_titles[2] = new QLabel(tr("Range"));

    auto *parameters = new QWidget;
    auto *grid = new QGridLayout(parameters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Channel")), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data")), 1, 0);
    m_channel = new QComboBox;
    grid->addWidget(m_channel, 1, 1);

    // The byte names stay English in every language, as the protocol names them.
    m_colours = new ColourPickerGrid({QStringLiteral("Start"), QStringLiteral("Address"), QStringLiteral("Command"),
                                      QStringLiteral("Stop")},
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
    AddButtonRow(layout, tr("Default"), tr("Confirm"), tr("Cancel"));
    SetGroupTitles({m_titles[0], m_titles[1], m_titles[2]});

    OnInitDialog();
}

void JVCDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    if (!(Jvc::kOptionWord.get(cfg) & 1)) {
        OnDefault();
        return;
    }
    const int channel = int(Jvc::kChannelEntry.get(cfg));
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : 0);
    m_range->SetIndexes(Jvc::kRangeFrom.get(cfg), Jvc::kRangeTo.get(cfg));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Jvc::ColourIndex(cfg, kColourBits[i]));
}

void JVCDlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, kDefaultColours[i]);
}

bool JVCDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const uint32_t channel = selection(m_channel);
    using namespace Jvc;
    cfg->wDecoderFlags = kStoredFlags;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0-2 are written whole.
    Jvc::Word(cfg, 0) = kMarker | kChannelEntry.At(channel) | kRangeFrom.At(m_range->FromIndex()) |
                        kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int i = 0; i < kPickerCount; ++i)
        colours = kColourSlots[kColourBits[i]].Into(colours, uint32_t(m_colours->Index(i)));
    Jvc::Word(cfg, 1) = colours;
    Jvc::Word(cfg, 2) = kWord2;
    return true;
}
