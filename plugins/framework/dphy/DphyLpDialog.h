#pragma once
// The settings dialog both D-PHY low-power plug-ins show over the host's _PLUGINCFG: the LP pair,
// the HS clock and lanes (with "HS Mode Channel" and the lane count), the decode options, the
// eight record colours and the decode range. Each plug-in's dialog names itself and says
// whether "Show DCS Command" is offered.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;

class DphyLpDialog : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // showDcsOffered: false hides "Show DCS Command" (a link without DCS).
    DphyLpDialog(_PLUGINCFG *cfg, const QString &title, bool showDcsOffered, QWidget *parent = nullptr);

    ChannelRows *LpRows() const { return m_lpRows; }
    // Rows 0 "Clock +", 1..4 "D0+".."D3+".
    ChannelRows *HsRows() const { return m_hsRows; }
    QCheckBox *HsChannels() const { return m_hsChannels; }
    QComboBox *DataLanes() const { return m_lanes; }
    QCheckBox *Advanced() const { return m_advanced; }
    QCheckBox *ShowDcs() const { return m_showDcs; }
    QComboBox *Direction() const { return m_direction; }
    QCheckBox *AlwaysHs() const { return m_alwaysHs; }
    QCheckBox *Invert() const { return m_invert; }
    QLabel *SignalSource() const { return m_source; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    // The wheel over a channel row's name or channel text turns that row's spin.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(const _PLUGINCFG *cfg);
    void updateHsGroup();
    void updateDcsColour();

    ChannelRows *m_lpRows;
    ChannelRows *m_hsRows;
    QCheckBox *m_hsChannels;
    QLabel *m_lanesLabel;
    QComboBox *m_lanes;
    QLabel *m_source;
    QCheckBox *m_advanced;
    QCheckBox *m_showDcs;
    QComboBox *m_direction;
    QCheckBox *m_alwaysHs;
    QCheckBox *m_invert;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    int m_shownLanes = 1; // the lane count shown last, for filling the spins of new lanes
};
