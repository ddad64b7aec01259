#include "plugins/dec_rc6/Rc6Dlg.h"

#include "plugins/dec_rc6/Rc6Settings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Leader, start bit, mode, toggle, control, information.
constexpr int kDefaultColours[Rc6::kColourCount] = {1, 2, 3, 4, 5, 6};

} // namespace

RC6Dlg::RC6Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("RC-6 Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle);
    m_channel = new ChannelRows(cfg, {tr("RC-6 Channel")});
    channelBox->addWidget(m_channel);
    channelBox->addWidget(new QLabel(tr("Addr&Cmd Bits")));
    m_width = new QComboBox;
    m_width->addItems({tr("8 Bits"), tr("16 Bits")});
    channelBox->addWidget(m_width, 0, Qt::AlignLeft);
    m_noIdle = new QCheckBox(tr("Display without idle in report"));
    channelBox->addWidget(m_noIdle);
    channelBox->addStretch(1);
    m_method = new EncodingMethodBox;
    grid->addWidget(m_method, 2, 0, 3, 1);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle);
    m_colours = new ColourPickerGrid({tr("Leader"), tr("Start Bit"), tr("Mode Bits"), tr("Toggle Bit"), tr("Control"),
                                      tr("Information")},
                                     1);
    colourBox->addWidget(m_colours);
    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 1, rangeTitle);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    rangeBox->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    OnInitDialog();
}

void RC6Dlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    if (!(cfg->wDecoderFlags & Rc6::kStored)) {
        OnDefault();
        return;
    }
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    const uint32_t w1 = Rc6::Word(cfg, 1);
    m_range->SetIndexes(w1 & 0xF, (w1 >> 4) & 0xF);
    const int width = int(Rc6::Word(cfg, 2) & 0xF);
    m_width->setCurrentIndex(width < m_width->count() ? width : -1);
    m_noIdle->setChecked(cfg->wDecoderFlags & Rc6::kNoIdle);
    for (int c = 0; c < Rc6::kColourCount; ++c)
        m_colours->SetIndex(c, Rc6::ColourIndex(cfg, Rc6::Colour(c)));
    m_method->Show(Rc6::Method(cfg));
}

void RC6Dlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_width->setCurrentIndex(0);
    m_noIdle->setChecked(true);
    for (int c = 0; c < Rc6::kColourCount; ++c)
        m_colours->SetIndex(c, kDefaultColours[c]);
    m_method->Show(IrMethod::kManchester);
}

bool RC6Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t flags = 0;
    cfg->iChannelMap[0] = m_channel->Value(0);
    Rc6::Word(cfg, 1) = m_range->FromIndex() | m_range->ToIndex() << 4;
    uint32_t w2 = uint32_t(std::max(m_width->currentIndex(), 0));
    if (m_noIdle->isChecked())
        flags |= Rc6::kNoIdle;
    uint32_t colours = 0;
    for (int c = 0; c < Rc6::kColourCount; ++c)
        colours |= uint32_t(m_colours->Index(c)) << (4 * c);
    Rc6::Word(cfg, 0) = colours;
    w2 |= m_method->StoredMethod() << 8;
    Rc6::Word(cfg, 2) = w2;
    cfg->wDecoderFlags = flags | Rc6::kStored | Rc6::kCurrentNumbering;
    return true;
}
