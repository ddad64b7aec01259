#pragma once
// The settings dialog of the I2S decoder, over the host's _PLUGINCFG: the three channels, the
// data bits with the full-scale option, the framing mode, the report width, the sound options,
// the colours of left and right words and the decode range. The words of the hidden TDM framing
// are carried through unchanged apart from their defaults.

#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/audio/AudioChannelDialog.h"

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QSpinBox;

class CI2sDlg : public AudioChannelDialog
{
    Q_OBJECT
public:
    explicit CI2sDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *DataBits() const { return m_dataBits; }
    QCheckBox *FullScale() const { return m_fullScale; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *Report() const { return m_report; }
    QCheckBox *Waveform() const { return m_waveform; }
    QCheckBox *SaveWav() const { return m_save; }
    QCheckBox *Playback() const { return m_playback; }
    QCheckBox *AlignRate() const { return m_align; }
    CColorPicker *RightColour() const { return m_right; }
    CColorPicker *LeftColour() const { return m_left; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override; // ResetControls

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QSpinBox *m_dataBits;
    QCheckBox *m_fullScale;
    QComboBox *m_mode;
    QComboBox *m_report;
    QCheckBox *m_waveform, *m_save, *m_playback, *m_align;
    CColorPicker *m_right, *m_left;
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
    // The hidden TDM framing: channel size, channel length, word length, falling latch.
    int m_channelSize = 16, m_channelLength = 16, m_wordLength = 16;
    bool m_fallingLatch = false;
};
