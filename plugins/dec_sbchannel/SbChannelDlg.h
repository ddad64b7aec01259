#pragma once
// The sideband settings dialog ("USB4/TBT3 SBChannel Settings") over the host's _PLUGINCFG: the
// SB TX and SB RX channels, which line the labels show, the rule set, the scale and report-detail
// options, the decode range and nine label colours.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QRadioButton;

class cJxSBChannelDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxSBChannelDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *SidebandRx() const { return m_rx; }
    QRadioButton *ShowTx() const { return m_showTx; }
    QRadioButton *ShowRx() const { return m_showRx; }
    QRadioButton *Usb4v1() const { return m_v1; }
    QRadioButton *Usb4v2() const { return m_v2; }
    QRadioButton *Tbt3() const { return m_tbt3; }
    QCheckBox *Scale() const { return m_scale; }
    QCheckBox *Detail() const { return m_detail; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onRx();

    ChannelRows *m_channels;
    QCheckBox *m_rx;
    QRadioButton *m_showTx, *m_showRx, *m_v1, *m_v2, *m_tbt3;
    QCheckBox *m_scale, *m_detail;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
