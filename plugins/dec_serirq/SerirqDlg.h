#pragma once
// The serialized IRQ settings dialog over the host's _PLUGINCFG: the CLOCK and IRQSER channels,
// High Active, the report format with Show Repeat Frame, the four frame colours and the decode
// range. The block is written only on OK; Cancel and closing leave only the result word 2.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QRadioButton;

class CJxSerIRQDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CJxSerIRQDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int input) const { return m_channels->Spin(input); }
    QLabel *ChannelLabel(int input) const { return m_channels->Label(input); }
    QCheckBox *HighActive() const { return m_highActive; }
    QRadioButton *Normal() const { return m_normal; }
    QRadioButton *Advance() const { return m_advance; }
    QCheckBox *ShowRepeat() const { return m_showRepeat; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(const _PLUGINCFG *cfg);

    ChannelRows *m_channels;
    QCheckBox *m_highActive;
    QRadioButton *m_normal, *m_advance;
    QCheckBox *m_showRepeat;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
