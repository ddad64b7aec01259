/*
 * Declares a settings dialog that holds its widgets as plain pointers and hands them out through
 * accessors, so other code can read or set a control directly. The private load takes a const
 * configuration and can only read it, while StoreSettings receives a writable one for the way
 * back. The accessors return the pointers as they are, with no null check, so they are usable once
 * the constructor has filled them in.
 */
#pragma once
// The SoundWire settings dialog ("SoundWire Settings") over the host's _PLUGINCFG: the clock and
// data channels, the decoded range, the start-up bank, both banks' frame shapes, the data delay,
// frame-control handling, the report options and the payload options with a manual data port.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

// Forward declarations are enough because the class holds pointers alone. Code that calls into a
// widget got from an accessor must include that widget's own header.
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class SoundWireDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SoundWireDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    DecodeRangeBox *Range() const { return m_range; }
    QCheckBox *PacketTable() const { return m_packetTable; }
    QSpinBox *Delay() const { return m_delay; }
    QCheckBox *IgnoreFrameCtrl() const { return m_ignoreFrameCtrl; }
    QRadioButton *Bank0() const { return m_bank0; }
    QRadioButton *Bank1() const { return m_bank1; }
    // The bank must be 0 or 1. The index is not checked, and a negative value turns into a huge
    // size_t.
    QSpinBox *Columns(int bank) const { return m_columns[size_t(bank)]; }
    QSpinBox *Rows(int bank) const { return m_rows[size_t(bank)]; }
    QCheckBox *HidePing() const { return m_hidePing; }
    QCheckBox *Payload() const { return m_payload; }
    QComboBox *Type() const { return m_type; }
    QComboBox *DrawBank() const { return m_drawBank; }
    QComboBox *Device() const { return m_device; }
    QComboBox *Port() const { return m_port; }
    QComboBox *HStart() const { return m_hStart; }
    QComboBox *HStop() const { return m_hStop; }
    QComboBox *BlockPacking() const { return m_blockPacking; }
    QComboBox *FlowMode() const { return m_flowMode; }
    QSpinBox *SampleInterval() const { return m_sampleInterval; }
    QSpinBox *Offset1() const { return m_offset1; }
    QSpinBox *Offset2() const { return m_offset2; }
    QSpinBox *WordLength() const { return m_wordLength; }
    // k counts from 0 to 7 and is not checked, whereas the report prints channel numbers from 1.
    QCheckBox *ChannelEnable(int k) const { return m_ch[size_t(k)]; }
    QSpinBox *AudioRate() const { return m_audioRate; }
    QSpinBox *PdmRate() const { return m_pdmRate; }
    QCheckBox *SaveWav() const { return m_saveWav; }
    QRadioButton *WavFullScale() const { return m_wavFull; }
    QRadioButton *WavOriginal() const { return m_wavOriginal; }
    QCheckBox *SaveText() const { return m_saveText; }
    QCheckBox *Display() const { return m_display; }
    QRadioButton *DisplayFullScale() const { return m_displayFull; }
    QRadioButton *DisplayOriginal() const { return m_displayOriginal; }
    QCheckBox *Playback() const { return m_playback; }
    QRadioButton *PlayAll() const { return m_playAll; }
    QRadioButton *Play5() const { return m_play5; }
    QRadioButton *Play3() const { return m_play3; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(const _PLUGINCFG *cfg);
    void updateEnables();

    // These raw pointers have no initialiser, unlike the arrays below, so the constructor has to
    // assign each of them before an accessor is used.
    ChannelRows *m_channels;
    DecodeRangeBox *m_range;
    QCheckBox *m_packetTable, *m_ignoreFrameCtrl, *m_hidePing, *m_payload;
    QSpinBox *m_delay;
    QRadioButton *m_bank0, *m_bank1;
    // Indexed by bank number. The braces start both entries as null.
    std::array<QSpinBox *, 2> m_columns{}, m_rows{};
    QComboBox *m_type, *m_drawBank, *m_device, *m_port, *m_hStart, *m_hStop, *m_blockPacking, *m_flowMode;
    QSpinBox *m_sampleInterval, *m_offset1, *m_offset2, *m_wordLength, *m_audioRate, *m_pdmRate;
    std::array<QCheckBox *, 8> m_ch{};
    QCheckBox *m_saveWav, *m_saveText, *m_display, *m_playback;
    QRadioButton *m_wavFull, *m_wavOriginal, *m_displayFull, *m_displayOriginal, *m_playAll, *m_play5, *m_play3;
    std::vector<QWidget *> m_payloadControls; // enabled with "Enable Payload Data"
    std::vector<QWidget *> m_pdmControls;     // and only for PDM
};
