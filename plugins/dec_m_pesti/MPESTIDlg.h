#pragma once
// The M-PESTI settings dialog ("M-PESTI Setting") over the host's _PLUGINCFG: the line's
// channel, "Detail Report", the virtual-wire byte counts each way, six record colours and the
// decode range.

#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class MPESTIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit MPESTIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    static constexpr int kPickers = 6;
    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *DetailReport() const { return m_detail; }
    QComboBox *InitiatorToTarget() const { return m_inputs; }
    QComboBox *TargetToInitiator() const { return m_outputs; }
    // Initiator, Target, Header, End Point, Dst. Wire, Padding.
    CColorPicker *Picker(int i) const { return m_pickers[i]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QCheckBox *m_detail;
    QComboBox *m_inputs, *m_outputs;
    CColorPicker *m_pickers[kPickers];
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
};
