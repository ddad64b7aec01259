#pragma once
// The settings dialog of the TDM decoder, over the host's _PLUGINCFG: the three channels, the
// framing mode, slot and audio widths, channel count, latch edge, frame start level, bit order,
// data offset and decode range, the waveform drawing and the WAV, CSV and playback exports.

#include "plugins/framework/audio/AudioChannelDialog.h"

class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class CTDMDlg : public AudioChannelDialog
{
    Q_OBJECT
public:
    explicit CTDMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Mode() const { return m_mode; }
    QSpinBox *SlotBits() const { return m_slot; }
    QSpinBox *AudioBits() const { return m_audio; }
    QComboBox *ChannelCount() const { return m_count; }
    QComboBox *LatchEdge() const { return m_edge; }
    QComboBox *StartPulse() const { return m_start; }
    QSpinBox *DataOffset() const { return m_offset; }
    QCheckBox *LsbFirst() const { return m_lsb; }
    QCheckBox *Waveform() const { return m_waveform; }
    QCheckBox *FullScale() const { return m_fullScale; }
    QCheckBox *SaveCsv() const { return m_csv; }
    QCheckBox *SaveWav() const { return m_wav; }
    QCheckBox *AlignRate() const { return m_align; }
    QCheckBox *Playback() const { return m_playback; }
    QRadioButton *LengthAll() const { return m_all; }
    QRadioButton *Length5() const { return m_five; }
    QRadioButton *Length3() const { return m_three; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void applyEnableRules();

    QComboBox *m_mode, *m_count, *m_edge, *m_start;
    QSpinBox *m_slot, *m_audio, *m_offset;
    QCheckBox *m_lsb, *m_waveform, *m_fullScale, *m_csv, *m_wav, *m_align, *m_playback;
    QRadioButton *m_all, *m_five, *m_three;
    DecodeRangeBox *m_range;
};
