#include "plugins/framework/dialog/ChannelRows.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

ChannelRows::ChannelRows(const _PLUGINCFG *cfg, const QStringList &names, QWidget *parent)
    : QWidget(parent), m_cfg(cfg)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int i = 0; i < names.size(); ++i) {
        auto *label = new QLabel;
        auto *spin = new QSpinBox;
        spin->setRange(0, channels - 1);
        grid->addWidget(new QLabel(names[i]), i, 0);
        grid->addWidget(label, i, 1);
        grid->addWidget(spin, i, 2);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ChannelRows::updateLabels);
        m_labels.push_back(label);
        m_spins.push_back(spin);
    }
    updateLabels();
}

int ChannelRows::Value(int input) const
{
    return m_spins[size_t(input)]->value();
}

void ChannelRows::SetValue(int input, int channel)
{
    m_spins[size_t(input)]->setValue(channel);
    updateLabels();
}

void ChannelRows::Load(const _PLUGINCFG *cfg)
{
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
        m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(m_cfg, m_spins[i]->value())));
}
