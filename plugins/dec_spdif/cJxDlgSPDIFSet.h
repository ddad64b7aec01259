#pragma once
// The settings dialog of the S/PDIF decoder, over the host's _PLUGINCFG: the data channel, the
// bit rate (measured or chosen), the block length, the bit orders, the word length, the parity
// mode, playback, the waveform drawing, the seven label colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;

class cJxDlgSPDIFSet : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgSPDIFSet(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QCheckBox *AutoBitRate() const { return m_auto; }
    QComboBox *BitRate() const { return m_bitRate; }
    QCheckBox *Waveform() const { return m_waveform; }
    QLineEdit *Frames() const { return m_frames; }
    QComboBox *AuxOrder() const { return m_auxOrder; }
    QComboBox *AudioOrder() const { return m_audioOrder; }
    QComboBox *WordLength() const { return m_wordLength; }
    QComboBox *Parity() const { return m_parity; }
    QCheckBox *Playback() const { return m_playback; }
    CColorPicker *Colour(int kind) const { return m_colours[size_t(kind)]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    void OnAutoBitRate();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    ChannelRows *m_channel;
    QCheckBox *m_auto;
    QComboBox *m_bitRate;
    QCheckBox *m_waveform;
    QLineEdit *m_frames;
    QComboBox *m_auxOrder, *m_audioOrder, *m_wordLength, *m_parity;
    QCheckBox *m_playback;
    std::array<CColorPicker *, 7> m_colours{};
    DecodeRangeBox *m_range;
};
