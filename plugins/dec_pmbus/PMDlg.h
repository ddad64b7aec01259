#pragma once
// The settings dialog of the PMBus decoder, over the host's _PLUGINCFG: the two channels, PEC and
// addressing, Clock Stretching with Timeout Check and its threshold, the glitch filter, the label
// colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QLabel;
class QSpinBox;
class cDoubleInputEdit;

class PMDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit PMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The colour pickers in the order of the words' fields (PEC's picker is kept hidden).
    enum Picker { kStart, kAddress, kWrite, kRead, kCommand, kData, kAck, kStop, kPec };

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Pec() const { return m_pec; }
    QCheckBox *EightBit() const { return m_eightBit; }
    QCheckBox *ClockStretching() const { return m_stretch; }
    QCheckBox *TimeoutCheck() const { return m_timeout; }
    cDoubleInputEdit *Threshold() const { return m_threshold; }
    QLabel *ThresholdUnit() const { return m_unit; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    QSpinBox *FilterSpin() const { return m_filter; }
    QLabel *FilterValue() const { return m_filterValue; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onStretching(bool on);

    ChannelRows *m_channels;
    QCheckBox *m_pec, *m_eightBit, *m_stretch, *m_timeout, *m_glitch;
    cDoubleInputEdit *m_threshold;
    QLabel *m_unit;
    QSpinBox *m_filter;
    QLabel *m_filterValue;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
