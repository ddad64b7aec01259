#pragma once
// SSIDlg: the SSI settings dialog over the host's _PLUGINCFG: the SCK, FS and DATA channels, the
// mode (Normal or Network), the side of the line (transmit or receive), the merge option, four
// highlight values with their colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class SSIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SSIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QRadioButton *Normal() const { return m_normal; }
    QRadioButton *Network() const { return m_network; }
    QRadioButton *Transmit() const { return m_transmit; }
    QRadioButton *Receive() const { return m_receive; }
    QCheckBox *Merge() const { return m_merge; }
    QLineEdit *Value(int k) const { return m_values[k]; }
    CColorPicker *Colour(int k) const { return m_colours[k]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The merge option is offered only for Network frames on the receive side.
    void updateMerge();

    ChannelRows *m_channels;
    QRadioButton *m_normal, *m_network, *m_transmit, *m_receive;
    QCheckBox *m_merge;
    QLineEdit *m_values[4];
    CColorPicker *m_colours[4];
    DecodeRangeBox *m_range;
};
