#pragma once
// The settings dialog of the NEC decoder, over the host's _PLUGINCFG: the channel, the four
// decoding options, the seven label colours and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class CColorPicker;

class NECDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    enum Option { kExtended, kNoIdle, kSwap, kGlitch, kOptionCount };

    explicit NECDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin() const { return m_channel->Spin(0); }
    QLabel *ChannelLabel() const { return m_channel->Label(0); }
    QCheckBox *Option(int which) const { return m_options[which]; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    ChannelRows *m_channel;
    QCheckBox *m_options[kOptionCount];
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
