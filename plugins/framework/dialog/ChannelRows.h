#pragma once
// The input channel rows of a settings dialog: per input its name, the label of the chosen
// capture channel (" CH 3", " DSO 1", " A7") and a spin box over the capture's channels.

#include "common/plugin/PluginContract.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSpinBox;

class ChannelRows : public QWidget
{
    Q_OBJECT
public:
    // names: the dialog's own (translated) texts. The spins range over the block's channels.
    ChannelRows(const _PLUGINCFG *cfg, const QStringList &names, QWidget *parent = nullptr);

    int Count() const { return int(m_spins.size()); }
    QSpinBox *Spin(int input) const { return m_spins[size_t(input)]; }
    QLabel *Label(int input) const { return m_labels[size_t(input)]; }
    // The row's name, for decoders whose inputs are named by mode.
    QLabel *Name(int input) const { return m_names[size_t(input)]; }
    // A check box in front of an input that may be left unused; switching it enables or disables
    // the row's channel label and spin.
    QCheckBox *AddSwitch(int input);
    void EnableRow(int input, bool on);
    // A widget of the dialog's own at the end of an input's row (its colour picker).
    void AddToRow(int input, QWidget *widget);
    int Value(int input) const;
    void SetValue(int input, int channel);
    // Reads the channel map of the block (offset 408 on), and writes it back.
    void Load(const _PLUGINCFG *cfg);
    void Store(_PLUGINCFG *cfg) const;

private:
    void updateLabels();

    const _PLUGINCFG *m_cfg;
    QGridLayout *m_grid;
    std::vector<QSpinBox *> m_spins;
    std::vector<QLabel *> m_labels;
    std::vector<QLabel *> m_names;
};
