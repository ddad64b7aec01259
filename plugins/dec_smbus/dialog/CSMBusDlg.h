#pragma once
// The settings dialog of the SMBus decoder, over the host's _PLUGINCFG: the two channels, PEC,
// addressing, the interpreters, the timing checks, the glitch filter, the label colours and the
// decode range.
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <cstdint>

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class cDoubleInputEdit;

class CSMBusDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CSMBusDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The colour pickers in the order of the words' fields.
    enum Picker { kCommand, kAddress, kWriteRead, kStartStop, kAckNack, kPecWordCount, kData, kWordAddress };

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Pec() const { return m_pec; }
    QCheckBox *EightBit() const { return m_eightBit; }
    QCheckBox *Sbs() const { return m_sbs; }
    QCheckBox *Spd() const { return m_spd; }
    QComboBox *MemoryType() const { return m_memory; }
    QCheckBox *Mctp() const { return m_mctp; }
    QCheckBox *ClockStretching() const { return m_stretch; }
    QCheckBox *TimeoutCheck() const { return m_timeout; }
    cDoubleInputEdit *Threshold() const { return m_threshold; }
    QLabel *ThresholdUnit() const { return m_unit; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    QSpinBox *FilterSpin() const { return m_filter; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onStretching(bool on);

    ChannelRows *m_channels;
    QCheckBox *m_pec, *m_eightBit, *m_sbs, *m_spd, *m_stretch, *m_timeout, *m_glitch, *m_mctp;
    QComboBox *m_memory;
    cDoubleInputEdit *m_threshold;
    QLabel *m_unit;
    QSpinBox *m_filter;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    // The older display-mode controls the dialog no longer shows, kept as they were stored.
    bool m_smbusMode = true, m_showSbs = false, m_showSpd = false, m_spdFilter = false;
    uint32_t m_memoryButtons = 0;
};
