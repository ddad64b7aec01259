/*
 * Lays out one grid row per input and keeps its label in step with its spin box. Each spin change
 * runs updateLabels, which rewrites every label from the settings block given to the constructor;
 * that block is kept by pointer and must outlive the widget. Load and Store copy the spin values
 * from and to a block's channel map by row index.
 */
#include "plugins/framework/dialog/ChannelRows.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

ChannelRows::ChannelRows(const _PLUGINCFG *cfg, const QStringList &names, QWidget *parent)
    : QWidget(parent), m_cfg(cfg)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // At least 1, so that a block without channels gives the range 0..0 and not 0..-1.
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    // Column 0 stays empty but for the switches of inputs that may be left unused.
    for (int i = 0; i < names.size(); ++i) {
        auto *name = new QLabel(names[i]);
        auto *label = new QLabel;
        auto *spin = new QSpinBox;
        spin->setRange(0, channels - 1);
        m_grid->addWidget(name, i, 1);
        m_grid->addWidget(label, i, 2);
        m_grid->addWidget(spin, i, 3);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ChannelRows::updateLabels);
        m_names.push_back(name);
        m_labels.push_back(label);
        m_spins.push_back(spin);
    }
    updateLabels();
}

QCheckBox *ChannelRows::AddSwitch(int input)
{
    auto *box = new QCheckBox;
    m_grid->addWidget(box, input, 0);
    // toggled fires on a change alone; adding the unchecked box leaves the row enabled until it is
    // switched or EnableRow is called.
    connect(box, &QCheckBox::toggled, this, [this, input](bool on) { EnableRow(input, on); });
    return box;
}

void ChannelRows::EnableRow(int input, bool on)
{
    m_labels[size_t(input)]->setEnabled(on);
    m_spins[size_t(input)]->setEnabled(on);
}

void ChannelRows::AddToRow(int input, QWidget *widget)
{
    m_grid->addWidget(widget, input, 4);
}

int ChannelRows::Value(int input) const
{
    return m_spins[size_t(input)]->value();
}

void ChannelRows::SetValue(int input, int channel)
{
    m_spins[size_t(input)]->setValue(channel);
    // setValue emits no signal when the value stays the same, so the labels are refreshed here in
    // any case.
    updateLabels();
}

void ChannelRows::Load(const _PLUGINCFG *cfg)
{
    // The spin box clamps what it is given: a stored 20 becomes 15 when the block has 16 channels.
    for (int i = 0; i < Count(); ++i)
        SetValue(i, cfg->iChannelMap[i]);
}

void ChannelRows::Store(_PLUGINCFG *cfg) const
{
    for (int i = 0; i < Count(); ++i)
        cfg->iChannelMap[i] = Value(i);
}

void ChannelRows::updateLabels()
{
    for (size_t i = 0; i < m_spins.size(); ++i)
        m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_spins[i]->value()).c_str()));
}
