#pragma once
// The BSS settings dialog ("BSS Settings") over the host's _PLUGINCFG: the bus line's channel,
// the detail report, the register texts' starting time scale, six label colours, the chip and
// the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class BSSDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit BSSDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *Channel() const { return m_channel; }
    QLabel *ChannelLabel() const { return m_channelLabel; }
    QCheckBox *Detail() const { return m_detail; }
    QComboBox *TimeScale() const { return m_timeScale; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *Chip() const { return m_chip; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onChannel(int position);

    QSpinBox *m_channel;
    QLabel *m_channelLabel;
    QCheckBox *m_detail;
    QComboBox *m_timeScale;
    ColourPickerGrid *m_colours;
    QComboBox *m_chip;
    DecodeRangeBox *m_range;
};
