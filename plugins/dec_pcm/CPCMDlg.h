#pragma once
// The settings dialog of the PCM decoder, over the host's _PLUGINCFG: the three channels, the
// data bits, the framing mode and channel count, latch edge, start pulse level and bit order,
// the decode range, a colour per channel and the sound options with the playback length.

#include "plugins/framework/audio/AudioChannelDialog.h"

#include <array>

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class CPCMDlg : public AudioChannelDialog
{
    Q_OBJECT
public:
    explicit CPCMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *DataBits() const { return m_dataBits; }
    QComboBox *ChannelCount() const { return m_count; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *LatchEdge() const { return m_edge; }
    QComboBox *StartPulse() const { return m_pulse; }
    CColorPicker *Colour(int channel) const { return m_colours[size_t(channel)]; }
    DecodeRangeBox *Range() const { return m_range; }
    QCheckBox *Waveform() const { return m_waveform; }
    QCheckBox *Playback() const { return m_playback; }
    QCheckBox *FullScale() const { return m_fullScale; }
    QCheckBox *LsbFirst() const { return m_lsbFirst; }
    QCheckBox *SaveWav() const { return m_save; }
    QCheckBox *AlignRate() const { return m_align; }
    QRadioButton *Length(int i) const { return m_length[size_t(i)]; }

public slots:
    void OnDefault() override; // ResetControls

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void EnableLengthOptions();
    void EnableSoundOptions();
    void SelectLength(int i);

    QSpinBox *m_dataBits;
    QComboBox *m_count, *m_mode, *m_edge, *m_pulse;
    std::array<CColorPicker *, 8> m_colours{};
    DecodeRangeBox *m_range;
    QCheckBox *m_waveform, *m_playback, *m_fullScale, *m_lsbFirst, *m_save, *m_align;
    std::array<QRadioButton *, 3> m_length{};
};
