#pragma once
// The IO-Link settings dialog ("IOLink Settings") over the host's _PLUGINCFG: the C/Q channel,
// the two timing limits in bit times, the analysis mode, five colours and the decode range. A
// block no dialog has stored opens with the defaults; OK stores every setting and marks them.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class CIOLinkDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CIOLinkDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *Channel() const { return m_channel; }
    QLabel *ChannelLabel() const { return m_channelLabel; }
    QSpinBox *Timeout() const { return m_timeout; }
    QSpinBox *Response() const { return m_response; }
    // Overview, Frame, ISDU, Event.
    QRadioButton *ModeButton(int index) const { return m_modes[index]; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showChannel(int channel);

    QSpinBox *m_channel;
    QLabel *m_channelLabel;
    QSpinBox *m_timeout, *m_response;
    QRadioButton *m_modes[4];
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
