#pragma once
// The settings dialog of the USB 1.1 decoder, over the host's _PLUGINCFG: the D+ and D- channels,
// the speed and the standard-request decoding, the report's marked PID and bytes a line, the PID
// filter and the bit scale, thirteen label colours and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class CUsbDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CUsbDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    // 0 Auto Detect, 1 Low speed, 2 Full speed.
    QRadioButton *Speed(int i) const { return m_speed[i]; }
    QCheckBox *Requests() const { return m_requests; }
    QComboBox *MarkPid() const { return m_markPid; }
    QComboBox *ShowData() const { return m_showData; }
    QCheckBox *Filter(int pid) const { return m_filter[pid]; }
    QCheckBox *Scale() const { return m_scale; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QRadioButton *m_speed[3];
    QCheckBox *m_requests;
    QComboBox *m_markPid;
    QComboBox *m_showData;
    QCheckBox *m_filter[10];
    QCheckBox *m_scale;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
