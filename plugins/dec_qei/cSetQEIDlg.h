#pragma once
// cSetQEIDlg: the quadrature encoder settings dialog over the host's _PLUGINCFG: the A, B and
// index channels, whether the index is used and its polarity, the pulses per rotation, the plot
// option, the angle and speed colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QLineEdit;

class cSetQEIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cSetQEIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *UseIndex() const { return m_useIndex; }
    QLineEdit *Pulses() const { return m_pulses; }
    QCheckBox *RisingZero() const { return m_risingZero; }
    QCheckBox *DrawCurve() const { return m_drawCurve; }
    CColorPicker *AngleColour() const { return m_angle; }
    CColorPicker *SpeedColour() const { return m_speed; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The index row and its polarity box follow the index box; unticking it unticks the polarity.
    void onUseIndex(bool on);

    ChannelRows *m_channels;
    QCheckBox *m_useIndex, *m_risingZero, *m_drawCurve;
    QLineEdit *m_pulses;
    CColorPicker *m_angle, *m_speed;
    DecodeRangeBox *m_range;
};
