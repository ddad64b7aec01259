#pragma once
// The settings dialog of the PDM decoder, over the host's _PLUGINCFG: the clock and data
// channels, the two label colours, the decode range, mono or stereo with their clock edges, the
// PDM clock rate or its detection, the decimation or the audio rate, the bit-stream view and the
// sound options. Its radio buttons are checked by the dialog itself, as the handlers say.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class PDMDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Writes the defaults into a block whose settings were never stored.
    explicit PDMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    CColorPicker *LeftColour() const { return m_left; }
    CColorPicker *RightColour() const { return m_right; }
    DecodeRangeBox *Range() const { return m_range; }
    QRadioButton *Mono() const { return m_mono; }
    QRadioButton *Stereo() const { return m_stereo; }
    QComboBox *MonoEdge() const { return m_monoEdge; }
    QComboBox *StereoEdges() const { return m_stereoEdges; }
    QCheckBox *AutoDetect() const { return m_detect; }
    QSpinBox *ClockRate() const { return m_clockRate; }
    QCheckBox *BitStream() const { return m_bitStream; }
    QRadioButton *DecimationChoice() const { return m_byDecimation; }
    QComboBox *Decimation() const { return m_decimation; }
    QRadioButton *AudioChoice() const { return m_byAudio; }
    QSpinBox *AudioRate() const { return m_audioRate; }
    QCheckBox *Playback() const { return m_playback; }
    QRadioButton *PlayAll() const { return m_all; }
    QRadioButton *PlayFive() const { return m_five; }
    QRadioButton *PlayThree() const { return m_three; }
    QCheckBox *Waveform() const { return m_waveform; }
    QRadioButton *DisplayFullScale() const { return m_displayFull; }
    QRadioButton *DisplayOriginal() const { return m_displayOriginal; }
    QCheckBox *SaveWav() const { return m_save; }

public slots:
    void OnDefault() override;
    void UpdateEnables();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void checkOne(QRadioButton *on, std::initializer_list<QRadioButton *> off);

    ChannelRows *m_channels;
    CColorPicker *m_left, *m_right;
    DecodeRangeBox *m_range;
    QRadioButton *m_mono, *m_stereo;
    QComboBox *m_monoEdge, *m_stereoEdges;
    QCheckBox *m_detect;
    QSpinBox *m_clockRate;
    QCheckBox *m_bitStream;
    QRadioButton *m_byDecimation, *m_byAudio;
    QComboBox *m_decimation;
    QSpinBox *m_audioRate;
    QCheckBox *m_playback;
    QRadioButton *m_all, *m_five, *m_three;
    QCheckBox *m_waveform, *m_save;
    QRadioButton *m_displayFull, *m_displayOriginal, *m_wavFull, *m_wavOriginal;
};
