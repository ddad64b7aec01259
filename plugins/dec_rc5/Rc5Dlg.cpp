#include "plugins/dec_rc5/Rc5Dlg.h"

#include "plugins/dec_rc5/Rc5Settings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// S1, S2, toggle 0, toggle 1, address, command.
constexpr int kDefaultColours[Rc5::kColourCount] = {1, 2, 3, 4, 5, 6};
} // namespace

CJxPhilipRC5Dlg::CJxPhilipRC5Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("RC-5 Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle);
    m_channel = new ChannelRows(cfg, {tr("RC-5 Channel")});
    channelBox->addWidget(m_channel);
    m_extended = new QCheckBox(tr("Extended mode"));
    m_noIdle = new QCheckBox(tr("Display without idle in report"));
    channelBox->addWidget(m_extended);
    channelBox->addWidget(m_noIdle);
    channelBox->addStretch(1);
    m_method = new EncodingMethodBox;
    grid->addWidget(m_method, 2, 0, 3, 1);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle);
    m_colours = new ColourPickerGrid({tr("S1"), tr("S2"), tr("Toggle 0"), tr("Toggle 1"), tr("Address"),
                                      tr("Command")},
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

void CJxPhilipRC5Dlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    if (!(cfg->wDecoderFlags & Rc5::kStored)) {
        OnDefault();
        return;
    }
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    const uint32_t w1 = Rc5::Word(cfg, 1);
    m_range->SetIndexes(w1 & 0xF, (w1 >> 4) & 0xF);
    m_extended->setChecked(cfg->wDecoderFlags & Rc5::kExtended);
    m_noIdle->setChecked(cfg->wDecoderFlags & Rc5::kNoIdle);
    for (int c = 0; c < Rc5::kColourCount; ++c)
        m_colours->SetIndex(c, Rc5::ColourIndex(cfg, Rc5::Colour(c)));
    // The full word, as the dialog has always read it: a value with high bits names no method.
    m_method->Show(ResolveIrMethod(Rc5::Word(cfg, 2), cfg->wDecoderFlags & Rc5::kCurrentNumbering));
}

void CJxPhilipRC5Dlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_extended->setChecked(false);
    m_noIdle->setChecked(true);
    for (int c = 0; c < Rc5::kColourCount; ++c)
        m_colours->SetIndex(c, kDefaultColours[c]);
    m_method->Show(IrMethod::kManchester);
}

bool CJxPhilipRC5Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t flags = 0;
    cfg->iChannelMap[0] = m_channel->Value(0);
    Rc5::Word(cfg, 1) = m_range->FromIndex() | m_range->ToIndex() << 4;
    if (m_extended->isChecked())
        flags |= Rc5::kExtended;
    if (m_noIdle->isChecked())
        flags |= Rc5::kNoIdle;
    uint32_t colours = 0;
    for (int c = 0; c < Rc5::kColourCount; ++c)
        colours |= uint32_t(m_colours->Index(c)) << (4 * c);
    Rc5::Word(cfg, 0) = colours;
    Rc5::Word(cfg, 2) = m_method->StoredMethod();
    cfg->wDecoderFlags = flags | Rc5::kStored | Rc5::kCurrentNumbering;
    return true;
}
